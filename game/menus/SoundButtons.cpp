/*
 * Keeps the shared session's soundOn flag, the background music and a pair of buttons in step.
 * Each press stores the flag, so a later show() with other buttons picks the matching one.
 */
#include "game/menus/SoundButtons.h"

#include "engine/audio/AudioEngine.h"
#include "game/session/Session.h"

namespace sound_buttons {

// A null widget is skipped, so a layout may lack either button.
void setShown(engine::ui::Widget* w, bool shown) {
    if (!w) return;
    w->setEnabled(shown);
    w->setVisible(shown);
}

void show(engine::ui::Button* open, engine::ui::Button* close) {
    bool on = Session::shared()->soundOn;
    setShown(open, on);
    setShown(close, !on);
}

void turnOff(engine::ui::Button* open, engine::ui::Button* close) {
    Session::shared()->soundOn = false;
    engine::AudioEngine::shared().stopBackgroundMusic();
    setShown(close, true);
    setShown(open, false);
}

void turnOn(engine::ui::Button* open, engine::ui::Button* close) {
    Session::shared()->soundOn = true;
    engine::AudioEngine::shared().playBackgroundMusic("Music/menubg.ogg", true);
    setShown(close, false);
    setShown(open, true);
}

}  // namespace sound_buttons
