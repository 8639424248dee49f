/*
 * Turns SDL keys and controller buttons into game controls. One table supplies the names, defaults
 * and help words; the constructor fills the bindings from it, and readSettings then overrides
 * single bindings from "name = value" text. The lookups forKey and forButton share one search, in
 * which bindings set by the settings text beat the defaults. describe prints the current state in
 * the form that readSettings accepts. Settings must therefore be read before the first lookup that
 * should follow them.
 */
#include "host/desktop/Controls.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace host {

namespace {

// One row per control, tying the enum value to its settings name, its defaults and the words shown
// in logs and help. The default lists use the same syntax as the settings file, so the same
// readers parse both.
struct ControlInfo {
    Control control;
    const char* name;     // after "key_" and "pad_" in settings.ini
    const char* keys;     // default keys, SDL names
    const char* buttons;  // default controller buttons, SDL names
    const char* what;
};
// Row order must match the Control enum: the clash check in readSettings uses one index for both
// bindings_ and kControls. The order also settles ties, because controlFor returns the first row
// that holds a code.
constexpr ControlInfo kControls[kControlCount] = {
    {Control::Up, "up", "Up, W", "dpup", "steer up"},
    {Control::Down, "down", "Down, S", "dpdown", "steer down"},
    {Control::Left, "left", "Left, A", "dpleft", "steer left"},
    {Control::Right, "right", "Right, D", "dpright", "steer right"},
    {Control::Bomb, "bomb", "Space, J", "a, rightshoulder", "bomb"},
    {Control::Dash, "dash", "Left Shift, K", "x, leftshoulder", "speed dash"},
    {Control::Pause, "pause", "P, Pause", "start", "pause, and continue from the pause panel"},
    {Control::Back, "back", "Escape, Backspace, AC Back", "back", "back key: the title menu; there, leave"},
    {Control::Press, "press", "Return, Keypad Enter", "", "on menus: press the focused button"},
    {Control::MenuBack, "menu_back", "", "b", "on menus: back"},
};

// The carriage return is stripped too, so a settings file with Windows line ends reads the same.
std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Empty pieces are dropped, so "Space,, J" gives two names and an empty value gives none. Since
// the comma separates, it cannot itself be written as a key name here.
std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!trim(name).empty()) names.push_back(trim(name));
    return names;
}

// Reads each name with lookup; false names the first unknown one.
template <typename Code, typename Lookup>
bool readNames(const std::string& list, Lookup lookup, Code none, std::vector<Code>& out, std::string& bad) {
    // On failure out holds the names read before the bad one, so a caller with a binding to
    // protect must pass a scratch list.
    out.clear();
    for (const std::string& name : splitNames(list)) {
        const Code code = lookup(name.c_str());
        if (code == none) {
            bad = name;
            return false;
        }
        // A name repeated in the list is stored once, with the first position kept.
        if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    }
    return true;
}

bool readKeys(const std::string& list, std::vector<SDL_Keycode>& out, std::string& bad) {
    return readNames<SDL_Keycode>(list, SDL_GetKeyFromName, SDLK_UNKNOWN, out, bad);
}

bool readButtons(const std::string& list, std::vector<SDL_GameControllerButton>& out, std::string& bad) {
    return readNames<SDL_GameControllerButton>(list, SDL_GameControllerGetButtonFromString,
                                               SDL_CONTROLLER_BUTTON_INVALID, out, bad);
}

template <typename Code, typename Name>
std::string joinNames(const std::vector<Code>& codes, Name name) {
    std::string text;
    for (Code c : codes) {
        if (!text.empty()) text += ", ";
        const char* n = name(c);
        // A code for which SDL has no name is shown as "?", so the list keeps its length.
        text += n && *n ? n : "?";
    }
    return text;
}

