#include "game/menus/MenuWidgets.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Widget.h"
#include "game/profile/ScreenSwitch.h"

namespace menus {

WidgetFinder::~WidgetFinder() {
    if (!missing_.empty()) engine::log("%s lacks widgets: %s", layoutFile_.c_str(), missing_.c_str());
}

void attachToWidget(engine::ui::Widget* widget, engine::Node* child, const engine::Vec2& offsetFromAnchor,
                    int zOrder) {
    if (!widget || !child) return;
    child->setPosition(widget->getAnchorPointInPoints() + offsetFromAnchor);
    widget->addChild(child, zOrder);
}

engine::CharMapLabel* createDigits(const std::string& text) {
    return engine::CharMapLabel::create(text, kDigitStrip, kDigitWidth, kDigitHeight, kDigitFirst);
}

engine::Sprite* createCoinSign() {
    engine::Sprite* coin = engine::Sprite::create(kCoinSign);
    coin->setScale(kCoinSignScale);
    return coin;
}

void keepUntilFrameEnd(engine::Ref* obj) {
    if (!obj) return;
    obj->retain();
    obj->autorelease();
}

void enterState(ScreenSwitch* root, ScreenState state) {
    if (!root) {
        engine::log("a menu screen outside the root layer cannot enter state %d", int(state));
        return;
    }
    root->showScreen(state);
}

std::string priceText(int price) {
    return price > 0 ? std::to_string(price) : std::string();
}

}  // namespace menus
