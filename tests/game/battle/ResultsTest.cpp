// How a battle ends and how one level leads to the next, played through the real battle: the
// game-over panel and what it stores, leaving without storing, the level end from the boss's
// fall to the next level's start, the progress record.
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/MenuItem.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "tests/game/battle/ScreenFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Plays battles to their end, by death, by leaving or by the boss's fall, and checks what reaches
// the store and what the screen shows. Helpers first build up a state (coins and points, a
// destroyed plane, a fallen boss), and the tests then step to known moments counted from it.
// Earnings live in the battle and in config until the game-over panel banks them, so stored and
// running values are compared separately. The level end is a timed chain with t = 0 in the frame
// where the battle clears bossDefeated.
class ResultsTest : public ScreenFixture {
  protected:
    int storedCoins() const { return ProfileKeys::read(ProfileKeys::kCoins); }
    int storedBest() const { return ProfileKeys::read(ProfileKeys::kTopScore); }
    int storedLevel() const { return ProfileKeys::read(ProfileKeys::kLevelsCleared); }
    bool panelShown() const { return widget("Button_OK") != nullptr; }
    // A missing label gives a text with its name in it, so the comparison fails with a readable
    // message and no null pointer is used.
    std::string digits(const std::string& name) const {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget(name));
        return label ? label->getStringValue() : "<no " + name + ">";
    }

    // Coins and points of this battle, shown by the display.
    void earn(int coinCount, int points) {
        // Adds to the coins of the running battle, not to the stored ones. The store must stay as
        // it was until the plane's death is handled.
        probe(battle()).coins() += coinCount;
        config()->addScore(points);
        step();
    }
    // A hit the plane cannot survive, and the frame that takes it out of play.
    void destroyPlane() {
        ASSERT_NO_FATAL_FAILURE(hitPlaneFatally());
        step();  // the plane is destroyed: planeAlive 0
        ASSERT_EQ(probe(battle()).planeAlive(), 0);
    }
    // The boss comes, and a fatal hit brings it down; steps to the frame in which the battle
    // noticed the fall (the level end's t = 0).
    void bringDownTheBoss() {
        makePlaneTough();
        // Marks the level's planes as all sent, so the boss comes without the waves being played
        // through.
        spawner()->spawned = spawner()->quota;
        ASSERT_TRUE(stepUntil([&] { return units()->bossList->count() > 0; }, 5 * kSecond));
        auto* boss = units()->bossList->objectAtIndexAs<BossObject>(0);
        ASSERT_TRUE(stepUntil([&] { return !boss->spawnGuard; }, 5 * kSecond));
        // Takes exactly the hp that is left. The defeat flag must be set within this call, while
        // the battle reacts to it and clears it only in the next frame.
        boss->takeDamage(boss->hp);
        ASSERT_TRUE(config()->bossDefeated);
        step();
        ASSERT_FALSE(config()->bossDefeated) << "the battle did not notice the boss's fall";
    }
    // The level end as if the boss had just fallen in this frame.
    void endLevelNow() {
        makePlaneTough();
        // Raises the flag without any boss on the field, so the level end can be tested without
        // the wait for one.
        config()->setBossDefeated(true);
        step();
    }
    // Gives an empty text when there is no ground or no texture, so it can be polled in each frame
    // while the ground is being changed.
    std::string groundPicture() const {
        engine::Texture* t = probe(battle()).ground1() ? probe(battle()).ground1()->getTexture() : nullptr;
        return t ? t->sourcePath() : "";
    }
};

// --- death --------------------------------------------------------------------------------

