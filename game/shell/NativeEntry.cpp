#include "game/shell/NativeEntry.h"

#include <memory>

#include "engine/base/MainThread.h"
#include "engine/io/TextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "game/shell/GameApp.h"

namespace {
std::unique_ptr<GameApp> g_app;
}

void skyraidNativeInit(int width, int height) {
    engine::MainThread::markCurrent();
    engine::Director* director = engine::Director::shared();
    if (!g_app) {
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
    engine::MainThread::runPending();
    engine::Director::shared()->stepFrame();
}

void skyraidKeyBack() {
    engine::Director::shared()->getKeyDispatcher()->dispatchKey(engine::HostKey::Back);
}

void skyraidNativeExit(int code) {
    if (code != 1) return;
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
}
