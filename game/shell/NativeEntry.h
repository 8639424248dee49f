#pragma once
// What a host calls, always on the engine thread unless noted.

// Surface created with this pixel size. The first call launches the application; a later call
// means the drawing context was lost and re-created: textures are reloaded and
// "event_come_to_foreground" is posted.
void skyraidNativeInit(int width, int height);
// One frame: work handed over from other threads, then the director's frame.
void skyraidStepFrame();
// The device's back key.
void skyraidKeyBack();
// The host's request to end: only 1 ends the director. Safe from any thread.
void skyraidNativeExit(int code);
void skyraidEnterBackground();
void skyraidEnterForeground();
// Whether the director was ended (the host's loop stops).
bool skyraidHasEnded();
// Destroys the application object (shuts the audio down); a later init launches afresh.
void skyraidShutdown();
