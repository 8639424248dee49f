#pragma once
// A picture in memory: straight-alpha RGBA8888 pixels, top row first. The render backend
// uploads it on first use and keeps its own handle in backendData; version() changes when
// the pixels do, so the backend knows to upload again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    // Autoreleased; sourcePath is the asset path it came from ("" for generated pictures).
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                     std::string sourcePath = "");
    ~Texture() override;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    const std::string& sourcePath() const { return sourcePath_; }
    void replacePixels(int width, int height, std::vector<uint8_t> rgba);
    uint32_t version() const { return version_; }

    void* backendData = nullptr;  // owned by the render backend that set it
    uint32_t backendVersion = 0;  // version() when backendData was made

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    std::string sourcePath_;
    uint32_t version_ = 1;
};

}  // namespace engine
