/*
 * Connects the host's plain function calls to the engine and the game. Init creates g_app, after
 * which the host calls skyraidStepFrame for each frame; bomb, dash and pause keys go straight to
 * the battle shown, and focus keys to the active FocusRing. Steering is different: it is stored in
 * g_steering and applied on each step until changed.
 */
#include "game/shell/NativeEntry.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/MainThread.h"
#include "engine/io/TextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/FocusRing.h"
#include "game/battle/BattleScreen.h"
#include "game/shell/GameApp.h"
#include "game/shell/RootScreen.h"
#include "game/shell/SaveNotice.h"

namespace {
std::unique_ptr<GameApp> g_app;
engine::Vec2 g_steering;  // held by the host's keys or controller; applied every frame
}  // namespace

void skyraidNativeInit(int width, int height) {
    engine::MainThread::markCurrent();
    engine::Director* director = engine::Director::shared();
    if (!g_app) {
        // The frame size has to be in place before run(), because the launch sets the design
        // resolution and builds the first screen.
        director->setFrameSize(float(width), float(height));
        g_app = std::make_unique<GameApp>();
        g_app->run();
        return;
    }
    // The drawing context was lost and made again: every texture uploads anew.
    if (engine::RenderBackend* backend = director->getRenderBackend()) backend->invalidateAll();
    engine::TextureCache::shared().reloadAllTextures();
    engine::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}

void skyraidStepFrame() {
    // Runs first, so that work queued by other threads, such as an exit request, takes effect
    // before this frame's steering and timers.
    engine::MainThread::runPending();
    engine::Director* director = engine::Director::shared();
    // Held steering is input: it moves the plane before the frame's timers and actions run.
    if ((g_steering.x != 0 || g_steering.y != 0) && director->isAnimating() && !director->isPaused())
        if (BattleScreen* battle = RootScreen::shownBattle()) battle->keySteered(g_steering);
    director->stepFrame();
    SaveNotice::checkAfterFrame();  // the player hears once that progress is not being saved
}

void skyraidKeyBack() {
    engine::Director::shared()->getKeyDispatcher()->dispatchKey(engine::HostKey::Back);
}

void skyraidSetSteering(float x, float y) {
    // Anything but a number lets go.
    x = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
    // The finite check comes before the clamp because std::clamp would pass NaN through. Each axis
    // is judged alone: (NaN, 0.5) becomes (0, 0.5).
    y = std::isfinite(y) ? std::clamp(y, -1.0f, 1.0f) : 0.0f;
    // Keeps diagonals from being faster than straight moves: (1, 1) has length 1.41 and becomes
    // about (0.71, 0.71), while (0.6, 0.5), length 0.78, stays as it is.
    const float length = std::sqrt(x * x + y * y);
    if (length > 1) {
        x /= length;
        y /= length;
    }
    g_steering = {x, y};
}

void skyraidKeyBomb() {
    if (BattleScreen* battle = RootScreen::shownBattle()) battle->bombKeyPressed();
}

void skyraidKeyDash() {
    if (BattleScreen* battle = RootScreen::shownBattle()) battle->dashKeyPressed();
}

void skyraidKeyPause() {
    if (BattleScreen* battle = RootScreen::shownBattle()) battle->pauseKeyPressed();
}

void skyraidMoveFocus(int direction) {
    using engine::ui::FocusDirection;
    // The order is the host's numbering, 0 to 3, and must stay so; the range check below guards
    // the index.
    constexpr FocusDirection kDirections[] = {FocusDirection::Up, FocusDirection::Down, FocusDirection::Left,
                                              FocusDirection::Right};
    if (direction < 0 || direction > 3) return;
    if (engine::ui::FocusRing* ring = engine::ui::FocusRing::active()) ring->move(kDirections[direction]);
}

void skyraidPressFocus() {
    if (engine::ui::FocusRing* ring = engine::ui::FocusRing::active()) ring->press();
}

bool skyraidIsMenuUp() {
    return engine::ui::FocusRing::active() != nullptr;
}

void skyraidNativeExit(int code) {
    if (code != 1) return;
    // Passed through MainThread because the host may call from another thread, while the director
    // belongs to the engine thread.
    engine::MainThread::perform([] { engine::Director::shared()->end(); });
}

void skyraidEnterBackground() {
    if (g_app) g_app->enterBackground();
}

void skyraidEnterForeground() {
    if (g_app) g_app->enterForeground();
}

bool skyraidHasEnded() {
    return engine::Director::shared()->isEnded();
}

void skyraidShutdown() {
    g_app.reset();
    // The steering is a global that outlives g_app; without clearing it, a later launch would
    // begin with the old direction still held.
    g_steering = {};
    engine::ui::FocusRing::setFrameHidden(false);
}
