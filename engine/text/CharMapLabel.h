#pragma once
// Text drawn from a strip of equal glyphs (digits and a few signs): character c shows glyph
// number c - startChar, glyphs counted left to right (and on in the next row, if the picture
// has several). The content size is the number of characters times the glyph size.
#include <string>

#include "engine/text/GlyphLabel.h"

namespace engine {

class CharMapLabel : public GlyphLabel {
  public:
    // picturePath: asset path or texture-cache key. A missing picture draws nothing (one log
    // line from the texture cache); a character outside the strip is left blank.
    static CharMapLabel* create(const std::string& text, const std::string& picturePath, int glyphWidth,
                                int glyphHeight, char startChar);
    bool initWithString(const std::string& text, const std::string& picturePath, int glyphWidth,
                        int glyphHeight, char startChar);

  private:
    void layout() override;

    std::string picturePath_;
    int glyphW_ = 0, glyphH_ = 0;
    unsigned char start_ = 0;
};

}  // namespace engine
