#pragma once
#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// Blending of a drawn picture over what is already there.
enum class BlendMode {
    Normal,    // source-alpha / one-minus-source-alpha
    Additive,  // source-alpha / one
};

struct BlendFunc {
    BlendMode mode = BlendMode::Normal;
    static constexpr BlendFunc normal() { return {BlendMode::Normal}; }
    static constexpr BlendFunc additive() { return {BlendMode::Additive}; }
    constexpr bool operator==(const BlendFunc& o) const { return mode == o.mode; }
};

}  // namespace engine
