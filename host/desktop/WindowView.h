#pragma once
// The desktop window around the game's picture. The picture keeps the design's shape (2:3),
// as large as fits and centred with black bars, whatever the window's size; window points map
// to design points through the same fit, so a click lands where it shows.
#include <SDL.h>

#include "engine/base/Geometry.h"

namespace engine {
class SdlBackend;
}

namespace host {

class WindowView {
  public:
    // Picture shape: the design's 640 x 960.
    static constexpr int kPictureWidth = 2, kPictureHeight = 3;

    // Sets the backend's picture shape; the frame size the game is launched with is
    // gameFrameSize() (the picture's size at start).
    WindowView(SDL_Window* window, engine::SdlBackend* backend);

    // The picture's size in pixels now: the frame size the game is told at launch.
    engine::Size gameFrameSize() const;
    // Design point (y up) under a window point (SDL window coordinates, y down). Points in the
    // bars map outside the visible area, where nothing takes them.
    engine::Vec2 toDesign(int windowX, int windowY) const;

    // F11 and Alt+Enter.
    static bool isFullscreenToggle(const SDL_KeyboardEvent& key);
    void toggleFullscreen();
    // Fullscreen by covering the display with a borderless window, and back to the window as
    // it was, for a display where no window manager honours SDL's fullscreen request.
    void coverDisplayForFullscreen(bool on) { coverDisplay_ = on; }
    bool isFullscreen() const;

  private:
    SDL_Window* window_;
    engine::SdlBackend* backend_;
    bool coverDisplay_ = false;
    bool covering_ = false;
    SDL_Rect restore_{};  // the window before it covered the display
};

}  // namespace host
