/*
 * Maps each state number to a pair of functions, one that creates the screen and one that builds
 * its layout, so both steps share one table lookup. A screen comes from buildScreen, is added to
 * the root, and then goes to finishScreen with the same state. The shop calls take another path:
 * they fetch the root's tagged child and check its real type.
 */
#include "game/shell/ScreenFactory.h"

#include "game/battle/BattleScreen.h"
#include "game/menus/HangarScreen.h"
#include "game/menus/ShopScreen.h"
#include "game/menus/TitleScreen.h"
#include "game/shell/RootScreen.h"

namespace {
// Per state, in state order: the screen's create() and its building method (the battle builds itself).
struct ScreenKind {
    engine::Node* (*create)();
    void (*build)(engine::Node* screen);
};
const ScreenKind kScreens[] = {
    {[]() -> engine::Node* { return TitleScreen::create(); },
     [](engine::Node* s) { static_cast<TitleScreen*>(s)->buildLayout(); }},
    {[]() -> engine::Node* { return HangarScreen::create(); },
     [](engine::Node* s) { static_cast<HangarScreen*>(s)->buildLayout(); }},
    {[]() -> engine::Node* { return ShopScreen::create(); },
     [](engine::Node* s) { static_cast<ShopScreen*>(s)->buildLayout(); }},
    {[]() -> engine::Node* { return BattleScreen::create(); }, [](engine::Node*) {}},
};
const ScreenKind* kindOf(ScreenState state) {
    const int count = int(sizeof kScreens / sizeof kScreens[0]);
    const int n = int(state);
    // State 3 gives row 2; 0, negative numbers and 5 give null, which both callers treat as no
    // screen.
    return n >= 1 && n <= count ? &kScreens[n - 1] : nullptr;
}
}  // namespace

engine::Node* buildScreen(ScreenState state) {
    const ScreenKind* kind = kindOf(state);
    return kind ? kind->create() : nullptr;
}

void finishScreen(ScreenState state, engine::Node* screen) {
    // The table's casts are unchecked, so the screen must be the object buildScreen made for this
    // same state.
    if (const ScreenKind* kind = kindOf(state)) kind->build(screen);
}

namespace {
// The shop, when it is the screen the root shows (the root calls only in state 3).
ShopScreen* shownShop(RootScreen* root) {
    return root ? dynamic_cast<ShopScreen*>(root->getChildByTag(RootScreen::kScreenTag)) : nullptr;
}
}  // namespace

void showShopCountdown(RootScreen* root, int seconds) {
    if (ShopScreen* shop = shownShop(root)) shop->showCountdown(seconds);
}

void shopAddLife(RootScreen* root) {
    if (ShopScreen* shop = shownShop(root)) shop->addLife();
}
