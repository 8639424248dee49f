// The player's plane: hit points from its record, support units, the entry, guns and mode
// changes, damage with its cooldown and flash, the hit boxes, the power-up effects and the end.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleScreen.h"
#include "game/content/EnemyPlaneData.h"
#include "game/profile/ProfileKeys.h"
#include "game/units/BulletLauncher.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Ship.h"
#include "tests/game/units/UnitsFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Each test gets its ship from addShip or flyingShip, then moves time forward in whole frames with
// run(), 60 to the second. A limit in time is pinned from both sides: run(n - 1) shows that
// nothing has changed yet, and run(1) shows the change on the exact frame. The fixture's window
// gives sx = 0.84375 and sy = 1, so an expectation that swaps the two factors fails. Plane and
// blood levels are written to the profile before the ship is built, because hit points and modes
// are already checked right after creation.
class ShipTest : public UnitsFixture {
  protected:
    // The profile's plane and support unit, built and put into the layer as the battle does.
    Ship* addShip(int plane = 1, int supportUnit = 0) {
        // Ship::create() takes no arguments, so the choice of plane and support unit has to be in
        // the session before the call.
        config()->planeType = plane;
        config()->supportUnitType = supportUnit;
        Ship* ship = Ship::create();
        // The helper returns a value, and gtest's ASSERT macros work only in void functions, hence
        // EXPECT.
        EXPECT_NE(ship, nullptr);
        // The layer's own addChild joins the ship to the battlefield before attaching it. The tag
        // is the one under which the battle test looks up the plane.
        layer()->addChild(ship, ship->zOrder(), Ship::kBattleTag);
        return ship;
    }
    // Runs the entry out: guns attached, no longer invincible.
    Ship* flyingShip(int plane = 1, int supportUnit = 0) {
        Ship* ship = addShip(plane, supportUnit);
        // The entry test sees invincibility end at frame 270, so the limit of 360 frames leaves 90
        // to spare, and a ship that never arms fails here instead of looping forever.
        EXPECT_TRUE(runUntil([&] { return ship->armed && !ship->invincible; }, 6 * kSecond));
        return ship;
    }
    // An enemy plane of hp hit points at `at`, in enemyPlanes, its spawn guard over.
    EnemyPlaneObject* addEnemy(int hp, engine::Vec2 at) {
        EnemyPlaneData record;
        record.picture = "plane/enemy/plane_enemy_1.png";
        record.pickLow = 1;
        record.pickHigh = 2;
        record.hp = hp;
        record.kind = 1;
        record.hitHalfWidth = 40;
        record.hitHalfHeight = 40;
        EnemyPlaneObject* enemy = EnemyPlaneObject::create(record);
        EXPECT_NE(enemy, nullptr);
        enemy->setPosition(at);
        enemy->setActive();
        layer()->addChild(enemy);
        // The layer steps the enemy, while the enemyPlanes list is a separate registration, so a
        // test enemy needs both.
        units()->enemyPlanes->addObject(enemy);
        return enemy;
    }
    // Children come in no promised tag order, so the tags are sorted to compare with range().
    // Duplicates are kept, so a gun attached twice under one tag shows up as an extra entry.
    static std::vector<int> launcherTags(const engine::Node* ship) {
        std::vector<int> tags;
        for (engine::Node* child : ship->getChildren())
            if (dynamic_cast<BulletLauncher*>(child)) tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    // The end is exclusive: range(1000, 1002) gives 1000 and 1001, and first >= end gives an empty
    // list.
    static std::vector<int> range(int first, int end) {
        std::vector<int> out;
        for (int t = first; t < end; ++t) out.push_back(t);
        return out;
    }
    // A null node, a node that is no sprite and a sprite without a texture all give an empty
    // string, so the comparison fails with a readable message instead of crashing.
    static std::string picture(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->sourcePath() : "";
    }
};

// Hit points are the base for the plane's level plus step times blood level. The highest blood
// level depends on the plane: 151 counts as 0 for plane 2, while 300 is accepted for plane 3. A
// fractional base is cut before the step is added, so plane 4 at level 3 goes 138.5, 138, then
// 158.
TEST_F(ShipTest, HitPointsComeFromBaseStepAndLevelOfThePlaneRecord) {
    struct Case {
        int plane, level, bloodLevel;
        int hp;
    } cases[] = {
        {1, 1, 0, 110},           // 100 + 10 × 1
        {1, 3, 2, 170},           // base 130, step 20, level 2
        {2, 5, 3, 240},           // 150 + 30 × 3
        {2, 1, 151, 110},         // above the hangar's maximum 150: level 0
        {3, 1, 300, 160 + 9000},  // step 30 at the highest level
        {4, 3, 1, 138 + 20},      // 110 + 9.5 × 3 cut to 138
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "plane " << c.plane << " level " << c.level << " blood " << c.bloodLevel);
        ProfileKeys::write(ProfileKeys::kPlaneLevel, c.plane, c.level);
        ProfileKeys::write(ProfileKeys::kPlaneBloodLevel, c.plane, c.bloodLevel);
        Ship* ship = addShip(c.plane);
        EXPECT_EQ(ship->hp, c.hp);
        EXPECT_EQ(ship->maxHp(), c.hp);
        // Each plane's modes follow on from an offset of 0, 12, 29 or 46. Level 1 of plane 3 is
        // therefore mode 30, and level 1 of plane 4 is mode 47, the modes that later tests count
        // guns for.
        EXPECT_EQ(ship->attackMode, c.level + (c.plane == 1   ? 0
                                               : c.plane == 2 ? 12
                                               : c.plane == 3 ? 29
                                                              : 46));
        EXPECT_EQ(ship->planeLevel, c.level);
        // The ship leaves before the next case, so the layer never holds two children with the
        // battle tag.
        ship->removeFromParent();
    }
}

