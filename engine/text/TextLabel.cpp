#include "engine/text/TextLabel.h"

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& box, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new TextLabel();
    label->initWithString(text, fontName, fontSize, box, hAlign, vAlign);
    label->autorelease();
    return label;
}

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
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void TextLabel::setFontName(const std::string& fontName) {
    if (fontName == style_.fontName) return;
    style_.fontName = fontName;
    rebuild();
}

void TextLabel::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    rebuild();
}

void TextLabel::setDimensions(const Size& box) {
    if (box == style_.box) return;
    style_.box = box;
    rebuild();
}

void TextLabel::setHorizontalAlignment(TextHAlignment a) {
    if (a == style_.hAlign) return;
    style_.hAlign = a;
    rebuild();
}

void TextLabel::setVerticalAlignment(TextVAlignment a) {
    if (a == style_.vAlign) return;
    style_.vAlign = a;
    rebuild();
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
    setTextureRect(Rect(0, 0, float(w), float(h)));
}

}  // namespace engine
