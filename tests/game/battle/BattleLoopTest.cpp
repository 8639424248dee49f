// The battle as a player meets it: built by the shop's start button, the intro, the wave
// clock, steering with a finger on the screen, the boss after the quota, and a run played
// twice with the same seed and input.
#include <algorithm>
#include <sstream>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLabel.h"
#include "game/units/Pickup.h"
#include "game/units/PickupType.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Plays the battle from the shop's start button onward and checks what becomes of it: building,
// intro, wave clock, steering, boss, level end, death and leaving. The tests enter through
// BattleFixture, either in the frame the battle is built or after its intro, and then step whole
// frames while touches go through the real dispatcher. States that would take long to reach, such
// as a running bomb, a fallen boss or a plane without hit points, are set by hand, and the next
// step acts on them. The fixed seed and the fixed frame step make exact tick and frame numbers
// possible. Stored settings that shape the battle must be written before it is entered.
class BattleLoopTest : public BattleFixture {};

TEST_F(BattleLoopTest, ShopStartBuildsTheBattleWithItsChildren) {
    enterBattle();
    BattleScreen* layer = battle();
    EXPECT_EQ(root()->currentState, ScreenState::Battle);
    ASSERT_NE(probe(layer).ship(), nullptr);
    EXPECT_EQ(layer->getChildByTag(Ship::kBattleTag), probe(layer).ship());
    EXPECT_EQ(probe(layer).ship()->getZOrder(), Ship::kZOrder);
    ASSERT_NE(probe(layer).groundLayer(), nullptr);
    EXPECT_EQ(layer->getChildByTag(BattleScreen::kGroundLayerTag), probe(layer).groundLayer());
    EXPECT_EQ(probe(layer).groundLayer()->getZOrder(), BattleScreen::kGroundLayerZOrder);
    ASSERT_NE(layer->getChildByTag(BattleScreen::kButtonMenuTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(BattleScreen::kButtonMenuTag)->getZOrder(),
              BattleScreen::kButtonMenuZOrder);
    ASSERT_NE(probe(layer).map(), nullptr);
    EXPECT_EQ(probe(layer).map()->timeline->name, "1");
    EXPECT_EQ(probe(layer).map()->getParent(), layer);
    EXPECT_EQ(probe(layer).planeAlive(), 1);
    // Half a second at 60 frames a second; the wave ticks counted in the tests below follow from
    // it.
    EXPECT_EQ(probe(layer).framesPerTick(), 30);
    EXPECT_EQ(probe(layer).ground1()->getZOrder(), BattleScreen::kGroundZOrder);
    EXPECT_EQ(probe(layer).ground2()->getZOrder(), BattleScreen::kGroundZOrder);
    ASSERT_NE(spawner(), nullptr);
    // The spawner has to read the very player that the layer holds, or a newly selected list would
    // not reach it.
    EXPECT_EQ(spawner()->map, probe(layer).map());
    EXPECT_EQ(spawner()->quota, config()->enemyQuota);
    EXPECT_EQ(spawner()->roster, config()->enemyRoster);
    // Building the battle does not start the level; the end of the intro does.
    EXPECT_FALSE(config()->battleRunning);
    EXPECT_FALSE(config()->interludeRunning);
}

TEST_F(BattleLoopTest, UnitsAddedToTheBattleAreHandedItAndLetGoOfItAsTheyAreRemoved) {
    enterLevel();
    Battlefield* field = battle();
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(plane()->battlefield(), field);
    step(6 * kSecond);  // the first waves and their bullets
    ASSERT_GT(units()->enemyPlanes->count(), 0u);
    for (engine::Ref* ref : units()->enemyPlanes->snapshot()) {
        auto* enemy = static_cast<EnemyPlaneObject*>(ref);
        // The unit list and the layer are separate, so a listed plane may already have left the
        // layer; only those still on it are held to the rule.
        if (enemy->getParent() == battle()) {
            EXPECT_EQ(enemy->battlefield(), field);
        }
    }
    // The reference keeps the pickup alive after removeFromParent, so that its battlefield can
    // still be read.
    engine::RefPtr<Pickup> item(Pickup::create(PickupType::ofKind(1, 0, 0, 0)));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->battlefield(), nullptr);
    // Added to the layer only and to no unit list, which shows that addChild alone hands over the
    // battle.
    battle()->addChild(item.get());
    EXPECT_EQ(item->battlefield(), field);
    item->removeFromParent();
    EXPECT_EQ(item->battlefield(), nullptr) << "a unit out of the battle does not reach it";
}

