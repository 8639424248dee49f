// Ownership: once a unit is gone nothing of it runs on - no launcher timer, no bullet, no
// action - and nothing but the test's own handles holds it (LeakSanitizer checks the rest).
#include <vector>

#include "game/units/AttackModels.h"
#include "game/units/Effect.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

class UnitOwnershipTest : public UnitsFixture {};

TEST_F(UnitOwnershipTest, ARemovedCarrierLeavesNoLauncherRunning) {
    UnitSprite* carrier = addCarrier({320, 700});
    std::vector<engine::RefPtr<BulletLauncher>> guns;
    {
        AttackModels models(carrier->getPosition());
        models.buildLaunchers(117, 0);  // the biggest boss pattern
        for (std::size_t i = 0; i < models.launchers.size(); ++i) {
            carrier->addChild(models.launchers[i].get(), BulletLauncher::kZOrder, int(i));
            guns.push_back(models.launchers[i]);
        }
    }  // the list goes; the carrier's children keep the guns
    run(3 * kSecond);
    ASSERT_GT(enemyBullets().count(), 0u);
    const std::size_t fired = layer()->arrivals.size();

    carrier->removeFromParent(true);
    for (const auto& gun : guns) {
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::followCarrier));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::intervalTick));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::shotTick));
        EXPECT_EQ(gun->numberOfRunningActions(), 0);
    }
    run(20 * kSecond);
    EXPECT_EQ(layer()->arrivals.size(), fired);
    // The bullets in flight were the layer's: they flew off and left both lists, all but the
    // aimed ones, which have no battle plane to fly at and stay where they were fired.
    for (engine::Ref* r : enemyBullets().snapshot()) {
        auto* b = static_cast<Bullet*>(r);
        EXPECT_TRUE(b->aimed);
        b->destroy();
    }
    EXPECT_EQ(enemyBullets().count(), 0u);
    EXPECT_TRUE(layer()->getChildren().empty());
    for (const auto& gun : guns) EXPECT_EQ(gun->getReferenceCount(), 1);
}

TEST_F(UnitOwnershipTest, ADestroyedBulletKeepsNoActionAndOnlyItsSparkHoldsItUntilTheSparkEnds) {
    engine::RefPtr<Bullet> hit = Bullet::create("e1", {300, 300}, 270, true, false);  // turning kind
    engine::RefPtr<Bullet> missed = Bullet::create("e3", {300, 300}, 270, true, false);
    for (Bullet* b : {hit.get(), missed.get()}) {
        enemyBullets().addObject(b);
        layer()->addChild(b);
        EXPECT_EQ(b->numberOfRunningActions(), 1);
    }
    run(3);
    hit->hurt();
    missed->destroy();
    for (Bullet* b : {hit.get(), missed.get()}) {
        EXPECT_EQ(b->numberOfRunningActions(), 0);
        EXPECT_EQ(b->getParent(), nullptr);
    }
    EXPECT_EQ(enemyBullets().count(), 0u);
    EXPECT_EQ(missed->getReferenceCount(), 1);
    EXPECT_EQ(hit->getReferenceCount(), 2);  // the spark's end call-back
    run(18);
    EXPECT_EQ(hit->getReferenceCount(), 1);
    EXPECT_TRUE(layer()->getChildren().empty());
    // Destroying again changes nothing: no second spark, no second removal.
    hit->destroy();
    hit->hurt();
    EXPECT_TRUE(layer()->getChildren().empty());
}

TEST_F(UnitOwnershipTest, ALayerTornDownMidBattleFreesUnitsSparksAndEffects) {
    engine::RefPtr<engine::Layer> battle = engine::Layer::create();
    layer()->addChild(battle.get());
    auto* carrier = UnitSprite::create();
    carrier->joinBattle(layer());  // the test layer's lists stand for the battle's
    battle->addChild(carrier);
    AttackModels models(carrier->getPosition());
    models.buildLaunchers(96, 0);
    for (const auto& gun : models.launchers) carrier->addChild(gun.get(), BulletLauncher::kZOrder);
    run(kSecond);
    ASSERT_GT(enemyBullets().count(), 0u);
    auto* first = enemyBullets().objectAtIndexAs<Bullet>(0);
    first->hurt();  // a spark pending
    Effect::sharedExplosion();
    Effect::create()->explode(battle.get(), {10, 10});
    Effect::create()->spark({10, 10}, battle.get(), 1.2f, 0.7f);
    run(2);
    // The battle ends: the lists are emptied and the layer leaves with cleanup.
    enemyBullets().removeAllObjects();
    playBullets().removeAllObjects();
    battle->removeFromParent(true);
    battle->removeAllChildren(true);
    models.launchers.clear();
    run(1);
    EXPECT_EQ(battle->getReferenceCount(), 1);
}

}  // namespace
