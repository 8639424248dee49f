// Bosses in the test scene: the record's hit box, the red bar, the 0.2 s damage guard, the
// fatal hit (level-over flag at once, removal 1 s later), the boss drop rule and its scatter,
// and what is left running after a boss is gone.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/content/BossPlane.h"
#include "game/units/BossObject.h"
#include "game/units/BulletLauncher.h"
#include "game/units/Pickup.h"
#include "tests/game/units/EnemyUnitsFixture.h"

namespace {

// Left of the underscore stand sixteen kinds that drop every time: four 1s, eight 2s and four 3s.
// The pairs on the right decide one chance drop, expected to be kind 4 for about 30 bosses in 100
// and nothing otherwise.
constexpr const char* kLevelOneRule = "1,1,1,1,2,2,2,2,2,2,2,2,3,3,3,3_4:30,5:25,0:100";

class BossTest : public EnemyUnitsFixture {
  protected:
    // The level-1 boss as the content tables build it.
    static BossPlane levelOneBoss() {
        // A copy, so a test can change the picture, type or drop rule without altering the record
        // in the config.
        BossPlane boss = config()->bossPlane;
        EXPECT_EQ(boss.bossType, 1);
        EXPECT_EQ(boss.hitX, -217);
        return boss;
    }
    // The boss starts with its damage guard still running, so takeDamage has no effect until
    // kGuardFrames have passed.
    BossObject* spawn(const BossPlane& record, engine::Vec2 at = {320, 760}) {
        return spawnUnit<BossObject>(record, at, units()->bossList, 0, 1010, false);
    }
    // Differs from spawn only in the last argument: this boss can be hit at once, without running
    // any frames first.
    BossObject* spawnInPlay(const BossPlane& record, engine::Vec2 at = {320, 760}) {
        return spawnUnit<BossObject>(record, at, units()->bossList, 0, 1010, true);
    }
};

// The design resolution itself: sx = sy = 1.
class BossAtDesignSize : public BossTest {
  protected:
    // GoogleTest calls the constructor before SetUp, so the size is set before a test body asks
    // for sx or sy.
    BossAtDesignSize() {
        windowWidth = 640;
        windowHeight = 960;
    }
};

TEST_F(BossAtDesignSize, LevelOneBossCollidesFromItsCentreLineUpward) {
    ASSERT_FLOAT_EQ(sx(), 1);
    ASSERT_FLOAT_EQ(sy(), 1);
    BossObject* boss = spawn(levelOneBoss(), {320, 760});
    // The left edge is 320 - 217 = 103 and the bottom is the boss's own y, 760. The box isn't
    // quite symmetrical: it ends at 103 + 435 = 538, which is 218 right of the centre.
    EXPECT_EQ(boss->collideRect(), engine::Rect(103, 760, 435, 70));
    boss->setScale(2);  // the sprite's scale does not change the box
    EXPECT_EQ(boss->collideRect(), engine::Rect(103, 760, 435, 70));
}

TEST_F(BossTest, CollisionRectangleScalesWithTheScreenFactors) {
    BossObject* boss = spawn(levelOneBoss(), {300, 700});
    const engine::Rect r = boss->collideRect();
    EXPECT_FLOAT_EQ(r.origin.x, float(300 + -217.0 * sx()));
    EXPECT_FLOAT_EQ(r.origin.y, 700);
    EXPECT_FLOAT_EQ(r.size.width, float(435.0 * sx()));
    EXPECT_FLOAT_EQ(r.size.height, float(70.0 * sy()));
}

TEST_F(BossTest, TheRedBarShowsTheShareOfHitPointsLeft) {
    BossObject* boss = spawnInPlay(levelOneBoss());
    ASSERT_EQ(boss->maxHp, 20000);
    engine::Sprite* red = boss->hpRedBar();
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->isVisible());
    EXPECT_EQ(red->getPosition(), engine::Vec2(113, -18));
    EXPECT_EQ(red->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(red->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(red->getScaleY(), 0.4f);
    ASSERT_EQ(boss->getChildrenCount(), 2);  // background first, then the red bar
    EXPECT_EQ(boss->getChildren()[1], red);

    boss->takeDamage(5000);
    EXPECT_EQ(boss->hp, 15000);
    // The bar shrinks by cutting its texture, not by scaling: 15000 of 20000 points leave 0.75 *
    // 462 = 346.5 of the full width.
    EXPECT_EQ(red->getTextureRect(), engine::Rect(0, 0, 346.5f, 60));
    EXPECT_FLOAT_EQ(red->getContentSize().width, 346.5f);
    boss->takeDamage(14999);
    // One point is left. The 1.0f matters: 1 / 20000 in integers would be 0.
    EXPECT_EQ(red->getTextureRect(), engine::Rect(0, 0, 1.0f / 20000 * 462, 60));
}

TEST_F(BossTest, DamageInTheFirstPointTwoSecondsIsIgnored) {
    BossObject* boss = spawn(levelOneBoss());
    // Stops one frame short of the guard's end. The 50000 would be fatal if it counted, so both
    // the hit points and the defeat flag would show it.
    run(kGuardFrames - 1);
    boss->takeDamage(50000);
    EXPECT_EQ(boss->hp, 20000);
    EXPECT_FALSE(config()->isBossDefeated());
    run(1);
    boss->takeDamage(500);
    EXPECT_EQ(boss->hp, 19500);
}

TEST_F(BossTest, HurtTakesOneHitPointAndNothingElse) {
    BossObject* boss = spawn(levelOneBoss());
    boss->hurt();  // even during the guard
    EXPECT_EQ(boss->hp, 19999);
    // The bar keeps its full 462 although a point is gone: hurt changes hp without redrawing it.
    EXPECT_EQ(boss->hpRedBar()->getTextureRect().size.width, 462);
}

TEST_F(BossTest, TheFatalHitEndsTheLevelAtOnceAndTheBossLeavesOneSecondLater) {
    BossObject* boss = spawnInPlay(levelOneBoss());
    boss->armGuns(108, 1, 0);
    engine::RefPtr<BossObject> keep(boss);
    // Extra references keep the guns readable after the dying boss has dropped them; bare pointers
    // could dangle.
    std::vector<engine::RefPtr<BulletLauncher>> guns(boss->attackModels->launchers.begin(),
                                                     boss->attackModels->launchers.end());
    ASSERT_EQ(guns.size(), 6u);
    EXPECT_FALSE(config()->isBossDefeated());

    boss->takeDamage(20000);
    EXPECT_TRUE(config()->isBossDefeated());
    // The hit uses up exactly all 20000 points, yet hp ends at the marker value instead of 0.
    EXPECT_EQ(boss->hp, BossObject::kShotDownHp);
    EXPECT_FALSE(boss->isActive());
    EXPECT_EQ(config()->getScore(), 3000);
    EXPECT_EQ(audio().count("playEffect", "Music/explodeEffect.mp3"), 1);
    EXPECT_EQ(boss->hpRedBar(), nullptr);
    // Guns and bar are gone; only the explosion effect hangs on the boss.
    ASSERT_EQ(boss->getChildrenCount(), 1);
    EXPECT_EQ(dynamic_cast<BulletLauncher*>(boss->getChildren()[0]), nullptr);
    for (const auto& gun : guns) {
        EXPECT_EQ(gun->getParent(), nullptr);
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::followCarrier));
        EXPECT_EQ(gun->numberOfRunningActions(), 0);  // the start delay is stopped
    }
    EXPECT_TRUE(units()->bossList->containsObject(boss));

