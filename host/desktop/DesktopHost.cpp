#include "host/desktop/DesktopHost.h"

#include <SDL.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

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
// While the exit question is open, SIGTERM and SIGINT answer it "leave": SDL shows the dialog
// from a child process it waits for, so the signal ends that child (found through
// /proc/self/task/*/children) and the game then leaves the normal way.
class ExitQuestionSignals {
  public:
    ExitQuestionSignals() {
        if (::pipe(wake_) != 0) return;
        s_wake = wake_[1];
        struct sigaction action {};
        action.sa_handler = [](int) {
            s_interrupted = true;
            const char byte = 's';
            [[maybe_unused]] ssize_t n = ::write(s_wake, &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &oldTerm_);
        ::sigaction(SIGINT, &action, &oldInt_);
        watcher_ = std::thread([this] { watch(); });
    }
    ~ExitQuestionSignals() {
        if (!watcher_.joinable()) return;
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
        const char byte = 'q';
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &byte, 1);
        watcher_.join();
        ::close(wake_[0]);
        ::close(wake_[1]);
        s_wake = -1;
    }
    ExitQuestionSignals(const ExitQuestionSignals&) = delete;
    ExitQuestionSignals& operator=(const ExitQuestionSignals&) = delete;
    bool interrupted() const { return s_interrupted; }

  private:
    void watch() {
        for (;;) {
            char byte = 0;
            if (::read(wake_[0], &byte, 1) != 1 || byte == 'q') return;
            endChildren();
        }
    }
    // The dialog is the only child while the question is open.
    static void endChildren() {
        DIR* tasks = ::opendir("/proc/self/task");
        if (!tasks) return;
        while (dirent* task = ::readdir(tasks)) {
            if (task->d_name[0] == '.') continue;
            const std::string path = std::string("/proc/self/task/") + task->d_name + "/children";
            std::ifstream in(path);
            // SIGKILL: the forked dialog inherited this handler and would only note a SIGTERM.
            for (long child = 0; in >> child;) ::kill(pid_t(child), SIGKILL);
        }
        ::closedir(tasks);
    }

    int wake_[2] = {-1, -1};
    std::thread watcher_;
    struct sigaction oldTerm_ {
    }, oldInt_{};
    static inline volatile sig_atomic_t s_interrupted = 0;
    static inline int s_wake = -1;
};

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
// temporary file renamed over the old one. A file that exists but cannot be read is never
// replaced: its key bindings would be lost.
void DesktopHost::writeMusicSetting(bool on) {
    if (s_.dataDir.empty()) return;
    const std::string path = s_.dataDir + "/settings.ini";
    std::string text, error;
    bool replaced = false;
    struct stat st {};
    errno = 0;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    std::ifstream in(path);
    if (exists && (!in || S_ISDIR(st.st_mode))) {
        error = "cannot read " + path + ": " +
                (S_ISDIR(st.st_mode) ? "a folder is in its place" : std::strerror(errno ? errno : EIO)) +
                "; left as it is";
    } else {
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
        if (in.bad()) error = "cannot read " + path + "; left as it is";
    }
    if (error.empty()) {
        if (!replaced) text += std::string("music = ") + (on ? "on" : "off") + "\n";
        std::error_code ec;
        std::filesystem::create_directories(s_.dataDir, ec);
        if (engine::replaceFileAtomically(path, text.data(), text.size(), error)) return;
    }
    if (writeFailed_) return;
    writeFailed_ = true;
    engine::log("settings: %s; the sound choice is not remembered", error.c_str());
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
    ExitQuestionSignals signals;
    const int shown = SDL_ShowMessageBox(&box, &chosen);
    if (signals.interrupted()) {
        engine::logInfo("exit question: ended by a signal; leaving");
        return true;
    }
    if (shown != 0) {
        engine::log("exit question could not be shown (%s); leaving", SDL_GetError());
        return true;
    }
    return chosen == 1;
}