TEST_F(BattleLoopTest, TheViewShowsWhatTheBattleHolds) {
    enterLevel();
    step(3 * kSecond);
    // No frame is stepped after this, so the counters in the view and those read through the probe
    // belong to the same moment.
    const BattleView view = battle()->view();
    EXPECT_EQ(view.screen, battle());
    EXPECT_EQ(view.plane, plane());
    EXPECT_EQ(view.enemyPlanes, units()->enemyPlanes);
    EXPECT_EQ(view.enemyBullets, units()->enemyBullets);
    EXPECT_EQ(view.playerBullets, units()->playerBullets);
    EXPECT_EQ(view.pickups, units()->pickups);
    EXPECT_EQ(view.bossList, units()->bossList);
    EXPECT_EQ(view.frameCount, probe(battle()).frameCount());
    EXPECT_EQ(view.waveTick, probe(battle()).waveTick());
    EXPECT_EQ(view.coins, probe(battle()).coins());
    EXPECT_EQ(view.planeAlive, 1);
    EXPECT_FALSE(view.stopped);
    EXPECT_FALSE(view.modal);
    EXPECT_FALSE(view.endingShown);
    EXPECT_EQ(view.panel, nullptr);
    ASSERT_NE(probe(battle()).bombLabel(), nullptr);
    EXPECT_EQ(view.bombButton, probe(battle()).bombLabel()->getParent());
}

TEST_F(BattleLoopTest, IntroShowsReadyThenGoThenStartsTheLevel) {
    enterBattle();
    auto introPictures = [&] {
        std::vector<std::string> shown;
        for (engine::Sprite* s : childrenOf<engine::Sprite>())
            if (s->getZOrder() == BattleScreen::kIntroZOrder && s->getTexture())
                shown.push_back(s->getTexture()->sourcePath());
        return shown;
    };
    // Frame 59, one short of the first second's wait.
    step(kSecond - 1);
    EXPECT_TRUE(introPictures().empty()) << "nothing before 1 s";
    step(2);
    EXPECT_EQ(introPictures(), std::vector<std::string>{"plane/gameover/ready.png"});
    // Now at frame 181. "Ready" lasts from frame 60 to 168 (0.3 s + 1.5 s) and "go" from there to
    // 246, so only "go" may be up.
    step(2 * kSecond);
    EXPECT_EQ(introPictures(), std::vector<std::string>{"plane/gameover/go.png"});
    EXPECT_FALSE(config()->battleRunning);
    // Frame 271, past the intro's end at 246.
    step(kSecond + kSecond / 2);
    EXPECT_TRUE(introPictures().empty());
    EXPECT_TRUE(config()->battleRunning);
}

TEST_F(BattleLoopTest, FirstWaveTickComesFourPointOneSecondsAndThirtyFramesAfterTheBattleIsBuilt) {
    enterBattle();
    int frames = 0;
    // The limit turns a clock that never starts into a failed comparison instead of an endless
    // loop.
    while (probe(battle()).waveTick() == 0 && frames < 20 * kSecond) {
        step();
        ++frames;
    }
    // 246 frames of intro and one full tick of 30 make 276: the clock starts from zero when the
    // level does.
    EXPECT_EQ(frames, kIntroFrames + 30);
    EXPECT_EQ(probe(battle()).waveTick(), 1);
    // Ticks then come every 30 frames.
    step(29);
    EXPECT_EQ(probe(battle()).waveTick(), 1);
    step();
    EXPECT_EQ(probe(battle()).waveTick(), 2);
}

