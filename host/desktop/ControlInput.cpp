/*
 * Turns SDL keyboard and controller events into the game's input events along two paths. Presses
 * and menu focus steps are appended to the caller's list as soon as handle sees them, while
 * steering is only noted as held and comes out when steeringChange finds a direction other than
 * the last one sent. A steering control feeds both paths, since it is held and may also move the
 * focus. Stick positions are not stored: both stick methods read the axes of the open controllers
 * afresh, so a pad counts only after its device-added event went through handle.
 */
#include "host/desktop/ControlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace host {

namespace {

// The steering controls and their directions (y up); the others are presses.
struct SteeringControl {
    Control control;
    engine::Vec2 direction;
};
constexpr SteeringControl kSteering[] = {
    {Control::Up, {0, 1}},
    {Control::Down, {0, -1}},
    {Control::Left, {-1, 0}},
    {Control::Right, {1, 0}},
};

// Null means either no control or one that is a press, which is how handle tells the two groups
// apart. The pointer goes into the constant table, so it stays valid.
const SteeringControl* steeringOf(std::optional<Control> c) {
    if (!c) return nullptr;
    for (const SteeringControl& s : kSteering)
        if (s.control == *c) return &s;
    return nullptr;
}

struct PressControl {
    Control control;
    InputEvent::Kind kind;
};
// Press and MenuBack have no row here, so outside a menu pressed finds no match for them and emits
// nothing.
constexpr PressControl kPresses[] = {
    {Control::Bomb, InputEvent::Kind::Bomb},
    {Control::Dash, InputEvent::Kind::Dash},
    {Control::Pause, InputEvent::Kind::Pause},
    {Control::Back, InputEvent::Kind::Back},
};

float axisShare(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL axes run from -32768 to 32767, so full deflection to the negative side would come out
    // just below -1 without the clamp.
    return std::clamp(float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
}

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

ControlInput::ControlInput(Controls controls) : controls_(std::move(controls)) {}

ControlInput::~ControlInput() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

bool ControlInput::handle(const SDL_Event& ev, std::vector<InputEvent>& out) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = ev.key.keysym.sym;
            const std::optional<Control> c = controls_.forKey(key);
            // An unbound key is reported as not handled, so the caller can still use it; an
            // unbound controller button below counts as handled.
            if (!c) return false;
            if (steeringOf(c)) {
                if (ev.type == SDL_KEYDOWN)
                    heldKeys_.insert(key);
                else
                    heldKeys_.erase(key);
                // Key repeats are filtered here, or a held key would run the focus through the
                // menu. For the held set a repeat changes nothing.
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat) focusMoved(*c, out);
            } else if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
                pressed(c, out);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = SDL_GameControllerButton(ev.cbutton.button);
            const std::optional<Control> c = controls_.forButton(button);
            if (!c) return true;
            if (steeringOf(c)) {
                // Buttons are kept per controller, so a direction held on two pads lasts until
                // both let go, and unplugging one drops only its own.
                if (ev.type == SDL_CONTROLLERBUTTONDOWN)
                    heldButtons_[ev.cbutton.which].insert(button);
                else
                    heldButtons_[ev.cbutton.which].erase(button);
                if (ev.type == SDL_CONTROLLERBUTTONDOWN) focusMoved(*c, out);
            } else if (ev.type == SDL_CONTROLLERBUTTONDOWN) {
                pressed(c, out);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The stick steers where the direction is needed; on menus a flick moves the focus.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickFlicked(out);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is an instance
            // id. The two must not be mixed up.
            openController(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(ev.cdevice.which);
            return true;
        case SDL_JOYDEVICEADDED: {
            // A joystick SDL knows no controller mapping for would stay silent: say why once.
            const int index = ev.jdevice.which;
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            if (!SDL_IsGameController(index) && unmappedReported_.firstTime(id)) {
                const char* name = SDL_JoystickNameForIndex(index);
                engine::log(
                    "controls: joystick '%s' has no controller mapping; add one to gamecontrollerdb.txt in "
                    "the data folder",
                    name ? name : "?");
            }
            return true;
        }
        default:
            return false;
    }
}

void ControlInput::pressed(std::optional<Control> c, std::vector<InputEvent>& out) {
    if (!c) return;
    // The menu meanings come first and return, so bomb on a menu presses the focused button and
    // drops no bomb. Dash, pause and back fall through to the table even with a menu up.
    if (isMenuUp() && (*c == Control::Bomb || *c == Control::Press || *c == Control::MenuBack)) {
        InputEvent e;
        e.kind = *c == Control::MenuBack ? InputEvent::Kind::Back : InputEvent::Kind::Press;
        out.push_back(e);
        return;
    }
    for (const PressControl& p : kPresses)
        if (c && p.control == *c) {
            InputEvent e;
            e.kind = p.kind;
            out.push_back(e);
        }
}

void ControlInput::focusMoved(Control c, std::vector<InputEvent>& out) {
    if (!isMenuUp()) return;
    constexpr std::pair<Control, InputEvent::Way> kWays[] = {{Control::Up, InputEvent::Way::Up},
                                                             {Control::Down, InputEvent::Way::Down},
                                                             {Control::Left, InputEvent::Way::Left},
                                                             {Control::Right, InputEvent::Way::Right}};
    for (const auto& [control, way] : kWays)
        if (control == c) {
            InputEvent e;
            e.kind = InputEvent::Kind::Focus;
            e.way = way;
            out.push_back(e);
        }
}

void ControlInput::stickFlicked(std::vector<InputEvent>& out) {
    // The most deflected left stick, raw.
    engine::Vec2 raw;
    for (const auto& [id, pad] : controllers_) {
        // SDL's stick y grows downwards; the sign is turned to match the y-up directions used
        // here.
        const engine::Vec2 v{axisShare(pad, SDL_CONTROLLER_AXIS_LEFTX),
                             -axisShare(pad, SDL_CONTROLLER_AXIS_LEFTY)};
        if (length(v) > length(raw)) raw = v;
    }
    // The two thresholds keep a wavering stick from repeating: deflections of 0.6, 0.4, 0.6 move
    // the focus once, while 0.6, 0.2, 0.6 move it twice.
    if (length(raw) <= kStickDeadZone) {
        stickFlicked_ = false;
        return;
    }
    if (stickFlicked_ || length(raw) < kStickFlick) return;
    // Set even when no menu is up, so a stick already pushed out when a menu opens moves nothing
    // until it has been back in the dead zone.
    stickFlicked_ = true;
    const bool across = std::fabs(raw.x) >= std::fabs(raw.y);
    focusMoved(
        across ? (raw.x > 0 ? Control::Right : Control::Left) : (raw.y > 0 ? Control::Up : Control::Down),
        out);
}

std::optional<InputEvent> ControlInput::steeringChange() {
    const engine::Vec2 now = heldDirection();
    // Exact comparison works because the same held controls give the same floats and stick values
    // are rounded. Letting go yields one last event with 0, 0.
    if (now == sent_) return std::nullopt;
    sent_ = now;
    InputEvent e;
    e.kind = InputEvent::Kind::Steer;
    e.x = now.x;
    e.y = now.y;
    return e;
}

void ControlInput::releaseAll() {
    // sent_ stays as it is, so the next steeringChange notices the difference and reports the
    // release.
    heldKeys_.clear();
    heldButtons_.clear();
}

// Keys and the d-pad give one of eight directions (a diagonal as fast as a straight line);
// without them the left stick steers.
engine::Vec2 ControlInput::heldDirection() const {
    engine::Vec2 sum;
    auto add = [&](std::optional<Control> c) {
        if (const SteeringControl* s = steeringOf(c)) sum = sum + s->direction;
    };
    // Two keys of one direction (Left and A) count once.
    std::set<Control> held;
    for (SDL_Keycode key : heldKeys_)
        if (auto c = controls_.forKey(key)) held.insert(*c);
    for (const auto& [id, buttons] : heldButtons_)
        for (int button : buttons)
            if (auto c = controls_.forButton(SDL_GameControllerButton(button))) held.insert(*c);
    for (Control c : held) add(c);
    sum.x = std::clamp(sum.x, -1.0f, 1.0f);
    sum.y = std::clamp(sum.y, -1.0f, 1.0f);
    const float l = length(sum);
    // Up and Right sum to (1, 1), length about 1.414, and become about (0.707, 0.707). Opposite
    // directions cancel to zero, and then the stick decides.
    if (l > 0) return sum * (1.0f / l);
    return stickDirection();
}

// The most deflected left stick: the dead zone cut away, the rest scaled to 0..1, rounded.
engine::Vec2 ControlInput::stickDirection() const {
    engine::Vec2 best;
    float bestLength = 0;
    for (const auto& [id, pad] : controllers_) {
        const engine::Vec2 raw{axisShare(pad, SDL_CONTROLLER_AXIS_LEFTX),
                               -axisShare(pad, SDL_CONTROLLER_AXIS_LEFTY)};
        const float l = length(raw);
        if (l <= kStickDeadZone || l <= bestLength) continue;
        bestLength = l;
        // Steering starts from zero at the dead zone's edge instead of jumping: a raw deflection
        // of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5.
        const float share = std::min(1.0f, (l - kStickDeadZone) / (1 - kStickDeadZone));
        best = raw * (share / l);
    }
    best.x = std::round(best.x * kStickSteps) / kStickSteps;
    best.y = std::round(best.y * kStickSteps) / kStickSteps;
    // Rounding can push a full diagonal past 1: 0.707 becomes 23/32 = 0.71875 on both axes, a
    // length of about 1.016.
    if (length(best) > 1) best = best * (1.0f / length(best));
    return best;
}

void ControlInput::openController(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (controllers_.count(id)) return;  // reported at start and again by the event queue
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        engine::log("controls: cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Keyed by instance id because button and removal events carry that id, while device indices
    // can shift as devices come and go.
    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    const char* name = SDL_GameControllerName(pad);
    engine::logInfo("controls: controller '%s' connected", name ? name : "?");
}

void ControlInput::closeController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // The name has to be read before the close, which ends the handle's life.
    const char* name = SDL_GameControllerName(it->second);
    engine::logInfo("controls: controller '%s' disconnected", name ? name : "?");
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // Without this, a direction held while the pad was unplugged could go on steering, as
    // heldDirection reads this map without checking that the controller is open.
    heldButtons_.erase(id);
}

}  // namespace host
