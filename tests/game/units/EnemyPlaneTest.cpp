// Enemy planes in the test scene: every kind's look, failed creation, the 0.2 s damage guard,
// shooting down (score once, drops, explosion, sound), leaving the field without award, the
// hit-point bar, the guns and what is left running after a plane is gone.
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/battle/BattleScreen.h"
#include "game/content/EnemyPlaneData.h"
#include "game/units/BulletLauncher.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Pickup.h"
#include "tests/game/units/EnemyUnitsFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Builds plane records and puts planes through their life: spawned with a short guard, damaged,
// then either shot down with an award or gone past the edge without one. planeRecord gives the
// common record, and a case changes just the fields it is about; the score of 45 and the 62 by 90
// half hit box return as expected values throughout. spawn leaves the guard running and
// spawnInPlay skips it, so any case that deals damage at once needs the second. The last cases
// move to a real battle layer, where the magnet and the scrolling ground matter.
EnemyPlaneData planeRecord(int kind = 1, int hp = 100, const std::string& rule = "") {
    EnemyPlaneData r;
    r.picture = "plane/enemy/plane_enemy_1.png";
    r.pickLow = 1;
    r.pickHigh = 5;
    r.hp = hp;
    r.kind = kind;
    r.dropRule = rule;
    r.score = 45;
    r.hitHalfWidth = 62;
    r.hitHalfHeight = 90;
    return r;
}

class EnemyPlaneTest : public EnemyUnitsFixture {
  protected:
    // A plane placed in the test layer and in enemyPlanes, as the wave spawner does.
    EnemyPlaneObject* spawn(const EnemyPlaneData& record, engine::Vec2 at = {320, 480}) {
        // The final false leaves the spawn guard running. Damage dealt before it ends has no
        // effect.
        return spawnUnit<EnemyPlaneObject>(record, at, units()->enemyPlanes, 2, 1000, false);
    }
    // A plane past its spawn guard.
    EnemyPlaneObject* spawnInPlay(const EnemyPlaneData& record, engine::Vec2 at = {320, 480}) {
        return spawnUnit<EnemyPlaneObject>(record, at, units()->enemyPlanes, 2, 1000, true);
    }
    // A plane taken out of the layer has another parent or none, so this also tells whether it has
    // been removed. The caller must still hold the plane.
    bool inLayer(const engine::Node* node) const { return node->getParent() == layer(); }
};

TEST_F(EnemyPlaneTest, EveryKindTakesItsScaleAndItsAnimation) {
    struct Case {
        // Kinds 0 and 11 stand for kinds without an animation of their own: they fall back to
        // scale 0.5 and keep a still picture.
        int kind;
        float scale;  // × sx, × sy
        bool animated;
    } cases[] = {{1, 0.4f, true},  {2, 0.4f, true},  {3, 0.5f, true},  {4, 0.5f, true}, {5, 0.5f, true},
                 {6, 0.4f, true},  {7, 0.5f, true},  {8, 0.6f, true},  {9, 0.5f, true}, {10, 0.6f, true},
                 {14, 0.5f, true}, {0, 0.5f, false}, {11, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemyPlaneObject* plane = spawn(planeRecord(c.kind));
        EXPECT_FLOAT_EQ(plane->getScaleX(), c.scale * sx());
        EXPECT_FLOAT_EQ(plane->getScaleY(), c.scale * sy());
        // The spawn guard's timer, and the endless frame loop for kinds with frames.
        EXPECT_EQ(plane->numberOfRunningActions(), c.animated ? 2 : 1);
        for (int tag : {EnemyPlaneObject::kHpBarBackTag, EnemyPlaneObject::kHpBarRedTag}) {
            engine::Node* bar = plane->getChildByTag(tag);
            ASSERT_NE(bar, nullptr);
            EXPECT_FALSE(bar->isVisible());
            // Anchored at the top left, so a bar that is cut shorter loses its right end while the
            // left end stays in place.
            EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 1));
            EXPECT_FLOAT_EQ(bar->getScaleX(), 0.4f);
            EXPECT_FLOAT_EQ(bar->getScaleY(), 0.2f);
            // Kinds with frames have their bars moved 30 to the right. The others keep them at the
            // origin.
            EXPECT_EQ(bar->getPosition(), c.animated ? engine::Vec2(30, 0) : engine::Vec2(0, 0));
        }
        EXPECT_TRUE(plane->isActive());
        EXPECT_FALSE(plane->outOfField);
        plane->destroy();
    }
}

