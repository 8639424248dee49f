#pragma once
// A block of straight-alpha RGBA8888 pixels, top row first: what the backend reads back from a
// finished frame and what text rasterisation produces.
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    void resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    }
    // Pixel at (x, y), origin top-left; transparent black outside the picture.
    Rgba at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace engine
