#pragma once
// What a backend keeps in Texture::backendData. The handle knows how to give itself back, so
// whichever backend is current when a texture dies can release a handle another one made.
#include "engine/render/Texture.h"

namespace engine {

class TextureHandle {
  public:
    virtual void destroy() = 0;  // frees the backend resource and the handle itself

  protected:
    ~TextureHandle() = default;
};

inline void releaseTextureHandle(Texture* texture) {
    if (!texture || !texture->backendData) return;
    auto* handle = static_cast<TextureHandle*>(texture->backendData);
    texture->backendData = nullptr;
    texture->backendVersion = 0;
    handle->destroy();
}

}  // namespace engine