TEST_F(EnemyPlaneTest, KindFiveFramesLoopEveryPointTwoSecondsAndEndOnTheFirst) {
    EnemyPlaneData record = planeRecord(5);
    // The record's picture has to equal the loop's first frame. Otherwise the plane would never
    // again show the frame remembered below, and the last change would be in the wrong place.
    record.picture = "plane/enemy/plane_enemy_5.png";  // the loop's first frame
    EnemyPlaneObject* plane = spawn(record);
    engine::RefPtr<engine::SpriteFrame> first(plane->displayFrame());
    std::vector<int> changes;
    // Runs one frame beyond a full loop, so the return to the first picture is seen and not just
    // assumed.
    for (int f = 1; f <= 4 * kGuardFrames + 1; ++f) {
        run(1);
        if (!plane->isShowingFrame(first.get())) changes.push_back(f);
    }
    // Frames 2..4 of the loop show from 0.2 s to 0.8 s; the first picture is back at 0.8 s.
    ASSERT_FALSE(changes.empty());
    // The guard and one animation frame both last 0.2 s, so kGuardFrames serves as the frame delay
    // here. At 60 frames a second the other pictures show from tick 12 to tick 47, and tick 48 is
    // back on the first.
    EXPECT_EQ(changes.front(), kGuardFrames);
    EXPECT_EQ(changes.back(), 4 * kGuardFrames - 1);
}