TEST_F(BattleLoopTest, WaveClockKeepsCountingAcrossAChangeOfTicksPerFrameAndStandsStillWhenHalted) {
    enterLevel();
    // Frame 40 lies between two ticks under either value: 30 and 60 in steps of 30, 30 and 45 in
    // steps of 15.
    ASSERT_TRUE(stepUntil([&] { return probe(battle()).frameCount() == 40; }, 2 * kSecond));
    const int tick = probe(battle()).waveTick();
    probe(battle()).framesPerTick() = 15;  // as the speed dash does
    // Frame 44. A clock that restarted its count at the change would tick only at 55, one that
    // kept the old value at 60.
    step(4);
    EXPECT_EQ(probe(battle()).waveTick(), tick);
    step();
    EXPECT_EQ(probe(battle()).frameCount(), 45);
    EXPECT_EQ(probe(battle()).waveTick(), tick + 1) << "the next multiple of the new value";

    probe(battle()).bombActive() = true;
    step(60);
    EXPECT_EQ(probe(battle()).frameCount(), 45) << "the clock stands still while a bomb runs";
    // The bomb is ended before the battle is stopped, so that each of the two has to halt the
    // clock on its own.
    probe(battle()).bombActive() = false;
    probe(battle()).battleStopped() = 1;
    step(60);
    EXPECT_EQ(probe(battle()).frameCount(), 45) << "the clock stands still while the battle is stopped";
    EXPECT_EQ(probe(battle()).waveTick(), tick + 1);
}

TEST_F(BattleLoopTest, TouchesAreRefusedDuringTheIntroAndWhileModal) {
    enterBattle();
    // 180 of the 246 intro frames. Earlier, the plane's own flight into the screen would change
    // the position compared below.
    step(3 * kSecond);  // the plane has reached its flying height; the intro still runs
    const engine::Vec2 before = plane()->getPosition();
    drag({320, 500}, {420, 400});
    EXPECT_EQ(plane()->getPosition(), before) << "a touch in the intro steered the plane";

    // Runs past the end of the intro, so that from here on only the modal flag can refuse the
    // touch.
    step(kIntroFrames);
    probe(battle()).modal() = true;
    drag({320, 500}, {420, 400});
    EXPECT_EQ(plane()->getPosition(), before) << "a touch with a panel up steered the plane";
}

TEST_F(BattleLoopTest, TheFingerMovesThePlaneOneToOne) {
    enterLevel();
    const engine::Vec2 before = plane()->getPosition();
    // Only the finger's path counts, not where it comes down: ten moves of (10, -12) add up to
    // (100, -120).
    drag({320, 500}, {420, 380});
    EXPECT_FLOAT_EQ(plane()->getPositionX(), before.x + 100);
    EXPECT_FLOAT_EQ(plane()->getPositionY(), before.y - 120);
}

TEST_F(BattleLoopTest, DraggingBeyondTheEdgeStopsThePlaneThereAndTheWayBackStartsAtTheEdge) {
    enterLevel();
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    const float width = probe(battle()).winSize().width, height = probe(battle()).winSize().height;
    const float y = plane()->getPositionY();
    touches->touchesBegan(3, {320, 500});
    step();
    // A single move two screen widths to the right; the plane is held at the right edge.
    touches->touchesMoved(3, {320 + 2 * width, 500});
    step();
    EXPECT_FLOAT_EQ(plane()->getPositionX(), width);
    EXPECT_FLOAT_EQ(plane()->getPositionY(), y);
    // The finger is still far outside, yet the plane comes back by 50. It follows the difference
    // between two touches, and the part of the path beyond the edge is not saved up.
    touches->touchesMoved(3, {320 + 2 * width - 50, 500});
    step();
    EXPECT_FLOAT_EQ(plane()->getPositionX(), width - 50) << "the way back starts at the edge";
    // The same limit downward: three heights below the start, the plane stays at y 0.
    touches->touchesMoved(3, {320 + 2 * width - 50, 500 - 3 * height});
    step();
    EXPECT_FLOAT_EQ(plane()->getPositionY(), 0);
    touches->touchesEnded(3, {0, 0});
    step();
}

TEST_F(BattleLoopTest, StoppedBattleNoLongerFollowsTheFinger) {
    enterLevel();
    // The level is running and no panel is up, so the stop alone must refuse the touch.
    probe(battle()).battleStopped() = 1;
    const engine::Vec2 before = plane()->getPosition();
    drag({320, 500}, {420, 380});
    EXPECT_EQ(plane()->getPosition(), before);
}

