// The desktop program: a portrait SDL2 window (or an offscreen surface when headless), the
// mouse as the finger, keys and game controllers for steering, bomb, dash, pause and back
// (host/desktop/Controls.h), F11 or Alt+Enter for fullscreen, frames paced to 60 per second.
#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Fingerprint.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/AssetCaches.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FileWrite.h"
#include "engine/io/TextureCache.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"
#include "game/content/ContentChecker.h"
#include "game/profile/PlatformBridge.h"
#include "game/session/Session.h"
#include "game/shell/GameStateHash.h"
#include "game/shell/NativeEntry.h"
#include "game/units/PatternSheet.h"
#include "host/desktop/Autopilot.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/Controls.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/GameInput.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/MemoryLog.h"
#include "host/desktop/Options.h"
#include "host/desktop/Replay.h"
#include "host/desktop/WindowManagerCheck.h"
#include "host/desktop/WindowView.h"

#ifndef SKYRAID_VERSION
#define SKYRAID_VERSION "0"
#endif

namespace {

using host::InputEvent;

// What one run of the program holds, from the options to the shut-down.
struct Run {
    host::Options opt;
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlBackend> backend;
    std::optional<host::WindowView> view;
    std::optional<host::InputScript> script;
    host::InputRecorder recorder;
    bool recording = false;
    bool quit = false;
    bool mouseDown = false;
    std::unique_ptr<DesktopHost> host;           // told the sound switch after every frame
    std::optional<host::Autopilot> pilot;        // --autoplay
    std::optional<host::ControlInput> controls;  // keys and controllers; window runs only
    std::optional<host::ReplayInfo> verify;      // --verify-replay: the states to reproduce
    std::size_t nextState = 0;                   // the next of verify->states to compare
    long divergedAt = -1;                        // first frame whose state differed
    long frame = 0;              // frames stepped so far; input-file events for frame N come before it
    host::MemoryLog memory;      // --memory-log
    std::string tempDir;         // --verify-replay: the fresh data folder holding the recorded profile
    int frameW = 0, frameH = 0;  // the game's frame in pixels
    bool gameStarted = false;
    bool coverAtStart = false;  // --fullscreen without a window manager
    bool outOfSight = false;    // the window lost its focus or was minimised
};

// The steps return this to go on, or the program's exit code.
constexpr int kGoOn = -1;

// Prints the message and returns 2, the exit code for a run that could not begin. Exit code 1 is
// kept for runs that finished with a diverged replay or a failed screenshot.
int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
}

// A C++ stream may fail without setting errno. Zero would read as success, so a general I/O error
// stands in for it.
std::string reason(int error) {
    return std::strerror(error ? error : EIO);
}

// The whole file, or nullopt with the reason in error. A folder is not a file to read.
std::optional<std::string> readText(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = reason(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = reason(errno);
        return std::nullopt;
    }
    return text.str();
}

// An asset folder holds the text dictionary and the generated pictures (their manifest).
bool holdsGameAssets(const std::string& folder) {
    // With an error_code the file test does not throw for a folder that cannot be read; such a
    // folder just counts as having no assets.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder + "/strings.xml", ec) &&
           std::filesystem::is_regular_file(folder + "/assetgen-manifest.txt", ec);
}

