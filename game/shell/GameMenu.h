#pragma once
// The title menu (state 1): start, more games, sound on/off and a blinking invitation.
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetLayer.h"

class GameMenu : public engine::Layer {
  public:
    static GameMenu* create() { return engine::createAutoreleased<GameMenu>(); }
    bool init() override { return true; }
    // Builds the screen; the root calls it after adding the menu.
    void GameMenuUI();

    void statrEvent(engine::Ref* sender, engine::ui::TouchPhase type);
    void gameEvent(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOpenEvent(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicCloseEvent(engine::Ref* sender, engine::ui::TouchPhase type);

    engine::ui::WidgetLayer* uiLayer = nullptr;      // holds the layout; child of the menu
    engine::ui::Layout* layoutRoot = nullptr;        // root of "Game_Menu_1.json"
    engine::ui::Button* musicOpenButton = nullptr;   // Button_MusicOpen
    engine::ui::Button* musicCloseButton = nullptr;  // Button_MusicClose
};