TEST_F(BattleLoopTest, SupportUnitsSwayOnAMoveAndEndWhereTheyBegan) {
    // Written before the battle is entered, so that the plane comes with a support unit on each
    // side.
    store().setIntegerForKey("shmoType", 1);
    enterLevel();
    engine::Node* left = plane()->getChildByTag(Ship::kLeftSupportTag);
    engine::Node* right = plane()->getChildByTag(Ship::kRightSupportTag);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const engine::Vec2 leftAt = left->getPosition(), rightAt = right->getPosition();
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->touchesBegan(4, {320, 500});
    step();
    touches->touchesMoved(4, {330, 500});
    // Six frames of waiting and six of moving out: the units are now at their farthest point.
    step(12);  // 0.1 s wait, then 0.1 s out
    // The units are children of the plane, so these positions are relative to it and the plane's
    // own move of 10 does not show in them. Left and right mirror each other in x and both rise by
    // 5.
    EXPECT_NEAR(left->getPositionX(), leftAt.x - 5, 0.01);
    EXPECT_NEAR(left->getPositionY(), leftAt.y + 5, 0.01);
    EXPECT_NEAR(right->getPositionX(), rightAt.x + 5, 0.01);
    EXPECT_NEAR(right->getPositionY(), rightAt.y + 5, 0.01);
    step(12);
    EXPECT_NEAR(left->getPositionX(), leftAt.x, 0.01);
    EXPECT_NEAR(right->getPositionY(), rightAt.y, 0.01);
    touches->touchesEnded(4, {330, 500});
    step();
}

TEST_F(BattleLoopTest, PlanePositionIsPublishedEveryFrame) {
    enterLevel();
    drag({320, 500}, {400, 520});
    // One more frame after the finger is lifted, so the published position is compared after the
    // plane has come to rest.
    step();
    EXPECT_EQ(config()->playerPosition, plane()->getPosition());
}

TEST_F(BattleLoopTest, BossComesOnTheFirstTickThatBeginsAtTheQuota) {
    enterLevel();
    makePlaneTough();
    // Level 1 spawns one plane on each of ticks 4, 8 and 12.
    spawner()->quota = 3;
    // The session's quota is noted apart from the spawner's, which was just set to 3; it is the
    // session's that rises by one when the boss comes.
    const int quotaBefore = config()->enemyQuota;
    ASSERT_TRUE(stepUntil([&] { return spawner()->bossSpawned; }, 20 * kSecond));
    // The third plane comes on tick 12, but the quota is looked at before a tick's entries are
    // spawned, so the boss has to wait for tick 13.
    EXPECT_EQ(probe(battle()).waveTick(), 13);
    EXPECT_EQ(spawner()->spawned, 3);
    EXPECT_EQ(config()->enemyQuota, quotaBefore + 1);
    ASSERT_EQ(units()->bossList->count(), 1u);
    auto* boss = static_cast<BossObject*>(units()->bossList->objectAtIndex(0));
    EXPECT_EQ(boss->getParent(), battle());
    EXPECT_EQ(boss->getTag(), BattleScreen::kBossTag);
    step();
    EXPECT_EQ(config()->scrollSpeed, 2) << "the ground scrolls at 2 while a boss is on the field";
    // No further entries while the boss is there (the level's next entry is at tick 25).
    const std::size_t enemies = units()->enemyPlanes->count();
    // 600 frames are 20 ticks, from 13 to 33, and so pass the entry at tick 25 that must not
    // spawn.
    step(20 * 30);
    EXPECT_EQ(spawner()->spawned, 3);
    // Fewer is allowed, since planes already on the field may be shot down or fly out meanwhile.
    EXPECT_LE(units()->enemyPlanes->count(), enemies);
}

TEST_F(BattleLoopTest, ShippedFirstLevelSendsItsBossAfterFiftyPlanes) {
    enterLevel();
    makePlaneTough();
    ASSERT_EQ(spawner()->quota, 50);
    // A limit of 300 ticks, enough for the boss expected at 266.
    ASSERT_TRUE(stepUntil([&] { return spawner()->bossSpawned; }, 300 * 30));
    // The last entries are at tick 265; the boss comes on the tick after.
    EXPECT_EQ(probe(battle()).waveTick(), 266);
    EXPECT_EQ(spawner()->spawned, 50);
    EXPECT_EQ(units()->bossList->count(), 1u);
}

