/*
 * Defines plain colour values and the choice of blending. The defaults are opaque white, as bytes
 * up to 255 or floats up to 1.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
};

// Blending of a drawn picture over what is already there.
enum class BlendMode {
    // Colour 200 at alpha 0.5 over 100 gives 100 + 50 = 150.
    Normal,    // source-alpha / one-minus-source-alpha
    // The background keeps its full weight: the same input gives 100 + 100 = 200.
    Additive,  // source-alpha / one
};

struct Blend {
    BlendMode mode = BlendMode::Normal;
    static constexpr Blend normal() { return {BlendMode::Normal}; }
    static constexpr Blend additive() { return {BlendMode::Additive}; }
    constexpr bool operator==(const Blend& o) const { return mode == o.mode; }
};

}  // namespace engine
