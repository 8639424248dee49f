#include "game/shell/ScreenFactory.h"

#include "game/battle/GameLayer.h"
#include "game/menus/GameItem.h"
#include "game/menus/GamePlane.h"
#include "game/shell/GameMain.h"
#include "game/shell/GameMenu.h"

namespace {
// Per state, in state order: the screen's create() and its building method (the battle builds itself).
struct ScreenKind {
    engine::Node* (*create)();
    void (*build)(engine::Node* screen);
};
const ScreenKind kScreens[] = {
    {[]() -> engine::Node* { return GameMenu::create(); },
     [](engine::Node* s) { static_cast<GameMenu*>(s)->GameMenuUI(); }},
    {[]() -> engine::Node* { return GamePlane::create(); },
     [](engine::Node* s) { static_cast<GamePlane*>(s)->GamePlaneUI(); }},
    {[]() -> engine::Node* { return GameItem::create(); },
     [](engine::Node* s) { static_cast<GameItem*>(s)->GameItemUI(); }},
    {[]() -> engine::Node* { return GameLayer::create(); }, [](engine::Node*) {}},
};
const ScreenKind* kindOf(ScreenState state) {
    const int count = int(sizeof kScreens / sizeof kScreens[0]);
    const int n = int(state);
    return n >= 1 && n <= count ? &kScreens[n - 1] : nullptr;
}
}  // namespace

engine::Node* buildScreen(ScreenState state) {
    const ScreenKind* kind = kindOf(state);
    return kind ? kind->create() : nullptr;
}

void finishScreen(ScreenState state, engine::Node* screen) {
    if (const ScreenKind* kind = kindOf(state)) kind->build(screen);
}

namespace {
// The shop, when it is the screen the root shows (the root calls only in state 3).
GameItem* shownShop(GameMain* root) {
    return root ? dynamic_cast<GameItem*>(root->getChildByTag(GameMain::kScreenTag)) : nullptr;
}
}  // namespace

void shopTimeShow(GameMain* root, int seconds) {
    if (GameItem* shop = shownShop(root)) shop->timeShow(seconds);
}

void shopAddLife(GameMain* root) {
    if (GameItem* shop = shownShop(root)) shop->addLife();
}