TEST_F(ShipTest, AnUnknownPlaneTypeFliesPlaneOneWithALogLine) {
    Ship* ship = addShip(7);
    EXPECT_TRUE(logged("plane type 7 unknown, flying plane 1"));
    EXPECT_EQ(ship->hp, 110);
    EXPECT_EQ(ship->attackMode, 1);
    EXPECT_EQ(picture(ship), "plane/fighter/p1.png");
    // Three ticks are one step of the plane's animation, which shows that the fallback plane also
    // runs plane one's frames and not just its first picture.
    run(3);
    EXPECT_EQ(picture(ship), "plane/fighter/p1_2.png");
}

TEST_F(ShipTest, EntryFliesUpFromBelowTheScreenBlinkingAndInvincibleWithGunsAtOnce) {
    Ship* ship = addShip(1);
    // 320 design units times 0.84375 is x = 270, while y stays at -120 because sy is 1.
    EXPECT_FLOAT_EQ(ship->getPositionX(), 320 * sx());
    EXPECT_FLOAT_EQ(ship->getPositionY(), -120 * sy());
    EXPECT_FLOAT_EQ(ship->getScaleX(), sx());
    EXPECT_FLOAT_EQ(ship->getScaleY(), sy());
    EXPECT_TRUE(ship->invincible);
    EXPECT_FALSE(ship->armed);
    EXPECT_EQ(ship->nextLauncherTag, Ship::kMainGunTag);
    // Guns are attached in the first stepped frame, not during creation. The tag counter then
    // moves on by the number of guns, from 1000 to 1002.
    run(1);
    EXPECT_TRUE(ship->armed);
    EXPECT_EQ(launcherTags(ship), (std::vector<int>{1000, 1001}));  // mode 1: two guns
    EXPECT_EQ(ship->nextLauncherTag, 1002);
    // The frame already run counts, so this reaches frame 150. The next two runs reach 269 and
    // 270, and the last of them is 4.5 s, when the protection ends.
    run(150 - 1);  // 2.5 s
    EXPECT_FLOAT_EQ(ship->getPositionY(), 200 * sy());
    EXPECT_TRUE(ship->invincible);
    run(120 - 1);  // 4.5 s less a frame
    EXPECT_TRUE(ship->invincible);
    run(1);
    EXPECT_FALSE(ship->invincible);
    // Blinking switches visibility on and off, so its end must leave the plane shown, whatever
    // phase it was in.
    EXPECT_TRUE(ship->isVisible());
    EXPECT_EQ(ship->zOrder(), 3000);
}