TEST_F(ResultsTest, DeathShowsTheGameOverPanelAtTheNextFrameAndStoresOnce) {
    // gl_xx is the value storedCoins reads and TopSceol the one storedBest reads. The 250 points
    // earned below beat the 200 stored here, so the best score has to change.
    store().setIntegerForKey("gl_xx", 100);
    store().setIntegerForKey("TopSceol", 200);
    store().setIntegerForKey("shimogameper1", 1);
    enterLevel();
    earn(7, 250);
    destroyPlane();
    // In the frame of the destruction itself nothing is shown or stored yet. The next step brings
    // both: the panel, and 100 + 7 = 107 coins.
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(storedCoins(), 100);
    step();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(storedCoins(), 107);
    EXPECT_EQ(config()->coinBalance, 107);
    EXPECT_EQ(storedBest(), 250);
    // The default of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(store().getIntegerForKey("shimogameper1", -1), 0);
    EXPECT_EQ(digits("AtlasLabel_OverSc"), "250");
    EXPECT_EQ(digits("AtlasLabel_TopSc"), "250");
    EXPECT_EQ(digits("AtlasLabel_GetStart"), "7");
    EXPECT_EQ(digits("AtlasLabel_Num"), "1");
    auto* picture = dynamic_cast<engine::ui::ImageView*>(widget("ImageView_PlayImg"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexturePath(), "GamePlane/lls.png");
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/effcet_ui_jiesuan.ogg"), 1);
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/add_xx.ogg"), 1) << "the banked coins chime";
    // The battle is gone: no plane, no units, no display; only the panel's layer is left.
    EXPECT_EQ(probe(battle()).ship(), nullptr);
    EXPECT_EQ(battle()->getChildrenCount(), 1);
    EXPECT_TRUE(units()->enemyPlanes->empty());
    EXPECT_TRUE(units()->enemyBullets->empty());
    EXPECT_FALSE(config()->battleRunning);
    // Leaves the panel up for five seconds, so that a repeated banking would show as 114.
    step(5 * kSecond);
    EXPECT_EQ(storedCoins(), 107) << "the coins are added once";

    tapWidget("Button_OK");
    EXPECT_EQ(root()->currentState, ScreenState::Hangar);
    EXPECT_GE(audio().count("playMusic", "Music/menubg.ogg"), 1);
}

TEST_F(ResultsTest, GameOverPanelTurnsItsLightsAndShowsThePlaneFlown) {
    store().setIntegerForKey("planeType", 3);
    enterLevel();
    destroyPlane();
    step();
    ASSERT_TRUE(panelShown());
    auto* picture = dynamic_cast<engine::ui::ImageView*>(widget("ImageView_PlayImg"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexturePath(), "GamePlane/kas.png");
    engine::Node* gif = widget("ImageView_Gif");
    engine::Node* guan = widget("ImageView_Guan");
    ASSERT_NE(gif, nullptr);
    ASSERT_NE(guan, nullptr);
    // The lights may already have turned when the panel is found, so only the difference over one
    // second counts. One frame is 1.2° and 1.0°, so with a margin of 0.5 a single frame too many
    // or too few would fail.
    const float gif0 = gif->getRotation(), guan0 = guan->getRotation();
    step(kSecond);
    EXPECT_NEAR(gif->getRotation() - gif0, 72, 0.5) << "360° every 5 s";
    EXPECT_NEAR(guan->getRotation() - guan0, 60, 0.5) << "360° every 6 s";
}

// Regression: a formation still coming in put its planes over the game-over panel.
TEST_F(ResultsTest, AFormationComingInWhenThePlaneFallsSendsNoMorePlanes) {
    enterLevel();
    ASSERT_FALSE(spawner()->roster.empty());
    spawner()->addEnemyPlanes(spawner()->roster[0]);  // five planes, 1 s apart
    // Half a second in, with the planes 1 s apart, the formation is still coming in when the plane
    // is destroyed.
    step(kSecond / 2);
    destroyPlane();
    step();
    ASSERT_TRUE(panelShown());
    // Five seconds cover the times at which the rest of the formation would have come. Scene and
    // list are both checked, since a plane could be left in either one.
    step(5 * kSecond);
    EXPECT_TRUE(childrenOf<EnemyPlaneObject>().empty());
    EXPECT_TRUE(units()->enemyPlanes->empty());
}

TEST_F(ResultsTest, ALowerScoreKeepsTheBestScoreAndShowsIt) {
    store().setIntegerForKey("TopSceol", 5000);
    enterLevel();
    earn(0, 300);
    destroyPlane();
    step();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(storedBest(), 5000);
    EXPECT_EQ(digits("AtlasLabel_OverSc"), "300");
    // The panel shows the stored best score here, not the 300 points of this battle.
    EXPECT_EQ(digits("AtlasLabel_TopSc"), "5000");
}

TEST_F(ResultsTest, DeathWhileABombShowsThePanelAndStoresTheCoinsOnce) {
    store().setIntegerForKey("gl_xx", 10);
    store().setIntegerForKey("bomb", 1);
    enterLevel();
    earn(4, 0);
    battle()->bombButtonPressed(nullptr);
    ASSERT_TRUE(probe(battle()).bombActive());
    // Ten frames are inside the bomb's 0.8 s guard, so the plane falls while the bomb is still
    // active.
    step(10);
    destroyPlane();
    step();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(storedCoins(), 14);
    // Three seconds pass the bomb's 2.5 s release, which must not bank the 4 coins again: 10 + 4
    // stays 14.
    step(3 * kSecond);  // past the bomb's lock: nothing more happens
    EXPECT_EQ(storedCoins(), 14);
    EXPECT_TRUE(panelShown());
}

TEST_F(ResultsTest, LeavingByTheBackKeyStoresNothing) {
    store().setIntegerForKey("gl_xx", 50);
    store().setIntegerForKey("TopSceol", 10);
    enterLevel();
    earn(9, 400);
    back();
    EXPECT_EQ(root()->currentState, ScreenState::Title);
    // Gives anything that would store late a second to do so before the values are read.
    step(kSecond);
    EXPECT_EQ(storedCoins(), 50);
    EXPECT_EQ(storedBest(), 10);
}

TEST_F(ResultsTest, LeavingByThePausePanelStoresNothing) {
    store().setIntegerForKey("gl_xx", 50);
    store().setIntegerForKey("TopSceol", 10);
    enterLevel();
    earn(9, 400);
    tapPause();
    ASSERT_TRUE(engine::Director::shared()->isPaused());
    tap(onScreen(320, 320));  // back to home
    EXPECT_EQ(root()->currentState, ScreenState::Hangar);
    // The pause belongs to the shared Director and not to the battle, so it would outlast the
    // battle if leaving did not lift it.
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    step(kSecond);
    EXPECT_EQ(storedCoins(), 50);
    EXPECT_EQ(storedBest(), 10);
}

TEST_F(ResultsTest, AfterDeathTheSpawnerKeepsNoLinkToTheRemovedMap) {
    enterLevel();
    destroyPlane();
    step();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(probe(battle()).map(), nullptr);
    // The spawner is still there after the battle's map has been removed, so its pointer must be
    // cleared as well; otherwise the tick below would run with a map that is gone.
    EXPECT_EQ(spawner()->map, nullptr);
    spawner()->spawnTick(1);  // spawns nothing, touches nothing removed
    EXPECT_EQ(units()->enemyPlanes->count(), 0u);
}

// --- level end ----------------------------------------------------------------------------

TEST_F(ResultsTest, ContinueDuringTheLevelClearAnimationRemovesOnlyThePausePanelAndItsDimming) {
    enterLevel();
    bringDownTheBoss();
    step(13 * kSecond / 2);  // t = 6.5 s: the clear flight under the level-clear animation
    ASSERT_FALSE(probe(battle()).modal());
    // The animation's dimming and the pause panel's dimming carry different tags, so that
    // continuing can remove the one and leave the other.
    ASSERT_NE(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr);
    tapPause();
    ASSERT_NE(battle()->getChildByTag(BattleScreen::kPausePanelTag), nullptr);
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kPauseDimmingTag), nullptr);
    tap(onScreen(320, 600));  // continue
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kPausePanelTag), nullptr);
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kPauseDimmingTag), nullptr);
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr) << "the animation plays on";
    // From 6.5 s this passes 7.5 s, when the animation that began at 4.5 s has run its 3 s.
    step(kSecond);  // past its 3 s
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr);
}

