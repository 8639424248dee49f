#pragma once
// Keys and game controllers turned into the game's input events. Presses of bomb, dash,
// pause and back become one event each; held steering keys, the d-pad and the left stick
// become one held direction, reported as a steer event only when it changes (so a recording
// holds a line per change, not per frame). Controllers are opened when SDL reports them (at
// start and whenever one is plugged in) and closed when they are unplugged.
//
// While a menu or panel is up (the menu query says so) a steering key or d-pad press, and a
// flick of the stick past half its range, also moves the focus one step; bomb and press press
// the focused button; back and menu_back give the back key. Elsewhere press and menu_back do
// nothing, so the battle's controls stay as they are.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/LoggedOnce.h"
#include "host/desktop/Controls.h"
#include "host/desktop/InputScript.h"

namespace host {

class ControlInput {
  public:
    // Stick deflection below this share of the full range steers nothing.
    static constexpr float kStickDeadZone = 0.25f;
    // Stick directions are rounded to 1/kStickSteps, so a resting hand gives few changes.
    static constexpr float kStickSteps = 32;

    explicit ControlInput(Controls controls);
    ~ControlInput();
    ControlInput(const ControlInput&) = delete;
    ControlInput& operator=(const ControlInput&) = delete;

    // One SDL event: presses append their events to out; held keys and buttons and
    // controllers coming and going are noted. True when the event was about controls.
    bool handle(const SDL_Event& ev, std::vector<InputEvent>& out);
    // The direction held now (x and y in -1..1, y up) as a steer event, when it differs from
    // the last one returned (at first: from none held).
    std::optional<InputEvent> steeringChange();
    // Everything held is let go (the window lost the keyboard).
    void releaseAll();

    // Whether a menu or panel with a focus is up now (the game's answer); none: never.
    void setMenuQuery(std::function<bool()> menuUp) { menuUp_ = std::move(menuUp); }
    // A flick of the stick beyond this share of its range moves the focus once; it must come
    // back inside the dead zone before the next.
    static constexpr float kStickFlick = 0.5f;

    std::size_t controllerCount() const { return controllers_.size(); }
    const Controls& controls() const { return controls_; }

  private:
    void pressed(std::optional<Control> c, std::vector<InputEvent>& out);
    bool isMenuUp() const { return menuUp_ && menuUp_(); }
    void focusMoved(Control c, std::vector<InputEvent>& out);
    // The stick's flick on a menu, read after an axis moved.
    void stickFlicked(std::vector<InputEvent>& out);
    engine::Vec2 heldDirection() const;
    engine::Vec2 stickDirection() const;
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);

    Controls controls_;
    std::set<SDL_Keycode> heldKeys_;
    std::map<SDL_JoystickID, std::set<int>> heldButtons_;  // by controller
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    engine::LoggedOnce<SDL_JoystickID>
        unmappedReported_;  // joysticks without a controller mapping, logged once
    engine::Vec2 sent_;     // the direction last reported
    std::function<bool()> menuUp_;
    bool stickFlicked_ = false;  // the stick is out past the flick since its last focus move
};

}  // namespace host
