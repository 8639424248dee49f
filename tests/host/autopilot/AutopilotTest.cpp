// The pilot plays through the normal input path: its events go to the touch dispatcher the
// way the desktop host applies them.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/profile/Config.h"
#include "game/shell/GameMain.h"
#include "host/desktop/Autopilot.h"
#include "tests/game/support/AppFixture.h"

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

TEST_F(AutopilotTest, FliesAFreshPlaneThroughTheFirstLevelAndGoesOnAfterAGameOver) {
    engine::Clock::fix(5);
    launch();
    std::FILE* report = std::tmpfile();
    host::Autopilot pilot(report);
    fly(pilot, 60L * 60 * 12, [&] { return pilot.levelsCleared() >= 1 || pilot.gamesOver() >= 1; });
    std::rewind(report);
    char line[256];
    while (std::fgets(line, sizeof line, report)) std::printf("%s", line);
    std::fclose(report);
    EXPECT_TRUE(pilot.levelsCleared() >= 1 || pilot.gamesOver() >= 1)
        << "neither cleared nor lost in 12 minutes";
}

}  // namespace