TEST_F(EnemyPlaneTest, AMissingPictureOrAPickOutsideOneToNineMakesNoPlane) {
    EnemyPlaneData missing = planeRecord();
    missing.picture = "plane/enemy/no_such_plane.png";
    EXPECT_EQ(EnemyPlaneObject::create(missing), nullptr);
    EXPECT_TRUE(engine::Log::contains("picture \"plane/enemy/no_such_plane.png\" cannot be loaded"));

    // The ranges 9..10 and 10..11 mark the upper limit: the first must always give a plane, the
    // second never. 1..1 and 7..7 show that a range with equal ends is accepted.
    struct Case {
        int low, high;
        bool made;
    } cases[] = {{1, 5, true}, {1, 1, true}, {7, 7, true}, {9, 10, true}, {0, 1, false}, {10, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        EnemyPlaneData r = planeRecord();
        r.pickLow = c.low;
        r.pickHigh = c.high;
        // The pick is drawn at random, so one success would prove little. All 20 tries have to
        // agree.
        for (int i = 0; i < 20; ++i) {
            EnemyPlaneObject* plane = EnemyPlaneObject::create(r);
            ASSERT_EQ(plane != nullptr, c.made);
        }
    }
}

TEST_F(EnemyPlaneTest, DamageInTheFirstPointTwoSecondsIsIgnored) {
    EnemyPlaneObject* plane = spawn(planeRecord(1, 100));
    // One frame short of the guard's end, so the hit of 1000 on 100 hit points must still be
    // ignored.
    run(kGuardFrames - 1);
    EXPECT_TRUE(plane->spawnGuard);
    plane->takeDamage(1000);
    EXPECT_EQ(plane->hp, 100);
    EXPECT_TRUE(inLayer(plane));
    EXPECT_EQ(config()->getScore(), 0);
    // The frame that completes 0.2 s lifts the guard, and from then on damage counts: 100 - 40 =
    // 60.
    run(1);
    EXPECT_FALSE(plane->spawnGuard);
    plane->takeDamage(40);
    EXPECT_EQ(plane->hp, 60);
}

TEST_F(EnemyPlaneTest, HitForItsHitPointsItIsShotDownHitForOneLessItSurvives) {
    EnemyPlaneObject* survivor = spawnInPlay(planeRecord(1, 100), {200, 480});
    survivor->takeDamage(99);
    EXPECT_EQ(survivor->hp, 1);
    EXPECT_TRUE(survivor->isActive());
    EXPECT_TRUE(inLayer(survivor));

    // The survivor must not have scored, but taking the difference keeps this check independent of
    // it.
    const int scoreBefore = config()->getScore();
    EnemyPlaneObject* victim = spawnInPlay(planeRecord(1, 100), {400, 480});
    // The fatal hit takes the plane out of the layer and the list at once, so without this handle
    // the checks below would read a freed object.
    engine::RefPtr<EnemyPlaneObject> keep(victim);
    victim->takeDamage(100);
    // Hit points end on a fixed marker and not on the computed 0, so a plane already shot down can
    // be told from one that merely ran out.
    EXPECT_EQ(victim->hp, EnemyPlaneObject::kShotDownHp);
    EXPECT_FALSE(victim->isActive());
    EXPECT_FALSE(inLayer(victim));
    // A plane shot down leaves the list right away, unlike one that leaves the field, which waits
    // there for the purge.
    EXPECT_FALSE(units()->enemyPlanes->containsObject(victim));
    EXPECT_EQ(config()->getScore(), scoreBefore + 45);
    EXPECT_EQ(victim->collideRect(), engine::Rect(0, 0, 1, 1));
}

TEST_F(EnemyPlaneTest, AShotDownPlaneAwardsItsScoreOnceWhateverHitsItAfterwards) {
    // Two fixed pickups and no random part, so a second award would show as four.
    EnemyPlaneObject* plane = spawnInPlay(planeRecord(1, 100, "1,1"));
    engine::RefPtr<EnemyPlaneObject> keep(plane);
    plane->takeDamage(150);  // shot down
    // Several bullets and the bomb can reach the same plane within one frame. Each of these calls
    // must find it already finished and add no score, drops or sound.
    plane->takeDamage(30);   // a second bullet in the same frame
    plane->takeDamage(100000000);
    plane->destroy();  // the bomb destroys what it hit
    plane->update(1.0f / 60);
    EXPECT_EQ(config()->getScore(), 45);
    EXPECT_EQ(pickupsIn().size(), 2u);
    EXPECT_EQ(units()->pickups->count(), 2u);
    // A plane with a drop rule dies with this sound, and one without a rule plays guai2 instead,
    // as the next case shows.
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/guai1.ogg"), 1);
    run(1);
    EXPECT_EQ(config()->getScore(), 45);
}

TEST_F(EnemyPlaneTest, TheBombShootsDownAPlaneOnceWithItsDamageAndItsDestroy) {
    EnemyPlaneObject* plane = spawnInPlay(planeRecord(1, 100));
    engine::RefPtr<EnemyPlaneObject> keep(plane);
    plane->takeDamage(100000000);  // far below -999999: not destroyed by the hit itself
    EXPECT_TRUE(inLayer(plane));
    // The huge hit leaves the plane in the layer, and this call completes the kill. The pair
    // together must award the score once.
    plane->destroy();
    EXPECT_FALSE(inLayer(plane));
    EXPECT_EQ(config()->getScore(), 45);
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/guai2.ogg"), 1);  // no drop rule
}

TEST_F(EnemyPlaneTest, ShotDownItDropsItsRuleAtItsPositionWithItsScoreAndExplodes) {
    EnemyPlaneObject* plane = spawnInPlay(planeRecord(3, 100, "1,1,1,1,5"), {250, 600});
    // Taken while the plane is still in the layer, hence the -1 in the sum at the end.
    const std::size_t childrenBefore = layer()->getChildren().size();
    plane->takeDamage(100);
    const std::vector<Pickup*> drops = pickupsIn();
    ASSERT_EQ(drops.size(), 5u);
    const int kinds[] = {1, 1, 1, 1, 5};
    for (std::size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drops[i]->kind, kinds[i]);
        // Every pickup carries the full score of the plane as its value. The score is not shared
        // out among them.
        EXPECT_EQ(drops[i]->value, 45);
        EXPECT_EQ(drops[i]->getPosition(), engine::Vec2(250, 600));
        EXPECT_FLOAT_EQ(drops[i]->getScaleX(), sx());
        // Pickups use sx on both axes, so they keep their proportions when sx and sy differ.
        EXPECT_FLOAT_EQ(drops[i]->getScaleY(), sx());
        EXPECT_TRUE(units()->pickups->containsObject(drops[i]));
        EXPECT_NE(drops[i]->getActionByTag(Pickup::kMoveActionTag), nullptr);  // the falling curve
    }
    // Five pickups, the explosion and three spark sprites came; the plane went.
    EXPECT_EQ(layer()->getChildren().size(), childrenBefore - 1 + 5 + 1 + 3);
}

