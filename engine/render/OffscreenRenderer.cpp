/*
 * Runs one frame on an owned software backend, fed by a node or by the director, then reads the
 * finished pixels back; if backend creation failed, both render calls return an empty image.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, Size visible)
    : backend_(SdlBackend::createOffscreen(width, height)),
      visible_(visible.width > 0 && visible.height > 0 ? visible : Size(float(width), float(height))),
      previous_(currentRenderBackend()) {
    if (backend_) setCurrentRenderBackend(backend_.get());
}

OffscreenRenderer::~OffscreenRenderer() {
    // With no earlier backend, SdlBackend's constructor had already registered itself, so
    // previous_ equals backend_ here and ~SdlBackend then resets the global to null.
    if (backend_ && currentRenderBackend() == backend_.get()) setCurrentRenderBackend(previous_);
}

RgbaImage OffscreenRenderer::lastFrame() {
    RgbaImage img;
    if (backend_) backend_->readLastFrame(img);
    return img;
}

RgbaImage OffscreenRenderer::render(Node* node, Rgba clear) {
    if (!backend_) return {};
    backend_->beginFrame(visible_, clear);
    if (node) node->visit(*backend_);
    backend_->endFrame();
    return lastFrame();
}

RgbaImage OffscreenRenderer::renderDirectorFrame() {
    if (!backend_) return {};
    Director* director = Director::shared();
    RenderBackend* before = director->getRenderBackend();
    director->setRenderBackend(backend_.get());
    director->stepFrame();
    director->setRenderBackend(before);
    // Whatever the director calls left current, textures must report here again while this object
    // lives.
    setCurrentRenderBackend(backend_.get());
    return lastFrame();
}

}  // namespace engine
