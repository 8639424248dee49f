#pragma once
// What a player sees when the coins fall short of a price (the tap itself only clicks): the
// price is drawn in the shortfall colour while the coins are fewer, and a tap on the purchase
// shows a short "Not enough coins" note that rises and fades by itself.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace menus {

// Name of the note node (one at a time on its layer).
inline constexpr const char* kNotEnoughCoinsName = "Note_NotEnoughCoins";
inline constexpr const char* kNotEnoughCoinsText = "Not enough coins";
inline constexpr engine::Rgb kShortfallColour{255, 70, 50};
inline constexpr engine::Rgb kAffordableColour{255, 255, 255};  // the price picture as drawn
inline constexpr float kNoteSeconds = 1.2f;

// Tints the price digits: the shortfall colour when coins < price, else as drawn.
void showAffordability(engine::Node* digits, int coins, int price);
// Puts the note on layer centred at `at` (layer coordinates), above what is there; a note
// still showing is replaced.
void showNotEnoughCoins(engine::Node* layer, const engine::Vec2& at);

}  // namespace menus
