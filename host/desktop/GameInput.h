#pragma once
// Hands one input event to the game's entry points: touches to the touch dispatcher, the back
// key, held steering, the bomb, dash and pause keys, and the focus moves and presses of menus. Live input,
// input files and replays all go through here, so they reach the game the same way.
#include "host/desktop/InputScript.h"

namespace host {

// False for events the host itself handles (quit, shot); those are not sent.
bool sendToGame(const InputEvent& e);

}  // namespace host