TEST_F(ShipTest, SupportUnitsSitOnTheirMountsAndRunTheirFrames) {
    struct Case {
        int supportUnit;
        std::vector<std::string> frames;
    } cases[] = {
        {1, {"plane/fighter/p11.png", "plane/fighter/p11_2.png"}},
        {2, {"plane/fighter/p21.png", "plane/fighter/p21_2.png"}},
        {3, {"plane/fighter/p31.png", "plane/fighter/p31_2.png"}},
        {4,
         {"plane/fighter/p41.png", "plane/fighter/p41_2.png", "plane/fighter/p41_3.png",
          "plane/fighter/p41_4.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supportUnit);
        Ship* ship = addShip(2, c.supportUnit);
        // A child's position counts from its parent's lower left corner, so half the width is the
        // plane's middle line. The mount offsets are measured from there and doubled; the vertical
        // ones start at the lower edge.
        const float half = ship->getContentSize().width * 0.5f;
        engine::Node* left = ship->getChildByTag(Ship::kLeftSupportTag);
        engine::Node* right = ship->getChildByTag(Ship::kRightSupportTag);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(left->getZOrder(), 0);
        EXPECT_FLOAT_EQ(left->getPositionX(), half + 2 * ship->supportOffsetLeft.x);
        EXPECT_FLOAT_EQ(left->getPositionY(), 2.0f * ship->supportOffsetLeft.y);
        EXPECT_FLOAT_EQ(right->getPositionX(), half + 2 * ship->supportOffsetRight.x);
        EXPECT_FLOAT_EQ(right->getPositionY(), 2.0f * ship->supportOffsetRight.y);
        // 0.1 s per frame, round after round.
        for (std::size_t i = 0; i < 2 * c.frames.size(); ++i) {
            // The picture is checked before time moves on, so index 0 is the state right after
            // creation. Two rounds prove the wrap: with four frames, index 4 is read after 24
            // ticks and must be the first picture again.
            EXPECT_EQ(picture(left), c.frames[i % c.frames.size()]) << "frame " << i;
            EXPECT_EQ(picture(right), c.frames[i % c.frames.size()]) << "frame " << i;
            run(6);
        }
        // Without this the next case would add a second ship under the same tag to the layer.
        ship->removeFromParent();
    }
}

TEST_F(ShipTest, PlaneRunsItsOwnFramesAtAFrameEveryThreeTicks) {
    Ship* ship = addShip(2);
    const std::vector<std::string> frames = {"plane/fighter/p2.png", "plane/fighter/p2_2.png",
                                             "plane/fighter/p2_3.png", "plane/fighter/p2_4.png"};
    // Eight checks at three ticks each cover two rounds, so the first picture must be back at tick
    // 12.
    for (std::size_t i = 0; i < 2 * frames.size(); ++i) {
        EXPECT_EQ(picture(ship), frames[i % frames.size()]) << "frame " << i;
        run(3);
    }
}

TEST_F(ShipTest, WithoutASupportUnitOnlyTheMainGunIsAttached) {
    Ship* ship = flyingShip(3, 0);
    EXPECT_EQ(ship->getChildByTag(Ship::kLeftSupportTag), nullptr);
    EXPECT_EQ(ship->getChildByTag(Ship::kRightSupportTag), nullptr);
    EXPECT_EQ(ship->supportMode, 0);
    EXPECT_EQ(launcherTags(ship), (std::vector<int>{1000, 1001, 1002}));  // mode 30: three guns
}

TEST_F(ShipTest, ASupportTypeOutsideTheTableGivesEmptyUnitsWithoutFramesOrGuns) {
    Ship* ship = flyingShip(1, 5);
    // Both units still exist as children, which tells this case apart from support type 0, where
    // the lookup by tag gives null.
    for (int tag : {Ship::kLeftSupportTag, Ship::kRightSupportTag}) {
        engine::Node* unit = ship->getChildByTag(tag);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->getContentSize(), engine::Size(0, 0));
        EXPECT_EQ(unit->numberOfRunningActions(), 0);
    }
    EXPECT_EQ(launcherTags(ship), (std::vector<int>{1000, 1001})) << "the plane still flies its own guns";
}

TEST_F(ShipTest, SupportGunsTakeTheirOwnTagsOnEachSide) {
    // The profile level is stored per support unit: the first number picks unit 2, the second sets
    // its level to 3.
    ProfileKeys::write(ProfileKeys::kSupportUnitLevel, 2, 3);  // unit 2 level 3: mode 78, three guns
    Ship* ship = flyingShip(1, 2);
    EXPECT_EQ(ship->supportMode, 78);
    EXPECT_EQ(launcherTags(ship), (std::vector<int>{600, 601, 602, 700, 701, 702, 1000, 1001}));
    for (engine::Node* child : ship->getChildren())
        if (auto* gun = dynamic_cast<BulletLauncher*>(child)) {
            // Tags start at 600 on the left, 700 on the right and 1000 on the plane. The highest
            // limit is tested first because a plane gun's tag also passes the test for 700.
            const int expected = gun->getTag() >= 1000  ? BulletLauncher::kSidePlane
                                 : gun->getTag() >= 700 ? BulletLauncher::kSideRight
                                                        : BulletLauncher::kSideLeft;
            EXPECT_EQ(gun->side, expected) << gun->getTag();
            EXPECT_EQ(gun->getZOrder(), BulletLauncher::kZOrder);
        }
}

// Old and new guns overlap for 30 frames after each change. Tags run on from set to set instead of
// starting again at 1000, so each delayed removal can be told apart by the tags it takes away.
TEST_F(ShipTest, ModeChangesTwiceWithinHalfASecondEachRemoveTheirOlderSetHalfASecondLater) {
    Ship* ship = flyingShip(1, 0);
    ASSERT_EQ(launcherTags(ship), range(1000, 1002));
    ship->changeAttackMode(5);  // five guns: 1002..1006
    EXPECT_EQ(launcherTags(ship), range(1000, 1007));
    run(12);                     // 0.2 s later
    ship->changeAttackMode(10);  // seven guns: 1007..1013
    EXPECT_EQ(launcherTags(ship), range(1000, 1014));
    // With the first change at frame 0 and the second at frame 12, this stops at frame 29. The
    // first set goes at frame 30 and the second at 12 + 30 = 42, so the second change neither
    // delays nor cancels the first removal.
    run(30 - 12 - 1);
    EXPECT_EQ(launcherTags(ship), range(1000, 1014)) << "the first set fires 0.5 s more";
    run(1);
    EXPECT_EQ(launcherTags(ship), range(1002, 1014)) << "0.5 s after the first change";
    run(11);
    EXPECT_EQ(launcherTags(ship), range(1002, 1014));
    run(1);
    EXPECT_EQ(launcherTags(ship), range(1007, 1014)) << "0.5 s after the second change";
    run(3 * kSecond);
    EXPECT_EQ(launcherTags(ship), range(1007, 1014)) << "the newest set stays";
    // Flying modes 5 and 10 has not touched attackMode. It keeps the base mode, the one that rearm
    // returns to.
    EXPECT_EQ(ship->attackMode, 1);
}

TEST_F(ShipTest, StopAllBulletLeavesNoLauncherAlsoAfterModeChanges) {
    Ship* ship = flyingShip(4, 1);
    ship->changeAttackMode(50);
    run(10);
    ship->changeAttackMode(60);
    ship->stopAllGuns();
    EXPECT_TRUE(launcherTags(ship).empty());
    // This counts bullets in the field, not shots. Those in flight may leave during the next
    // second, so the later check allows a smaller number but no larger one.
    const std::size_t fired = playBullets().count();
    run(kSecond);
    EXPECT_TRUE(launcherTags(ship).empty());
    EXPECT_LE(playBullets().count(), fired) << "no gun fires any more";
    // rearm brings back the base mode and the support units.
    ship->rearm();
    std::vector<int> tags = launcherTags(ship);
    // Guns are counted by tag range, because the exact numbers that rearmed guns receive do not
    // matter here. Mode 47 has four guns, and support unit 1 adds one on each side.
    EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](int t) { return t >= 1000; }), 4);  // mode 47
    EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](int t) { return t >= 600 && t < 700; }), 1);
    EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [](int t) { return t >= 700 && t < 800; }), 1);
    EXPECT_TRUE(ship->armed);
}