TEST_F(EnemyPlaneTest, DropsFallTwoSecondsToMinus150SidewaysByUpToAHundred) {
    layer()->stepsUnits = false;  // keep the pickups' own field check out of the way
    // The sideways drift is drawn from lrand48. A fixed seed makes the twelve draws the same on
    // each run, so the check for both sides cannot fail by chance.
    srand48(7);
    for (int i = 0; i < 12; ++i) {
        // Each plane drops one pickup from the same point, so any difference in x comes from the
        // drift alone.
        EnemyPlaneObject* plane = spawnInPlay(planeRecord(1, 10, "1"), {320, 500});
        plane->takeDamage(10);
    }
    const std::vector<Pickup*> drops = pickupsIn();
    ASSERT_EQ(drops.size(), 12u);
    // 120 frames are the two seconds of the fall, after which the move action must have ended.
    run(120);
    expectScatteredSideways(drops, 320, 1, 100);
    bool left = false, right = false;
    for (Pickup* item : drops) {
        (item->getPositionX() > 320 ? right : left) = true;
        EXPECT_EQ(item->getActionByTag(Pickup::kMoveActionTag), nullptr);
    }
    EXPECT_TRUE(left && right);
}

TEST_F(EnemyPlaneTest, AMalformedDropRuleDropsNothingIsLoggedOnceAndTheScoreStillCounts) {
    for (int i = 0; i < 3; ++i) {
        // The empty kind between the two commas makes the whole rule invalid, so the leading 1 and
        // the random part drop nothing either.
        EnemyPlaneObject* plane = spawnInPlay(planeRecord(1, 10, "1,,x_1:45"));
        plane->takeDamage(10);
    }
    EXPECT_TRUE(pickupsIn().empty());
    EXPECT_EQ(units()->pickups->count(), 0u);
    EXPECT_EQ(engine::Log::count("drop rule \"1,,x_1:45\" dropped nothing"), 1);
    // A bad rule costs the drops but not the award: three planes at 45 give 135.
    EXPECT_EQ(config()->getScore(), 3 * 45);
}

TEST_F(EnemyPlaneTest, LeavingTheFieldAliveItGoesWithoutScoreOrDrops) {
    EnemyPlaneObject* plane = spawnInPlay(planeRecord(1, 100, "1,1,1"));
    engine::RefPtr<EnemyPlaneObject> keep(plane);
    // The plane survives this with 50 hit points. Having been damaged must not turn its departure
    // into a kill.
    plane->takeDamage(50);
    const engine::Rect field = config()->playField;
    // Still touching the bounds: stays.
    plane->setPosition(field.getMinX() - 62 * sx() + 1, 480);
    run(1);
    EXPECT_TRUE(inLayer(plane));
    plane->setPosition(field.getMinX() - 62 * sx() - 1, 480);
    run(1);
    EXPECT_TRUE(plane->outOfField);
    EXPECT_FALSE(plane->isActive());
    EXPECT_FALSE(inLayer(plane));
    EXPECT_EQ(config()->getScore(), 0);
    EXPECT_TRUE(pickupsIn().empty());
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/guai1.ogg"), 0);
    // It waits in enemyPlanes, inactive, for the battle layer's purge.
    EXPECT_TRUE(units()->enemyPlanes->containsObject(plane));
    // Hits that reach it afterwards change nothing.
    plane->takeDamage(1000);
    run(1);
    EXPECT_EQ(config()->getScore(), 0);
    EXPECT_TRUE(pickupsIn().empty());
}

TEST_F(EnemyPlaneTest, CollisionRectangleIsTheHitBoxScaledByTheScreenFactors) {
    EnemyPlaneObject* plane = spawn(planeRecord(8), {320, 480});
    // The half sizes 62 and 90 come from the record and are doubled to 124 by 180. Kind 8 is drawn
    // at 0.6, yet that factor does not enter.
    const engine::Rect r = plane->collideRect();
    EXPECT_FLOAT_EQ(r.origin.x, float(320 - 62.0 * sx()));
    EXPECT_FLOAT_EQ(r.origin.y, float(480 - 90.0 * sy()));
    EXPECT_FLOAT_EQ(r.size.width, float(124.0 * sx()));
    EXPECT_FLOAT_EQ(r.size.height, float(180.0 * sy()));
    plane->setScale(3);  // the sprite's scale does not change the hit box
    EXPECT_EQ(plane->collideRect(), r);
}

