#pragma once
// Command line of the desktop program.
#include <optional>
#include <string>

namespace host {

// Window size limits of --window, in pixels.
constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

// How the window draws: auto picks OpenGL when the driver is hardware-accelerated, else the
// software renderer presenting to the window framebuffer.
enum class RendererChoice { Auto, OpenGl, Software };

struct Options {
    int windowWidth = 480, windowHeight = 720;
    bool fullscreen = false;
    bool headless = false;
    long frames = -1;  // stop after this many frames; -1 = run until quit
    std::optional<long> seed;
    std::string dataDir, assetsDir, inputFile, recordFile, screenshotFile;
    std::string patternSheetFile;  // draw the attack-pattern sheet there and exit
    bool mute = false;
    std::optional<bool> exitAnswer;  // consent once YES is chosen on the exit question
    bool checkContent = false;
    bool verbose = false;  // the program's own log lines on stderr too, not only problems
    RendererChoice renderer = RendererChoice::Auto;
    bool audio = false;            // open the sound device even when headless
    bool autoplay = false;         // the pilot plays (host/desktop/Autopilot.h)
    long autoplayGames = -1;       // stop after this many game overs; -1 = never
    int autoplayStartLevel = 1;    // the pilot's start level in the shop; 0 = the furthest offered
    std::string verifyReplayFile;  // replay headless and compare the recorded state hashes
    std::string memoryLogFile;     // frame,rss_kb every minute of game time (MemoryLog.h)
    bool help = false, version = false;
};

enum class ParseStatus { Run, Exit, Error };

// Fills options from argv. On Error, error holds a one-line message.
ParseStatus parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

const char* usageText();

// The line a run prints once at its start when nothing will end it (a headless run without
// --frames, --input or --autoplay); nullptr when the run ends by itself or has a window.
const char* runLengthNotice(const Options& options);

}  // namespace host
