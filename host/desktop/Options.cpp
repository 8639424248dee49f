/*
 * Turns the command line into an Options value, driven mostly by tables: each row pairs an option
 * name with the member it sets or with a function that stores its value. parseOptions() walks the
 * arguments once, looks each up in the tables by kind, and fetches and checks a value where the
 * kind needs one. It stops at the first bad argument with a message in error, and members set
 * before that point keep their new values. An option given twice takes its last value.
 * runLengthNotice() works on the filled result.
 */
#include "host/desktop/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/content/EnemyTables.h"

namespace host {
namespace {

// Accepts a whole decimal number and leaves out untouched on failure. errno is cleared first
// because strtol() signals overflow through it while returning a clamped result. The check of *end
// refuses trailing text, so "12x" fails, and so does a string of blanks, where strtol() converts
// nothing and end stays at the start.
bool parseLong(const char* text, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first 'x' and needs a whole number on both sides: "480x720" gives 480 and 720,
// while "480x" fails on its empty right half and "480x720x2" on "720x2". w and h change only when
// both sides pass.
bool parseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string a(text, x - text);
    long lw = 0, lh = 0;
    if (!parseLong(a.c_str(), lw) || !parseLong(x + 1, lh)) return false;
    // Checked while still long, so that a huge number cannot wrap into the range when cast to int.
    if (lw < kMinWindowSide || lh < kMinWindowSide || lw > kMaxWindowSide || lh > kMaxWindowSide)
        return false;
    w = int(lw);
    h = int(lh);
    return true;
}

}  // namespace

const char* usageText() {
    // The window limits are kMinWindowSide and kMaxWindowSide (Options.h); a test holds the two
    // in step, and the man page (packaging/skyraid.6) lists the same options.
    return "usage: skyraid [options]\n"
           "  --window WxH          window size in pixels, each side 64 to 8192 (default 480x720)\n"
           "  --fullscreen          fullscreen window (F11 or Alt+Enter toggles it)\n"
           "  --renderer auto|opengl|software\n"
           "                        how the window draws (default auto: OpenGL when the driver\n"
           "                        is hardware-accelerated, otherwise the software renderer)\n"
           "  --headless            no window, frames stepped as fast as possible; runs until\n"
           "                        stopped unless --frames, --input or --autoplay ends it\n"
           "  --frames N            stop after N frames (N from 0; 60 frames are a second)\n"
           "  --seed N              fix the clock the game seeds its random numbers from (N from 0)\n"
           "  --data-dir DIR        where the profile and settings.ini are stored (default\n"
           "                        $XDG_DATA_HOME/skyraid, else ~/.local/share/skyraid)\n"
           "  --assets DIR          asset folder (default $SKYRAID_ASSETS, else assets/ beside the\n"
           "                        program, else ../share/skyraid/assets beside it)\n"
           "  --input FILE          replay input events from FILE: one event a line, as described\n"
           "                        in the README (Record and replay) and in skyraid(6); its shot\n"
           "                        lines write new files or replace PNG pictures only\n"
           "  --record FILE         write the live input to FILE in the same format (replaced when\n"
           "                        the run ends; not the file --input reads)\n"
           "  --screenshot FILE.png save the last frame as PNG when the run ends (headless: the\n"
           "                        2:3 picture a window of that size shows)\n"
           "  --mute                start with music and sound off\n"
           "  --audio               open the sound device even when headless\n"
           "  --verbose             also print what the game is doing, not only problems\n"
           "  --exit-answer yes|no  whether the game may end once YES is chosen on its exit\n"
           "                        question (default yes)\n"
           "  --check-content       check every content file and exit\n"
           "  --autoplay            the pilot plays the whole game (a demo; with --record it is\n"
           "                        recorded; one line per battle started, level cleared and game\n"
           "                        over on stdout)\n"
           "  --autoplay-games N    with --autoplay: stop after N game overs (N from 0)\n"
           "  --autoplay-start-level N|next\n"
           "                        with --autoplay: the pilot steps the shop's start level to N\n"
           "                        (1 to 10, at most the one after the highest cleared) or to the\n"
           "                        furthest it offers (next) before each FIGHT! (default 1)\n"
           "  --verify-replay FILE  replay a --record file headless and check it reproduces the run:\n"
           "                        prints ok (exit 0), the first frame that differs (exit 1), or\n"
           "                        why the file cannot be replayed (exit 2: not whole, edited,\n"
           "                        no end line, other content); writes nothing but its own\n"
           "                        temporary folder\n"
           "  --pattern-sheet FILE.png\n"
           "                        draw every plane's guns at levels 1, 5, 10 as PNG and exit\n"
           "  --memory-log FILE     write frame,rss_kb lines to FILE every 3600 frames (a minute of\n"
           "                        game time)\n"
           "  --help, --version\n";
}

const char* runLengthNotice(const Options& o) {
    // --frames 0 ends a run too; the default of -1 is what stands for no limit.
    const bool ends = o.frames >= 0 || !o.inputFile.empty() || o.autoplay || !o.verifyReplayFile.empty();
    // --check-content and --pattern-sheet do their work and exit, so they need no notice either.
    if (!o.headless || ends || o.checkContent || !o.patternSheetFile.empty()) return nullptr;
    return "skyraid: headless without --frames, --input or --autoplay: running until stopped (Ctrl+C)";
}

namespace {

// The options, by kind: each name sets one member.
struct FlagOption {
    const char* name;
    // A pointer to member lets one branch of parseOptions() set whichever bool the row names.
    bool Options::*member;
};
constexpr FlagOption kFlags[] = {
    {"--fullscreen", &Options::fullscreen},
    {"--headless", &Options::headless},
    {"--mute", &Options::mute},
    {"--check-content", &Options::checkContent},
    {"--verbose", &Options::verbose},
    {"--autoplay", &Options::autoplay},
    {"--audio", &Options::audio},
};

struct TextOption {
    const char* name;
    std::string Options::*member;
    bool png = false;  // names a PNG picture to write
};
constexpr TextOption kTexts[] = {
    {"--data-dir", &Options::dataDir},
    {"--assets", &Options::assetsDir},
    {"--input", &Options::inputFile},
    {"--record", &Options::recordFile},
    {"--screenshot", &Options::screenshotFile, true},
    {"--pattern-sheet", &Options::patternSheetFile, true},
    {"--verify-replay", &Options::verifyReplayFile},
    {"--memory-log", &Options::memoryLogFile},
};

bool endsWithPng(const std::string& name) {
    // The name needs something before the extension, so ".png" alone is refused; the comparison is
    // case-sensitive, so "a.PNG" is refused too.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

// Non-negative numbers.
struct NumberOption {
    const char* name;
    // A function rather than a member pointer, because the targets differ in type: seed is an
    // optional<long>, the others plain long.
    void (*store)(Options&, long);
};
constexpr NumberOption kNumbers[] = {
    {"--frames", [](Options& o, long n) { o.frames = n; }},
    {"--seed", [](Options& o, long n) { o.seed = n; }},
    {"--autoplay-games", [](Options& o, long n) { o.autoplayGames = n; }},
};

// Options taking one word of a fixed set.
struct ChoiceOption {
    const char* name;
    const char* words;  // for the error line
    // Returns false for a word outside the set and leaves the options unchanged; parseOptions()
    // then builds the error line from words.
    bool (*store)(Options&, const char*);
};
constexpr ChoiceOption kChoices[] = {
    {"--renderer", "auto, opengl or software",
     [](Options& o, const char* v) {
         constexpr std::pair<const char*, RendererChoice> kWords[] = {{"auto", RendererChoice::Auto},
                                                                      {"opengl", RendererChoice::OpenGl},
                                                                      {"software", RendererChoice::Software}};
         for (const auto& [word, choice] : kWords)
             if (std::strcmp(v, word) == 0) {
                 o.renderer = choice;
                 return true;
             }
         return false;
     }},
    {"--autoplay-start-level", "a level from 1 to 10 or next",
     [](Options& o, const char* v) {
         if (std::strcmp(v, "next") == 0) {
             // 0 is free to mean the furthest level on offer because the number branch below
             // accepts nothing under 1.
             o.autoplayStartLevel = 0;
             return true;
         }
         long level = 0;
         if (!parseLong(v, level) || level < 1 || level > kLevelCount) return false;
         o.autoplayStartLevel = int(level);
         return true;
     }},
    {"--exit-answer", "yes or no",
     [](Options& o, const char* v) {
         if (std::strcmp(v, "yes") != 0 && std::strcmp(v, "no") != 0) return false;
         // exitAnswer is optional, so a run without this option stays distinct from one that
         // answered no.
         o.exitAnswer = std::strcmp(v, "yes") == 0;
         return true;
     }},
};

// Exact, linear lookup. Taking the table by reference lets N be deduced, and the result points
// into that table, which has static lifetime, so parseOptions() can hold on to it. nullptr moves
// the caller on to the next table.
template <typename T, std::size_t N>
const T* find(const T (&table)[N], const std::string& name) {
    for (const T& entry : table)
        if (name == entry.name) return &entry;
    return nullptr;
}

}  // namespace

// Run means that every argument was understood. Exit comes back at the first --help or --version,
// and the arguments after it are not looked at, so a later mistake goes unreported.
ParseStatus parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value so that the loop does not read it as an option. The value is
        // taken even when it starts with a dash: in "--frames -5" the -5 reaches the number check
        // and is refused there.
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
        } else if (const FlagOption* flag = find(kFlags, a)) {
            o.*(flag->member) = true;
        } else if (const TextOption* text = find(kTexts, a)) {
            if (!value(v)) return ParseStatus::Error;
            // An empty string has to be refused here because an empty member means that the option
            // was not given, as in runLengthNotice().
            if (!*v) {
                error = "skyraid: option " + a + " needs a value, not an empty one";
                return ParseStatus::Error;
            }
            if (text->png && !endsWithPng(v)) {
                error =
                    "skyraid: " + a + " writes a PNG picture: give a name ending in .png, not '" + v + "'";
                return ParseStatus::Error;
            }
            o.*(text->member) = v;
        } else if (const NumberOption* number = find(kNumbers, a)) {
            if (!value(v)) return ParseStatus::Error;
            long n = 0;
            // For instance "--seed 5s" fails in parseLong() and "--seed -1" on the sign; 0 passes.
            if (!parseLong(v, n) || n < 0) {
                error = "skyraid: " + a + " needs a non-negative number, not '" + v + "'";
                return ParseStatus::Error;
            }
            number->store(o, n);
        } else if (const ChoiceOption* choice = find(kChoices, a)) {
            if (!value(v)) return ParseStatus::Error;
            if (!choice->store(o, v)) {
                error = "skyraid: " + a + " takes " + choice->words + ", not '" + v + "'";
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
        } else {
            error = "skyraid: unknown option '" + a + "' (see --help)";
            return ParseStatus::Error;
        }
    }
    return ParseStatus::Run;
}

}  // namespace host
