#include "engine/render/Texture.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/TextureHandle.h"

namespace engine {

namespace {
RenderBackend* g_backend = nullptr;
}
RenderBackend* currentRenderBackend() { return g_backend; }
void setCurrentRenderBackend(RenderBackend* backend) { g_backend = backend; }

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                   std::string sourcePath) {
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->rgba_ = std::move(rgba);
    t->sourcePath_ = std::move(sourcePath);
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

}  // namespace engine
