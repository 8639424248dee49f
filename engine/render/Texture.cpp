/*
 * Keeps a picture's pixels and lets them leave memory and come back on demand. Pixels freed by
 * releasePixels are read again inside rgba(), so a const call can run the loader and refill the
 * vector. One process-wide backend pointer decides at destruction who gives back the handle the
 * texture carries.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/TextureHandle.h"

namespace engine {

namespace {
RenderBackend* g_backend = nullptr;
}
RenderBackend* currentRenderBackend() {
    return g_backend;
}
void setCurrentRenderBackend(RenderBackend* backend) {
    g_backend = backend;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string sourcePath,
                                   PixelLoader loader) {
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->rgba_ = std::move(rgba);
    t->sourcePath_ = std::move(sourcePath);
    t->loader_ = loader;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    if (!backendData) return;
    if (g_backend) {
        g_backend->releaseTexture(this);
    } else {
        releaseTextureHandle(this);  // drawn by a backend that is no longer the current one
    }
}

void Texture::replacePixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
}

const std::vector<uint8_t>& Texture::rgba() const {
    // Widened before multiplying so large sizes do not overflow int; a picture of zero area gives
    // 0 and never reaches the loader.
    const std::size_t bytes = std::size_t(width_) * std::size_t(height_) * 4;
    if (rgba_.empty() && bytes > 0 && loader_) {
        rgba_ = loader_(sourcePath_, width_, height_);
        if (rgba_.size() != bytes) {
            rgba_.assign(bytes, 0);  // transparent, kept: the file is not asked again
            loader_ = nullptr;
        }
    }
    return rgba_;
}

bool Texture::releasePixels() {
    if (!loader_ || rgba_.empty()) return false;
    // Swapping with an empty temporary gives up the capacity too, which clear() would keep
    // allocated.
    std::vector<uint8_t>().swap(rgba_);
    return true;
}

}  // namespace engine
