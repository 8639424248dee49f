#include "game/shell/ScreenFactory.h"

#include "game/menus/GameItem.h"
#include "game/menus/GamePlane.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameMenu.h"

engine::Node* buildScreen(int state) {
    switch (state) {
        case 1:
            return GameMenu::create();
        case 2:
            return GamePlane::create();
        case 3:
            return GameItem::create();
        default:
            return nullptr;
    }
}

void finishScreen(int state, engine::Node* screen) {
    switch (state) {
        case 1:
            static_cast<GameMenu*>(screen)->GameMenuUI();
            break;
        case 2:
            static_cast<GamePlane*>(screen)->GamePlaneUI();
            break;
        case 3:
            static_cast<GameItem*>(screen)->GameItemUI();
            break;
        default:
            break;
    }
}

namespace {
// The shop, when it is the screen the root shows.
GameItem* shownShop(GameMain* root) {
    if (!root || root->currentState != 3) return nullptr;
    return dynamic_cast<GameItem*>(root->getChildByTag(GameMain::kScreenTag));
}
}  // namespace

void shopTimeShow(GameMain* root, int seconds) {
    if (GameItem* shop = shownShop(root)) shop->timeShow(seconds);
}

void shopAddLife(GameMain* root) {
    if (GameItem* shop = shownShop(root)) shop->addLife();
}
