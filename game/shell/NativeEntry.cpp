#include "game/shell/NativeEntry.h"

#include <memory>

#include "engine/base/MainThread.h"
#include "engine/io/TextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "game/shell/AppDelegate.h"

namespace {
std::unique_ptr<AppDelegate> g_app;
}

void skyraidNativeInit(int width, int height) {
    engine::MainThread::markCurrent();
    engine::Director* director = engine::Director::getInstance();
    if (!g_app) {
        director->setFrameSize(float(width), float(height));
        g_app = std::make_unique<AppDelegate>();
        g_app->run();
        return;
    }
    // The drawing context was lost and made again: every texture uploads anew.
    if (engine::RenderBackend* backend = director->getRenderBackend()) backend->invalidateAll();
    engine::TextureCache::shared().reloadAllTextures();
    engine::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}

void skyraidStepFrame() {
    engine::MainThread::runPending();
    engine::Director::getInstance()->stepFrame();
}

void skyraidKeyBack() {
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(engine::KeypadKey::Back);
}

void skyraidNativeExit(int code) {
    if (code != 1) return;
    engine::MainThread::perform([] { engine::Director::getInstance()->end(); });
}

void skyraidEnterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
}

void skyraidEnterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

bool skyraidHasEnded() {
    return engine::Director::getInstance()->isEnded();
}

void skyraidShutdown() {
    g_app.reset();
}
