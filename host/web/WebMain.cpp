// The browser program: the game in a canvas that fills the page (the picture kept at 2:3 with
// black bars, at the device's pixel density), one frame per display refresh through the
// browser's main loop, the first finger as the finger, mouse, keys and gamepads with the
// desktop bindings, saves in IndexedDB (mounted by web-pre.js before main runs).
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"
#include "game/profile/PlatformBridge.h"
#include "game/session/Session.h"
#include "game/shell/GameStateHash.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/Controls.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/GameInput.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/Replay.h"
#include "host/desktop/WindowView.h"
#include "host/web/WebHost.h"

namespace {

using host::InputEvent;

// Where web-pre.js mounts the IndexedDB store and the packed assets lie.
constexpr const char* kDataDir = "/save";
constexpr const char* kAssetDir = "/assets";
// The page's own recording of this run, offered as a download: the input lines go to the body
// file as they come; the header (with the asset fingerprint, slow to take at start) is put in
// front when the page asks for the file.
constexpr const char* kRecordingBody = "/tmp/skyraid-page.body";
constexpr const char* kRecordingFile = "/tmp/skyraid-page.rec";

struct Page {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlBackend> backend;
    std::optional<host::WindowView> view;
    std::optional<host::ControlInput> controls;
    std::unique_ptr<WebHost> webHost;
    std::optional<host::InputRecorder> recorder;
    long seed = 0;
    int frameWidth = 0, frameHeight = 0;
    std::string startProfile;  // profile.plist as the run found it
    host::FramePacer pacer{1.0 / 60, 4};
    long frame = 0;
    bool mouseDown = false;
    std::optional<SDL_FingerID> finger;  // the finger that steers; others are ignored
    long touchDowns = 0;                 // presses handed to the game (a tap counts once)
    bool ended = false;
    // A hidden tab steps no frames: the run (and its recording) goes on where it stood.
    bool hidden = false;
};

Page* page = nullptr;

double now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void apply(const InputEvent& e) {
    if (page->recorder) {
        InputEvent copy = e;
        copy.frame = page->frame;
        page->recorder->record(copy);
    }
    if (e.kind == InputEvent::Kind::Down) ++page->touchDowns;
    host::sendToGame(e);
}

void applyControls(const SDL_Event* ev) {
    std::vector<InputEvent> presses;
    if (ev) page->controls->handle(*ev, presses);
    for (const InputEvent& e : presses) apply(e);
    if (auto steer = page->controls->steeringChange()) apply(*steer);
}

void pointer(InputEvent::Kind kind, int windowX, int windowY) {
    const engine::Vec2 p = page->view->toDesign(windowX, windowY);
    InputEvent e;
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    apply(e);
}

// Finger positions come as shares of the window; the view maps window points.
void finger(InputEvent::Kind kind, const SDL_TouchFingerEvent& f) {
    int w = 1, h = 1;
    SDL_GetWindowSize(page->window, &w, &h);
    pointer(kind, int(f.x * float(w)), int(f.y * float(h)));
}

void poll() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_FINGERDOWN:
                if (page->finger || page->mouseDown) break;
                page->finger = ev.tfinger.fingerId;
                finger(InputEvent::Kind::Down, ev.tfinger);
                break;
            case SDL_FINGERMOTION:
                if (page->finger == ev.tfinger.fingerId) finger(InputEvent::Kind::Move, ev.tfinger);
                break;
            case SDL_FINGERUP:
                if (page->finger != ev.tfinger.fingerId) break;
                page->finger.reset();
                finger(InputEvent::Kind::Up, ev.tfinger);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events the browser or SDL make from a touch are the finger's, already seen.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                if (ev.type == SDL_MOUSEBUTTONDOWN && (page->finger || page->mouseDown)) break;
                if (ev.type == SDL_MOUSEBUTTONUP && !page->mouseDown) break;
                page->mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
                pointer(page->mouseDown ? InputEvent::Kind::Down : InputEvent::Kind::Up, ev.button.x,
                        ev.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !page->mouseDown) break;
                pointer(InputEvent::Kind::Move, ev.motion.x, ev.motion.y);
                break;
            case SDL_RENDER_DEVICE_RESET:
            case SDL_RENDER_TARGETS_RESET: {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(page->backend->sdlRenderer(), &w, &h);
                skyraidNativeInit(w, h);
                break;
            }
            default:
                applyControls(&ev);  // keys (Escape is the back key), gamepad buttons, plugging
                break;
        }
    }
    applyControls(nullptr);
}

// Tells the page the frame stepped, the screen shown, the presses seen and the milliseconds
// this refresh's work took (input, simulation and drawing).
void publishFrame(double costMs) {
    RootScreen* root = RootScreen::shown();
    const int screen = root ? int(root->currentState) : 0;
    EM_ASM({ Module.skyraidPage.frameDone($0, $1, $2, $3); }, page->frame, screen, page->touchDowns, costMs);
}

void step() {
    skyraidStepFrame();
    page->webHost->soundSwitchSeen(Session::shared()->soundOn);
    const long done = page->frame + 1;
    if (page->recorder && done % host::kStateInterval == 0)
        page->recorder->writeText(host::stateLine(done, gameStateHash()));
    ++page->frame;
}

