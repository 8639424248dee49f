// The collision and pickup passes in a running battle, with units put where the test wants
// them: one hit per enemy and frame, one enemy bullet and one pickup per frame, the bomb's
// pause of collisions, ramming, bosses, every pickup kind, and the list purge.
#include "engine/base/Log.h"
#include "game/profile/SoundEffects.h"
#include "game/units/AttackModels.h"
#include "game/units/Bullet.h"
#include "game/units/BulletLauncher.h"
#include "game/units/Pickup.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Puts bullets, enemies, pickups and bosses at chosen points of a running battle and checks what a
// collision or pickup pass does with them. The set-up enters the level, silences the plane's guns
// and waits out its entry protection. The helpers add each unit both to the layer and to the unit
// list that the passes search, and keep a reference so it can be read after it has left play. Some
// tests step a whole frame; others call a single pass directly, to read its result before the rest
// of the frame changes it. Where several units overlap, the one added last is handled first.
class CollisionsTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        enterLevel();
        // A failed ASSERT inside enterLevel leaves only that function, so the set-up has to stop
        // here itself before it uses the plane.
        ASSERT_FALSE(HasFatalFailure());
        plane()->stopAllGuns();  // only our bullets fly
        step(kSecond);           // the entry's protection is over
        ASSERT_FALSE(plane()->invincible);
        at = plane()->getPosition();
    }

    Pickup* addPickup(int kind, engine::Vec2 where, int value = 40) {
        Pickup* item = Pickup::create(PickupType::ofKind(kind, value, 0, 0));
        item->setPosition(where);
        battle()->addChild(item);
        units()->pickups->addObject(item);
        held.emplace_back(item);
        return item;
    }
    Bullet* addBullet(bool enemy, engine::Vec2 where) {
        Bullet* bullet = Bullet::create(enemy ? "e1" : "p1a", where, enemy ? 270 : 90, enemy, false);
        battle()->addChild(bullet);
        (enemy ? units()->enemyBullets : units()->playerBullets)->addObject(bullet);
        held.emplace_back(bullet);
        return bullet;
    }
    // An enemy plane standing still at `where`, past its spawn guard.
    EnemyPlaneObject* addEnemy(engine::Vec2 where, int hp = 500) {
        // A copy, so the changed hit points do not reach the session's roster.
        EnemyPlaneData record = config()->enemyRoster[0];
        record.hp = hp;
        record.dropRule = "";
        EnemyPlaneObject* enemy = EnemyPlaneObject::create(record);
        enemy->setPosition(where);
        battle()->addChild(enemy, 0, BattleScreen::kEnemyTag);
        units()->enemyPlanes->addObject(enemy);
        held.emplace_back(enemy);
        return enemy;
    }
    // Two frames more than the guard lasts; until then an enemy is not yet open to hits.
    void passSpawnGuard() { step(EnemyUnit::kSpawnGuardSeconds * kSecond + 2); }
    int effectCount(int type) const {
        const char* file = SoundEffects::file(type, config()->planeType);
        // Sounds are counted by file name. A type without a file gives null and counts as zero.
        int n = 0;
        for (const std::string& played : audio().effectsPlayed())
            if (file && played == file) ++n;
        return n;
    }

    engine::Vec2 at;  // the plane's position
    // The units put in by the test stay readable after they left play.
    std::vector<engine::RefPtr<engine::Ref>> held;
};

TEST_F(CollisionsTest, TwoPickupsTouchedTogetherAreTakenInTwoFramesTheLaterOneFirst) {
    Pickup* first = addPickup(1, at);
    Pickup* later = addPickup(1, at);
    const int coins = probe(battle()).coins();
    // One coin and not two: the pass stops at the first pickup it takes and leaves the other for
    // the next frame.
    step();
    EXPECT_EQ(probe(battle()).coins(), coins + 1);
    EXPECT_FALSE(later->isActive());
    EXPECT_TRUE(first->isActive());
    step();
    EXPECT_EQ(probe(battle()).coins(), coins + 2);
    EXPECT_FALSE(first->isActive());
}

TEST_F(CollisionsTest, TwoEnemyBulletsReachingThePlaneTogetherHitItInTwoFrames) {
    Bullet* a = addBullet(true, at);
    Bullet* b = addBullet(true, at);
    const int hp = plane()->hp;
    step();
    EXPECT_FALSE(b->isActive()) << "the later bullet first";
    EXPECT_TRUE(a->isActive());
    // The plane loses the damage of one bullet only, although both lie on it.
    EXPECT_EQ(plane()->hp, hp - b->damage);
    step();
    EXPECT_FALSE(a->isActive());
}

