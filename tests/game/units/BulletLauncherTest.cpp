// Launchers: the two repeating timers in frames, the launch point that follows the carrier
// (with the support-unit mounts), and what each shot puts into the layer and the lists.
#include <vector>

#include "game/content/ContentTables.h"
#include "game/units/AttackModels.h"
#include "game/units/AttackPatternTable.h"
#include "game/units/BulletLauncher.h"
#include "game/units/Ship.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

class BulletLauncherTest : public UnitsFixture {
  protected:
    // A launcher attached to a carrier at `at`, built between frames like a unit's guns.
    BulletLauncher* attach(UnitSprite* carrier, float intervalMs, float spacingMs, int count,
                           float startDelay, int ownerKind = BulletLauncher::kOwnerPlayer,
                           const char* key = "p1a", float angle = 90, bool aimed = false,
                           int side = BulletLauncher::kSidePlane, engine::Vec2 offset = {0, 0}) {
        BulletLauncher* l =
            BulletLauncher::create(carrier->getPosition(), offset.x, offset.y, angle, intervalMs, spacingMs,
                                   count, key, ownerKind, aimed, startDelay, side);
        carrier->addChild(l, BulletLauncher::kZOrder);
        return l;
    }
    // The launcher of row `index` of `mode`, attached to a carrier.
    BulletLauncher* attachRow(UnitSprite* carrier, int mode, std::size_t index, int side = 0) {
        AttackModels models(carrier->getPosition());
        models.buildLaunchers(mode, side);
        EXPECT_LT(index, models.launchers.size());
        BulletLauncher* l = models.launchers.at(index).get();
        carrier->addChild(l, BulletLauncher::kZOrder);
        return l;
    }
    static std::vector<int> everyFrames(int first, int step, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(first + i * step);
        return out;
    }
};

TEST_F(BulletLauncherTest, FirstShotAfterDelayPlusSpacingThenOnePerInterval) {
    // Interval 100 ms, spacing 50 ms, one shot, start delay 0.1 s: 0.15 s, then every 0.1 s.
    attach(addCarrier({320, 200}), 100, 50, 1, 0.1f);
    run(9 * 6 + 8);
    EXPECT_EQ(arrivalFrames(), everyFrames(9, 6, 9));
}

TEST_F(BulletLauncherTest, ABurstLongerThanItsIntervalEndsThenTheNextStartsAtTheFollowingIntervalTick) {
    // 15 shots 0.15 s apart (2.1 s) against an interval of 2 s: the timers start at frame 6,
    // the burst fires at 15 .. 141, the interval tick at 126 falls inside it and changes
    // nothing, the one at 246 re-arms the burst: its first shot at 255.
    attach(addCarrier({320, 200}), 2000, 150, 15, 0.1f);
    run(254);
    EXPECT_EQ(arrivalFrames(), everyFrames(15, 9, 15));
    run(1);
    std::vector<int> expected = everyFrames(15, 9, 15);
    expected.push_back(255);
    EXPECT_EQ(arrivalFrames(), expected);
    run(9 * 14);
    EXPECT_EQ(layer()->arrivals.size(), 30u);
    EXPECT_EQ(layer()->arrivals.back().frame, 255 + 9 * 14);
}

TEST_F(BulletLauncherTest, AnEnemyLauncherWithALongIntervalFiresOneBurstThenWaitsTheInterval) {
    // Mode 92's first gun: e2, 15000/200 x 2, delay 0.1. The burst: frames 18 and 30; the
    // interval tick re-arms it at 6 + 900, so the next shot comes at 918.
    BulletLauncher* l = attachRow(addCarrier({320, 700}), 92, 0);
    ASSERT_EQ(l->ownerKind, BulletLauncher::kOwnerEnemy);
    run(917);
    EXPECT_EQ(arrivalFrames(), (std::vector<int>{18, 30}));
    run(1);
    EXPECT_EQ(arrivalFrames(), (std::vector<int>{18, 30, 918}));
    for (const BulletArrival& a : layer()->arrivals) {
        EXPECT_EQ(a.key, "e2");
        EXPECT_TRUE(a.isEnemy);
    }
}

