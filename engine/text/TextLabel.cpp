/*
 * Keeps a sprite's texture in step with a text and its style. The setters hand their field to
 * change(), which calls rebuild() when the value differs. rebuild() rasterizes the text, puts the
 * pixels into the texture and fits the sprite's rectangle to them.
 */
#include "engine/text/TextLabel.h"

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& box, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new TextLabel();
    label->initWithString(text, fontName, fontSize, box, hAlign, vAlign);
    // The label is handed out autoreleased, so a caller that keeps it must hold its own reference.
    label->autorelease();
    return label;
}

// Fills the fields directly instead of through the setters, so creation renders once rather than
// once per property.
bool TextLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& box, TextHAlignment hAlign, TextVAlignment vAlign) {
    Sprite::init();
    text_ = text;
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    style_.box = box;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    rebuild();
    return true;
}

void TextLabel::setString(const std::string& text) {
    change(text_, text);
}

void TextLabel::setFontName(const std::string& fontName) {
    change(style_.fontName, fontName);
}

void TextLabel::setFontSize(float size) {
    change(style_.fontSize, size);
}

void TextLabel::setDimensions(const Size& box) {
    change(style_.box, box);
}

void TextLabel::setHorizontalAlignment(TextHAlignment a) {
    change(style_.hAlign, a);
}

void TextLabel::setVerticalAlignment(TextVAlignment a) {
    change(style_.vAlign, a);
}

void TextLabel::rebuild() {
    RgbaImage image = rasterizeText(text_, style_);
    ++renderCount_;
    const int w = image.width, h = image.height;
    // One texture for the label's life: new pixels bump its version and the backend uploads
    // them again on the next draw.
    if (texture_) {
        texture_->replacePixels(w, h, std::move(image.pixels));
    } else {
        texture_ = Texture::createWithPixels(w, h, std::move(image.pixels));
    }
    // The picture's size can differ after each render, so the rectangle is set again; a 120 x 30
    // picture gives (0, 0, 120, 30).
    setTextureRect(Rect(0, 0, float(w), float(h)));
}

}  // namespace engine
