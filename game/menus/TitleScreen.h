#pragma once
// The title menu (state 1): start, more games, sound on/off and a blinking invitation.
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetLayer.h"

class TitleScreen : public engine::Layer {
  public:
    static TitleScreen* create() { return engine::createAutoreleased<TitleScreen>(); }
    bool init() override { return true; }
    // Builds the screen; the root calls it after adding the menu.
    void buildLayout();

    void startTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void moreGamesTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOnTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOffTouched(engine::Ref* sender, engine::ui::TouchPhase type);

    engine::ui::WidgetLayer* uiLayer = nullptr;      // holds the layout; child of the menu
    engine::ui::Layout* layoutRoot = nullptr;        // root of "Game_Menu_1.json"
    engine::ui::Button* musicOpenButton = nullptr;   // Button_MusicOpen
    engine::ui::Button* musicCloseButton = nullptr;  // Button_MusicClose
};
