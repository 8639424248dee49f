#pragma once
// Pictures by asset path. The cache holds one reference to every texture it hands out, so
// callers use the pointer without owning it (retain it to keep it past a purge).
// A picture that is missing or cannot be decoded gives null and one log line
// "missing asset: PATH" the first time it is asked for; later asks stay quiet until
// removeAllTextures().
// Pictures read from files can let their pixels go and read them again when needed (see
// Texture::releasePixels): the render backend lets them go once it holds its own copy, and
// with setKeepsPixels(false) they keep only their size from the start.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& shared();

    Texture* addImage(const std::string& path);
    Texture* textureForKey(const std::string& key) const;
    // Generated pictures: caches (retains) texture under key, replacing what was there.
    void addTexture(const std::string& key, Texture* texture);

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    // Drops every texture and forgets which pictures were missing.
    void removeAllTextures();
    // Lost context: decodes every file-backed texture again into the same Texture object.
    void reloadAllTextures();

    // False for runs that draw nothing: a picture read from a file keeps only its size once
    // it has been checked; its pixels are read again when something asks for them. True by
    // default.
    void setKeepsPixels(bool keep) { keepsPixels_ = keep; }
    bool keepsPixels() const { return keepsPixels_; }

    std::size_t textureCount() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;  // logged once, stay null
    bool keepsPixels_ = true;
};

}  // namespace engine
