#pragma once
// Command line of the desktop program.
#include <optional>
#include <string>

namespace host {

struct Options {
    int windowWidth = 480, windowHeight = 720;
    bool fullscreen = false;
    bool headless = false;
    long frames = -1;  // stop after this many frames; -1 = run until quit
    std::optional<long> seed;
    std::string dataDir, assetsDir, inputFile, recordFile, screenshotFile;
    bool mute = false;
    std::optional<bool> exitAnswer;  // answer to the exit question without a dialog
    bool checkContent = false;
    bool help = false, version = false;
};

enum class ParseStatus { Run, Exit, Error };

// Fills options from argv. On Error, error holds a one-line message.
ParseStatus parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

const char* usageText();

}  // namespace host