void frameCallback() {
    if (page->ended || page->hidden) return;
    const double started = now();
    poll();
    const int due = page->pacer.framesDue(started);
    for (int i = 0; i < due && !skyraidHasEnded(); ++i) step();
    if (due > 0) publishFrame((now() - started) * 1000.0);
    if (skyraidHasEnded()) {
        page->ended = true;
        emscripten_cancel_main_loop();
        EM_ASM({ Module.skyraidPage.gameEnded(); });
    }
}

}  // namespace

extern "C" {

// The page's visibility: a hidden tab pauses the battle as focus loss does on the desktop.
EMSCRIPTEN_KEEPALIVE void skyraidWebVisibility(int visible) {
    if (!page || page->ended) return;
    if (page->hidden == !visible) return;
    page->hidden = !visible;
    InputEvent e;
    if (visible) {
        page->pacer.start(now() - 0.5 / 60);
        e.kind = InputEvent::Kind::Foreground;
    } else {
        page->controls->releaseAll();
        applyControls(nullptr);
        e.kind = InputEvent::Kind::Background;
    }
    apply(e);  // recorded, so a replay stops and starts the game at the same frame
}

// Ends the page's recording and writes the whole replay file; its path, or "" when there is
// none. A replay starts at the program's start, so the rest of this run is not recorded.
EMSCRIPTEN_KEEPALIVE const char* skyraidWebFinishRecording() {
    if (!page) return "";
    if (page->recorder) {
        // The end line closes the body: the frames stepped so far and the state they left.
        page->recorder->writeText(host::endLine(page->frame, gameStateHash()));
        std::string error;
        const bool whole = page->recorder->finish(error);
        page->recorder.reset();
        if (!whole) {
            engine::log("recording: %s", error.c_str());
            return "";
        }
        std::FILE* out = std::fopen(kRecordingFile, "wb");
        std::FILE* body = std::fopen(kRecordingBody, "rb");
        if (!out || !body) {
            if (out) std::fclose(out);
            if (body) std::fclose(body);
            engine::log("recording: cannot write %s", kRecordingFile);
            return "";
        }
        const std::string header = host::replayHeader(
            page->seed, page->frameWidth, page->frameHeight,
            host::contentHash(engine::FileUtils::shared().assetRoot()), page->startProfile);
        std::fwrite(header.data(), 1, header.size(), out);
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, body)) > 0) std::fwrite(buf, 1, n, out);
        std::fclose(body);
        std::fclose(out);
    }
    return kRecordingFile;
}

}  // extern "C"

int main() {
    engine::Log::setVerbose(false);
    auto& files = engine::FileUtils::shared();
    files.setAssetRoot(kAssetDir);
    files.setDataDir(kDataDir);

    page = new Page();
    // Touches are read as fingers; SDL's mouse copies of them would count each tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        EM_ASM({ Module.skyraidPage.fail("The game could not start: " + UTF8ToString($0)); }, SDL_GetError());
        return 1;
    }
    host::Controls bindings;
    bindings.readSettingsFile(files.dataDir() + "/settings.ini");
    page->controls.emplace(std::move(bindings));
    page->controls->setMenuQuery([] { return skyraidIsMenuUp(); });

    // The canvas fills the page; SDL sizes its pixels at the device's density.
    int cssW = EM_ASM_INT({ return window.innerWidth; });
    int cssH = EM_ASM_INT({ return window.innerHeight; });
    page->window = SDL_CreateWindow("Skyraid", 0, 0, cssW, cssH,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (page->window)
        page->backend = engine::SdlBackend::createForWindow(
            page->window, engine::SdlBackend::WindowRenderer::OpenGl, "the browser draws with WebGL");
    if (!page->backend) {
        EM_ASM({ Module.skyraidPage.fail("This browser cannot draw the game (WebGL is off or missing)."); });
        return 1;
    }
    page->view.emplace(page->window, page->backend.get());
    const engine::Size frame = page->view->gameFrameSize();

    // A recording needs a known seed: the page fixes one for its own.
    const long seed = long(std::time(nullptr));
    engine::Clock::fix(seed);
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SdlMixerBackend>());
    DesktopHost::Settings hs;
    hs.dataDir = files.dataDir();
    page->webHost = std::make_unique<WebHost>(hs);
    PlatformBridge::shared()->setHost(page->webHost.get());

    auto* director = engine::Director::shared();
    director->setRenderBackend(page->backend.get());
    director->setDrawing(true);
    engine::TextureCache::shared().setKeepsPixels(true);

    page->seed = seed;
    page->frameWidth = int(frame.width);
    page->frameHeight = int(frame.height);
    if (std::FILE* f = std::fopen((files.dataDir() + "/profile.plist").c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) page->startProfile.append(buf, n);
        std::fclose(f);
    }
    page->recorder.emplace();
    std::string recordError;
    if (!page->recorder->open(kRecordingBody, recordError)) {
        engine::log("recording: %s", recordError.c_str());
        page->recorder.reset();
    }
    skyraidNativeInit(int(frame.width), int(frame.height));
    // Deadlines half a frame early: at a 60 Hz display each refresh steps exactly one frame.
    page->pacer.start(now() - 0.5 / 60);
    EM_ASM({ Module.skyraidPage.started(); });
    emscripten_set_main_loop(frameCallback, 0, false);
    return 0;
}
