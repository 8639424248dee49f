#include "game/shell/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/content/GameData.h"
#include "game/profile/Config.h"
#include "game/profile/FFPublicData.h"
#include "game/shell/GameMain.h"
#include "game/shell/PlatformBridge.h"

AppDelegate::~AppDelegate() {
    engine::AudioEngine::shared().end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The frame size was set by the host before launch; the director draws into its backend.
    director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    FFPublicData::getFFPublicData()->load();
    Config* config = Config::sharedConfig();
    // The host's music setting is taken before the first screen is built, so that a host that
    // starts muted gets a silent title menu showing its "sound off" button.
    config->soundOn = PlatformBridge::sharedBridge()->musicEnable();
    director->runWithScene(GameMain::scene());
    GameData::getGameData();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::shared().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (Config::sharedConfig()->soundOn) engine::AudioEngine::shared().resumeBackgroundMusic();
}
