#include "host/desktop/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

bool parseLong(const char* text, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string a(text, x - text);
    long lw = 0, lh = 0;
    if (!parseLong(a.c_str(), lw) || !parseLong(x + 1, lh)) return false;
    if (lw < kMinWindowSide || lh < kMinWindowSide || lw > kMaxWindowSide || lh > kMaxWindowSide)
        return false;
    w = int(lw);
    h = int(lh);
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: skyraid [options]\n"
           "  --window WxH          window size in pixels (default 480x720)\n"
           "  --fullscreen          fullscreen window (F11 or Alt+Enter toggles it)\n"
           "  --renderer auto|opengl|software\n"
           "                        how the window draws (default auto: OpenGL when the driver\n"
           "                        is hardware-accelerated, otherwise the software renderer)\n"
           "  --headless            no window, frames stepped as fast as possible\n"
           "  --frames N            stop after N frames\n"
           "  --seed N              fix the clock the game seeds its random numbers from\n"
           "  --data-dir DIR        where the profile is stored\n"
           "  --assets DIR          asset folder (default: $SKYRAID_ASSETS, else the build's)\n"
           "  --input FILE          replay input events from FILE\n"
           "  --record FILE         write the live input to FILE\n"
           "  --screenshot FILE     save the last frame as PNG when the run ends\n"
           "  --mute                start with music and sound off\n"
           "  --audio               open the sound device even when headless\n"
           "  --verbose             also print what the game is doing, not only problems\n"
           "  --exit-answer yes|no  answer the exit question without asking\n"
           "  --check-content       check every content file and exit\n"
           "  --autoplay            the pilot plays the whole game (a demo; with --record it is\n"
           "                        recorded; one line per level cleared and game over on stdout)\n"
           "  --autoplay-games N    with --autoplay: stop after N game overs\n"
           "  --verify-replay FILE  replay a --record file headless and check it reproduces the run:\n"
           "                        prints ok (exit 0), the first frame that differs (exit 1), or\n"
           "                        why the file cannot be replayed here (exit 2)\n"
           "  --pattern-sheet FILE  draw every plane's guns at levels 1, 5, 10 as PNG and exit\n"
           "  --help, --version\n";
}

ParseStatus parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = "skyraid: option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return ParseStatus::Exit;
        } else if (a == "--version") {
            o.version = true;
            return ParseStatus::Exit;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--audio") {
            o.audio = true;
        } else if (a == "--renderer") {
            if (!value(v)) return ParseStatus::Error;
            if (std::strcmp(v, "auto") == 0)
                o.renderer = RendererChoice::Auto;
            else if (std::strcmp(v, "opengl") == 0)
                o.renderer = RendererChoice::OpenGl;
            else if (std::strcmp(v, "software") == 0)
                o.renderer = RendererChoice::Software;
            else {
                error = std::string("skyraid: --renderer takes auto, opengl or software, not '") + v + "'";
                return ParseStatus::Error;
            }
        } else if (a == "--window") {
            if (!value(v)) return ParseStatus::Error;
            if (!parseSize(v, o.windowWidth, o.windowHeight)) {
                error = std::string("skyraid: bad window size '") + v + "' (expected WxH, each side " +
                        std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) +
                        " pixels, e.g. 480x720)";
                return ParseStatus::Error;
            }
        } else if (a == "--frames" || a == "--seed" || a == "--autoplay-games") {
            if (!value(v)) return ParseStatus::Error;
            long n = 0;
            if (!parseLong(v, n) || n < 0) {
                error = "skyraid: " + a + " needs a non-negative number, not '" + v + "'";
                return ParseStatus::Error;
            }
            if (a == "--frames")
                o.frames = n;
            else if (a == "--autoplay-games")
                o.autoplayGames = n;
            else
                o.seed = n;
        } else if (a == "--exit-answer") {
            if (!value(v)) return ParseStatus::Error;
            if (std::strcmp(v, "yes") == 0)
                o.exitAnswer = true;
            else if (std::strcmp(v, "no") == 0)
                o.exitAnswer = false;
            else {
                error = std::string("skyraid: --exit-answer takes yes or no, not '") + v + "'";
                return ParseStatus::Error;
            }
        } else if (a == "--data-dir" || a == "--assets" || a == "--input" || a == "--record" ||
                   a == "--screenshot" || a == "--pattern-sheet" || a == "--verify-replay") {
            if (!value(v)) return ParseStatus::Error;
            std::string& dst = a == "--data-dir"        ? o.dataDir
                               : a == "--assets"        ? o.assetsDir
                               : a == "--input"         ? o.inputFile
                               : a == "--record"        ? o.recordFile
                               : a == "--screenshot"    ? o.screenshotFile
                               : a == "--verify-replay" ? o.verifyReplayFile
                                                        : o.patternSheetFile;
            dst = v;
        } else {
            error = "skyraid: unknown option '" + a + "' (see --help)";
            return ParseStatus::Error;
        }
    }
    return ParseStatus::Run;
}

}  // namespace host