// What a run leaves behind, to compare two runs.
std::string battleState(BattleScreen* layer) {
    std::ostringstream out;
    Session* config = Session::shared();
    const BattleUnits* units = layer->units();
    // The random draw at the end tells whether both runs used up equally many random numbers, even
    // where nothing visible differs. It takes a number itself, so the state is read only after a
    // run is over.
    out << "tick " << probe(layer).waveTick() << " frames " << probe(layer).frameCount() << " coins "
        << probe(layer).coins() << " score " << config->battleScore << " spawned "
        << probe(layer).waveSpawner()->spawned << " lists " << units->playerBullets->count() << ' '
        << units->enemyBullets->count() << ' ' << units->enemyPlanes->count() << ' '
        << units->pickups->count() << ' ' << units->bossList->count() << " next draw " << lrand48() << '\n';
    // Children are written in layer order, so a different order makes the texts differ just as a
    // different position does.
    for (engine::Node* n : layer->getChildren())
        out << n->getTag() << ' ' << n->getZOrder() << ' ' << n->getPositionX() << ' ' << n->getPositionY()
            << ' ' << n->getRotation() << '\n';
    // The plane is null once it has been destroyed; then the line is left out.
    if (probe(layer).ship()) out << "plane hp " << probe(layer).ship()->hp << '\n';
    return out.str();
}

TEST_F(BattleLoopTest, SameSeedAndInputPlayTheSameBattle) {
    auto play = [&] {
        enterLevel();
        for (int i = 0; i < 12; ++i) {
            // The target x goes through 280, 320 and 360 in turn, so the plane is steered left,
            // straight and right.
            drag({320, 500}, {320.0f + float(i % 3) * 40 - 40, 480}, 6);
            step(kSecond);
        }
        return battleState(battle());
    };
    const std::string first = play();
    // Ends the application and starts it again, which also sets the seed anew; otherwise the
    // second run would begin with the random state the first one left.
    TearDown();
    SetUp();
    const std::string second = play();
    EXPECT_EQ(first, second);
    // Keeps two empty texts from passing as equal.
    EXPECT_NE(first.find("tick"), std::string::npos);
}

}  // namespace

