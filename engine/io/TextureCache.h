#pragma once
// Pictures by asset path. The cache holds one reference to every texture it hands out, so
// callers use the pointer without owning it (retain it to keep it past a purge).
// A picture that is missing or cannot be decoded gives null and one log line
// "missing asset: PATH" the first time it is asked for; later asks stay quiet until
// removeAllTextures().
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

    std::size_t textureCount() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;  // logged once, stay null
};

}  // namespace engine