TEST_F(EnemyPlaneTest, TheHitPointBarShowsFromTheFirstHitSurvivedWithTheShareLeft) {
    EnemyPlaneObject* plane = spawnInPlay(planeRecord(2, 200));
    auto* red = static_cast<engine::Sprite*>(plane->getChildByTag(EnemyPlaneObject::kHpBarRedTag));
    engine::Node* back = plane->getChildByTag(EnemyPlaneObject::kHpBarBackTag);
    EXPECT_FALSE(plane->hpBarTouched);
    plane->takeDamage(50);
    EXPECT_TRUE(plane->hpBarTouched);
    EXPECT_TRUE(red->isVisible());
    EXPECT_TRUE(back->isVisible());
    // The bar shortens by cutting its texture, 256 wide when full. With 150 of 200 points left it
    // is 192 wide, and with 1 left it is 1.28.
    EXPECT_EQ(red->getTextureRect(), engine::Rect(0, 0, 150.0f / 200 * 256, 9));
    plane->takeDamage(149);
    EXPECT_EQ(red->getTextureRect(), engine::Rect(0, 0, 1.0f / 200 * 256, 9));
}

TEST_F(EnemyPlaneTest, GunsOfItsModeHangOnTheCentreWithTheirIndexAsTag) {
    EnemyPlaneObject* plane = spawn(planeRecord(6));
    plane->armGuns(97, 3, 12);
    EXPECT_EQ(plane->attackMode, 97);
    ASSERT_TRUE(plane->attackModels);
    const auto& launchers = plane->attackModels->launchers;
    ASSERT_EQ(launchers.size(), 9u);
    const engine::Size size = plane->getContentSize();
    // The centre is given in the plane's own unscaled coordinates, because the launchers are its
    // children and take on its scale.
    EXPECT_EQ(plane->attackModels->origin, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    for (std::size_t i = 0; i < launchers.size(); ++i) {
        EXPECT_EQ(launchers[i]->getParent(), plane);
        // The tag is the index in the launcher list, so a single gun can be looked up on the
        // plane, as the next case does with tag 0.
        EXPECT_EQ(launchers[i]->getTag(), int(i));
        EXPECT_EQ(launchers[i]->getZOrder(), BulletLauncher::kZOrder);
        EXPECT_EQ(launchers[i]->ownerKind, BulletLauncher::kOwnerEnemy);
    }
    // Mode 0 has no guns: arming with it drops the set that was there.
    plane->armGuns(0, 0, 0);
    EXPECT_FALSE(plane->attackModels);
}

TEST_F(EnemyPlaneTest, StoppedGunsHoldTheirFireAndStartedOnesFireAgain) {
    EnemyPlaneObject* plane = spawn(planeRecord(3));
    plane->armGuns(99, 1, 0);  // e4 every 1 s
    run(2 * kSecond);
    // Arrivals count what has come into the layer, so bullets that have since left still count and
    // the number cannot go down.
    const std::size_t fired = layer()->arrivals.size();
    EXPECT_GE(fired, 1u);
    plane->stopFiring();
    // Stopping takes the launchers off the plane instead of pausing them, and startFiring has to
    // hang them on again.
    EXPECT_EQ(plane->getChildByTag(0), nullptr);
    // Three seconds are several firing intervals of this gun, so a launcher still running would
    // show.
    run(3 * kSecond);
    EXPECT_EQ(layer()->arrivals.size(), fired);
    plane->startFiring();
    ASSERT_NE(plane->getChildByTag(0), nullptr);
    run(2 * kSecond);
    EXPECT_GT(layer()->arrivals.size(), fired);
}

TEST_F(EnemyPlaneTest, NothingOfAPlaneKeepsRunningAfterItIsShotDown) {
    EnemyPlaneObject* plane = spawnInPlay(planeRecord(6, 100, "1"));
    plane->armGuns(96, 1, 0);  // seven guns, bursts of two
    // The handles are copied before the kill, since the plane gives up its set of launchers when
    // it is shot down and they could not be examined afterwards.
    std::vector<engine::RefPtr<BulletLauncher>> guns(plane->attackModels->launchers.begin(),
                                                     plane->attackModels->launchers.end());
    run(kSecond);
    const std::size_t fired = layer()->arrivals.size();
    // Makes sure the guns were really firing. Otherwise the silence checked at the end would mean
    // nothing.
    ASSERT_GE(fired, 7u);
    engine::RefPtr<EnemyPlaneObject> keep(plane);
    plane->takeDamage(100);
    EXPECT_EQ(plane->numberOfRunningActions(), 0);
    EXPECT_FALSE(plane->getScheduler()->isUpdateScheduled(plane));
    EXPECT_FALSE(plane->attackModels);
    for (const auto& gun : guns) {
        EXPECT_EQ(gun->numberOfRunningActions(), 0);
        // A launcher works through three separate scheduled steps. Any one left behind would keep
        // calling into a gun whose plane is gone.
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::followCarrier));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::intervalTick));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::shotTick));
    }
    // Starting the guns of a plane that is gone does nothing.
    plane->startFiring();
    // Long enough for any interval or burst still pending to send a bullet.
    run(20 * kSecond);
    EXPECT_EQ(layer()->arrivals.size(), fired);
}