TEST_F(BulletLauncherTest, StartDelaysOfTheTableDecideTheFirstShot) {
    struct Case {
        int mode;
        std::size_t index;
        int firstFrame;  // start delay + one spacing, in frames
    } cases[] = {
        {1, 0, 6 + 3},        // 0.1 s + 50 ms
        {89, 0, 6 + 6},       // 0.1 s + 100 ms
        {108, 0, 240 + 60},   // 4 s + 1000 ms
        {108, 1, 270 + 60},   // 4.5 s + 1000 ms
        {112, 10, 600 + 18},  // 10 s + 300 ms
        {112, 15, 690 + 18},  // 11.5 s + 300 ms
        {115, 18, 900 + 6},   // 15 s + 100 ms
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.index);
        layer()->arrivals.clear();
        UnitSprite* carrier = addCarrier({320, 600});
        attachRow(carrier, c.mode, c.index);
        const int built = frame();
        ASSERT_TRUE(runUntil([&] { return !layer()->arrivals.empty(); }, c.firstFrame + 2));
        EXPECT_EQ(layer()->arrivals.front().frame - built, c.firstFrame);
        carrier->removeFromParent(true);
    }
}

TEST_F(BulletLauncherTest, EachShotIsAScaledBulletInTheCarriersParentAndItsSidesList) {
    struct Case {
        int ownerKind;
        const char* key;
        float angle;
    } cases[] = {{BulletLauncher::kOwnerPlayer, "p2c", 90}, {BulletLauncher::kOwnerEnemy, "e4", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        layer()->arrivals.clear();
        UnitSprite* carrier = addCarrier({300, 500});
        attach(carrier, 1000, 50, 1, 0, c.ownerKind, c.key, c.angle, false, 0, {10, -20});
        run(4);  // no delay: the timers start in frame 2, the shot three frames on
        ASSERT_EQ(layer()->arrivals.size(), 1u);
        const bool enemy = c.ownerKind == BulletLauncher::kOwnerEnemy;
        RefArray& own = enemy ? enemyBullets() : playBullets();
        RefArray& other = enemy ? playBullets() : enemyBullets();
        ASSERT_EQ(own.count(), 1u);
        EXPECT_EQ(other.count(), 0u);
        auto* b = own.objectAtIndexAs<Bullet>(0);
        EXPECT_EQ(b->getParent(), layer());
        EXPECT_EQ(layer()->arrivals[0].zOrder, 0);
        EXPECT_EQ(layer()->arrivals[0].key, c.key);
        EXPECT_FLOAT_EQ(b->angle, c.angle);
        EXPECT_EQ(b->isEnemy, enemy);
        EXPECT_FALSE(b->aimed);
        EXPECT_FLOAT_EQ(b->getScaleX(), sx());
        EXPECT_FLOAT_EQ(b->getScaleY(), sy());
        // Spawned at the carrier plus the scaled offset (the layer steps it after the add).
        EXPECT_FLOAT_EQ(layer()->arrivals[0].position.x, 300 + 10 * sx());
        EXPECT_FLOAT_EQ(layer()->arrivals[0].position.y, 500 - 20 * sy());
        carrier->removeFromParent(true);
        b->destroy();
    }
}

TEST_F(BulletLauncherTest, LaunchPointFollowsTheCarrierEveryFrame) {
    UnitSprite* carrier = addCarrier({100, 100});
    BulletLauncher* player = attach(carrier, 100, 50, 1, 10);
    BulletLauncher* enemy = attach(carrier, 100, 50, 1, 10, BulletLauncher::kOwnerEnemy, "e1");
    BulletLauncher* other = attach(carrier, 100, 50, 1, 10, 2, "e1");  // no known owner: stays put
    carrier->setPosition(250, 640);
    run(1);
    EXPECT_EQ(player->launchPoint, engine::Vec2(250, 640));
    EXPECT_EQ(enemy->launchPoint, engine::Vec2(250, 640));
    EXPECT_EQ(other->launchPoint, engine::Vec2(100, 100));
}

TEST_F(BulletLauncherTest, SupportGunsFollowTheMountsOnlyWhileASupportUnitIsChosen) {
    const PlaneRecord plane = ContentTables::shared()->getPlane(config()->planeType);
    struct Case {
        int supportUnitType;
        int side;
        float dx, dy;  // from the carrier: x scaled by sx, y not
    } cases[] = {
        {2, BulletLauncher::kSideLeft, plane.supportOffsetLeft.x * sx(), float(plane.supportOffsetLeft.y)},
        {2, BulletLauncher::kSideRight, plane.supportOffsetRight.x * sx(), float(plane.supportOffsetRight.y)},
        {2, BulletLauncher::kSidePlane, 0, 0},
        {0, BulletLauncher::kSideLeft, 0, 0},
        {0, BulletLauncher::kSideRight, 0, 0},
    };
    ASSERT_NE(plane.supportOffsetLeft, plane.supportOffsetRight);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shmo " << c.supportUnitType << " side " << c.side);
        config()->supportUnitType = c.supportUnitType;
        UnitSprite* carrier = addCarrier({320, 300});
        BulletLauncher* l = attachRow(carrier, 76, 0, c.side);  // support unit 2, offset (0, 0)
        run(1);
        EXPECT_NEAR(l->launchPoint.x, 320 + c.dx, 1e-3);
        EXPECT_NEAR(l->launchPoint.y, 300 + c.dy, 1e-3);
        carrier->removeFromParent(true);
    }
}

