#include "game/shell/GameApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/content/GameData.h"
#include "game/profile/Config.h"
#include "game/profile/FFPublicData.h"
#include "game/profile/MuickEffects.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlatformBridge.h"

GameApp::~GameApp() {
    engine::AudioEngine::shared().end();
}

bool GameApp::launch() {
    engine::Director* director = engine::Director::shared();
    // The frame size was set by the host before launch; the director draws into its backend.
    director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    FFPublicData::getFFPublicData()->load();
    Config* config = Config::sharedConfig();
    // The host's music setting is taken before the first screen is built, so that a host that
    // starts muted gets a silent title menu showing its "sound off" button.
    config->soundOn = PlatformBridge::sharedBridge()->musicEnable();
    engine::AudioEngine::shared().setCueEffects(MuickEffects::cueFiles());
    director->runWithScene(GameMain::scene());
    GameData::getGameData();
    return true;
}

void GameApp::enterBackground() {
    engine::Director::shared()->stopAnimation();
    engine::AudioEngine::shared().pauseBackgroundMusic();
    engine::AudioEngine::shared().pauseAllEffects();
}

void GameApp::enterForeground() {
    engine::Director::shared()->startAnimation();
    engine::AudioEngine::shared().resumeAllEffects();
    if (Config::sharedConfig()->soundOn) engine::AudioEngine::shared().resumeBackgroundMusic();
}
