#pragma once
// System-font text to pixels through SDL2_ttf. Needs no window: only TTF_Init, done on first
// use. Glyphs come out white with their coverage in alpha, so a label tints them with its
// colour without rendering again.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/RgbaImage.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName = "DejaVuSans";  // file stem, see FontLocator
    float fontSize = 24;                  // points = pixels
    // Box in pixels; width 0 = no wrapping (as wide as the longest line), height 0 = as tall
    // as the text. Text taller than the box is cut off at the box.
    Size box;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// Lines split at '\n' and, with a box width, word-wrapped inside it (a word wider than the
// box is broken between characters). Empty text without a box gives an empty picture.
RgbaImage rasterizeText(const std::string& text, const TextStyle& style);

// Height of one line of the font at that size (0 when the font cannot be opened).
int fontLineHeight(const std::string& fontName, float fontSize);

}  // namespace engine
