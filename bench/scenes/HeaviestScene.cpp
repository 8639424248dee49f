/*
 * Stages a battle for measuring and keeps it at full load. writeProfile stores the chosen plane
 * and support unit at their top levels, and open shows the battle and resets the stage. From then
 * on beforeFrame, called ahead of each game step, moves the stage from Intro through BossComing to
 * Ready, or to Failed with a reason. Calls must go on after Ready, since they also restore hit
 * points and replace lost bullets.
 */
#include "bench/scenes/HeaviestScene.h"

#include <cstdio>

#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/WaveSpawner.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"
#include "game/units/BossObject.h"
#include "game/units/Bullet.h"
#include "game/units/Ship.h"
#include "tests/support/BattleScreenProbe.h"

namespace bench {

void HeaviestScene::writeProfile() {
    auto& store = engine::KeyValueStore::shared();
    // Stays alive to the end of the function, so the changes below go out as one write.
    engine::KeyValueStore::Batch oneWrite(store);
    store.setIntegerForKey("life", 5);
    store.setIntegerForKey("planeType", kPlane);
    store.setIntegerForKey("pay" + std::to_string(kPlane), 1);
    store.setIntegerForKey("per" + std::to_string(kPlane) + "_nowLv", kPlaneTopLevel);
    store.setIntegerForKey("shmoType", kUnit);
    store.setIntegerForKey("shmo" + std::to_string(kUnit), 1);
    store.setIntegerForKey("shmo" + std::to_string(kUnit) + "_nowLv", kUnitTopLevel);
}

void HeaviestScene::open() {
    RootScreen* root = RootScreen::shown();
    if (!root) return fail("the game shows no screen");
    // Levels count from 0 here, so 9 selects level 10.
    Session::shared()->setLevel(9);
    root->showScreen(ScreenState::Battle);
    stage_ = Stage::Intro;
    framesInStage_ = 0;
    failure_.clear();
}

BattleScreen* HeaviestScene::battle() const {
    return RootScreen::shownBattle();
}

// Once set, the stage holds: beforeFrame returns at once, so the first reason survives until open
// succeeds again.
void HeaviestScene::fail(const char* why) {
    stage_ = Stage::Failed;
    failure_ = why;
}

void HeaviestScene::beforeFrame() {
    if (stage_ == Stage::Failed) return;
    BattleScreen* shown = battle();
    if (!shown) return fail("the battle is no longer shown");
    keepEveryoneAlive(shown);
    // Counted before the limits are tested, so with a limit of 3, calls 1 and 2 return and call 3
    // moves on.
    ++framesInStage_;
    switch (stage_) {
        case Stage::Intro:
            if (framesInStage_ < kIntroFrames) return;
            if (!shown->playerPlane() || !probe(shown).waveSpawner() || !Session::shared()->battleRunning)
                return fail("the battle did not start");
            probe(shown).waveSpawner()->addBoss(Session::shared()->bossPlane);
            stage_ = Stage::BossComing;
            framesInStage_ = 0;
            return;
        case Stage::BossComing:
            if (framesInStage_ < kBossFrames) return;
            if (shown->units()->bossList->count() == 0) return fail("the boss did not come");
            stage_ = Stage::Ready;
            framesInStage_ = 0;
            // The call that reaches Ready also fills the screen, so the very next step already
            // runs under full load.
            [[fallthrough]];
        case Stage::Ready:
            fillWithBullets(shown);
            return;
        case Stage::Failed:
            return;
    }
}

void HeaviestScene::keepEveryoneAlive(BattleScreen* shown) {
    // Refilled ahead of each step, so a kill would need 536870912 points of damage within one
    // frame.
    if (shown->playerPlane()) shown->playerPlane()->hp = 1 << 29;
    RefArray* bosses = shown->units()->bossList;
    for (std::size_t i = 0; i < bosses->count(); ++i) bosses->objectAtIndexAs<BossObject>(i)->hp = 1 << 29;
}

// Tops the enemy bullets up in a grid over the screen above the plane's rows, standing still
// so that they stay (every one is still stepped and tested each frame).
void HeaviestScene::fillWithBullets(BattleScreen* shown) {
    const engine::Size size = engine::Director::shared()->getVisibleSize();
    RefArray* enemyBullets = shown->units()->enemyBullets;
    // Starting at the current count adds just the shortfall; bullets fired by the boss count
    // towards the total, and a fuller list is left alone.
    for (std::size_t i = enemyBullets->count(); i < bullets_; ++i) {
        // On a 640 by 960 view, i = 1 gives x = 17/20 * 640 + 16 = 560 and y = 288 + 13/20 * 624 =
        // 693.6.
        const float x = float((i * 37) % 20) / 20.0f * size.width + 16;
        const float y = size.height * 0.3f + float((i * 53) % 20) / 20.0f * size.height * 0.65f;
        Bullet* bullet = Bullet::create("e1", {x, y}, 270, true, false);
        bullet->speed = 0;
        shown->addChild(bullet);
        // Without this entry the next top-up would not count the bullet and would add another.
        enemyBullets->addObject(bullet);
    }
}

std::string HeaviestScene::summary() const {
    BattleScreen* shown = battle();
    if (!shown) return "no battle";
    const BattleUnits* units = shown->units();
    // What is in play, read back: a profile that did not take shows here.
    const Session* session = Session::shared();
    const auto& store = engine::KeyValueStore::shared();
    const int plane = session->planeType, unit = session->supportUnitType;
    char line[256];
    // A longer text is cut to 255 characters, not written past the buffer.
    std::snprintf(line, sizeof line,
                  "level %d, plane %d level %d with unit %d level %d; on the field: %zu player bullets, "
                  "%zu enemy bullets, %zu enemy planes, %zu pickups, %zu boss",
                  session->levelNumber, plane,
                  store.getIntegerForKey("per" + std::to_string(plane) + "_nowLv"), unit,
                  store.getIntegerForKey("shmo" + std::to_string(unit) + "_nowLv"),
                  units->playerBullets->count(), units->enemyBullets->count(), units->enemyPlanes->count(),
                  units->pickups->count(), units->bossList->count());
    return line;
}

}  // namespace bench
