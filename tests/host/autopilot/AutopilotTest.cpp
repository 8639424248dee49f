// The pilot plays through the normal input path: its events go to the touch dispatcher the
// way the desktop host applies them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/battle/BattleScreen.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "game/units/Ship.h"
#include "host/desktop/Autopilot.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

class AutopilotTest : public AppFixture {
  protected:
    void TearDown() override {
        AppFixture::TearDown();
        engine::Clock::unfix();
    }
    // Runs the pilot for at most `frames` frames or until `done`.
    template <typename Done>
    long fly(host::Autopilot& pilot, long frames, Done done) {
        auto* touches = engine::Director::shared()->getTouchDispatcher();
        for (long f = 0; f < frames; ++f) {
            for (const host::InputEvent& e : pilot.eventsFor(f)) {
                switch (e.kind) {
                    case host::InputEvent::Kind::Down:
                        touches->touchesBegan(0, {e.x, e.y});
                        break;
                    case host::InputEvent::Kind::Move:
                        touches->touchesMoved(0, {e.x, e.y});
                        break;
                    case host::InputEvent::Kind::Up:
                        touches->touchesEnded(0, {e.x, e.y});
                        break;
                    case host::InputEvent::Kind::Press:
                        skyraidPressFocus();
                        break;
                    default:
                        break;
                }
            }
            step();
            if (done()) return f;
        }
        return frames;
    }
};

TEST_F(AutopilotTest, TapsFromTheTitleIntoTheBattle) {
    engine::Clock::fix(77);
    launch();
    host::Autopilot pilot;
    fly(pilot, 60 * 20, [&] { return root()->currentState == ScreenState::Battle; });
    EXPECT_EQ(root()->currentState, ScreenState::Battle);
}

// The report lines the pilot wrote, read back.
std::string readAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char line[256];
    while (std::fgets(line, sizeof line, file)) text += line;
    return text;
}

// Seeds whose waves and drops a fresh plane 1 flies through cleanly: a fault in the pilot's
// dodging or in the first level's balance (a boss too tough for a fresh plane, bullets or
// planes it cannot get out of the way of) loses the plane.
TEST_F(AutopilotTest, AFreshPlaneClearsTheFirstLevel) {
    for (long seed : {5L, 11L}) {
        SCOPED_TRACE(seed);
        engine::Clock::fix(seed);
        launch();
        std::FILE* report = std::tmpfile();
        host::Autopilot pilot(report);
        fly(pilot, 60L * 60 * 8, [&] { return pilot.levelsCleared() >= 1 || pilot.gamesOver() >= 1; });
        const std::string lines = readAll(report);
        std::fclose(report);
        std::printf("%s", lines.c_str());
        EXPECT_EQ(pilot.levelsCleared(), 1);
        EXPECT_EQ(pilot.gamesOver(), 0);
        EXPECT_EQ(Session::shared()->levelNumber, 2);
        EXPECT_NE(lines.find("autoplay: level 1 cleared in "), std::string::npos) << lines;
        AppFixture::TearDown();
        AppFixture::SetUp();
    }
}

TEST_F(AutopilotTest, ReportsTheGameOverAndFliesTheNextGame) {
    engine::Clock::fix(5);
    launch();
    std::FILE* report = std::tmpfile();
    host::Autopilot pilot(report);
    auto battle = [&] { return dynamic_cast<BattleScreen*>(screen()); };
    auto flying = [&] { return battle() && Session::shared()->battleRunning && battle()->playerPlane(); };
    fly(pilot, 60 * 30, flying);
    ASSERT_TRUE(flying());
    battle()->playerPlane()->hp = 0;  // lost: the next frames end the plane and show the panel
    fly(pilot, 60 * 30, [&] { return pilot.gamesOver() >= 1; });
    EXPECT_EQ(pilot.gamesOver(), 1);
    // Through the panel, the hangar and the shop into a new battle.
    fly(pilot, 60 * 60, [&] { return root()->currentState != ScreenState::Battle; });
    fly(pilot, 60 * 60, flying);
    EXPECT_TRUE(flying());
    EXPECT_EQ(pilot.levelsCleared(), 0);
    const std::string lines = readAll(report);
    std::fclose(report);
    EXPECT_NE(lines.find("autoplay: game over in level 1 after "), std::string::npos) << lines;
}

