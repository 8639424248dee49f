#pragma once
// The application fixture taken into a battle the way a player gets there (title start,
// hangar start, shop start), with a fixed random seed, plus a finger on the real screen and
// ways to look at the battle's units.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItem.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/TimelinePlayer.h"
#include "game/battle/WaveSpawner.h"
#include "game/content/SpawnEntry.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"
#include "game/units/BossObject.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Ship.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BattleScreenProbe.h"

class BattleFixture : public AppFixture {
  protected:
    static constexpr int kSecond = 60;  // frames
    static constexpr long kSeed = 1234567;
    // From the frame the battle is built to the end of its intro: 1.0 s wait, "ready" 0.3 s +
    // 1.5 s, "go" 0.3 s + 1.0 s.
    static constexpr int kIntroFrames = 246;

    void SetUp() override {
        AppFixture::SetUp();
        engine::Clock::fix(kSeed);
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::Clock::unfix();
    }

    // Title start -> hangar start -> shop start; steps one frame at a time until the battle
    // screen exists, so the test starts in the frame the battle was built. Frames of the
    // way there go to framesToBattle.
    void enterBattle(int width = 480, int height = 720) {
        store().setIntegerForKey("life", 5);
        launch(width, height);
        tapWidget("Button_Start");
        tapWidget("Button_GameStart");  // hangar
        step(kSecond);                  // the shop's lives slide in
        ASSERT_EQ(root()->currentState, ScreenState::Shop);
        tapWidget("Button_GameStart");  // shop
        for (framesToBattle = 0; !battle() && framesToBattle < 20 * kSecond; ++framesToBattle) step();
        ASSERT_NE(battle(), nullptr) << "the shop's start button did not open the battle";
    }
    // Into the battle and through its intro: the level runs.
    void enterLevel(int width = 480, int height = 720) {
        enterBattle(width, height);
        step(kIntroFrames + 1);
        ASSERT_TRUE(Session::shared()->battleRunning) << "the intro did not end";
    }

    BattleScreen* battle() const { return dynamic_cast<BattleScreen*>(screen()); }
    Ship* plane() const { return battle() ? probe(battle()).ship() : nullptr; }
    WaveSpawner* spawner() const { return battle() ? probe(battle()).waveSpawner().get() : nullptr; }
    Session* config() const { return Session::shared(); }
    // The unit lists of the running battle, null without one.
    BattleUnits* units() const { return battle() ? battle()->units() : nullptr; }
    // Keeps the plane alive whatever hits it (scenarios that must outlast the enemy fire).
    void makePlaneTough() {
        if (Ship* p = plane()) p->hp = 1 << 29;
    }
    // A hit the plane cannot survive, whatever protected it; its next update takes it out of play.
    void hitPlaneFatally() {
        Ship* p = plane();
        ASSERT_NE(p, nullptr);
        p->invincible = p->dashing = p->hitCooldown = false;
        p->armed = true;
        p->takeDamage(p->hp + 1000);
    }

    // A finger: down at `from`, `moves` even steps to `to` (one frame each), up.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10) {
        auto* touches = engine::Director::shared()->getTouchDispatcher();
        touches->touchesBegan(7, from);
        step();
        for (int i = 1; i <= moves; ++i) {
            touches->touchesMoved(7, from + (to - from) * (float(i) / float(moves)));
            step();
        }
        touches->touchesEnded(7, to);
        step();
    }
    // Steps until `done` holds (true) or `limit` frames have passed (false).
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // The battle layer's children of one class.
    template <typename T>
    std::vector<T*> childrenOf() const {
        std::vector<T*> out;
        if (!battle()) return out;
        for (engine::Node* n : battle()->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        return out;
    }

    int framesToBattle = 0;
};