// Hosted by a real battle layer: the battle's own steps apply.
class EnemyPlaneInBattle : public EnemyPlaneTest {
  protected:
    void SetUp() override {
        // The base fixture comes first because the battle is added to the layer it prepares.
        EnemyPlaneTest::SetUp();
        battle_ = BattleScreen::create();
        ASSERT_TRUE(battle_);
        layer()->addChild(battle_.get());
        run(1);
    }
    void TearDown() override {
        // The battle is let go before the base fixture is taken down, the reverse of the order in
        // SetUp.
        battle_.reset();
        EnemyPlaneTest::TearDown();
    }
    BattleScreen* battle() const { return battle_.get(); }
    EnemyPlaneObject* spawnInBattle(const EnemyPlaneData& record, engine::Node* parent, engine::Vec2 at) {
        // The true puts the plane past its guard, so the cases can shoot it at once. The parent
        // may be the battle itself or its ground layer.
        return spawnUnit<EnemyPlaneObject>(record, at, units()->enemyPlanes, 2, BattleScreen::kEnemyTag, true,
                                           parent);
    }

  private:
    engine::RefPtr<BattleScreen> battle_;
};

TEST_F(EnemyPlaneInBattle, WhileTheMagnetRunsEveryPickupFliesToThePlaneInsteadOfFalling) {
    EnemyPlaneObject* first = spawnInBattle(planeRecord(1, 10, "1"), battle(), {200, 600});
    first->takeDamage(10);
    const std::vector<Pickup*> before = pickupsIn(battle());
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NE(before[0]->getActionByTag(Pickup::kMoveActionTag), nullptr);  // falling
    EXPECT_FALSE(before[0]->isScheduled(&Pickup::magnetFlightStep));

    // Switched on between the two kills, so the case covers both a pickup already falling and
    // pickups that appear while the magnet runs.
    probe(battle()).magnetRunning() = true;
    EnemyPlaneObject* second = spawnInBattle(planeRecord(1, 10, "2,3"), battle(), {400, 600});
    second->takeDamage(10);
    const std::vector<Pickup*> drops = pickupsIn(battle());
    ASSERT_EQ(drops.size(), 3u);
    // All three must fly by the scheduled step, with no move action left. A leftover fall would
    // pull the first one against the magnet.
    for (Pickup* item : drops) {
        EXPECT_TRUE(item->isScheduled(&Pickup::magnetFlightStep));
        EXPECT_EQ(item->getActionByTag(Pickup::kMoveActionTag), nullptr);
    }
}

TEST_F(EnemyPlaneInBattle, AGroundTargetCollidesAndDropsWhereItIsOnTheBattleField) {
    engine::Layer* ground = probe(battle()).groundLayer();
    ASSERT_NE(ground, nullptr);
    // Shifts the ground down by 200 so that a position on it and the same numbers on the battle
    // field mean different places.
    ground->setPosition(ground->getPosition() + engine::Vec2(0, -200));
    const engine::Vec2 onGround(300, 700);
    EnemyPlaneObject* target = spawnInBattle(planeRecord(9, 50, "1"), ground, onGround);
    target->joinBattle(battle());  // as the spawner does for what it puts on the ground layer
    // The ground scrolls with the battle; where the target is on the field right now:
    const engine::Vec2 onField = battle()->convertToNodeSpace(ground->convertToWorldSpace(onGround));
    // Without a clear offset the checks below would pass even if the coordinates were never
    // converted.
    ASSERT_GT(std::abs(onField.y - onGround.y), 100);
    const engine::Rect r = target->collideRect();
    EXPECT_NEAR(r.getMidX(), onField.x, 1e-3);
    EXPECT_NEAR(r.getMidY(), onField.y, 1e-3);
    target->takeDamage(50);
    const std::vector<Pickup*> drops = pickupsIn(battle());
    // The pickup has to belong to the battle layer. As a child of the ground it would scroll away
    // with it.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0]->getPositionX(), onField.x, 1e-3);
    EXPECT_NEAR(drops[0]->getPositionY(), onField.y, 1e-3);
    EXPECT_TRUE(pickupsIn(ground).empty());
}

}  // namespace
