/*
 * Wraps a TextLabel as a widget: setters change the renderer, then refresh() reports its new size
 * as the natural size. init() must succeed first, as the other methods use renderer_ unchecked.
 */
#include "engine/ui/Label.h"

namespace engine::ui {

bool Label::init() {
    if (!Widget::init()) return false;
    renderer_ = TextLabel::create("", "DejaVuSans", 24);
    if (!renderer_) return false;
    renderer_->setAnchorPoint({0, 0});
    refresh();
    return true;
}

void Label::setText(const std::string& text) {
    renderer_->setString(text);
    refresh();
}

void Label::setFontName(const std::string& font) {
    renderer_->setFontName(font);
    refresh();
}

void Label::setFontSize(float size) {
    renderer_->setFontSize(size);
    refresh();
}

void Label::setTextHorizontalAlignment(TextHAlignment a) {
    renderer_->setHorizontalAlignment(a);
    refresh();
}

void Label::setTextVerticalAlignment(TextVAlignment a) {
    renderer_->setVerticalAlignment(a);
    refresh();
}

// Without the check, the text's own size could become its wrapping box and constrain later, longer
// text.
void Label::onSizeChanged() {
    // A set size is the text box.
    if (hasCustomSize()) renderer_->setDimensions(size_);
}

void Label::refresh() {
    setNaturalSize(renderer_->getContentSize());
}

void Label::draw(RenderBackend& backend, const RenderState& state) {
    renderer_->visit(backend, state);
}

}  // namespace engine::ui
