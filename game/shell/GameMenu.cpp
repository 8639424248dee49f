/*
 * Builds the title menu from a layout file and turns its buttons into actions. GameMenuUI looks
 * the widgets up by name and connects them to the event handlers, which act only on
 * TouchPhase::Ended, so a press counts once, on release. The start button hands control to the
 * parent GameMain, which replaces this menu with the hangar.
 */
#include "game/shell/GameMenu.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "game/profile/Config.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlatformBridge.h"
#include "game/shell/ScreenLayer.h"
#include "game/shell/SoundButtons.h"

using engine::ui::Button;
using engine::ui::TouchPhase;

void GameMenu::GameMenuUI() {
    ScreenLayer ui = addScreenLayer(this, "Game_Menu_1.json", 1, true);
    uiLayer = ui.layer;
    layoutRoot = ui.root;

    auto button = [&](const char* name) { return engine::ui::findWidgetAs<Button>(layoutRoot, name); };
    if (Button* b = button("Button_Game")) b->addTouchEventListener(this, &GameMenu::gameEvent);
    if (Button* b = button("Button_Start")) b->addTouchEventListener(this, &GameMenu::statrEvent);
    sound_buttons::setShown(button("Button_Help"), false);
    sound_buttons::setShown(button("Button_About"), false);
    musicOpenButton = button("Button_MusicOpen");
    musicCloseButton = button("Button_MusicClose");
    if (musicOpenButton) musicOpenButton->addTouchEventListener(this, &GameMenu::musicOpenEvent);
    if (musicCloseButton) musicCloseButton->addTouchEventListener(this, &GameMenu::musicCloseEvent);

    // Of the two sound buttons one is hidden: Button_MusicClose while sound is on,
    // Button_MusicOpen while it is off.
    if (Config::sharedConfig()->soundOn) {
        engine::AudioEngine::shared().playBackgroundMusic("Music/menubg.ogg", true);
        sound_buttons::setShown(musicCloseButton, false);
    } else {
        sound_buttons::setShown(musicOpenButton, false);
    }

    addFocusRing(this, layoutRoot, "Button_Start");

    if (engine::Node* fade = engine::ui::findWidget(layoutRoot, "Image_Fade")) {
        // One blink lasts 1.2 seconds: 0.2 of waiting, 0.5 fading out and 0.5 fading in.
        fade->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.2f), engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }
}

void GameMenu::statrEvent(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Config* config = Config::sharedConfig();
    config->playMuickEffect(10);
    // Set before the switch, since updateGameState builds the next screen at once and takes this
    // menu off the tree. The root keeps the menu alive until the frame ends, so this handler can
    // still return.
    config->playMode = 1;
    if (auto* root = dynamic_cast<GameMain*>(getParent())) root->updateGameState(ScreenState::Hangar);
}

void GameMenu::gameEvent(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Config::sharedConfig()->playMuickEffect(10);
    PlatformBridge::sharedBridge()->moreGame();
}

// Despite its name this turns the sound off: its button is the one left visible while sound is on.
void GameMenu::musicOpenEvent(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    sound_buttons::turnOff(musicOpenButton, musicCloseButton);
}

void GameMenu::musicCloseEvent(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    sound_buttons::turnOn(musicOpenButton, musicCloseButton);
}
