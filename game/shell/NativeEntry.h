#pragma once
// What a host calls, always on the engine thread unless noted.

// Surface created with this pixel size. The first call launches the application; a later call
// means the drawing context was lost and re-created: textures are reloaded and
// "event_come_to_foreground" is posted.
void skyraidNativeInit(int width, int height);
// One frame: work handed over from other threads, the held steering, then the director's
// frame.
void skyraidStepFrame();
// The device's back key.
void skyraidKeyBack();
// Steering held on keys or a controller, x and y in -1..1 (y up; a longer vector is cut to
// length 1). In battle the plane moves by it every frame, at the finger's rules, until the
// next call; (0, 0) lets go.
void skyraidSetSteering(float x, float y);
// The bomb, speed-dash and pause keys: in battle a tap on that button (the pause key also
// continues from the pause panel); nothing on other screens.
void skyraidKeyBomb();
void skyraidKeyDash();
void skyraidKeyPause();
// Keys and controller on a menu or panel: the focus moves up (0), down (1), left (2) or
// right (3) among the buttons of the screen or panel on top, or the focused button is pressed;
// nothing where no menu or panel is up (the battle itself).
void skyraidMoveFocus(int direction);
void skyraidPressFocus();
// Whether a menu or panel with buttons is up, so keys and controller work the focus.
bool skyraidIsMenuUp();
// The host's request to end: only 1 ends the director. Safe from any thread.
void skyraidNativeExit(int code);
void skyraidEnterBackground();
void skyraidEnterForeground();
// Whether the director was ended (the host's loop stops).
bool skyraidHasEnded();
// Destroys the application object (shuts the audio down); a later init launches afresh.
void skyraidShutdown();
