#pragma once
// Asking for another screen. The root screen implements it; the screens it shows find it as
// their parent, so that no screen depends on the root.
#include "game/profile/ScreenState.h"

class ScreenSwitch {
  public:
    virtual ~ScreenSwitch() = default;
    // Replaces the screen shown by a new one for state.
    virtual void showScreen(ScreenState state) = 0;
};
