#pragma once
// Builds the screens of the root's states, so the root does not depend on every screen's
// header and screens can be added one at a time.
namespace engine {
class Node;
}
class RootScreen;
enum class ScreenState : int;

// The new screen object for a state (autoreleased), or null when there is none.
engine::Node* buildScreen(ScreenState state);
// Runs the screen's building method after it was added to the root.
void finishScreen(ScreenState state, engine::Node* screen);
// The shop's entry points for the refill timer; nothing when the shop is not shown.
void showShopCountdown(RootScreen* root, int seconds);
void shopAddLife(RootScreen* root);
