#pragma once
// The root layer: lives for the whole run and shows one screen at a time as its child with
// tag 0, chosen by a state number (1 title menu, 2 hangar, 3 shop, 4 battle). It also runs
// the once-a-second life refill and takes the back key.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/content/TextDictionary.h"
#include "game/profile/ScreenState.h"
#include "game/profile/ScreenSwitch.h"

class BattleScreen;

class RootScreen : public engine::Layer, public ScreenSwitch {
  public:
    static constexpr int kScreenTag = 0;
    static constexpr int kScreenZOrder = 1;

    static engine::Scene* scene();
    // The root layer of the running scene, or null.
    static RootScreen* shown();
    // The battle the shown root shows, or null on any other screen.
    static BattleScreen* shownBattle();
    static RootScreen* create();
    bool init() override;

    // Builds the screen of a state without changing the current state.
    void switchScreen(ScreenState state);
    // Logs, takes a valid state as the current one, then rebuilds the current screen.
    void showScreen(ScreenState state) override;
    // Removes the current screen (tag 0) with cleanup.
    void removeScreen();
    // Once a second: the life refill.
    void lifeRefillTick(float dt);
    void backKeyPressed() override;
    std::string getTextForKey(const std::string& key) const { return texts_.getTextForKey(key); }
    // Two frames after a screen switch (the old screen is gone with the first frame's end): the
    // pictures only the old screen showed are let go.
    void releaseOldScreenAssets(float dt);

    ScreenState currentState =
        ScreenState::Title;  // state of the screen shown; written by showScreen and the back key

  protected:
    TextDictionary texts_;  // "strings.xml", loaded at init
};