TEST_F(ResultsTest, ABossBroughtDownEndsTheLevelAndTheNextStartsAfterItsInterlude) {
    enterLevel();
    earn(3, 0);
    bringDownTheBoss();
    // t = 0: the screen is cleared and the guns are off, the battle still flies.
    EXPECT_EQ(probe(battle()).battleStopped(), 0);
    EXPECT_TRUE(config()->battleRunning);

    step(3 * kSecond);  // t = 3.0 s
    EXPECT_FALSE(config()->battleRunning);
    EXPECT_TRUE(probe(battle()).modal());
    EXPECT_FALSE(plane()->armed) << "untouchable while the result shows";

    // 3 * 60 / 2 = 90 frames, in whole numbers because the multiplication comes first. At this
    // moment the level is recorded and both config and spawner move on to the next one.
    step(3 * kSecond / 2);  // t = 4.5 s: the result
    EXPECT_EQ(probe(battle()).battleStopped(), 1);
    EXPECT_EQ(storedLevel(), 1);
    EXPECT_EQ(config()->levelNumber, 2);
    EXPECT_EQ(spawner()->quota, config()->enemyQuota);
    EXPECT_EQ(spawner()->roster, config()->enemyRoster);
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr) << "the level-clear animation";
    EXPECT_EQ(audio().count("playMusic", "Music/gameclear.ogg"), 1);

    step(3 * kSecond / 2);  // t = 6.0 s: the clear flight
    EXPECT_FALSE(probe(battle()).modal());
    EXPECT_TRUE(config()->battleRunning);
    EXPECT_FALSE(spawner()->bossSpawned);
    // The indicator is looked for one frame after the clear flight has begun, when the battle has
    // had a step to put it up.
    step();
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kClearFlightIndicatorTag), nullptr);
    ASSERT_NE(probe(battle()).clearOverlay(), nullptr);
    ASSERT_NE(probe(battle()).clearOverlay2(), nullptr);
    EXPECT_TRUE(plane()->dashing);
    EXPECT_EQ(probe(battle()).framesPerTick(), 10);
    EXPECT_EQ(config()->scrollSpeed, 12);

    step(kSecond);  // t = 7.0 s: the interlude
    EXPECT_TRUE(config()->interludeRunning);
    // The map plays timeline c2 between the levels and changes to 2 when the second level begins;
    // the same check after the interlude shows the change.
    EXPECT_EQ(probe(battle()).map()->timeline->name, "c2");
    EXPECT_EQ(probe(battle()).battleStopped(), 0);
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr);
    step(kSecond / 2);  // t = 7.5 s
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr)
        << "the animation is gone after 3 s";

    // The interlude runs out; the ground changes; the overlay leaves; the next level begins.
    ASSERT_TRUE(stepUntil([&] { return groundPicture() == "plane/bg/ground02.jpg"; }, 120 * kSecond));
    EXPECT_TRUE(config()->interludeRunning);
    ASSERT_TRUE(stepUntil([&] { return !config()->interludeRunning; }, 10 * kSecond));
    // These checks hold in the very frame the interlude ends: speeds, overlays and the plane's
    // flags are all back to normal before the first tick of the new level.
    EXPECT_EQ(probe(battle()).map()->timeline->name, "2");
    EXPECT_EQ(probe(battle()).framesPerTick(), 30);
    EXPECT_EQ(config()->scrollSpeed, 2);
    EXPECT_EQ(probe(battle()).clearOverlay(), nullptr);
    EXPECT_EQ(probe(battle()).clearOverlay2(), nullptr);
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kClearFlightIndicatorTag), nullptr);
    EXPECT_FALSE(plane()->dashing);
    EXPECT_TRUE(plane()->armed);
    EXPECT_EQ(probe(battle()).waveTick(), 0);
    step();
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kInvincibleIndicatorTag), nullptr) << "5 s shield";
    EXPECT_GE(audio().count("playMusic", "Music/fightbg.ogg"), 1);
    EXPECT_GE(probe(battle()).coins(), 3) << "coins run on from level to level";
    EXPECT_FALSE(probe(battle()).speedButton()->isEnabled());
    step(11 * kSecond / 2);
    EXPECT_TRUE(probe(battle()).speedButton()->isEnabled()) << "speed button back 5.5 s into the level";
    // The new level spawns its own enemies.
    ASSERT_TRUE(stepUntil([&] { return units()->enemyPlanes->count() > 0; }, 30 * kSecond));
}