TEST_F(CollisionsTest, AnEnemyPlaneTakesAtMostOneBulletPerFrame) {
    const engine::Vec2 where{120, 700};
    EnemyPlaneObject* enemy = addEnemy(where);
    passSpawnGuard();
    // Added only after the guard has passed; bullets put in earlier would have flown on from the
    // enemy by then.
    Bullet* a = addBullet(false, where);
    Bullet* b = addBullet(false, where);
    step();
    EXPECT_EQ(enemy->hp, 500 - b->damage);
    EXPECT_FALSE(b->isActive());
    EXPECT_TRUE(a->isActive());
    // A bullet that has hit leaves the list at once, so it cannot hit a second time in the next
    // frame.
    EXPECT_FALSE(units()->playerBullets->containsObject(b));
    step();
    EXPECT_EQ(enemy->hp, 500 - a->damage - b->damage);
}

TEST_F(CollisionsTest, WhileABombRunsNothingCollidesButPickupsAreCollected) {
    probe(battle()).bombActive() = true;
    const engine::Vec2 where{120, 700};
    EnemyPlaneObject* enemy = addEnemy(where);
    passSpawnGuard();
    Bullet* shot = addBullet(false, where);
    Bullet* incoming = addBullet(true, at);
    Pickup* coin = addPickup(1, at);
    const int hp = plane()->hp, coins = probe(battle()).coins();
    step();
    EXPECT_EQ(enemy->hp, 500);
    EXPECT_TRUE(shot->isActive());
    EXPECT_TRUE(incoming->isActive());
    EXPECT_EQ(plane()->hp, hp);
    // The pickup pass is not held up by the bomb, unlike the collisions checked just above.
    EXPECT_FALSE(coin->isActive());
    EXPECT_EQ(probe(battle()).coins(), coins + 1);
    probe(battle()).bombActive() = false;
    step();
    // The pointer is null once the plane has been destroyed, so this comes before its hit points
    // are read.
    ASSERT_NE(plane(), nullptr);
    EXPECT_LT(plane()->hp, hp) << "collisions again once the bomb is over";
    EXPECT_FALSE(incoming->isActive());
}

// The ramming sub-pass on its own (the plane's own update rams too, Ship::ram).
TEST_F(CollisionsTest, RammingCostsThePlaneTheEnemysHitPointsAndDestroysTheEnemyOnePerPass) {
    // The enemies wait out their guard away from the plane. Placed on it from the start, they
    // could be rammed by the plane's own update during those frames.
    EnemyPlaneObject* a = addEnemy({120, 700}, 30);
    EnemyPlaneObject* b = addEnemy({120, 700}, 40);
    passSpawnGuard();
    a->setPosition(at);
    b->setPosition(at);
    const int hp = plane()->hp;
    // The pass is called directly, because a whole step would also run the plane's own ramming and
    // blur the count.
    battle()->runCollisions();
    // 40 and not 70: the enemy added last is met first, and the pass ends with it.
    EXPECT_EQ(plane()->hp, hp - 40) << "the later enemy rams first, with its hit points";
    EXPECT_LE(b->hp, 0);
    EXPECT_EQ(a->hp, 30) << "one ramming per pass";
    battle()->runCollisions();
    EXPECT_LE(a->hp, 0);
}

TEST_F(CollisionsTest, BossTakesOneBulletPerFrameAndItsContactCostsThePlaneItsHitPoints) {
    spawner()->addBoss(config()->bossPlane);
    ASSERT_EQ(units()->bossList->count(), 1u);
    auto* boss = units()->bossList->objectAtIndexAs<BossObject>(0);
    boss->stopAllActions();  // it stays where we put it, its spawn guard ended by hand
    boss->setActive();
    boss->setPosition({320, 700});
    const engine::Rect box = boss->collideRect();
    // The centre of the collision rectangle is used and not the boss's position, since the two
    // need not coincide.
    const engine::Vec2 centre{box.getMidX(), box.getMidY()};
    const int bossHp = boss->hp;
    Bullet* a = addBullet(false, centre);
    Bullet* b = addBullet(false, centre);
    step();
    EXPECT_EQ(boss->hp, bossHp - b->damage);
    EXPECT_TRUE(a->isActive());
    step();
    EXPECT_EQ(boss->hp, bossHp - b->damage - a->damage);

    // The same point serves for the contact: the boss has more hit points left than the plane can
    // pay, so one frame ends the plane.
    plane()->setPosition(centre);
    step();
    EXPECT_EQ(probe(battle()).planeAlive(), 0)
        << "a boss's contact costs the plane the boss's remaining hit points";
}