// On a profile that cleared four levels, the pilot taps the shop's stepper to its start level
// (cut to the five the stepper offers) before FIGHT!, after every game over again: the
// stepper shows level 1 each time the shop opens.
TEST_F(AutopilotTest, StartsEveryBattleFromItsStartLevelSteppedToInTheShop) {
    struct Case {
        int startLevel, flown;
    };
    for (Case c : {Case{host::Autopilot::kFurthestLevel, 5}, Case{3, 3}, Case{9, 5}, Case{1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "start level " << c.startLevel);
        engine::Clock::fix(5);
        store().setIntegerForKey("life", 5);
        store().setIntegerForKey("nowlevel", 4);
        launch();
        std::FILE* report = std::tmpfile();
        host::Autopilot pilot(report, c.startLevel);
        auto battle = [&] { return dynamic_cast<BattleScreen*>(screen()); };
        auto flying = [&] {
            return battle() && Session::shared()->battleRunning && !Session::shared()->interludeRunning &&
                   battle()->playerPlane();
        };
        fly(pilot, 60 * 30, flying);
        ASSERT_TRUE(flying());
        EXPECT_EQ(Session::shared()->levelNumber, c.flown);
        EXPECT_EQ(Session::shared()->getLifeCount(), 4) << "one life, as from level 1";
        battle()->playerPlane()->hp = 0;
        fly(pilot, 60 * 30, [&] { return pilot.gamesOver() >= 1; });
        fly(pilot, 60 * 60, [&] { return root()->currentState != ScreenState::Battle; });
        fly(pilot, 60 * 60, flying);
        ASSERT_TRUE(flying());
        EXPECT_EQ(Session::shared()->levelNumber, c.flown) << "the second battle";
        fly(pilot, 1, [] { return true; });  // the pilot sees the level start
        const std::string lines = readAll(report);
        std::fclose(report);
        const std::string started = "autoplay: battle started at level " + std::to_string(c.flown) + "\n";
        const std::size_t first = lines.find(started);
        EXPECT_NE(first, std::string::npos) << lines;
        EXPECT_NE(lines.find(started, first + 1), std::string::npos) << lines;
        EXPECT_NE(lines.find("autoplay: game over in level " + std::to_string(c.flown) + " "),
                  std::string::npos)
            << lines;
        EXPECT_EQ(lines.find("stayed at level"), std::string::npos) << lines;
        AppFixture::TearDown();
        AppFixture::SetUp();
    }
}

TEST_F(AutopilotTest, PressesOnPastTheEndingAfterTheLastLevel) {
    engine::Clock::fix(5);
    launch();
    host::Autopilot pilot;
    auto battle = [&] { return dynamic_cast<BattleScreen*>(screen()); };
    auto flying = [&] { return battle() && Session::shared()->battleRunning && battle()->playerPlane(); };
    fly(pilot, 60 * 30, flying);
    ASSERT_TRUE(flying());
    // The last level, its boss down this frame.
    battle()->playerPlane()->hp = 1 << 29;
    Session::shared()->levelNumber = 10;
    Session::shared()->setBossDefeated(true);
    bool endingSeen = false;
    fly(pilot, 60 * 60, [&] {
        endingSeen = endingSeen || probe(battle()).endingLayer() != nullptr;
        return Session::shared()->interludeRunning;
    });
    EXPECT_TRUE(endingSeen);
    EXPECT_EQ(probe(battle()).endingLayer(), nullptr) << "the pilot pressed OK";
    EXPECT_TRUE(Session::shared()->interludeRunning) << "the interlude before level 10 again";
    EXPECT_EQ(Session::shared()->levelNumber, 10);
}

}  // namespace
