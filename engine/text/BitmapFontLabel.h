#pragma once
// Text in a bitmap font (AngelCode ".fnt" with its page pictures). Lines break at '\n'; the
// content size is the widest line by the number of lines times the font's line height.
// A character the font lacks is skipped with one log line per font and character.
#include <string>

#include "engine/text/BitmapFontConfig.h"
#include "engine/text/GlyphLabel.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

class BitmapFontLabel : public GlyphLabel {
  public:
    // fntFile: asset path. A missing or broken font gives an empty label (one log line).
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile);
    bool initWithString(const std::string& text, const std::string& fntFile);

    // How shorter lines sit under the widest one.
    void setAlignment(TextHAlignment alignment);
    const BitmapFontConfig* fontConfig() const { return font_; }

  private:
    void layout() override;

    const BitmapFontConfig* font_ = nullptr;
    TextHAlignment alignment_ = TextHAlignment::Left;
};

}  // namespace engine