// Each pickup kind: coins, score, sound and the power-up request it raises.
struct PickupCase {
    int kind;
    int coins;
    int score;
    int sound;  // -1: none
    // The probe's accessor for the flag this kind raises, null where it raises none.
    bool& (BattleScreenProbe::*request)() const;
};

TEST_F(CollisionsTest, EachPickupKindDoesWhatItsTableRowSays) {
    // The kinds 10 and 42 bring no coins, score, sound or request, yet such a pickup is still
    // taken off the field.
    const PickupCase cases[] = {
        {1, 1, 0, 2, nullptr},
        {2, 5, 40, 2, nullptr},
        {3, 10, 40, 2, nullptr},
        {4, 0, 0, 9, nullptr},
        {5, 0, 0, 9, &BattleScreenProbe::magnetStart},
        {6, 0, 0, 9, &BattleScreenProbe::invincibleStart},
        {7, 0, 0, 9, &BattleScreenProbe::speedStart},
        {8, 0, 0, 9, &BattleScreenProbe::weaponUpStart},
        {9, 0, 0, 9, &BattleScreenProbe::weaponMaxStart},
        {10, 0, 0, -1, nullptr},
        {42, 0, 0, -1, nullptr},
    };
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Read anew for each row, because coins, score and sounds add up over the loop.
        const int coins = probe(battle()).coins(), score = config()->battleScore;
        const int sound2 = effectCount(2), sound9 = effectCount(9);
        // The requests are handled (and cleared) by the display of the same frame: watch the
        // flag where it is raised, inside the pass.
        Pickup* item = addPickup(c.kind, at);
        battle()->runPickups();
        EXPECT_FALSE(item->isActive()) << "taken and gone";
        EXPECT_EQ(probe(battle()).coins(), coins + c.coins);
        EXPECT_EQ(config()->battleScore, score + c.score);
        EXPECT_EQ(effectCount(2), sound2 + (c.sound == 2 ? 1 : 0));
        EXPECT_EQ(effectCount(9), sound9 + (c.sound == 9 ? 1 : 0));
        if (c.request) {
            EXPECT_TRUE((probe(battle()).*c.request)());
        }
        // Lets the display handle and clear the request before the next row raises its own.
        step(2);
    }
    // The magnet from kind 5 outlasts the few frames taken by the rows after it.
    EXPECT_TRUE(probe(battle()).magnetRunning());
}

TEST_F(CollisionsTest, HealthPickupFillsUpToTheMaximumOnly) {
    const int max = plane()->maxHp();
    ASSERT_EQ(plane()->hp, max);
    addPickup(4, at);
    battle()->runPickups();
    EXPECT_EQ(plane()->hp, max) << "at full hit points nothing changes";
    // The pickup gives 100 hit points. From max - 30 that would be 70 too many, so the result is
    // cut at max; from max - 150 it ends at max - 50.
    plane()->hp = max - 30;
    addPickup(4, at);
    battle()->runPickups();
    EXPECT_EQ(plane()->hp, max);
    plane()->hp = max - 150;
    addPickup(4, at);
    battle()->runPickups();
    EXPECT_EQ(plane()->hp, max - 50);
}

TEST_F(CollisionsTest, SpeedPickupWithABossOnTheFieldOnlyPlaysItsSound) {
    // The flag alone decides here, without a boss object on the field.
    spawner()->bossSpawned = true;
    const int speed = config()->scrollSpeed, sound = effectCount(9);
    Pickup* item = addPickup(7, at);
    battle()->runPickups();
    EXPECT_FALSE(item->isActive());
    EXPECT_EQ(effectCount(9), sound + 1);
    // Besides the request, a dash would change the scroll speed to 16 and the tick to 15 frames,
    // and would make the plane invincible; none of that may happen.
    EXPECT_FALSE(probe(battle()).speedStart());
    EXPECT_EQ(probe(battle()).framesPerTick(), 30);
    EXPECT_EQ(config()->scrollSpeed, speed);
    EXPECT_FALSE(plane()->invincible);
    EXPECT_TRUE(logged("isBoss"));
}

