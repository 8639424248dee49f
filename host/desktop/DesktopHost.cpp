#include "host/desktop/DesktopHost.h"

#include <SDL.h>

#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace {
const char* kMoreGames =
    "More games from the Skyraid team are listed on our page in your distribution's game "
    "catalogue (search for \"Skyraid\").";

std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

bool DesktopHost::hasMethod(const char* name, const char* signature) {
    return (std::strcmp(name, "isMusicEnable") == 0 && std::strcmp(signature, "()Z") == 0) ||
           (std::strcmp(name, "isExitGame") == 0 && std::strcmp(signature, "()Z") == 0) ||
           (std::strcmp(name, "moreGame") == 0 && std::strcmp(signature, "()V") == 0);
}

std::optional<bool> DesktopHost::callBool(const char* name) {
    if (std::strcmp(name, "isMusicEnable") == 0) return !s_.mute && musicSetting();
    if (std::strcmp(name, "isExitGame") == 0) return askExit();
    return std::nullopt;
}

void DesktopHost::callVoid(const char* name) {
    if (std::strcmp(name, "moreGame") != 0) return;
    ++moreGamesShown_;
    engine::log("more games: %s", kMoreGames);
    if (s_.window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "More games", kMoreGames, s_.window);
}

// settings.ini in the data folder: "music = off" starts the game muted.
bool DesktopHost::musicSetting() const {
    if (s_.dataDir.empty()) return true;
    std::ifstream in(s_.dataDir + "/settings.ini");
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (trim(line.substr(0, eq)) == "music") {
            std::string v = trim(line.substr(eq + 1));
            return !(v == "off" || v == "0" || v == "false" || v == "no");
        }
    }
    return true;
}

bool DesktopHost::askExit() {
    if (s_.exitAnswer) return *s_.exitAnswer;
    if (!s_.window) return true;  // headless without an answer: nobody to ask
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = s_.window;
    box.title = "Skyraid";
    box.message = "Leave the game?";
    box.numbuttons = 2;
    box.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engine::log("exit question could not be shown (%s); leaving", SDL_GetError());
        return true;
    }
    return chosen == 1;
}
