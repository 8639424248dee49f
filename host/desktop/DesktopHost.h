#pragma once
// The desktop program's answers to the game's host questions.
#include <optional>
#include <string>

#include "game/profile/HostServices.h"

struct SDL_Window;

class DesktopHost : public HostServices {
  public:
    struct Settings {
        bool mute = false;               // --mute
        std::optional<bool> exitAnswer;  // --exit-answer; otherwise a dialog (or yes headless)
        std::string dataDir;             // holds settings.ini ("music = off" mutes)
        SDL_Window* window = nullptr;    // parent of the dialogs; null when headless
    };
    explicit DesktopHost(Settings s) : s_(std::move(s)) {}

    bool hasMethod(const char* name, const char* signature) override;
    std::optional<bool> callBool(const char* name) override;
    void callVoid(const char* name) override;

    int moreGamesShown() const { return moreGamesShown_; }

    // The game's sound switch as it stands after a frame. A change from the last one seen
    // (the first is the host's own answer) is written to settings.ini as "music = on|off", so
    // the next start answers the same.
    void soundSwitchSeen(bool on);

  private:
    bool musicSetting() const;
    void writeMusicSetting(bool on);
    bool askExit();
    Settings s_;
    int moreGamesShown_ = 0;
    std::optional<bool> soundSeen_;
    bool writeFailed_ = false;  // reported once
};