TEST_F(BulletLauncherTest, RemovedWithCleanupItStopsForGoodEvenWhenAttachedAgain) {
    UnitSprite* carrier = addCarrier({320, 300});
    engine::RefPtr<BulletLauncher> l = attach(carrier, 100, 50, 1, 0.1f);
    run(30);
    const std::size_t fired = layer()->arrivals.size();
    ASSERT_GT(fired, 0u);
    l->removeFromParent(true);
    EXPECT_FALSE(l->isScheduled(&BulletLauncher::followCarrier));
    EXPECT_FALSE(l->isScheduled(&BulletLauncher::intervalTick));
    EXPECT_FALSE(l->isScheduled(&BulletLauncher::shotTick));
    EXPECT_EQ(l->numberOfRunningActions(), 0);
    carrier->addChild(l.get(), BulletLauncher::kZOrder);
    run(2 * kSecond);
    EXPECT_EQ(layer()->arrivals.size(), fired);
}

TEST_F(BulletLauncherTest, SupportGunsOfACarrierShowingItsSupportUnitsFireFromThoseUnits) {
    config()->supportUnitType = 1;
    UnitSprite* carrier = addCarrier({320, 300});
    carrier->setContentSize({100, 120});
    carrier->setScale(sx(), sy());
    struct Case {
        int side, tag;
        engine::Vec2 local;  // where the support unit sits in the carrier's own space
    } cases[] = {{BulletLauncher::kSideLeft, Ship::kLeftSupportTag, {-8, 66}},
                 {BulletLauncher::kSideRight, Ship::kRightSupportTag, {108, 66}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        engine::Node* unit = engine::Node::create();
        unit->setPosition(c.local);
        carrier->addChild(unit, 0, c.tag);
        BulletLauncher* l = attachRow(carrier, 69, 0, c.side);
        run(1);
        const engine::Vec2 expected = carrier->localToParentTransform().apply(c.local);
        EXPECT_NEAR(l->launchPoint.x, expected.x, 1e-3);
        EXPECT_NEAR(l->launchPoint.y, expected.y, 1e-3);
    }
}

}  // namespace