// A removal still pending from a mode change must not take the guns rearm attaches.
TEST_F(ShipTest, SetBulletJustAfterAModeChangeKeepsItsGuns) {
    Ship* ship = flyingShip(1, 0);
    ship->changeAttackMode(5);
    run(10);
    ship->stopAllGuns();
    ship->rearm();
    const std::vector<int> rearmed = launcherTags(ship);
    // Two guns mean the base mode 1 is back; mode 5 would have given five.
    ASSERT_EQ(rearmed.size(), 2u);
    // The removal set up by the mode change had 20 of its 30 frames left, so a full second runs
    // well past the moment when it could strike.
    run(kSecond);
    EXPECT_EQ(launcherTags(ship), rearmed);
}

// Four hits are dealt and only the first and the last count, giving a loss of 60. The second falls
// in the same frame as the first, the third at frame 119, and the cooldown ends at frame 120.
TEST_F(ShipTest, AHitBlocksFurtherDamageForExactlyTwoSeconds) {
    Ship* ship = flyingShip(1);
    const int full = ship->hp;
    // Sounds from the entry and the guns are dropped, so the list compared below holds only what
    // the hit plays.
    audio().clear();
    ship->takeDamage(30);
    EXPECT_EQ(ship->hp, full - 30);
    EXPECT_TRUE(ship->hitCooldown);
    EXPECT_EQ(audio().effectsPlayed(), (std::vector<std::string>{"Music/efficet/gj_girl01.ogg"}));
    engine::Node* flash = layer()->getChildByTag(Ship::kHitFlashTag);
    ASSERT_NE(flash, nullptr);
    // The flash belongs to the layer and sits at a fixed spot on the screen, not at the plane.
    EXPECT_FLOAT_EQ(flash->getPositionX(), 320 * sx());
    EXPECT_FLOAT_EQ(flash->getPositionY(), 520 * sy());
    ship->takeDamage(30);
    run(2 * kSecond - 1);
    ship->takeDamage(30);
    EXPECT_EQ(ship->hp, full - 30) << "still cooling down one frame before 2 s";
    run(1);
    EXPECT_FALSE(ship->hitCooldown);
    EXPECT_EQ(layer()->getChildByTag(Ship::kHitFlashTag), nullptr) << "the flash goes with the cooldown";
    ship->takeDamage(30);
    EXPECT_EQ(ship->hp, full - 60);
}

