/*
 * Shows one of three pictures according to the widget's state, with an optional title on top.
 * Loading a normal picture sets the natural size; size changes refit all three pictures and
 * recentre the title. The picture is chosen anew at each draw, so state changes need no
 * bookkeeping here.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Picture.h"

namespace engine::ui {

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path) {
    normal_ = loadPicture(path);
    setNaturalSize(normal_ ? normal_->getContentSize() : Size());
    // Fits the new picture and recentres the title even when the size stays the same.
    onSizeChanged();
}

void Button::loadTexturePressed(const std::string& path) {
    pressed_ = loadPicture(path);
    fitPicture(pressed_.get());
}

void Button::loadTextureDisabled(const std::string& path) {
    disabled_ = loadPicture(path);
    fitPicture(disabled_.get());
}

void Button::onSizeChanged() {
    fitPicture(normal_.get());
    fitPicture(pressed_.get());
    fitPicture(disabled_.get());
    layoutTitle();
}

// The disabled look wins over the pressed one; a disabled or dimmed button without a disabled
// picture shows the normal one, even while highlighted.
Sprite* Button::currentPicture() const {
    if ((!isEnabled() || !isBright()) && disabled_) return disabled_.get();
    if (isEnabled() && isBright() && isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    // Empty text creates no label; an existing label is kept for reuse, and draw() skips it while
    // the text is empty.
    if (text.empty() && !title_) return;
    if (!title_) {
        title_ = TextLabel::create(text, titleFont_, titleSize_);
        title_->setColor(titleColor_);
    } else {
        title_->setString(text);
    }
    layoutTitle();
}

// The name is stored even without a title, so a label created later starts with it.
void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    if (title_) title_->setFontName(font);
    layoutTitle();
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    if (title_) title_->setFontSize(size);
    layoutTitle();
}

void Button::setTitleColor(const Rgb& color) {
    titleColor_ = color;
    if (title_) title_->setColor(color);
}

void Button::layoutTitle() {
    if (!title_) return;
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(size_.width / 2, size_.height / 2);
}

void Button::draw(RenderBackend& backend, const RenderState& state) {
    drawPicture(currentPicture(), backend, state);
    if (title_ && !titleText_.empty()) title_->visit(backend, state);
}

}  // namespace engine::ui
