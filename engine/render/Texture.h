#pragma once
// A picture in memory: straight-alpha RGBA8888 pixels, top row first. The render backend
// uploads it on first use and keeps its own handle in backendData; version() changes when
// the pixels do, so the backend knows to upload again.
// A picture read from a file can give its pixels back (releasePixels) once the backend holds
// its own copy, or when nothing draws: it keeps its size, and rgba() reads the file again
// through its loader when the pixels are needed once more.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture : public Ref {
  public:
    // Reads the pixels of sourcePath again: width * height * 4 bytes, or empty when the file
    // cannot give them (the loader says why in the log).
    using PixelLoader = std::vector<uint8_t> (*)(const std::string& sourcePath, int width, int height);

    // Autoreleased; sourcePath is the asset path it came from ("" for generated pictures).
    // With a loader the pixels can be released and read again from sourcePath.
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                     std::string sourcePath = "", PixelLoader loader = nullptr);
    ~Texture() override;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    // The pixels; read again through the loader when they were released. A picture whose
    // file no longer gives them is transparent from then on (and keeps those pixels).
    const std::vector<uint8_t>& rgba() const;
    const std::string& sourcePath() const { return sourcePath_; }
    void replacePixels(int width, int height, std::vector<uint8_t> rgba);
    uint32_t version() const { return version_; }

    // Frees the pixels when they can be read again (a loader is set); true when freed.
    bool releasePixels();
    bool hasPixelsInMemory() const { return !rgba_.empty(); }

    void* backendData = nullptr;  // owned by the render backend that set it
    uint32_t backendVersion = 0;  // version() when backendData was made

  private:
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> rgba_;
    mutable PixelLoader loader_ = nullptr;
    std::string sourcePath_;
    uint32_t version_ = 1;
};

}  // namespace engine