TEST_F(ShipTest, AHitThatUsesUpTheHitPointsBlocksAllFurtherDamageAndEndsThePlane) {
    Ship* ship = flyingShip(1);
    audio().clear();
    ship->takeDamage(ship->hp);
    EXPECT_EQ(ship->hp, 0);
    EXPECT_TRUE(audio().effectsPlayed().empty()) << "no hit cry for the killing hit";
    EXPECT_EQ(layer()->getChildByTag(Ship::kHitFlashTag), nullptr);
    // takeDamage only brings the hit points to zero. Ending the plane is left to its next step, so
    // code running later in the same frame still sees it as active.
    EXPECT_TRUE(ship->isActive()) << "until the next update";
    run(1);
    EXPECT_FALSE(ship->isActive());
    // This is longer than the two seconds of an ordinary cooldown, so a flag that is still set was
    // not left on a timer.
    run(3 * kSecond);
    EXPECT_TRUE(ship->hitCooldown);
    ship->takeDamage(10);
    EXPECT_EQ(ship->hp, 0);
}

// Each row sets one flag to its blocking value while the others permit damage, so each condition
// is proven alone. A new condition for damage needs a row here, with the value that blocks.
TEST_F(ShipTest, DamageNeedsArmedActiveAndNoProtection) {
    struct Case {
        const char* name;
        bool Ship::*flag;
        bool value;
    } cases[] = {
        {"unarmed", &Ship::armed, false},           {"inactive", &Ship::active, false},
        {"invincible", &Ship::invincible, true},    {"dashing", &Ship::dashing, true},
        {"cooling down", &Ship::hitCooldown, true},
    };
    Ship* ship = flyingShip(1);
    const int full = ship->hp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship->*c.flag = c.value;
        ship->takeDamage(10);
        EXPECT_EQ(ship->hp, full);
        // Since the flags are plain booleans, the opposite of the blocking value is the state
        // flyingShip left, and the next row starts from an unprotected ship.
        ship->*c.flag = !c.value;
    }
    ship->hurt();
    EXPECT_EQ(ship->hp, full - 1) << "hurt() takes one point";
    EXPECT_FALSE(ship->hitCooldown) << "and nothing else";
    ship->armed = false;
    ship->hurt();
    EXPECT_EQ(ship->hp, full - 1);
}

