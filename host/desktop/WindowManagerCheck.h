#pragma once
// Whether a window manager runs on the window's X display. Without one nobody honours a
// request for fullscreen: the window keeps its size while SDL draws for the whole screen, and
// the picture is cropped. Other video systems (Wayland) always answer yes.
struct SDL_Window;

namespace host {

bool windowManagerRuns(SDL_Window* window);

}  // namespace host
