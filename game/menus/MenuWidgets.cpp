/*
 * Gives the hangar and the shop their common steps: hanging nodes on widgets, making price signs,
 * changing screens and paying for a level. buyLevel works on the session's balance and the profile
 * together, and the calling screen redraws itself from the result.
 */
#include "game/menus/MenuWidgets.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Widget.h"
#include "game/profile/ScreenSwitch.h"
#include "game/session/Session.h"

namespace menus {

WidgetFinder::~WidgetFinder() {
    if (!missing_.empty()) engine::log("%s lacks widgets: %s", layoutFile_.c_str(), missing_.c_str());
}

void attachToWidget(engine::ui::Widget* widget, engine::Node* child, const engine::Vec2& offsetFromAnchor,
                    int zOrder) {
    if (!widget || !child) return;
    // A child's position counts from the widget's origin, so the anchor point is added to turn the
    // offset into one.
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
    // The extra reference is handed straight to the autorelease pool, which drops it later, so the
    // caller owes no release.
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

LevelPurchase buyLevel(int& level, int maxLevel, int price, const NumberedKey& key, int number) {
    Session* config = Session::shared();
    // Coins are checked before the level, so a short balance at the top level answers
    // ShortOfCoins.
    if (config->coinBalance < price) return LevelPurchase::ShortOfCoins;
    if (level >= maxLevel) return LevelPurchase::AtMaximum;
    engine::KeyValueStore::Batch purchase;  // level and coins reach the profile in one write
    // Changes the caller's variable too, as level is a reference.
    level += 1;
    ProfileKeys::write(key, number, level);
    config->changeCoinBalance(-price);
    return LevelPurchase::Bought;
}

}  // namespace menus