TEST_F(ShipTest, RammingAnEnemyCostsItsHitPointsAndDestroysIt) {
    ProfileKeys::write(ProfileKeys::kPlaneBloodLevel, 1, 5);  // 110 + 20 × 5 = 210 hit points
    Ship* ship = flyingShip(1);
    ship->stopAllGuns();  // only the ram may hurt the enemies
    const int full = ship->hp;
    EnemyPlaneObject* far = addEnemy(150, {100, 800});
    EnemyPlaneObject* rammed = addEnemy(150, ship->getPosition());
    // The handles keep the enemies readable after the ram has taken them out of the layer and the
    // list.
    engine::RefPtr<EnemyPlaneObject> keptFar(far), keptRammed(rammed);
    run(1);
    // This must be 210 for the rest to make sense: the ram costs 150 and leaves 60, while the 110
    // of blood level 0 would not survive it.
    ASSERT_EQ(full, 210);
    EXPECT_EQ(ship->hp, full - 150);
    EXPECT_TRUE(ship->isActive());
    EXPECT_LE(rammed->hp, 0);
    EXPECT_FALSE(rammed->isActive());
    EXPECT_TRUE(far->isActive());
    EXPECT_EQ(far->hp, 150);
    // Protected, the plane takes nothing and the enemy is still destroyed.
    run(2 * kSecond);
    // The cooldown from the first ram has run out by now, so invincibility alone explains why the
    // plane loses nothing.
    ship->invincible = true;
    EnemyPlaneObject* second = addEnemy(80, ship->getPosition());
    engine::RefPtr<EnemyPlaneObject> keptSecond(second);
    run(1);
    EXPECT_EQ(ship->hp, full - 150);
    EXPECT_FALSE(second->isActive());
}

TEST_F(ShipTest, OneRamPerFrameThoughThePlaneIsSteppedTwice) {
    Ship* ship = flyingShip(1);
    ship->stopAllGuns();
    ship->invincible = true;  // so the first ram leaves no cooldown that would hide a second
    EnemyPlaneObject* a = addEnemy(50, ship->getPosition());
    // An offset of 10 keeps the second enemy over the plane as well, so both could be rammed in
    // the first frame.
    EnemyPlaneObject* b = addEnemy(50, ship->getPosition() + engine::Vec2(10, 0));
    engine::RefPtr<EnemyPlaneObject> keptA(a), keptB(b);
    run(1);
    // The two states must differ, which leaves open which enemy is taken first.
    EXPECT_NE(a->isActive(), b->isActive()) << "exactly one of the two was rammed in this frame";
    run(1);
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
}

