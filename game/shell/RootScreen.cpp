#include "game/shell/RootScreen.h"

#include "engine/base/Log.h"
#include "engine/io/AssetCaches.h"
#include "engine/scene/Director.h"
#include "game/battle/BattleScreen.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/TitleScreen.h"
#include "game/profile/ProfileKeys.h"
#include "game/session/Session.h"
#include "game/shell/ScreenFactory.h"

engine::Scene* RootScreen::scene() {
    engine::Scene* s = engine::Scene::create();
    if (RootScreen* root = RootScreen::create()) s->addChild(root);
    return s;
}

RootScreen* RootScreen::shown() {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* n : scene->getChildren())
        if (auto* root = dynamic_cast<RootScreen*>(n)) return root;
    return nullptr;
}

BattleScreen* RootScreen::shownBattle() {
    RootScreen* root = shown();
    return root ? dynamic_cast<BattleScreen*>(root->getChildByTag(kScreenTag)) : nullptr;
}

RootScreen* RootScreen::create() {
    return engine::createAutoreleased<RootScreen>();
}

bool RootScreen::init() {
    if (!engine::Layer::init()) return false;
    texts_.load("strings.xml");
    currentState = ScreenState::Title;
    switchScreen(currentState);
    schedule(&RootScreen::lifeRefillTick, 1.0f);
    setKeyInputEnabled(true);
    return true;
}

void RootScreen::removeScreen() {
    engine::Node* screen = getChildByTag(kScreenTag);
    if (!screen) return;
    // Screens switch state from their own button handlers: the old screen stays alive (already
    // cleaned up and off the tree) until the frame ends, so the handler can return into it.
    screen->retain();
    screen->autorelease();
    removeChildByTag(kScreenTag, true);
}

void RootScreen::switchScreen(ScreenState state) {
    if (!isScreenState(state)) return;
    removeScreen();
    engine::Node* screen = buildScreen(state);
    if (!screen) {
        engine::log("state %d has no screen yet; the root shows nothing", int(state));
        return;
    }
    screen->setTag(kScreenTag);
    addChild(screen, kScreenZOrder);
    finishScreen(state, screen);
    scheduleOnce(&RootScreen::releaseOldScreenAssets, 2.0f / 60.0f);
}

void RootScreen::releaseOldScreenAssets(float) {
    engine::releaseUnusedAssets();
}

void RootScreen::showScreen(ScreenState state) {
    engine::logInfo("-=Up Date Game State %d =-", int(state));
    if (isScreenState(state)) currentState = state;
    switchScreen(currentState);
}

void RootScreen::backKeyPressed() {
    if (currentState == ScreenState::Title) {
        // The game's own question; the back key again is its NO.
        if (auto* question = dynamic_cast<ExitPanel*>(getChildByTag(ExitPanel::kTag)))
            question->close();
        else
            ExitPanel::showOn(this, texts_);
        return;
    }
    // A screen that paused the director (the battle's pause panel) is left behind here; the
    // title menu and the refill timer must run again.
    engine::Director* director = engine::Director::shared();
    if (director->isPaused()) director->resume();
    currentState = ScreenState::Title;
    switchScreen(currentState);
}

void RootScreen::lifeRefillTick(float) {
    Session* config = Session::shared();
    int lives = config->getLifeCount();
    if (lives > 4) {
        // Full: the countdown stands still and resumes from here once a life is spent.
        if (currentState == ScreenState::Shop) showShopCountdown(this, 0);
        return;
    }
    config->lifeRefillCountdown -= 1;
    if (config->lifeRefillCountdown <= 0) {
        config->lifeRefillCountdown = 600;
        if (config->getLifeCount() <= 4) {
            config->addLifeCount();
            config->lifeRefillPending = true;
            if (currentState == ScreenState::Shop) shopAddLife(this);
        }
    }
    if (config->lifeRefillPending) {
        config->lifeRefillPending = false;
        ProfileKeys::write(ProfileKeys::kLifeRefillPending, false);
    }
    if (currentState == ScreenState::Shop) showShopCountdown(this, config->lifeRefillCountdown);
}
