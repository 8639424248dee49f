/*
 * Maps each input event to one call into the game, at once and in the caller's order. Touch events
 * go to the shared director's dispatcher, the rest to the skyraid entry functions. The result
 * tells the caller whether the event was passed on.
 */
#include "host/desktop/GameInput.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/shell/NativeEntry.h"

namespace host {

bool sendToGame(const InputEvent& e) {
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    switch (e.kind) {
        case InputEvent::Kind::Down:
            // Every touch uses id 0, so down, move and up describe a single finger.
            touches->touchesBegan(0, {e.x, e.y});
            return true;
        case InputEvent::Kind::Move:
            touches->touchesMoved(0, {e.x, e.y});
            return true;
        case InputEvent::Kind::Up:
            touches->touchesEnded(0, {e.x, e.y});
            return true;
        case InputEvent::Kind::Back:
            skyraidKeyBack();
            return true;
        case InputEvent::Kind::Steer:
            skyraidSetSteering(e.x, e.y);
            return true;
        case InputEvent::Kind::Bomb:
            skyraidKeyBomb();
            return true;
        case InputEvent::Kind::Dash:
            skyraidKeyDash();
            return true;
        case InputEvent::Kind::Pause:
            skyraidKeyPause();
            return true;
        case InputEvent::Kind::Focus:
            // The number passed is the enum's position, so reordering Way would change the
            // direction the game sees.
            skyraidMoveFocus(int(e.way));
            return true;
        case InputEvent::Kind::Press:
            skyraidPressFocus();
            return true;
        case InputEvent::Kind::Background:
            skyraidEnterBackground();
            return true;
        case InputEvent::Kind::Foreground:
            skyraidEnterForeground();
            return true;
        // Quit and Shot leave the switch and return false, which hands them back to the caller.
        case InputEvent::Kind::Quit:
        case InputEvent::Kind::Shot:
            break;
    }
    return false;
}

}  // namespace host