TEST_F(ShipTest, HitBoxIsCentredAndTheDashWidensItBy300OnEachSide) {
    Ship* ship = flyingShip(4);  // hit box 16 x 16
    ship->setPosition(300, 400);
    // With sx = 0.84375 the box is 13.5 wide and 16 high, so its left edge is at 293.25. The dash
    // adds 253.125 on each side, moving that edge to 40.125 and the width to 519.75, with the
    // height unchanged.
    const float w = 16 * sx(), h = 16 * sy();
    engine::Rect box = ship->collideRect();
    EXPECT_FLOAT_EQ(box.origin.x, 300 - w / 2);
    EXPECT_FLOAT_EQ(box.origin.y, 400 - h / 2);
    EXPECT_FLOAT_EQ(box.size.width, w);
    EXPECT_FLOAT_EQ(box.size.height, h);
    ship->createSpeedEffect();
    box = ship->collideRect();
    EXPECT_FLOAT_EQ(box.origin.x, 300 - w / 2 - 300 * sx());
    EXPECT_FLOAT_EQ(box.size.width, w + 600 * sx());
    EXPECT_FLOAT_EQ(box.size.height, h);
    // The band reaches 308 units (× sx) to either side of the centre.
    const float reach = 308 * sx();
    for (float side : {-1.0f, 1.0f}) {
        // The probes are one unit wide. On the right the box ends at 559.875: the first probe
        // covers 558.875 to 559.875 and must hit, the second starts at 560.875 and must miss. The
        // gap of one unit keeps the result clear of rounding and of how touching edges are
        // treated.
        EXPECT_TRUE(box.intersectsRect(engine::Rect(300 + side * (reach - 0.5f) - 0.5f, 400, 1, 1)));
        EXPECT_FALSE(box.intersectsRect(engine::Rect(300 + side * (reach + 1.5f) - 0.5f, 400, 1, 1)));
    }
}

TEST_F(ShipTest, PickupRectangleReachesBelowThePlaneAndFollowsIt) {
    Ship* ship = flyingShip(1);
    ship->setPosition(250, 300);
    run(1);
    const engine::Rect r = ship->pickupCollideRect();
    // The rectangle is not centred: it reaches 30 units left and 90 right of the plane, scaled by
    // sx. Its top edge lies at the plane's own y, so here it spans 100 to 300 in height.
    EXPECT_FLOAT_EQ(r.origin.x, 250 - 30 * sx());
    EXPECT_FLOAT_EQ(r.origin.y, 300 - 200 * sy());
    EXPECT_FLOAT_EQ(r.size.width, 120 * sx());
    EXPECT_FLOAT_EQ(r.size.height, 200 * sy());
}

TEST_F(ShipTest, PowerUpEffectsAreShownOnceAndRemovedWithTheirFlag) {
    struct Case {
        const char* name;
        void (Ship::*create)();
        void (Ship::*remove)();
        bool Ship::*flag;
        int tag, zOrder;
    } cases[] = {
        {"magnet", &Ship::createMagnetEffect, &Ship::removeMagnetEffect, &Ship::magnetOn, 500, -1},
        {"invincible", &Ship::createInvincibleEffect, &Ship::removeInvincibleEffect, &Ship::invincible, 501,
         10},
        {"speed", &Ship::createSpeedEffect, &Ship::removeSpeedEffect, &Ship::dashing, 502, 10},
    };
    // The entry must be over first, because it uses the same invincible flag that the second row
    // switches on and off.
    Ship* ship = flyingShip(1);
    const engine::Size size = ship->getContentSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (ship->*c.create)();
        (ship->*c.create)();
        EXPECT_TRUE(ship->*c.flag);
        int shown = 0;
        // Matching children are counted because getChildByTag returns a single node and would hide
        // a duplicate from the second create call.
        for (engine::Node* child : ship->getChildren()) shown += child->getTag() == c.tag;
        EXPECT_EQ(shown, 1);
        engine::Node* effect = ship->getChildByTag(c.tag);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getZOrder(), c.zOrder);
        EXPECT_FLOAT_EQ(effect->getPositionX(), size.width * 0.5f);
        EXPECT_FLOAT_EQ(effect->getPositionY(), size.height * 0.5f);
        EXPECT_EQ(effect->getAnchorPoint(), engine::Vec2(0, 0));
        (ship->*c.remove)();
        EXPECT_FALSE(ship->*c.flag);
        EXPECT_EQ(ship->getChildByTag(c.tag), nullptr);
    }
}