TEST_F(CollisionsTest, SpeedPickupStartsTheDash) {
    addPickup(7, at);
    battle()->runPickups();
    EXPECT_EQ(config()->scrollSpeed, 16);
    // Half the usual 30, so the waves come twice as fast while the ground scrolls at 16. No frame
    // was stepped, so the pass itself sets all of this.
    EXPECT_EQ(probe(battle()).framesPerTick(), 15);
    EXPECT_TRUE(probe(battle()).speedStart());
    EXPECT_TRUE(plane()->invincible);
    EXPECT_TRUE(plane()->dashing);
}

// Weapon pickups below the top level: up switches to the next pattern, maximum to the top
// pattern of the plane's own range.
struct WeaponCase {
    int planeType;
    int kind;
    int expectedMode;
};

TEST_F(CollisionsTest, WeaponMaximumSwitchesToTheTopPatternOfThePlanesOwnRange) {
    const int lastOfRange[] = {12, 29, 46, 68};
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        // The plane's own mode range, whatever its level.
        const int first[] = {1, 13, 30, 47};
        // The range is found from the current mode and not from the levels left. In the second
        // range, mode 14 at level 2 of 12 would reach only 24 by adding the ten missing levels,
        // while the answer is 29.
        plane()->attackMode = first[type - 1] + 1;
        plane()->planeLevel = 2;
        plane()->maxLevel = 12;
        EXPECT_EQ(battle()->strongestAttackMode(), lastOfRange[type - 1]);
    }
    // Mode 3 belongs to the range 1 to 12, so the pickup must lead to mode 12.
    plane()->attackMode = 3;
    plane()->planeLevel = 1;
    plane()->maxLevel = 12;
    addPickup(9, at);
    battle()->runPickups();
    EXPECT_TRUE(probe(battle()).weaponMaxStart());
    // The main gun now carries the launchers of mode 12.
    AttackModels top({0, 0});
    const int launchers = top.buildLaunchers(12, 0);
    // Waits until the change of guns is over, with two frames to spare.
    step(Ship::kModeChangeSeconds * kSecond + 2);
    int guns = 0;
    for (engine::Node* c : plane()->getChildren())
        if (dynamic_cast<BulletLauncher*>(c)) ++guns;
    // An old launcher still on the plane would make the count too high, so this also shows that
    // the former guns are gone.
    EXPECT_EQ(guns, launchers);
}

TEST_F(CollisionsTest, WeaponPickupsAtTheTopLevelOnlyRaiseTheirIndicator) {
    plane()->planeLevel = plane()->maxLevel;
    const std::size_t children = plane()->getChildren().size();
    addPickup(8, at);
    battle()->runPickups();
    addPickup(9, at);
    battle()->runPickups();
    // Both requests are still up because no frame was stepped; the display would have cleared
    // them.
    EXPECT_TRUE(probe(battle()).weaponUpStart());
    EXPECT_TRUE(probe(battle()).weaponMaxStart());
    EXPECT_EQ(plane()->getChildren().size(), children) << "no new guns";
}

TEST_F(CollisionsTest, PurgeDropsDeadEntriesWithoutDestroyingThem) {
    // Far from the plane, so that no collision can take these units before the purge does.
    Bullet* dead = addBullet(true, {600, 900});
    dead->hp = 0;
    engine::RefPtr<Bullet> hold(dead);
    Pickup* gone = addPickup(1, {600, 900});
    // The bullet counts as dead through its hit points and the pickup through its active flag; the
    // purge has to notice both.
    gone->active = false;
    engine::RefPtr<Pickup> holdItem(gone);
    battle()->purgeUnitLists(0);
    EXPECT_FALSE(units()->enemyBullets->containsObject(dead));
    EXPECT_FALSE(units()->pickups->containsObject(gone));
    EXPECT_EQ(dead->getParent(), battle()) << "removed from the list only";
    EXPECT_TRUE(logged("enemy_bullet"));
    EXPECT_TRUE(logged("Item"));
}

TEST_F(CollisionsTest, APlaneNoLongerActiveIsDestroyedAndForgotten) {
    plane()->hp = 0;
    step();
    // plane() gives null from here on, so code that runs after a death must check it first.
    EXPECT_EQ(probe(battle()).ship(), nullptr);
    EXPECT_EQ(probe(battle()).planeAlive(), 0);
}

}  // namespace
