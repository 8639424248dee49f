/*
 * Shows a share of a picture by cutting the sprite's texture rectangle. Loading, percent,
 * direction and size changes all end in layoutBar, which works out cut, scale and position afresh.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/ui/Picture.h"

namespace engine::ui {

void LoadingBar::loadTexture(const std::string& path) {
    bar_ = loadPicture(path);
    Texture* t = bar_ ? bar_->getTexture() : nullptr;
    setNaturalSize(t ? t->getContentSize() : Size());
    layoutBar();
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    layoutBar();
}

void LoadingBar::setDirection(BarDirection direction) {
    direction_ = direction;
    layoutBar();
}

void LoadingBar::layoutBar() {
    Texture* t = bar_ ? bar_->getTexture() : nullptr;
    if (!t) return;
    const float texW = float(t->pixelsWide()), texH = float(t->pixelsHigh());
    // Example for direction Right: a texture 200 wide at 25 percent in a set width of 100 shows 50
    // pixels cut from 150 on, scaled by 0.5 and placed at x = 75.
    const float shown = texW * percent_ / 100.0f;
    const bool fromLeft = direction_ == BarDirection::Left;
    bar_->setTextureRect(Rect(fromLeft ? 0 : texW - shown, 0, shown, texH));
    const float sx = hasCustomSize() && texW > 0 ? size_.width / texW : 1;
    const float sy = hasCustomSize() && texH > 0 ? size_.height / texH : 1;
    bar_->setAnchorPoint({0, 0});
    bar_->setScale(sx, sy);
    bar_->setPosition(fromLeft ? 0 : size_.width - shown * sx, 0);
}

void LoadingBar::draw(RenderBackend& backend, const RenderState& state) {
    drawPicture(bar_.get(), backend, state);
}

}  // namespace engine::ui
