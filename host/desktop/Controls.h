#pragma once
// What the keys and the controller buttons do. The defaults can be changed in settings.ini in
// the data folder, one line per control (the other lines of the file, such as "music = on",
// are left to their readers):
//   key_bomb = Space, J        SDL key names, separated by commas; an empty value unbinds
//   pad_bomb = a, rightshoulder  SDL controller button names (a b x y back start guide
//                              leftshoulder rightshoulder leftstick rightstick dpup dpdown
//                              dpleft dpright)
// A line naming an unknown control, key or button is refused with one log line and the
// control keeps its default. A key or button the file binds is taken away from the defaults
// of the other controls. The left stick always steers.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace host {

// Press and MenuBack act only where a menu or panel is up (the focus's press, the back key).
enum class Control { Up, Down, Left, Right, Bomb, Dash, Pause, Back, Press, MenuBack };
constexpr int kControlCount = 10;

class Controls {
  public:
    Controls();  // the defaults

    // Reads the bindings from settings.ini text; path names the file in log lines.
    void readSettings(const std::string& text, const std::string& path);
    // The same from the file; a missing file keeps the defaults.
    void readSettingsFile(const std::string& path);

    std::optional<Control> forKey(SDL_Keycode key) const;
    std::optional<Control> forButton(SDL_GameControllerButton button) const;

    // One line per control: settings names, the bound keys and buttons, what it does.
    std::string describe() const;
    // The controls section of --help: the defaults and how to change them.
    static std::string helpText();

  private:
    struct Binding {
        std::vector<SDL_Keycode> keys;
        std::vector<SDL_GameControllerButton> buttons;
        bool keysSet = false, buttonsSet = false;  // given by settings.ini
    };
    Binding bindings_[kControlCount];

    // The control whose codes hold code: the settings file's bindings first, then the defaults.
    template <typename Code>
    std::optional<Control> controlFor(Code code, std::vector<Code> Binding::*codes,
                                      bool Binding::*fromFile) const;
};

}  // namespace host