TEST_F(ShipTest, ExhaustTrailSitsBehindThePlaneAtItsTail) {
    Ship* ship = addShip(1);
    engine::Node* trail = nullptr;
    // The trail is found by its z-order of -1. The magnet effect uses the same value, so this
    // search relies on no power-up being shown.
    for (engine::Node* child : ship->getChildren())
        if (child->getZOrder() == -1) trail = child;
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->getPositionX(), ship->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(trail->getPositionY(), -5);
    EXPECT_GT(trail->getChildrenCount(), 0) << "the effect file's particle systems";
}

// The ship is ended while as much as possible is pending: guns firing, bullets in flight, a magnet
// effect and a hit cooldown. Afterwards each timer and action is checked on the ship and on each
// gun, since a single one left behind would keep running on a detached node.
TEST_F(ShipTest, AfterTheShipIsDestroyedNothingOfItRunsOn) {
    Ship* ship = flyingShip(2, 4);
    run(kSecond);
    ASSERT_GT(playBullets().count(), 0u);
    // destroy() takes the ship out of the layer, so this handle is what allows its state to be
    // read afterwards. The guns are held below for the same reason.
    engine::RefPtr<Ship> kept(ship);
    ship->createMagnetEffect();
    ship->takeDamage(10);  // a cooldown action pending
    std::vector<engine::RefPtr<engine::Node>> guns;
    for (engine::Node* child : ship->getChildren())
        if (dynamic_cast<BulletLauncher*>(child)) guns.emplace_back(child);
    ASSERT_FALSE(guns.empty());
    // Arrivals are only ever added, so an equal number later proves that no shot was fired. The
    // count of bullets in the field could not show that, as it also falls when they leave.
    const std::size_t arrivalsBefore = layer()->arrivals.size();

    ship->destroy();
    EXPECT_FALSE(ship->isActive());
    EXPECT_EQ(ship->getParent(), nullptr);
    EXPECT_EQ(Ship::planeInLayer(layer()), nullptr);
    run(3 * kSecond);
    EXPECT_EQ(layer()->arrivals.size(), arrivalsBefore) << "no gun fired after the end";
    EXPECT_EQ(playBullets().count(), 0u) << "the bullets in flight have left the field";
    EXPECT_EQ(ship->numberOfRunningActions(), 0);
    engine::Scheduler* scheduler = ship->getScheduler();
    EXPECT_FALSE(scheduler->isUpdateScheduled(ship));
    for (const auto& gun : guns) {
        EXPECT_EQ(gun->numberOfRunningActions(), 0);
        EXPECT_FALSE(scheduler->isUpdateScheduled(gun.get()));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::shotTick));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::intervalTick));
        EXPECT_FALSE(gun->isScheduled(&BulletLauncher::followCarrier));
    }
    // Only the explosion, which has removed itself by now, was left in the layer.
    EXPECT_EQ(layer()->getChildrenCount(), 0);
}

TEST_F(ShipTest, InABattleItsEndMarksThePlaneDeadAndLeavesTheLayer) {
    engine::RefPtr<BattleScreen> battle(BattleScreen::create());
    ASSERT_TRUE(battle);
    layer()->addChild(battle.get());
    run(1);
    // This ship was built by the battle screen itself, so the end is reported to a real battle
    // instead of the fixture's layer, whose planeDestroyed does nothing.
    Ship* ship = battle->playerPlane();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(Ship::planeInLayer(battle.get()), ship);
    EXPECT_EQ(battle->getChildByTag(Ship::kBattleTag), ship);
    EXPECT_EQ(probe(battle).planeAlive(), 1);
    ship->destroy();
    // No frame runs between destroy() and these checks, so the battle must be told, and the ship
    // detached, within the call itself.
    EXPECT_EQ(probe(battle).planeAlive(), 0);
    EXPECT_EQ(battle->playerPlane(), nullptr);
    EXPECT_EQ(Ship::planeInLayer(battle.get()), nullptr);
    EXPECT_EQ(battle->getChildByTag(Ship::kBattleTag), nullptr);
    battle->removeFromParent();
}

}  // namespace
