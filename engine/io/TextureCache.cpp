/*
 * Maps asset paths to shared texture objects, decoding a picture on first request and remembering
 * the paths that failed. First load, later pixel reads and reloads go through decodeAsset, so they
 * find and decode a file the same way. File textures carry their path and a loader, which lets
 * their pixels be dropped and fetched again; a texture without a source path is left alone by a
 * reload.
 */
#include "engine/io/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ImageDecoder.h"

namespace engine {

namespace {

// Decodes an asset picture; on failure error says why ("" for a refused path, already logged).
std::optional<DecodedImage> decodeAsset(const std::string& path, std::string& error) {
    FileUtils& files = FileUtils::shared();
    std::string full = files.fullPathFor(path);
    if (full.empty()) return std::nullopt;
    if (!files.exists(path)) {
        error = "not found";
        return std::nullopt;
    }
    std::optional<DecodedImage> img = decodeImageFile(full, &error);
    if (!img) error = "cannot decode: " + error;
    return img;
}

// Texture::PixelLoader of file pictures: the same picture at the size it had when it was
// first read.
std::vector<uint8_t> readPixelsAgain(const std::string& path, int width, int height) {
    std::string error;
    std::optional<DecodedImage> img = decodeAsset(path, error);
    if (!img) {
        log("cannot read texture %s again (%s), drawn transparent", path.c_str(), error.c_str());
        return {};
    }
    // Pixels of another size would not match the existing texture: if it was 64 x 64 and the file
    // is now 128 x 64, the result is empty.
    if (img->width != width || img->height != height) {
        log("texture %s is %d x %d now, was %d x %d, drawn transparent", path.c_str(), img->width,
            img->height, width, height);
        return {};
    }
    return std::move(img->rgba);
}

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    if (failed_.count(path)) return nullptr;
    std::string error;
    std::optional<DecodedImage> img = decodeAsset(path, error);
    if (!img) {
        failed_.insert(path);
        // An empty error means decodeAsset met a refused path, which has been logged already; the
        // path still counts as failed.
        if (!error.empty()) {
            if (error == "not found")
                log("missing asset: %s", path.c_str());
            else
                log("missing asset: %s (%s)", path.c_str(), error.c_str());
        }
        return nullptr;
    }
    Texture* tex =
        Texture::createWithPixels(img->width, img->height, std::move(img->rgba), path, readPixelsAgain);
    // Decoding comes first even when pixels are not kept, since the size and the proof that the
    // file is readable come from it.
    if (!keepsPixels_) tex->releasePixels();
    textures_[path] = tex;
    return tex;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    textures_[key] = texture;
    // Without this, addImage would go on answering null for the path once the added texture had
    // been removed.
    failed_.erase(key);
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            // erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. erase returns the next entry, so ++it runs
        // only when nothing was erased.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    failed_.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, tex] : textures_) {
        if (tex->sourcePath().empty()) continue;  // generated: its pixels live in memory
        std::string error;
        std::optional<DecodedImage> img = decodeAsset(tex->sourcePath(), error);
        if (!img) {
            log("could not reload texture %s (%s), keeping old pixels", key.c_str(), error.c_str());
            continue;
        }
        // Reached only after a successful decode, so a failure leaves the old pixels; the size is
        // passed anew because the file may have changed.
        tex->replacePixels(img->width, img->height, std::move(img->rgba));
        if (!keepsPixels_) tex->releasePixels();
    }
}

}  // namespace engine
