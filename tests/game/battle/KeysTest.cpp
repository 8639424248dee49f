// Keys and controllers in a real battle through the game's entry points, as the desktop host
// sends them: held steering every frame at the finger's rules, and the bomb, dash and pause
// keys acting as taps on their buttons.
#include <cmath>
#include <limits>

#include "engine/scene/Director.h"
#include "game/shell/NativeEntry.h"
#include "tests/game/battle/ScreenFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

constexpr float kSpeed = BattleScreen::kKeySteerSpeed;

class KeysTest : public ScreenFixture {
  protected:
    void TearDown() override {
        skyraidSetSteering(0, 0);
        ScreenFixture::TearDown();
    }
    // Holds the direction for `frames` frames, lets go, and returns how far the plane went.
    engine::Vec2 hold(float x, float y, int frames) {
        const engine::Vec2 from = plane()->getPosition();
        skyraidSetSteering(x, y);
        step(frames);
        skyraidSetSteering(0, 0);
        return plane() ? plane()->getPosition() - from : engine::Vec2{};
    }
    // Puts the plane in the middle of the screen, clear of the edges.
    void centrePlane() {
        plane()->setPosition(probe(battle()).winSize().width / 2, probe(battle()).winSize().height / 2);
    }
    bool panelUp() const { return battle()->getChildByTag(BattleScreen::kPausePanelTag) != nullptr; }
    void tapContinue() { tap(onScreen(320, 600)); }
};

// --- steering -----------------------------------------------------------------------------

TEST_F(KeysTest, HeldSteeringMovesThePlaneEveryFrameAtItsSpeedAndStopsWhenLetGo) {
    enterLevel();
    makePlaneTough();
    const float diagonal = kSpeed / std::sqrt(2.0f);
    struct Case {
        float x, y;             // what the host holds
        engine::Vec2 perFrame;  // what the plane must move each frame
    } cases[] = {
        {1, 0, {kSpeed, 0}},          {-1, 0, {-kSpeed, 0}},      {0, 1, {0, kSpeed}},  // y up: up the screen
        {0, -1, {0, -kSpeed}},        {0.5f, 0, {kSpeed / 2, 0}},  // half a stick: half the speed
        {1, 1, {diagonal, diagonal}},  // a diagonal is no faster than a straight line
        {7, 0, {kSpeed, 0}},           // out of range: full deflection
    };
    for (const Case& c : cases) {
        centrePlane();
        const engine::Vec2 moved = hold(c.x, c.y, 5);
        EXPECT_NEAR(moved.x, c.perFrame.x * 5, 1e-3) << "held " << c.x << "," << c.y;
        EXPECT_NEAR(moved.y, c.perFrame.y * 5, 1e-3) << "held " << c.x << "," << c.y;
        const engine::Vec2 still = plane()->getPosition();
        step(3);
        EXPECT_EQ(plane()->getPosition(), still) << "the plane drifts after letting go";
    }
}

TEST_F(KeysTest, SteeringWithoutANumberLetsGo) {
    enterLevel();
    centrePlane();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::Vec2 moved = hold(nan, std::numeric_limits<float>::infinity(), 5);
    EXPECT_EQ(moved, engine::Vec2(0, 0));
}

TEST_F(KeysTest, SteeringStopsAtTheWindowEdgeAndComesBackAtOnce) {
    enterLevel();
    makePlaneTough();
    const engine::Size win = probe(battle()).winSize();
    plane()->setPosition(win.width - 20, win.height / 2);
    hold(1, 0, 30);  // far beyond the edge
    EXPECT_FLOAT_EQ(plane()->getPositionX(), win.width);
    const engine::Vec2 back = hold(-1, 0, 2);
    EXPECT_NEAR(back.x, -2 * kSpeed, 1e-3) << "the way back starts from the edge";
    plane()->setPosition(win.width / 2, 10);
    hold(0, -1, 10);
    EXPECT_FLOAT_EQ(plane()->getPositionY(), 0);
}

TEST_F(KeysTest, SteeringDoesNothingWhereAFingerWouldNotSteer) {
    // The intro (no finger is taken before the level starts).
    enterBattle();
    ASSERT_FALSE(config()->battleRunning);
    // The plane flies itself in meanwhile: sideways it must not move.
    EXPECT_EQ(hold(1, 0, 10).x, 0) << "during the intro";
    step(kIntroFrames);
    ASSERT_TRUE(config()->battleRunning);
    makePlaneTough();
    centrePlane();

    // The pause panel.
    tapPause();
    ASSERT_TRUE(panelUp());
    EXPECT_EQ(hold(1, 0, 10), engine::Vec2(0, 0)) << "with the pause panel up";
    tapContinue();
    ASSERT_FALSE(panelUp());

    // A stopped battle (death, level result).
    probe(battle()).battleStopped() = 1;
    const engine::Vec2 at = plane()->getPosition();
    skyraidSetSteering(1, 0);
    step(10);
    skyraidSetSteering(0, 0);
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(plane()->getPosition(), at) << "with the battle stopped";
}

