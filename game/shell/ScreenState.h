#pragma once
// The screens the root layer shows, by their state numbers.
enum class ScreenState : int {
    Title = 1,   // title menu (GameMenu)
    Hangar = 2,  // plane hangar (GamePlane)
    Shop = 3,    // support-unit shop (GameItem)
    Battle = 4,  // battle (GameLayer)
};

// True for the four numbers above; anything else names no screen.
constexpr bool isScreenState(ScreenState s) {
    return int(s) >= int(ScreenState::Title) && int(s) <= int(ScreenState::Battle);
}
