/*
 * Answers the game's questions, which arrive as method names, and remembers the sound choice
 * between runs. The isMusicEnable answer comes from the mute option and settings.ini, and is kept
 * in soundSeen_. Later soundSwitchSeen compares the game's switch with that value and rewrites the
 * file only on a change. The question should thus be asked before the first switch report, or that
 * report counts as a change.
 */
#include "host/desktop/DesktopHost.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/io/FileWrite.h"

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

// Signatures are in JNI form: "()Z" takes nothing and returns a boolean, "()V" returns nothing.
// Name and signature must both match.
bool DesktopHost::hasMethod(const char* name, const char* signature) {
    return (std::strcmp(name, "isMusicEnable") == 0 && std::strcmp(signature, "()Z") == 0) ||
           (std::strcmp(name, "isExitGame") == 0 && std::strcmp(signature, "()Z") == 0) ||
           (std::strcmp(name, "moreGame") == 0 && std::strcmp(signature, "()V") == 0);
}

std::optional<bool> DesktopHost::callBool(const char* name) {
    if (std::strcmp(name, "isMusicEnable") == 0) {
        // The answer is stored with mute already applied. A muted run whose switch stays off
        // therefore writes nothing, and "music = on" in the file survives it.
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
            // The first music line decides. Only these four lower-case words mean off; "OFF" or an
            // empty value counts as on.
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
// temporary file renamed over the old one. A file that exists but cannot be read is never
// replaced: its key bindings would be lost.
void DesktopHost::writeMusicSetting(bool on) {
    if (s_.dataDir.empty()) return;
    const std::string path = s_.dataDir + "/settings.ini";
    std::string text, error;
    bool replaced = false;
    // lstat looks at a link itself, so a link whose target is gone counts as existing and is not
    // replaced.
    struct stat st {};
    errno = 0;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    std::ifstream in(path);
    // The folder test stands apart because opening a folder for reading can succeed on some
    // systems.
    if (exists && (!in || S_ISDIR(st.st_mode))) {
        error = "cannot read " + path + ": " +
                (S_ISDIR(st.st_mode) ? "a folder is in its place" : std::strerror(errno ? errno : EIO)) +
                "; left as it is";
    } else {
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (eq != std::string::npos && trim(line.substr(0, eq)) == "music") {
                // Further music lines are dropped, leaving one.
                if (replaced) continue;
                line = std::string("music = ") + (on ? "on" : "off");
                replaced = true;
            }
            text += line + "\n";
        }
        // After a read error text may hold only part of the file, so setting error here stops the
        // replacement below.
        if (in.bad()) error = "cannot read " + path + "; left as it is";
    }
    if (error.empty()) {
        if (!replaced) text += std::string("music = ") + (on ? "on" : "off") + "\n";
        std::error_code ec;
        std::filesystem::create_directories(s_.dataDir, ec);
        if (engine::replaceFileAtomically(path, text.data(), text.size(), error)) return;
    }
    // Only the log line is limited to once; each later change still tries to write.
    if (writeFailed_) return;
    writeFailed_ = true;
    engine::log("settings: %s; the sound choice is not remembered", error.c_str());
}

// The player answered the game's own question already; the host only consents, as told by
// --exit-answer (yes without it).
bool DesktopHost::askExit() {
    return s_.exitAnswer.value_or(true);
}
