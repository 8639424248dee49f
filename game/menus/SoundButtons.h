#pragma once
// The pair of sound buttons every menu screen shows: "open" while sound is on (pressing it
// turns sound off), "close" while it is off. Neither press plays the click.
#include "engine/ui/Button.h"

namespace sound_buttons {
// Shows the button that matches the current setting, disables and hides the other.
void show(engine::ui::Button* open, engine::ui::Button* close);
// Sound off: stops the music, swaps the buttons.
void turnOff(engine::ui::Button* open, engine::ui::Button* close);
// Sound on: loops "Music/menubg.ogg", swaps the buttons.
void turnOn(engine::ui::Button* open, engine::ui::Button* close);
// Enables and shows, or disables and hides, a widget.
void setShown(engine::ui::Widget* w, bool shown);
}  // namespace sound_buttons