    int frames = 0;
    // The frame limit ends the loop if the boss never leaves; the check of frames then fails
    // instead of the test hanging.
    while (boss->getParent() == layer() && frames < 2 * kSecond) {
        run(1);
        ++frames;
    }
    EXPECT_EQ(frames, kSecond);
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_EQ(boss->numberOfRunningActions(), 0);
    // Still in bossList, inactive, until the battle layer empties it.
    EXPECT_TRUE(units()->bossList->containsObject(boss));
    const std::size_t bullets = layer()->arrivals.size();
    // Mode 108 would have fired its first shots about 4 and 5 seconds after arming, so ten seconds
    // without a new arrival show that the guns are really stopped.
    run(10 * kSecond);
    EXPECT_EQ(layer()->arrivals.size(), bullets);
}

TEST_F(BossTest, LaterHitsAndASecondDestroyAwardNothingMore) {
    BossObject* boss = spawnInPlay(levelOneBoss());
    engine::RefPtr<BossObject> keep(boss);
    boss->takeDamage(25000);
    // The chance drop makes this 16 or 17, so the later count is compared with this one and not
    // with a fixed number.
    const std::size_t drops = pickupsIn().size();
    boss->takeDamage(100);
    boss->hurt();
    boss->destroy();
    EXPECT_EQ(config()->getScore(), 3000);
    EXPECT_EQ(pickupsIn().size(), drops);
    EXPECT_EQ(audio().count("playEffect", "Music/explodeEffect.mp3"), 1);
}

TEST_F(BossTest, UsedUpHitPointsEndItsActivityInItsUpdate) {
    BossObject* boss = spawn(levelOneBoss());
    // Set directly, because takeDamage would run the whole fatal hit; here only the check in
    // update is wanted.
    boss->hp = 0;
    boss->update(1.0f / 60);
    EXPECT_TRUE(boss->isActive());  // only below zero
    boss->hp = -1;
    boss->update(1.0f / 60);
    EXPECT_FALSE(boss->isActive());
}

