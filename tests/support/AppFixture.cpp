/*
 * Boots one real game per test and drives it through the same native calls a host would make.
 * SetUp swaps the process-wide services (log, files, key-value store, session, audio, host) to
 * test state; launch then installs a null backend, runs the native init and one frame. After that
 * the fixture advances frames only through step, which tap and back also use. Because the services
 * are shared singletons, TearDown has to undo them: the game stops first, while what it uses still
 * exists, and the data folder goes last.
 */
#include "tests/support/AppFixture.h"

#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/effects/LoaderRegistry.h"
#include "engine/io/AssetCaches.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/content/ContentTables.h"
#include "game/profile/PlatformBridge.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"

// Names are compared as text and the signature is ignored. An unlisted name counts as not offered,
// and the offers flags are independent of the answers that callBool gives.
bool TestHost::hasMethod(const char* name, const char*) {
    if (std::strcmp(name, "isMusicEnable") == 0) return offersMusic;
    if (std::strcmp(name, "isExitGame") == 0) return offersExit;
    if (std::strcmp(name, "moreGame") == 0) return offersMoreGames;
    return false;
}

std::optional<bool> TestHost::callBool(const char* name) {
    if (std::strcmp(name, "isMusicEnable") == 0) return music;
    if (std::strcmp(name, "isExitGame") == 0) {
        // Counts the question whatever the answer, so a test can tell a refusal from never having
        // been asked.
        ++exitAsked;
        return exitAnswer;
    }
    return std::nullopt;
}

void TestHost::callVoid(const char* name) {
    if (std::strcmp(name, "moreGame") == 0) ++moreGamesShown;
}

void AppFixture::SetUp() {
    engine::Log::setEcho(std::getenv("SKYRAID_TEST_LOG") != nullptr);
    engine::Log::clear();
    dataFolder_.emplace("skyraid-test");
    dataDir = dataFolder_->path();
    auto& files = engine::FileUtils::shared();
    if (const char* assets = std::getenv("SKYRAID_ASSETS")) files.setAssetRoot(assets);
    files.setDataDir(dataDir.string());
    engine::KeyValueStore::resetShared();
    Session::resetForTests();
    audio_ = std::make_unique<RecordedAudio>();
    PlatformBridge::shared()->setHost(&host);
}

void AppFixture::TearDown() {
    skyraidShutdown();
    auto* director = engine::Director::shared();
    director->shutDown();
    // The director must let go of the backend before the delete below. Without a launch backend_
    // is still null and the delete does nothing.
    director->setRenderBackend(nullptr);
    delete backend_;
    backend_ = nullptr;
    launched_ = false;
    PlatformBridge::shared()->setHost(nullptr);
    Session::resetForTests();
    ContentTables::resetForTests();
    engine::LoaderRegistry::resetShared();
    engine::NotificationCenter::shared().removeEverything();
    engine::purgeAssetCaches();
    audio_.reset();
    engine::KeyValueStore::resetShared();
    dataFolder_.reset();
}

engine::KeyValueStore& AppFixture::store() {
    return engine::KeyValueStore::shared();
}

void AppFixture::launch(int width, int height) {
    // A second launch fails here and returns, before backend_ could be overwritten and the first
    // backend lost.
    ASSERT_FALSE(launched_);
    backend_ = new engine::NullBackend();
    engine::Director::shared()->setRenderBackend(backend_);
    skyraidNativeInit(width, height);
    launched_ = true;
    step();
}

void AppFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) skyraidStepFrame();
}

void AppFixture::tap(engine::Vec2 p) {
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->touchesBegan(0, p);
    step();
    touches->touchesEnded(0, p);
    step();
}

void AppFixture::tapWidget(const std::string& name) {
    engine::Node* w = widget(name);
    // The assertion leaves only this function, so the calling test runs on after the recorded
    // failure.
    ASSERT_NE(w, nullptr) << "no widget " << name;
    tap(worldCentre(w));
}

void AppFixture::back() {
    skyraidKeyBack();
    step();
}

RootScreen* AppFixture::root() const {
    return RootScreen::shown();
}

engine::Node* AppFixture::screen() const {
    RootScreen* r = root();
    return r ? r->getChildByTag(RootScreen::kScreenTag) : nullptr;
}

engine::Node* AppFixture::widget(const std::string& name) const {
    engine::Node* s = screen();
    return s ? findByName(s, name) : nullptr;
}

bool AppFixture::logged(const std::string& text) const {
    return engine::Log::contains(text);
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size& sz = node->getContentSize();
    return node->convertToWorldSpace({sz.width / 2, sz.height / 2});
}

engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    // A node is tested before its children and siblings go in child order, so with duplicate names
    // the first one met wins.
    if (node->getName() == name) return node;
    for (engine::Node* c : node->getChildren())
        if (engine::Node* f = findByName(c, name)) return f;
    return nullptr;
}
