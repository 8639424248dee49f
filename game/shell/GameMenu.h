#pragma once
// The title menu (state 1): start, more games, sound on/off and a blinking invitation.
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UILayer.h"

class GameMenu : public engine::Layer {
  public:
    static GameMenu* create() { return engine::createAutoreleased<GameMenu>(); }
    bool init() override { return true; }
    // Builds the screen; the root calls it after adding the menu.
    void GameMenuUI();

    void statrEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void gameEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void musicOpenEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void musicCloseEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::UILayer* uiLayer = nullptr;          // holds the layout; child of the menu
    engine::ui::Layout* layoutRoot = nullptr;        // root of "Game_Menu_1.json"
    engine::ui::Button* musicOpenButton = nullptr;   // Button_MusicOpen
    engine::ui::Button* musicCloseButton = nullptr;  // Button_MusicClose
};