template <typename Code>
bool holds(const std::vector<Code>& codes, Code code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

Controls::Controls() {
    for (const ControlInfo& info : kControls) {
        Binding& b = bindings_[int(info.control)];
        std::string bad;
        readKeys(info.keys, b.keys, bad);
        readButtons(info.buttons, b.buttons, bad);
    }
}

void Controls::readSettings(const std::string& text, const std::string& path) {
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        // rfind with position 0 can match only at the start, which makes it a prefix test that
        // does not search the rest.
        const bool isKey = key.rfind("key_", 0) == 0, isPad = key.rfind("pad_", 0) == 0;
        if (!isKey && !isPad) continue;  // another reader's line
        // Both prefixes are four characters long, so one cut serves either: "pad_bomb" leaves
        // "bomb".
        const std::string name = key.substr(4);
        const ControlInfo* info = std::find_if(std::begin(kControls), std::end(kControls),
                                               [&](const ControlInfo& c) { return name == c.name; });
        if (info == std::end(kControls)) {
            engine::log(
                "settings: %s line %d: no control named %s (up, down, left, right, bomb, dash, pause, back, "
                "press, menu_back)",
                path.c_str(), lineNo, key.c_str());
            continue;
        }
        Binding& b = bindings_[int(info->control)];
        std::string bad;
        if (isKey) {
            // Read into a local list first: a refused line then leaves the binding and its set
            // flag untouched, and the log can still print what is kept.
            std::vector<SDL_Keycode> keys;
            if (!readKeys(value, keys, bad)) {
                engine::log("settings: %s line %d: %s: no key named '%s'; %s keeps %s", path.c_str(), lineNo,
                            key.c_str(), bad.c_str(), key.c_str(), joinNames(b.keys, SDL_GetKeyName).c_str());
                continue;
            }
            // The new list replaces the old one whole, so "key_bomb = B" drops Space and J. An
            // empty value gives an empty list with the flag set, which unbinds. If a control has
            // several valid lines, the last one counts.
            b.keys = keys;
            b.keysSet = true;
        } else {
            std::vector<SDL_GameControllerButton> buttons;
            if (!readButtons(value, buttons, bad)) {
                engine::log("settings: %s line %d: %s: no controller button named '%s'; %s keeps %s",
                            path.c_str(), lineNo, key.c_str(), bad.c_str(), key.c_str(),
                            joinNames(b.buttons, SDL_GameControllerGetStringForButton).c_str());
                continue;
            }
            b.buttons = buttons;
            b.buttonsSet = true;
        }
    }
    // A key the file gives two controls does the first one's work.
    for (int i = 0; i < kControlCount; ++i)
        for (int j = i + 1; j < kControlCount; ++j) {
            // Only pairs set by the file are compared. A clash with a default needs no log line,
            // because controlFor lets the file's binding win.
            if (!bindings_[i].keysSet || !bindings_[j].keysSet) continue;
            for (SDL_Keycode k : bindings_[j].keys)
                if (holds(bindings_[i].keys, k))
                    engine::log("settings: %s: %s is given to key_%s and key_%s; it does %s", path.c_str(),
                                SDL_GetKeyName(k), kControls[i].name, kControls[j].name, kControls[i].what);
        }
}

void Controls::readSettingsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    readSettings(text.str(), path);
}

// The member pointers choose keys or buttons, so one search serves both. With "key_dash = P" in
// the settings, P is a default of Pause too; the first pass looks only at controls set by the file
// and returns Dash, so Pause is not reached.
template <typename Code>
std::optional<Control> Controls::controlFor(Code code, std::vector<Code> Binding::*codes,
                                            bool Binding::*fromFile) const {
    for (bool wanted : {true, false})
        for (const ControlInfo& info : kControls) {
            const Binding& b = bindings_[int(info.control)];
            if (b.*fromFile == wanted && holds(b.*codes, code)) return info.control;
        }
    return std::nullopt;
}

std::optional<Control> Controls::forKey(SDL_Keycode key) const {
    // Unknown codes never enter a binding, as readNames refuses them, so the search is skipped.
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return controlFor(key, &Binding::keys, &Binding::keysSet);
}

std::optional<Control> Controls::forButton(SDL_GameControllerButton button) const {
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return controlFor(button, &Binding::buttons, &Binding::buttonsSet);
}

std::string Controls::describe() const {
    std::string text;
    char line[256];
    for (const ControlInfo& info : kControls) {
        const Binding& b = bindings_[int(info.control)];
        const std::string keys = "key_" + std::string(info.name) + " = " + joinNames(b.keys, SDL_GetKeyName);
        const std::string pads = "pad_" + std::string(info.name) + " = " +
                                 joinNames(b.buttons, SDL_GameControllerGetStringForButton);
        // The widths only pad: a key list longer than 38 characters pushes the later columns to
        // the right.
        std::snprintf(line, sizeof line, "  %-38s %-30s %s\n", keys.c_str(), pads.c_str(), info.what);
        text += line;
    }
    return text;
}

std::string Controls::helpText() {
    // A fresh Controls object is described, so the help shows the defaults whatever settings
    // another object has read.
    return "controls (the mouse is the finger; F11 or Alt+Enter toggles fullscreen):\n" +
           Controls().describe() +
           "  on menus and panels the steering keys, the d-pad and the stick move the focus, bomb and\n"
           "  press press the focused button, back and menu_back go back\n"
           "  a game controller's left stick steers too; controllers can be plugged in at any time\n"
           "  change a control with its line in settings.ini in the data folder, e.g. key_bomb = B, Return\n"
           "  (SDL key names; an empty value unbinds). Extra controller mappings: gamecontrollerdb.txt "
           "there.\n";
}

}  // namespace host