TEST_F(ResultsTest, TheProgressRecordNeverPassesTenAndNeverGoesDown) {
    struct Case {
        int level, storedBefore, storedAfter, nextLevel;
    };
    // The record becomes the larger of the stored value and the level just finished, and the next
    // level is one higher but at most 10. Level 3 with 5 stored keeps 5 and leads to 4; level 10
    // with 7 stored gives 10 and stays at 10.
    const Case cases[] = {{1, 0, 1, 2},  {3, 5, 5, 4},    {3, 2, 3, 4},
                          {9, 9, 9, 10}, {10, 7, 10, 10}, {10, 10, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", stored " << c.storedBefore);
        // TearDown comes first because the framework has already run SetUp for this test. Each
        // case then starts with a new battle and its own stored record.
        TearDown();
        SetUp();
        store().setIntegerForKey("nowlevel", c.storedBefore);
        enterLevel();
        // Set after entering, so the level end works with this number although the battle began in
        // another level.
        config()->levelNumber = c.level;
        endLevelNow();
        // 4.5 s after t = 0 the result is due, and that is when the record and the next level are
        // set.
        step(9 * kSecond / 2);
        EXPECT_EQ(storedLevel(), c.storedAfter);
        EXPECT_EQ(config()->levelNumber, c.nextLevel);
    }
}

TEST_F(ResultsTest, ADeathBeforeTheResultWinsAndTheLevelEndStops) {
    store().setIntegerForKey("gl_xx", 0);
    enterLevel();
    earn(5, 0);
    endLevelNow();
    step(kSecond);
    // endLevelNow made the plane tough, so its hp is lowered again for the hit to be fatal.
    plane()->hp = 10;
    destroyPlane();
    step();
    ASSERT_TRUE(panelShown());
    // Runs past 4.5, 6.0 and 7.0 s, the later steps of the level end. None of them may still act:
    // no record, no next level, no animation over the panel.
    step(10 * kSecond);  // past every step of the level end
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(storedLevel(), 0) << "no level result after the death";
    EXPECT_EQ(config()->levelNumber, 1);
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kDimmingTag), nullptr);
    EXPECT_EQ(storedCoins(), 5);
}

}  // namespace
