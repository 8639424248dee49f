/*
 * Draws a panel as a colour rectangle with a picture over it. Loading a picture and changing the
 * size both end in the same fitPicture call, so the picture follows whichever happened last.
 */
#include "engine/ui/Layout.h"

#include "engine/render/RenderBackend.h"
#include "engine/ui/Picture.h"

namespace engine::ui {

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

void Layout::setBackGroundImage(const std::string& path) {
    background_ = loadPicture(path);
    if (background_) setNaturalSize(background_->getContentSize());
    fitPicture(background_.get());
}

void Layout::onSizeChanged() {
    fitPicture(background_.get());
}

void Layout::draw(RenderBackend& backend, const RenderState& state) {
    if (backgroundColor_ && size_.width > 0 && size_.height > 0) {
        const Rgba& c = *backgroundColor_;
        const auto mul = multiplyChannel;
        const Rgba shown{mul(c.r, state.color.r), mul(c.g, state.color.g), mul(c.b, state.color.b),
                         mul(c.a, state.opacity)};
        // A zero side or a combined alpha of 0 skips the rectangle alone; the picture below is
        // still drawn.
        if (shown.a > 0) backend.drawColorRect(state.transform, size_, shown, Blend::normal());
    }
    drawPicture(background_.get(), backend, state);
}

}  // namespace engine::ui
