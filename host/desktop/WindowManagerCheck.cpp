#include "host/desktop/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace host {

#ifndef SDL_VIDEO_DRIVER_X11
// Without X11 (the browser build's SDL) there is no window manager to miss.
bool windowManagerRuns(SDL_Window*) {
    return true;
}
#else
bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A running manager names its check window on the root, and the check window names itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    auto checkWindowOf = [&](Window w) -> Window {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window named = None;
        if (XGetWindowProperty(display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            type == XA_WINDOW && format == 32 && count == 1 && data)
            named = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        return named;
    };
    const Window named = checkWindowOf(DefaultRootWindow(display));
    return named != None && checkWindowOf(named) == named;
}
#endif

}  // namespace host
