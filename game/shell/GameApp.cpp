#include "game/shell/GameApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/content/ContentTables.h"
#include "game/profile/PlatformBridge.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"

GameApp::~GameApp() {
    engine::AudioEngine::shared().end();
}

bool GameApp::launch() {
    engine::Director* director = engine::Director::shared();
    // The frame size was set by the host before launch; the director draws into its backend.
    director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    ScreenMetrics::shared()->load();
    Session* config = Session::shared();
    // The host's music setting is taken before the first screen is built, so that a host that
    // starts muted gets a silent title menu showing its "sound off" button.
    config->soundOn = PlatformBridge::shared()->isMusicEnabled();
    director->runWithScene(RootScreen::scene());
    ContentTables::shared();
    return true;
}

void GameApp::enterBackground() {
    engine::Director::shared()->stopAnimation();
    engine::AudioEngine::shared().pauseBackgroundMusic();
}

void GameApp::enterForeground() {
    engine::Director::shared()->startAnimation();
    if (Session::shared()->soundOn) engine::AudioEngine::shared().resumeBackgroundMusic();
}
