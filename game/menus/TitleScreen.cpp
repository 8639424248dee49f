/*
 * Wires the menu loaded from JSON to four touch handlers and makes the sound buttons match the
 * current sound setting. buildLayout finds the buttons by name and registers this object as their
 * listener, so it has to run before a touch can have any effect. Each handler acts on
 * TouchPhase::Ended alone, so one press counts once. A start touch leaves through the parent node,
 * reached as a ScreenSwitch, while more games goes through PlatformBridge.
 */
#include "game/menus/TitleScreen.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "game/content/ScreenLayer.h"
#include "game/menus/SoundButtons.h"
#include "game/profile/PlatformBridge.h"
#include "game/profile/ScreenSwitch.h"
#include "game/session/Session.h"

using engine::ui::Button;
using engine::ui::TouchPhase;

void TitleScreen::buildLayout() {
    ScreenLayer ui = addScreenLayer(this, "Game_Menu_1.json", 1, true);
    uiLayer = ui.layer;
    layoutRoot = ui.root;

    // The lookup can yield null, so each listener is added behind a test.
    auto button = [&](const char* name) { return engine::ui::findWidgetAs<Button>(layoutRoot, name); };
    if (Button* b = button("Button_Game")) b->addTouchEventListener(this, &TitleScreen::moreGamesTouched);
    if (Button* b = button("Button_Start")) b->addTouchEventListener(this, &TitleScreen::startTouched);
    sound_buttons::setShown(button("Button_Help"), false);
    sound_buttons::setShown(button("Button_About"), false);
    musicOpenButton = button("Button_MusicOpen");
    musicCloseButton = button("Button_MusicClose");
    if (musicOpenButton) musicOpenButton->addTouchEventListener(this, &TitleScreen::musicOnTouched);
    if (musicCloseButton) musicCloseButton->addTouchEventListener(this, &TitleScreen::musicOffTouched);

    // Just one of the two sound buttons stays visible: with sound on it is the open button, whose
    // handler turns sound off.
    if (Session::shared()->soundOn) {
        engine::AudioEngine::shared().playBackgroundMusic("Music/menubg.ogg", true);
        sound_buttons::setShown(musicCloseButton, false);
    } else {
        sound_buttons::setShown(musicOpenButton, false);
    }

    addFocusRing(this, layoutRoot, "Button_Start");

    // One blink lasts 0.2 + 0.5 + 0.5 = 1.2 seconds and ends faded in, so the repeat starts
    // without a jump.
    if (engine::Node* fade = engine::ui::findWidget(layoutRoot, "Image_Fade")) {
        fade->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.2f), engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }
}

void TitleScreen::startTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session* config = Session::shared();
    config->playSoundEffect(10);
    config->playMode = 1;
    // The cast gives null without a parent or when the parent is no ScreenSwitch; the screen then
    // stays. Keep this call last, since it replaces the screen this handler belongs to.
    if (auto* root = dynamic_cast<ScreenSwitch*>(getParent())) root->showScreen(ScreenState::Hangar);
}

void TitleScreen::moreGamesTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(10);
    PlatformBridge::shared()->showMoreGames();
}

void TitleScreen::musicOnTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    sound_buttons::turnOff(musicOpenButton, musicCloseButton);
}

void TitleScreen::musicOffTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    sound_buttons::turnOn(musicOpenButton, musicCloseButton);
}