// SDL falls back to drivers that show nothing when there is no display to open a window on.
bool isInvisibleVideoDriver(const char* driver) {
    // SDL returns null when no video driver is running, hence the test before the comparison.
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

constexpr const char* kNoDisplay =
    "skyraid: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): use --headless or run "
    "under a virtual display (xvfb-run)";

// The largest picture of the design's shape (2:3) inside w x h, as the window shows it.
void fitPicture(int& w, int& h) {
    const int tall = int(std::lround(w * 1.5));
    if (tall <= h)
        h = tall;
    else
        w = int(std::lround(h / 1.5));
}

engine::SdlBackend::WindowRenderer windowRenderer(host::RendererChoice c) {
    switch (c) {
        case host::RendererChoice::OpenGl:
            return engine::SdlBackend::WindowRenderer::OpenGl;
        case host::RendererChoice::Software:
            return engine::SdlBackend::WindowRenderer::Software;
        case host::RendererChoice::Auto:
            break;
    }
    return engine::SdlBackend::WindowRenderer::Auto;
}

// One input event, from the file or live; live ones are recorded.
void apply(Run& r, const InputEvent& e, bool live) {
    // Live events are stamped here with the frame about to be stepped. After 120 steps r.frame is
    // 120, so a click is written as "120 down ..."; a replay hands it out at the same point, just
    // before step 120.
    if (live && r.recording) {
        InputEvent copy = e;
        copy.frame = r.frame;
        r.recorder.record(copy);
    }
    // Only quit and shot get past this line.
    if (host::sendToGame(e)) return;
    // Only sets the flag. stepOne and finished() look at it, so the rest of the poll still runs.
    if (e.kind == InputEvent::Kind::Quit) r.quit = true;
    // Offscreen shots are taken after the frame is drawn.
    if (e.kind == InputEvent::Kind::Shot && !r.opt.headless) r.backend->requestScreenshot(e.file);
}

// Keys and controllers: their presses, then the held direction when it changed.
void applyControls(Run& r, const SDL_Event* ev) {
    // Without controls, as in headless runs, this does nothing. A null ev means there is no event
    // to handle and only the held direction is checked.
    if (!r.controls) return;
    std::vector<InputEvent> presses;
    if (ev) r.controls->handle(*ev, presses);
    for (const InputEvent& e : presses) apply(r, e, true);
    if (auto steer = r.controls->steeringChange()) apply(r, *steer, true);
}

void pollWindow(Run& r) {
    if (r.coverAtStart && r.frame >= 30) {  // after the window has been mapped and drawn
        r.coverAtStart = false;
        r.view->toggleFullscreen();
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                e.kind = InputEvent::Kind::Quit;
                apply(r, e, true);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                {
                    engine::Vec2 p = r.view->toDesign(ev.button.x, ev.button.y);
                    e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up;
                    e.x = p.x;
                    e.y = p.y;
                    r.mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
                    apply(r, e, true);
                }
                break;
            case SDL_MOUSEMOTION:
                if (!r.mouseDown) break;
                {
                    engine::Vec2 p = r.view->toDesign(ev.motion.x, ev.motion.y);
                    e.kind = InputEvent::Kind::Move;
                    e.x = p.x;
                    e.y = p.y;
                    apply(r, e, true);
                }
                break;
            case SDL_KEYDOWN:
                if (!ev.key.repeat && host::WindowView::isFullscreenToggle(ev.key))
                    r.view->toggleFullscreen();
                else
                    applyControls(r, &ev);
                break;
            case SDL_RENDER_DEVICE_RESET:
            case SDL_RENDER_TARGETS_RESET: {
                // The drawing context was lost: the game's init entry takes the recovery path.
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(SDL_GetRenderer(r.window), &w, &h);
                skyraidNativeInit(w, h);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Keys released elsewhere are never heard: nothing stays held.
                        if (r.controls) r.controls->releaseAll();
                        applyControls(r, nullptr);
                        // Recorded: the frames stepped meanwhile stand still in a replay too.
                        if (!r.outOfSight) {
                            r.outOfSight = true;
                            e.kind = InputEvent::Kind::Background;
                            apply(r, e, true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (r.outOfSight) {
                            r.outOfSight = false;
                            e.kind = InputEvent::Kind::Foreground;
                            apply(r, e, true);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                applyControls(r, &ev);  // key releases, controller buttons, plugging
                break;
        }
    }
    applyControls(r, nullptr);  // the stick, read once per poll
}

// After frame r.frame + 1: a recording notes the state every kStateInterval frames; a
// verification compares it with the recorded one.
void checkState(Run& r) {
    // r.frame is raised only at the end of stepOne, so the count of finished frames is one more:
    // the step with r.frame 299 completes frame 300 and is the first to be checked.
    const long done = r.frame + 1;
    if (done % host::kStateInterval != 0) return;
    const uint64_t state = gameStateHash();
    // Written after the step, so the state line follows the input lines that led to it.
    if (r.recording) r.recorder.writeText(host::stateLine(done, state));
    const std::string hash = engine::Fingerprint::hex(state);
    if (!r.verify) return;
    // nextState moves only forward. Entries older than done are passed over, and one for exactly
    // done is compared. The cursor stays on a matching entry until the next check: at 600 it still
    // points at 300, steps past it and compares 600.
    const auto& states = r.verify->states;
    while (r.nextState < states.size() && states[r.nextState].frame < done) ++r.nextState;
    if (r.nextState < states.size() && states[r.nextState].frame == done &&
        states[r.nextState].hash != hash) {
        // The first difference ends the run, since later states would differ as a consequence of
        // it. main reads divergedAt for its report.
        r.divergedAt = done;
        r.quit = true;
    }
}

// Steps one frame with the input due at it.
void stepOne(Run& r) {
    std::vector<InputEvent> shots;
    if (r.pilot) {
        // The pilot's taps and drags are live input: recorded like the mouse.
        for (const InputEvent& e : r.pilot->eventsFor(r.frame)) apply(r, e, true);
    }
    if (r.script) {
        for (const InputEvent& e : r.script->take(r.frame)) {
            if (e.kind == InputEvent::Kind::Shot && r.opt.headless) shots.push_back(e);
            apply(r, e, false);
        }
    }
    if (r.quit) return;
    skyraidStepFrame();
    if (r.host) r.host->soundSwitchSeen(Session::shared()->soundOn);
    checkState(r);
    r.memory.frameDone(r.frame + 1);
    if (!shots.empty())
        engine::Director::shared()->drawFrame();  // headless frames are drawn only to be saved
    for (const InputEvent& e : shots) r.backend->saveShotPicture(e.file);  // a refusal is logged there
    ++r.frame;
}

// Negative limits mean none, hence the tests for >= 0. The main loop asks before every frame, also
// between the frames of a catch-up burst.
bool finished(const Run& r) {
    return r.quit || skyraidHasEnded() || (r.opt.frames >= 0 && r.frame >= r.opt.frames) ||
           (r.pilot && r.opt.autoplayGames >= 0 && r.pilot->gamesOver() >= r.opt.autoplayGames);
}

// ---- the steps of a run ----

// Options: the command line, --help and --version. Exit code, or kGoOn.
int readCommandLine(Run& r, int argc, char** argv) {
    std::string error;
    switch (host::parseOptions(argc, argv, r.opt, error)) {
        case host::ParseStatus::Error:
            return fail(error);
        case host::ParseStatus::Exit:
            if (r.opt.version)
                std::printf("skyraid %s\n", SKYRAID_VERSION);
            else
                std::printf("%s\n%s", host::usageText(), host::Controls::helpText().c_str());
            return 0;
        case host::ParseStatus::Run:
            break;
    }
    engine::Log::setVerbose(r.opt.verbose);
    return kGoOn;
}

// The folders, and the programs that only read content and exit (--check-content, --pattern-sheet).
int findFolders(Run& r) {
    auto& files = engine::FileUtils::shared();
    // Without --assets: $SKYRAID_ASSETS, else the folder beside the program (FileUtils).
    if (!r.opt.assetsDir.empty()) files.setAssetRoot(r.opt.assetsDir);
    if (!r.opt.dataDir.empty()) files.setDataDir(r.opt.dataDir);

    if (r.opt.checkContent) {
        std::vector<std::string> problems;
        const int code = ContentChecker::run(files.assetRoot(), problems);
        for (const auto& p : problems) std::printf("%s\n", p.c_str());
        if (problems.empty()) std::printf("content ok\n");
        return code;
    }
    if (!holdsGameAssets(files.assetRoot()))
        return fail("skyraid: no game assets in " + files.assetRoot() +
                    " (strings.xml or the generated pictures are missing): give --assets or SKYRAID_ASSETS "
                    "the build's assets folder");
    if (!r.opt.patternSheetFile.empty())
        return PatternSheet::run(r.opt.patternSheetFile);  // says why it failed
    if (!r.opt.headless && r.opt.verifyReplayFile.empty() && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return fail(kNoDisplay);
    return kGoOn;
}

// --verify-replay: the recording read and checked whole, its profile in a fresh data folder,
// the run set up as it was recorded.
int prepareVerification(Run& r) {
    if (r.opt.verifyReplayFile.empty()) return kGoOn;
    const std::string& file = r.opt.verifyReplayFile;
    std::string error;
    auto text = readText(file, error);
    if (!text) return fail("skyraid: cannot read replay " + file + ": " + error);
    host::ReplayInfo info;
    if (!host::readRecording(*text, info, error))
        return fail("skyraid: " + file + " cannot be replayed: " + error);
    auto& files = engine::FileUtils::shared();
    const std::string here = host::contentHash(files.assetRoot());
    if (info.content != here)
        return fail("skyraid: " + file + " was recorded with other content (content " + info.content +
                    ", this build's " + here + ")");
    char dirTemplate[] = "/tmp/skyraid-replay-XXXXXX";
    if (!mkdtemp(dirTemplate))
        return fail(std::string("skyraid: no folder for the replay: ") + reason(errno));
    r.tempDir = dirTemplate;
    if (!info.profileLines.empty()) {
        std::string profile;
        for (const std::string& line : info.profileLines) profile += line + "\n";
        if (!engine::writeFileChecked(r.tempDir + "/profile.plist", profile.data(), profile.size(), error))
            return fail("skyraid: the replay's profile: " + error);
    }
    files.setDataDir(r.tempDir);
    r.opt.headless = true;
    r.opt.autoplay = false;
    r.opt.inputFile.clear();
    r.opt.recordFile.clear();
    r.opt.seed = *info.seed;
    r.opt.windowWidth = info.width;
    r.opt.windowHeight = info.height;
    r.opt.frames = info.end->frame;
    r.script.emplace(info.events);
    r.verify = std::move(info);
    return kGoOn;
}

// Whether two names reach one file (links followed); false when either does not exist.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// --input, --record and --memory-log opened before anything is written.
int openRunFiles(Run& r) {
    std::string error;
    if (!r.opt.inputFile.empty()) {
        if (!r.opt.recordFile.empty() && sameFile(r.opt.inputFile, r.opt.recordFile))
            return fail("skyraid: --record " + r.opt.recordFile + " is the file --input replays (" +
                        r.opt.inputFile + "): give the recording another name");
        auto text = readText(r.opt.inputFile, error);
        if (!text) return fail("skyraid: cannot read input file " + r.opt.inputFile + ": " + error);
        std::vector<InputEvent> events;
        if (!host::parseInputScript(*text, events, error))
            return fail("skyraid: " + r.opt.inputFile + ": " + error);
        r.script.emplace(std::move(events));
    }
    if (!r.opt.recordFile.empty()) {
        if (!r.recorder.open(r.opt.recordFile, error))
            return fail("skyraid: cannot write " + r.opt.recordFile + ": " + error);
        r.recording = true;
        // A replay needs the seed: a recording without --seed fixes one.
        if (!r.opt.seed) r.opt.seed = long(std::time(nullptr));
    }
    if (!r.opt.memoryLogFile.empty() && !r.memory.open(r.opt.memoryLogFile))
        return fail("skyraid: cannot write " + r.opt.memoryLogFile + ": " + reason(errno));
    if (const char* notice = host::runLengthNotice(r.opt)) std::fprintf(stderr, "%s\n", notice);
    if (r.opt.seed) engine::Clock::fix(*r.opt.seed);
    if (r.opt.autoplay)  // the options' 0 is the pilot's furthest level
        r.pilot.emplace(stdout, r.opt.autoplayStartLevel == 0 ? host::Autopilot::kFurthestLevel
                                                              : r.opt.autoplayStartLevel);
    return kGoOn;
}

// Keys and controllers of a window run, with the player's bindings.
void startControls(Run& r) {
    // Controllers are a window's input: headless runs and replays take none.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log("controls: no game controllers (%s); keys and mouse still play", SDL_GetError());
    } else {
        const std::string mappings = engine::FileUtils::shared().dataDir() + "/gamecontrollerdb.txt";
        std::error_code ec;
        if (std::filesystem::is_regular_file(mappings, ec) &&
            SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
            engine::log("controls: cannot read %s: %s", mappings.c_str(), SDL_GetError());
    }
    host::Controls bindings;
    bindings.readSettingsFile(engine::FileUtils::shared().dataDir() + "/settings.ini");
    r.controls.emplace(std::move(bindings));
    r.controls->setMenuQuery([] { return skyraidIsMenuUp(); });
}

// Window or headless: SDL, the window (or an offscreen surface) and its renderer.
int openOutput(Run& r) {
    // Before SDL's video starts: an automatic choice probes OpenGL in a child process.
    std::string rendererWhy;
    const auto rendererChoice =
        r.opt.headless ? engine::SdlBackend::WindowRenderer::Software
                       : engine::SdlBackend::settleChoice(windowRenderer(r.opt.renderer), rendererWhy);
    const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (SDL_Init(r.opt.headless ? 0 : SDL_INIT_VIDEO) != 0)
        return fail(!r.opt.headless && !haveDisplay
                        ? std::string(kNoDisplay)
                        : std::string("skyraid: SDL could not start: ") + SDL_GetError());
    if (!r.opt.headless && isInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) return fail(kNoDisplay);
    if (!r.opt.headless) startControls(r);

    r.frameW = r.opt.windowWidth;
    r.frameH = r.opt.windowHeight;
    if (r.opt.headless) {
        // The picture a window would show at this size, without its bars; a replay's frame is
        // the recorded one.
        if (!r.verify) fitPicture(r.frameW, r.frameH);
        r.backend = engine::SdlBackend::createOffscreen(r.frameW, r.frameH);
    } else {
        r.window = SDL_CreateWindow("Skyraid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, r.frameW,
                                    r.frameH, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!r.window) return fail(std::string("skyraid: cannot open a window: ") + SDL_GetError());
        // Without a window manager SDL's fullscreen crops the picture: the window covers the
        // display itself instead.
        const bool managed = host::windowManagerRuns(r.window);
        engine::logInfo("window: %s", managed ? "a window manager runs"
                                              : "no window manager: fullscreen covers the display");
        if (r.opt.fullscreen && managed) SDL_SetWindowFullscreen(r.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        r.backend = engine::SdlBackend::createForWindow(r.window, rendererChoice, rendererWhy);
        if (r.backend) {
            r.view.emplace(r.window, r.backend.get());
            r.view->coverDisplayForFullscreen(!managed);
            r.coverAtStart = r.opt.fullscreen && !managed;  // once the window is up (first poll)
            const engine::Size frame = r.view->gameFrameSize();
            r.frameW = int(frame.width);
            r.frameH = int(frame.height);
        }
    }
    if (!r.backend) return fail(std::string("skyraid: cannot create a renderer: ") + SDL_GetError());
    if (!r.opt.screenshotFile.empty() && !r.opt.headless) r.backend->setKeepLastFrame(true);
    return kGoOn;
}

// The game: its sound, its host, the director over the backend, the recording's header.
void startGame(Run& r) {
    auto& files = engine::FileUtils::shared();
    // Headless runs are for tests and demos without a listener: no sound device unless asked.
    if (r.opt.headless && !r.opt.audio)
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
    else
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::SdlMixerBackend>());
    DesktopHost::Settings hs;
    hs.mute = r.opt.mute;
    hs.exitAnswer = r.opt.exitAnswer;
    hs.dataDir = files.dataDir();
    hs.window = r.window;
    r.host = std::make_unique<DesktopHost>(hs);
    PlatformBridge::shared()->setHost(r.host.get());

    auto* director = engine::Director::shared();
    director->setRenderBackend(r.backend.get());
    // Headless frames are simulated only; the ones looked at (shots, --screenshot) are drawn.
    director->setDrawing(!r.opt.headless);
    // Undrawn frames need only the pictures' sizes; the few drawn ones read their pixels again.
    engine::TextureCache::shared().setKeepsPixels(!r.opt.headless);
    if (r.recording) {
        std::string profile, error;
        if (auto text = readText(files.dataDir() + "/profile.plist", error)) profile = *text;
        r.recorder.writeText(host::replayHeader(*r.opt.seed, r.frameW, r.frameH,
                                                host::contentHash(files.assetRoot()), profile));
    }
    skyraidNativeInit(r.frameW, r.frameH);
    r.gameStarted = true;
}

// Run: frames until the game ends, the input says quit or --frames is reached; then the
// last frame saved (--screenshot) and the recording's end line.
int play(Run& r) {
    startGame(r);
    auto* director = engine::Director::shared();
    host::FramePacer pacer(director->getAnimationInterval(), 4);
    auto now = [] { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); };
    const double started = now();
    pacer.start(started);
    while (!finished(r)) {
        if (r.opt.headless) {
            stepOne(r);
            continue;
        }
        pollWindow(r);
        int due = pacer.framesDue(now());
        for (int i = 0; i < due && !finished(r); ++i) stepOne(r);
        double wait = pacer.nextDeadline() - now();
        if (wait > 0.0005) SDL_Delay(Uint32(wait * 1000));
    }
    const double seconds = now() - started;
    engine::logInfo("desktop: %ld frames in %.2f s (%.1f per second)", r.frame, seconds,
                    seconds > 0 ? double(r.frame) / seconds : 0.0);

    int code = 0;
    if (r.opt.headless && !r.opt.screenshotFile.empty() && director->getRunningScene()) director->drawFrame();
    // The reason of a failed screenshot is logged where it is written.
    if (!r.opt.screenshotFile.empty() && !r.backend->saveScreenshot(r.opt.screenshotFile)) code = 1;
    if (r.backend->failedShots() > 0) code = 1;
    const uint64_t finalState = gameStateHash();
    if (r.recording) r.recorder.writeText(host::endLine(r.frame, finalState));
    if (r.verify) {
        const auto& end = *r.verify->end;
        if (r.divergedAt < 0 && (r.frame != end.frame || engine::Fingerprint::hex(finalState) != end.hash))
            r.divergedAt = r.frame;
        if (r.divergedAt >= 0) {
            std::printf("replay %s diverges at frame %ld\n", r.opt.verifyReplayFile.c_str(), r.divergedAt);
            return 1;
        }
        std::printf("ok\n");
    }
    return code;
}

// Shut down, on every path out: the game, the files written (a failed write turns success
// into exit 1), SDL, and the replay's temporary folder.
int shutDown(Run& r, int code) {
    if (r.gameStarted) {
        skyraidShutdown();
        engine::Director::shared()->shutDown();
    }
    engine::AutoreleasePool::shared().drain();
    engine::purgeAssetCaches();
    engine::Director::shared()->setRenderBackend(nullptr);
    PlatformBridge::shared()->setHost(nullptr);
    r.backend.reset();
    r.controls.reset();
    if (r.window) SDL_DestroyWindow(r.window);
    SDL_Quit();
    std::string error;
    if (r.recording) {
        // Only a run that ended as it should replaces the recording's file.
        if (code != 0 && code != 1) {
            r.recorder.abandon();
        } else if (!r.recorder.finish(error)) {
            std::fprintf(stderr, "skyraid: cannot write %s: %s\n", r.opt.recordFile.c_str(), error.c_str());
            code = code ? code : 1;
        }
    }
    if (!r.memory.close(error)) {
        std::fprintf(stderr, "skyraid: cannot write %s: %s\n", r.opt.memoryLogFile.c_str(), error.c_str());
        code = code ? code : 1;
    }
    std::error_code ignored;
    if (!r.tempDir.empty()) std::filesystem::remove_all(r.tempDir, ignored);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Run r;
    int code = readCommandLine(r, argc, argv);
    if (code == kGoOn) code = findFolders(r);
    if (code == kGoOn) code = prepareVerification(r);
    if (code == kGoOn) code = openRunFiles(r);
    if (code == kGoOn) code = openOutput(r);
    if (code == kGoOn) code = play(r);
    return shutDown(r, code);
}
