/*
 * Maps window coordinates to the game's design space and switches the window in and out of
 * fullscreen. Positions and sizes go through the backend's picture rectangle, whose aspect the
 * constructor sets. Fullscreen has two routes, chosen by coverDisplay_: SDL's own desktop mode, or
 * a borderless window laid over the display, with covering_ and restore_ holding its state.
 */
#include "host/desktop/WindowView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"

namespace host {

WindowView::WindowView(SDL_Window* window, engine::SdlBackend* backend) : window_(window), backend_(backend) {
    backend_->setPictureAspect(float(kPictureWidth) / float(kPictureHeight));
}

engine::Size WindowView::gameFrameSize() const {
    const engine::SdlBackend::PixelRect r = backend_->pictureRect();
    return {float(r.w), float(r.h)};
}

engine::Vec2 WindowView::toDesign(int windowX, int windowY) const {
    // Window coordinates to output pixels (they differ on high-density screens), then to the
    // picture, then to the frame the game was launched with (the picture may have been
    // resized since; its shape is the same).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(backend_->sdlRenderer(), &pw, &ph);
    const engine::SdlBackend::PixelRect r = backend_->pictureRect();
    auto* director = engine::Director::shared();
    const engine::Size& frame = director->getFrameSize();
    // In a 480-wide window with 960 output pixels, x = 100 becomes 200. The max(..., 1) avoids a
    // division by zero when a size is 0.
    const float px = float(windowX) * float(pw) / float(std::max(ww, 1));
    const float py = float(windowY) * float(ph) / float(std::max(wh, 1));
    return director->convertToDesign((px - float(r.x)) * frame.width / float(std::max(r.w, 1)),
                                     (py - float(r.y)) * frame.height / float(std::max(r.h, 1)));
}

bool WindowView::isFullscreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

bool WindowView::isFullscreen() const {
    // A covering window lacks SDL's fullscreen flag, so covering_ has to be asked as well.
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

void WindowView::toggleFullscreen() {
    if (coverDisplay_) {
        if (covering_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, restore_.w, restore_.h);
            SDL_SetWindowPosition(window_, restore_.x, restore_.y);
        } else {
            SDL_Rect bounds{};
            // A failure returns before anything has changed, so covering_ still matches the
            // window. A failed index lookup gives a negative number, which becomes display 0.
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) {
                engine::log("window: cannot enter fullscreen: %s", SDL_GetError());
                return;
            }
            // Saved before the window is altered, as leaving fullscreen restores these values.
            SDL_GetWindowPosition(window_, &restore_.x, &restore_.y);
            SDL_GetWindowSize(window_, &restore_.w, &restore_.h);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        covering_ = !covering_;
        return;
    }
    // covering_ plays no part on this route: SDL's flag is read afresh at each toggle.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("window: cannot %s fullscreen: %s", full ? "leave" : "enter", SDL_GetError());
}

}  // namespace host
