#pragma once
// The screens the root layer shows, by their state numbers.
enum class ScreenState : int {
    Title = 1,   // title menu (TitleScreen)
    Hangar = 2,  // plane hangar (HangarScreen)
    Shop = 3,    // support-unit shop (ShopScreen)
    Battle = 4,  // battle (BattleScreen)
};

// True for the four numbers above; anything else names no screen.
constexpr bool isScreenState(ScreenState s) {
    return int(s) >= int(ScreenState::Title) && int(s) <= int(ScreenState::Battle);
}
