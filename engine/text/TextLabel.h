#pragma once
// A label in a system font (SDL2_ttf). It is a sprite showing the rendered text; the picture is
// rendered again only when the text, font, size, box or alignment changes. Glyphs are rendered
// white and tinted by the node colour, so setColor (and tint actions) never render again.
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

class TextLabel : public Sprite {
  public:
    // fontName: file stem in fonts/ of the asset root ("DejaVuSans-Bold"); unknown names log
    // once and use DejaVuSans. fontSize in points.
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    // box: the text wraps inside box.width (0 = no wrapping) and is aligned inside the box;
    // the content size is the box (a 0 height takes the text's height).
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& box, TextHAlignment hAlign = TextHAlignment::Center,
                             TextVAlignment vAlign = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& box = Size(), TextHAlignment hAlign = TextHAlignment::Center,
                        TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& box);
    const Size& getDimensions() const { return style_.box; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    // How many times the text was rendered into the texture.
    int renderCount() const { return renderCount_; }

  private:
    // Stores value in property and renders again, unless it is what the property holds.
    template <typename T>
    void change(T& property, const T& value) {
        if (property == value) return;
        property = value;
        rebuild();
    }
    void rebuild();

    std::string text_;
    TextStyle style_;
    int renderCount_ = 0;
};

}  // namespace engine