namespace {

// Adds a check that the level end did not happen, for the cases where the plane's death must win
// over the boss's fall. Each test raises the boss flag by hand instead of fighting a boss.
class LevelEndTest : public BattleFixture {
  protected:
    // Nothing of the level end happened: no clear animation, no next level, no record.
    void expectNoLevelEnd() {
        EXPECT_EQ(config()->levelNumber, 1);
        EXPECT_EQ(store().getIntegerForKey("nowlevel"), 0);
        EXPECT_FALSE(config()->interludeRunning);
        EXPECT_FALSE(config()->bossDefeated);
    }
};

TEST_F(LevelEndTest, BossFallenTheLevelEndStartsThreeSecondsLater) {
    enterLevel();
    makePlaneTough();
    config()->setBossDefeated(true);
    step();
    // The flag is taken back in the frame that sees it, so the level end is scheduled once and not
    // in every frame after.
    EXPECT_FALSE(config()->bossDefeated) << "noticed and cleared";
    EXPECT_TRUE(config()->battleRunning);
    // 179 frames since the flag was raised, just short of three seconds; the two frames after it
    // cross the mark at 180.
    step(3 * kSecond - 2);
    EXPECT_TRUE(config()->battleRunning);
    step(2);
    EXPECT_FALSE(config()->battleRunning) << "the level end began";
    ASSERT_TRUE(stepUntil([&] { return config()->levelNumber == 2; }, 5 * kSecond))
        << "and led to the next level";
}

TEST_F(LevelEndTest, PlaneLostInTheFrameTheBossFellTheDeathWins) {
    enterLevel();
    config()->setBossDefeated(true);
    // Both events are in place before the same step, so the order within the frame decides which
    // one counts.
    plane()->hp = 0;
    step();
    EXPECT_EQ(probe(battle()).planeAlive(), 0);
    EXPECT_FALSE(config()->bossDefeated);
    // The death is noticed in one frame, and the panel is up after the next.
    step();
    EXPECT_NE(probe(battle()).panel(), nullptr) << "the game-over panel";
    // Well past the three seconds after which a level end that was still pending would have begun.
    step(10 * kSecond);
    expectNoLevelEnd();
    EXPECT_NE(probe(battle()).panel(), nullptr);
}

TEST_F(LevelEndTest, PlaneLostDuringTheLevelEndTheDeathWins) {
    // The first value falls in the wait after the boss's fall. The second, 210 frames, lies 30
    // frames after the level end began, when the battle no longer runs; the death must win there
    // too.
    for (int lostAfter : {kSecond, 3 * kSecond + 30}) {
        SCOPED_TRACE(lostAfter);
        enterLevel();
        config()->setBossDefeated(true);
        step(lostAfter);
        ASSERT_NE(plane(), nullptr);
        plane()->hp = 0;
        step(2);
        EXPECT_NE(probe(battle()).panel(), nullptr) << "the game-over panel";
        step(10 * kSecond);
        expectNoLevelEnd();
        // Each round needs a fresh battle, since the first one has ended in the game-over panel.
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// One shot from the gun to the stored coins, on the shipped first level: the plane's guns
// bring down the planes that fly at it, their drops fall into its pickup area, and the game
// over adds the coins to the balance.
TEST_F(BattleLoopTest, ShotDownPlanesDropCoinsThatTheGameOverStores) {
    // A balance above zero tells adding the coins apart from overwriting the balance.
    store().setIntegerForKey("gl_xx", 1000);
    enterLevel();
    makePlaneTough();
    step(30 * kSecond);
    EXPECT_GT(config()->battleScore, 0) << "planes were shot down";
    // Read before the plane is lost, so the stored balance can be compared with what was carried
    // at that moment.
    const int coins = probe(battle()).coins();
    EXPECT_GT(coins, 0) << "their coins were picked up";
    plane()->hp = 0;
    step(2);
    ASSERT_NE(probe(battle()).panel(), nullptr);
    EXPECT_EQ(store().getIntegerForKey("gl_xx"), 1000 + coins);
}

TEST_F(BattleLoopTest, PlanesThatGetPastTheBattleDoNotGatherOutOfSight) {
    enterLevel();
    makePlaneTough();
    plane()->stopAllGuns();  // nothing is shot down: every plane flies its whole path
    int mostOutOfSight = 0;
    for (int second = 0; second < 60; ++second) {
        step(kSecond);
        // Hits still cost hit points, so the stock is filled up every second for the minute the
        // test lasts.
        makePlaneTough();
        int outOfSight = 0;
        for (std::size_t i = 0; i < units()->enemyPlanes->count(); ++i)
            if (units()->enemyPlanes->objectAtIndexAs<EnemyPlaneObject>(i)->isOutsideScreen()) ++outOfSight;
        // The worst of the 60 samples counts: planes piling up would raise it even if they were
        // cleared later.
        mostOutOfSight = std::max(mostOutOfSight, outOfSight);
    }
    // Only planes still on their way out (or in) are out of sight, a few at a time.
    EXPECT_LE(mostOutOfSight, 3);
}

TEST_F(BattleLoopTest, LeavingTheBattleByTheBackKeyEmptiesTheUnitLists) {
    enterLevel();
    makePlaneTough();
    // The list must hold something before the exit, or finding it empty afterwards would prove
    // nothing.
    ASSERT_TRUE(stepUntil([&] { return units()->enemyPlanes->count() > 0; }, 30 * kSecond));
    // Put into the list only, so that this one too has something to lose.
    units()->bossList->addObject(BossObject::create(config()->bossPlane));
    ASSERT_GT(units()->playerBullets->count(), 0u);
    // Held past its exit to read its lists; let go before the title runs on.
    engine::RefPtr<BattleScreen> left(battle());
    // The lists are reached through the screen and may be read only while left holds it.
    const BattleUnits* lists = left->units();
    back();
    ASSERT_EQ(root()->currentState, ScreenState::Title);
    for (RefArray* list : {lists->playerBullets, lists->enemyBullets, lists->enemyPlanes, lists->pickups,
                           lists->groundTargets, lists->bossList})
        EXPECT_EQ(list->count(), 0u);
    left.reset();
    step(kSecond);  // the title runs on with nothing of the battle left
}

}  // namespace
