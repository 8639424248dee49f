// Keys and controllers on the battle. Held steering moves the plane every frame by the
// finger's rules; the bomb, speed and pause keys act exactly as taps on their buttons, so
// whatever refuses a tap (a disabled button, a panel, the intro) refuses the key too.
#include "engine/text/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TouchHitTest.h"
#include "game/battle/BattleScreen.h"
#include "game/session/Session.h"

namespace {

constexpr int kContinueButtonTag = 0;  // the pause panel's continue button

// Whether a finger could tap the item now: it and its menu are enabled and shown.
bool isTappable(engine::MenuItem* item) {
    if (item == nullptr || !item->isEnabled()) return false;
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    return menu != nullptr && menu->isEnabled() && engine::ui::isVisibleInTree(item);
}

// The first menu item with the tag in any menu among the node's children.
engine::MenuItem* menuItemIn(engine::Node* node, int tag) {
    if (node == nullptr) return nullptr;
    for (engine::Node* child : node->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) return item;
    return nullptr;
}

}  // namespace

void BattleScreen::keySteered(engine::Vec2 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    // A finger is only taken while no panel is up and the level runs (touchBegan).
    if (modal || !Session::shared()->isBattleRunning()) return;
    steerBy(direction * kKeySteerSpeed);
}

void BattleScreen::bombKeyPressed() {
    // The bomb button is the parent of its count.
    auto* button = bombLabel != nullptr ? dynamic_cast<engine::MenuItem*>(bombLabel->getParent()) : nullptr;
    if (isTappable(button)) button->activate();
}

void BattleScreen::dashKeyPressed() {
    if (isTappable(speedButton)) speedButton->activate();
}

void BattleScreen::pauseKeyPressed() {
    if (engine::Node* panel = getChildByTag(kPausePanelTag)) {
        engine::MenuItem* proceed = menuItemIn(panel, kContinueButtonTag);
        if (isTappable(proceed)) proceed->activate();
        return;
    }
    auto* buttons = dynamic_cast<engine::Menu*>(getChildByTag(kButtonMenuTag));
    if (buttons != nullptr && buttons->isEnabled() && engine::ui::isVisibleInTree(buttons))
        pauseButtonPressed(nullptr);
}