TEST_F(BossTest, LevelOneBossDropsSixteenFixedPickupsAndAKindFourInThirtyOfAHundred) {
    layer()->stepsUnits = false;
    BossPlane record = levelOneBoss();
    ASSERT_EQ(record.dropRule, kLevelOneRule);
    // A fixed seed makes draws from the drand48 family repeat from run to run.
    srand48(42);
    int extra = 0;
    // Of 200 bosses 60 should drop the extra pickup, with a standard deviation of about 6.5 (the
    // root of 200 * 0.3 * 0.7). The tolerance of 23 accepts 37 to 83.
    constexpr int kBosses = 200;
    for (int i = 0; i < kBosses; ++i) {
        BossObject* boss = spawnInPlay(record);
        boss->takeDamage(20000);
        const std::vector<Pickup*> drops = pickupsIn();
        ASSERT_TRUE(drops.size() == 16 || drops.size() == 17) << drops.size();
        const int fixed[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
        for (int k = 0; k < 16; ++k) EXPECT_EQ(drops[k]->kind, fixed[k]);
        if (drops.size() == 17) {
            EXPECT_EQ(drops[16]->kind, 4);
            ++extra;
        }
        for (Pickup* item : drops) {
            EXPECT_EQ(item->value, 3000);
            // Cleared away so that the next boss's count holds only its own drops.
            item->destroy();
        }
        boss->removeFromParent();
    }
    // 30 % within about 3.5 standard deviations.
    EXPECT_NEAR(extra, 0.3 * kBosses, 23);
}

TEST_F(BossTest, BossDropsScatterFiftyToOneHundredFortyNineSideways) {
    layer()->stepsUnits = false;
    BossPlane record = levelOneBoss();
    // With no underscore there is no chance part, so the count is exactly twenty.
    record.dropRule = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
    BossObject* boss = spawnInPlay(record, {320, 700});
    boss->takeDamage(20000);
    const std::vector<Pickup*> drops = pickupsIn();
    ASSERT_EQ(drops.size(), 20u);
    run(2 * kSecond);
    expectScatteredSideways(drops, 320, 50, 149);
}

TEST_F(BossTest, EveryBossNumberLoopsItsFramesAndAnyOtherKeepsItsPicture) {
    // 0 and 11 are the nearest numbers outside the range with a frame loop.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11}) {
        SCOPED_TRACE(type);
        BossPlane record = levelOneBoss();
        record.bossType = type;
        BossObject* boss = spawn(record);
        // The spawn guard's timer, and the endless frame loop for boss numbers 1..10.
        EXPECT_EQ(boss->numberOfRunningActions(), type >= 1 && type <= 10 ? 2 : 1);
        boss->removeFromParent();
    }
}

TEST_F(BossTest, AMissingPictureStillMakesABossThatCanBeFought) {
    BossPlane record = levelOneBoss();
    record.picture = "plane/boss/no_such_boss.png";
    record.bossType = 0;
    BossObject* boss = spawnInPlay(record);
    // The hit box comes from the record, not from the picture's size, so it is right even without
    // a picture.
    EXPECT_EQ(boss->collideRect().size.width, float(435.0 * sx()));
    boss->takeDamage(20000);
    EXPECT_TRUE(config()->isBossDefeated());
}

TEST_F(BossTest, LevelOneBossOpensFireInPhasesFromItsCentre) {
    BossObject* boss = spawn(levelOneBoss(), {320, 760});
    boss->armGuns(boss->attackMode, 1, 0);
    ASSERT_EQ(boss->attackMode, 108);
    run(6 * kSecond);
    // Mode 108: four e4 guns open at 3.5 s (first shot one 0.5 s spacing later), then the two
    // aimed e3 guns at 4 s and 4.5 s (first shots 1 s later).
    std::map<std::string, std::vector<int>> framesByKey;
    for (const BulletArrival& a : layer()->arrivals) {
        framesByKey[a.key].push_back(a.frame);
        EXPECT_TRUE(a.isEnemy);
        EXPECT_EQ(a.position, boss->getPosition());
    }
    // Both lists must have entries before front() is called, which is undefined on an empty
    // vector.
    ASSERT_FALSE(framesByKey["e4"].empty());
    ASSERT_FALSE(framesByKey["e3"].empty());
    EXPECT_EQ(framesByKey["e4"].front(), 4 * kSecond);
    EXPECT_EQ(std::count(framesByKey["e4"].begin(), framesByKey["e4"].end(), 4 * kSecond), 4);
    EXPECT_EQ(framesByKey["e3"].front(), 5 * kSecond);
    // Index 1 is the second gun's first shot, at 4.5 + 1 = 5.5 s. The first gun's second shot
    // follows only at 6 s.
    EXPECT_EQ(framesByKey["e3"][1], 5 * kSecond + kSecond / 2);
}

}  // namespace