TEST_F(KeysTest, SteeringHeldSinceTheShopTakesTheLevelAsSoonAsItStarts) {
    enterBattle();
    skyraidSetSteering(0, 1);
    step(kIntroFrames - 2);
    ASSERT_FALSE(config()->battleRunning);
    const float y = plane()->getPositionY();
    step(4);
    ASSERT_TRUE(config()->battleRunning);
    EXPECT_GT(plane()->getPositionY(), y);
}

TEST_F(KeysTest, KeysOnOtherScreensDoNothing) {
    store().setIntegerForKey("bomb", 3);
    launch();
    skyraidSetSteering(1, 1);
    skyraidKeyBomb();
    skyraidKeyDash();
    skyraidKeyPause();
    step(10);
    EXPECT_EQ(root()->currentState, ScreenState::Title);
    EXPECT_EQ(config()->bombCount, 3);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
}

// --- bomb, dash, pause --------------------------------------------------------------------

TEST_F(KeysTest, BombKeyFiresOneBombLikeTheButton) {
    store().setIntegerForKey("bomb", 3);
    enterBattle();
    skyraidKeyBomb();
    step();
    EXPECT_EQ(config()->bombCount, 3) << "no bomb during the intro";
    step(kIntroFrames);
    skyraidKeyBomb();
    step();
    EXPECT_EQ(config()->bombCount, 2);
    EXPECT_TRUE(probe(battle()).bombActive());
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/bx.ogg"), 1);
    skyraidKeyBomb();  // within 0.8 s: the first bomb still runs
    step();
    EXPECT_EQ(config()->bombCount, 2);
    step(kSecond);
    skyraidKeyBomb();
    step();
    EXPECT_EQ(config()->bombCount, 1);
}

TEST_F(KeysTest, DashKeySpendsOneChargeAndIsRefusedWhileTheDashRuns) {
    store().setIntegerForKey("Speed", 3);
    enterLevel();
    makePlaneTough();
    skyraidKeyDash();
    step();
    EXPECT_EQ(config()->speedCount, 2);
    EXPECT_TRUE(probe(battle()).speedDash());
    ASSERT_NE(probe(battle()).speedButton(), nullptr);
    EXPECT_FALSE(probe(battle()).speedButton()->isEnabled());
    // The button is disabled during the dash: a key press must not spend another charge.
    skyraidKeyDash();
    step();
    EXPECT_EQ(config()->speedCount, 2);
    ASSERT_TRUE(
        stepUntil([&] { return probe(battle()).speedButton() && probe(battle()).speedButton()->isEnabled(); },
                  10 * kSecond));
    skyraidKeyDash();
    step();
    EXPECT_EQ(config()->speedCount, 1);
}

TEST_F(KeysTest, BombAndDashKeysDoNothingWhileThePanelIsUp) {
    store().setIntegerForKey("bomb", 2);
    store().setIntegerForKey("Speed", 2);
    enterLevel();
    skyraidKeyPause();
    step();
    ASSERT_TRUE(panelUp());
    skyraidKeyBomb();
    skyraidKeyDash();
    step();
    EXPECT_EQ(config()->bombCount, 2);
    EXPECT_EQ(config()->speedCount, 2);
}

TEST_F(KeysTest, PauseKeyPausesAndPressedAgainContinues) {
    enterLevel();
    makePlaneTough();
    audio().clear();
    skyraidKeyPause();
    step();
    ASSERT_TRUE(panelUp());
    EXPECT_TRUE(probe(battle()).modal());
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/anniu.ogg"), 1);
    const int ticks = probe(battle()).waveTick();
    step(kSecond);
    EXPECT_EQ(probe(battle()).waveTick(), ticks);

    skyraidKeyPause();
    step();
    EXPECT_FALSE(panelUp());
    EXPECT_FALSE(probe(battle()).modal());
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    step(kSecond);
    EXPECT_GT(probe(battle()).waveTick(), ticks);
}

TEST_F(KeysTest, PauseKeyAfterTheDeathDoesNothing) {
    enterLevel();
    ASSERT_NO_FATAL_FAILURE(hitPlaneFatally());
    ASSERT_TRUE(stepUntil([&] { return battle() && probe(battle()).battleStopped(); }, 5 * kSecond));
    step(kSecond);
    skyraidKeyPause();
    skyraidKeyBomb();
    skyraidKeyDash();
    step();
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_FALSE(panelUp());
}

}  // namespace
