#include "host/desktop/DesktopHost.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    if (std::strcmp(name, "isMusicEnable") == 0) {
        soundSeen_ = !s_.mute && musicSetting();
        return soundSeen_;
    }
    if (std::strcmp(name, "isExitGame") == 0) return askExit();
    return std::nullopt;
}

void DesktopHost::callVoid(const char* name) {
    if (std::strcmp(name, "moreGame") != 0) return;
    ++moreGamesShown_;
    engine::logInfo("more games: %s", kMoreGames);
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

void DesktopHost::soundSwitchSeen(bool on) {
    if (soundSeen_ == on) return;
    soundSeen_ = on;
    writeMusicSetting(on);
}

// Rewrites settings.ini with the music line replaced (or added), other lines kept, through a
// temporary file renamed over the old one.
void DesktopHost::writeMusicSetting(bool on) {
    if (s_.dataDir.empty()) return;
    const std::string path = s_.dataDir + "/settings.ini", tmp = path + ".tmp";
    std::string text;
    bool replaced = false;
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (eq != std::string::npos && trim(line.substr(0, eq)) == "music") {
                if (replaced) continue;
                line = std::string("music = ") + (on ? "on" : "off");
                replaced = true;
            }
            text += line + "\n";
        }
    }
    if (!replaced) text += std::string("music = ") + (on ? "on" : "off") + "\n";
    std::error_code ec;
    std::filesystem::create_directories(s_.dataDir, ec);
    errno = 0;
    int error = 0;
    if (std::FILE* f = std::fopen(tmp.c_str(), "w")) {
        if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) error = errno ? errno : EIO;
        if (std::fclose(f) != 0 && !error) error = errno ? errno : EIO;
        if (!error && std::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
        if (error) std::remove(tmp.c_str());
    } else {
        error = errno ? errno : EIO;
    }
    if (!error || writeFailed_) return;
    writeFailed_ = true;
    engine::log("settings: cannot write %s: %s; the sound choice is not remembered", path.c_str(),
                std::strerror(error));
}

// The player answered the game's own question already; the host only consents, as told by
// --exit-answer (yes without it).
bool DesktopHost::askExit() {
    return s_.exitAnswer.value_or(true);
}
