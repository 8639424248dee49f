#include "game/shell/GameMain.h"

#include "engine/base/Log.h"
#include "engine/io/AssetCaches.h"
#include "engine/scene/Director.h"
#include "game/profile/Config.h"
#include "game/profile/ProfileKeys.h"
#include "game/shell/ExitPanel.h"
#include "game/shell/GameMenu.h"
#include "game/shell/ScreenFactory.h"

engine::Scene* GameMain::scene() {
    engine::Scene* s = engine::Scene::create();
    if (GameMain* root = GameMain::create()) s->addChild(root);
    return s;
}

GameMain* GameMain::shown() {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* n : scene->getChildren())
        if (auto* root = dynamic_cast<GameMain*>(n)) return root;
    return nullptr;
}

GameMain* GameMain::create() {
    return engine::createAutoreleased<GameMain>();
}

bool GameMain::init() {
    if (!engine::Layer::init()) return false;
    texts_.load("strings.xml");
    currentState = ScreenState::Title;
    gameSwitchGameState(currentState);
    schedule(&GameMain::TimeLost, 1.0f);
    setKeyInputEnabled(true);
    return true;
}

void GameMain::removeLayer() {
    engine::Node* screen = getChildByTag(kScreenTag);
    if (!screen) return;
    // Screens switch state from their own button handlers: the old screen stays alive (already
    // cleaned up and off the tree) until the frame ends, so the handler can return into it.
    screen->retain();
    screen->autorelease();
    removeChildByTag(kScreenTag, true);
}

void GameMain::gameSwitchGameState(ScreenState state) {
    if (!isScreenState(state)) return;
    removeLayer();
    engine::Node* screen = buildScreen(state);
    if (!screen) {
        engine::log("state %d has no screen yet; the root shows nothing", int(state));
        return;
    }
    screen->setTag(kScreenTag);
    addChild(screen, kScreenZOrder);
    finishScreen(state, screen);
    scheduleOnce(&GameMain::releaseOldScreenAssets, 2.0f / 60.0f);
}

void GameMain::releaseOldScreenAssets(float) {
    engine::releaseUnusedAssets();
}

void GameMain::updateGameState(ScreenState state) {
    engine::logInfo("-=Up Date Game State %d =-", int(state));
    if (isScreenState(state)) currentState = state;
    gameSwitchGameState(currentState);
}

void GameMain::backKeyPressed() {
    if (currentState == ScreenState::Title) {
        // The game's own question; the back key again is its NO.
        if (auto* question = dynamic_cast<ExitPanel*>(getChildByTag(ExitPanel::kTag)))
            question->close();
        else
            ExitPanel::showOn(this);
        return;
    }
    // A screen that paused the director (the battle's pause panel) is left behind here; the
    // title menu and the refill timer must run again.
    engine::Director* director = engine::Director::shared();
    if (director->isPaused()) director->resume();
    currentState = ScreenState::Title;
    gameSwitchGameState(currentState);
}

void GameMain::TimeLost(float) {
    Config* config = Config::sharedConfig();
    int lives = config->getLifeCount();
    if (lives > 4) {
        // Full: the countdown stands still and resumes from here once a life is spent.
        if (currentState == ScreenState::Shop) shopTimeShow(this, 0);
        return;
    }
    config->lifeRefillCountdown -= 1;
    if (config->lifeRefillCountdown <= 0) {
        config->lifeRefillCountdown = 600;
        if (config->getLifeCount() <= 4) {
            config->addLifeCount();
            config->gameStatr = true;
            if (currentState == ScreenState::Shop) shopAddLife(this);
        }
    }
    if (config->gameStatr) {
        config->gameStatr = false;
        ProfileKeys::write(ProfileKeys::kGameStatr, false);
    }
    if (currentState == ScreenState::Shop) shopTimeShow(this, config->lifeRefillCountdown);
}
