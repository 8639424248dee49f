// Bombs, the speed button and the timed power-ups in a real battle: taps on the real buttons,
// pickups put where the plane collects them, frames counted through the engine.
#include <algorithm>
#include <vector>

#include "engine/text/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "game/units/Bullet.h"
#include "game/units/BulletLauncher.h"
#include "tests/game/battle/ScreenFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Drives bombs, the speed button and timed pickups through a running battle and checks counts,
// flags, icons and guns at chosen frames. Where a test needs charges, it fills the store, enters
// the level, acts, and then steps the engine to either side of the moment an effect ends. Results
// are read from config (counts, scroll speed), from the plane (its own flags) and through the
// probe (the battle's inner state). The helpers here locate indicator icons and count the units
// still active.
class PowerUpsTest : public ScreenFixture {
  protected:
    // Null once the icon is gone, which is how the tests see that an effect has ended. Look it up
    // again after stepping instead of keeping the pointer.
    engine::Node* indicator(int tag) const { return battle()->getChildByTag(tag); }
    // The slot an indicator sits in: 0 at the top (y 780), one slot per 70 design units.
    int slotOf(int tag) const {
        // Dividing by sy turns the screen position back into design units, so the result does not
        // depend on the screen size. y 780 gives slot 0 and y 710 gives (780 - 710) / 70 = 1;
        // rounding absorbs float error. A missing icon gives -1, which matches no slot the tests
        // expect.
        engine::Node* icon = indicator(tag);
        if (icon == nullptr) return -1;
        const float y = icon->getPositionY() / ScreenMetrics::shared()->sy;
        return int(std::lround((780 - y) / 70));
    }
    // Waits for the first enemy planes, then puts enemy bullets in flight high up on the
    // screen (the first level's planes carry no guns).
    void waitForEnemiesAndFire() {
        // The wait below can last 30 s with enemies arriving, so the plane is strengthened before
        // it and not after.
        makePlaneTough();
        ASSERT_TRUE(stepUntil([&] { return activeEnemies() > 0; }, 30 * kSecond)) << "no enemy in 30 s";
        for (float x : {150.0f, 320.0f, 490.0f}) {
            Bullet* b = Bullet::create("e1", onScreen(x, 800), 270, true, false);
            ASSERT_NE(b, nullptr);
            battle()->addChild(b);
            // Each bullet goes into the scene and into the enemyBullets list. The count below
            // reads the list, so a bullet that was only a child of the battle would not be seen.
            units()->enemyBullets->addObject(b);
        }
        step();
        ASSERT_EQ(activeEnemyBullets(), 3);
    }
    // Being in the list is not enough to count: null entries and planes that are no longer active
    // are skipped. The cast is unchecked, so enemyPlanes must hold nothing but EnemyPlaneObject.
    int activeEnemies() const {
        int n = 0;
        for (engine::Ref* r : units()->enemyPlanes->snapshot())
            if (auto* e = static_cast<EnemyPlaneObject*>(r); e && e->active) ++n;
        return n;
    }
    int activeEnemyBullets() const {
        int n = 0;
        for (engine::Ref* r : units()->enemyBullets->snapshot())
            if (auto* b = static_cast<Bullet*>(r); b && b->active) ++n;
        return n;
    }
};

// --- bomb ---------------------------------------------------------------------------------

TEST_F(PowerUpsTest, BombClearsEnemyPlanesAndBulletsAndGuardsForEightTenthsOfASecond) {
    store().setIntegerForKey("bomb", 2);
    enterLevel();
    waitForEnemiesAndFire();
    // Read after entering the level, so the later checks compare with what the battle really
    // started with.
    const int bombs = config()->bombCount;
    ASSERT_GT(activeEnemies(), 0);

    // Press and release fall in separate frames, and the release is followed by exactly one step.
    // That step is frame 1 of the guard, which the count further down relies on.
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    touches->touchesBegan(0, onScreen(50, 250));
    step();
    touches->touchesEnded(0, onScreen(50, 250));
    step();  // the tap's frame: the bomb went off in the input phase
    EXPECT_EQ(activeEnemies(), 0);
    EXPECT_EQ(activeEnemyBullets(), 0);
    EXPECT_EQ(config()->bombCount, bombs - 1);
    EXPECT_EQ(ProfileKeys::read(ProfileKeys::kBomb), bombs - 1) << "the bomb count is stored at once";
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/bx.ogg"), 1);
    EXPECT_TRUE(probe(battle()).bombActive());
    // The guard: the effect's 0.8 s callback clears it in the 48th frame counted from the
    // tap's own frame (input comes first in a frame, so the wait starts at once).
    step(46);
    EXPECT_TRUE(probe(battle()).bombActive());
    step(1);
    EXPECT_FALSE(probe(battle()).bombActive());
}

TEST_F(PowerUpsTest, TwoTapsWithinTheGuardFireOneBomb) {
    store().setIntegerForKey("bomb", 3);
    enterLevel();
    tapBomb();
    // Ten frames are well inside the 48-frame guard, so the second tap must cost nothing: 3 bombs
    // become 2, not 1.
    step(10);
    tapBomb();
    EXPECT_EQ(config()->bombCount, 2);
    step(48);
    tapBomb();  // the guard is over: a second bomb
    EXPECT_EQ(config()->bombCount, 1);
}

TEST_F(PowerUpsTest, BombDoesNothingDuringTheIntroOrWithoutBombsOrWhileThePanelIsUp) {
    store().setIntegerForKey("bomb", 1);
    enterBattle();
    tapBomb();  // the intro: battleRunning is still false
    EXPECT_EQ(config()->bombCount, 1);
    EXPECT_FALSE(probe(battle()).bombActive());
    // Runs the intro out, so that the next refusal can only come from the panel and no longer from
    // battleRunning.
    step(kIntroFrames);

    probe(battle()).modal() = true;  // a panel is up
    // Calls the handler directly, so the check for an open panel has to be in the handler itself;
    // a menu that merely swallowed the tap would not satisfy this.
    battle()->bombButtonPressed(nullptr);
    EXPECT_EQ(config()->bombCount, 1);
    probe(battle()).modal() = false;

    tapBomb();
    EXPECT_EQ(config()->bombCount, 0);
    // Two seconds are past the 0.8 s guard, so the empty count is the one thing left here to stop
    // the last tap.
    step(2 * kSecond);
    tapBomb();  // none left
    EXPECT_EQ(config()->bombCount, 0);
    EXPECT_FALSE(probe(battle()).bombActive());
}

// A second bomb fired after the first one's guard keeps its own 0.8 s, although the first
// bomb's 2.5 s lock release comes during it.
TEST_F(PowerUpsTest, FirstBombsLockReleaseDoesNotCutASecondBombsGuardShort) {
    store().setIntegerForKey("bomb", 2);
    enterLevel();
    tapBomb();
    // The second bomb goes off at 2.0 s. Thirty frames later it is 0.5 s into its own guard while
    // the first bomb's release arrives at 2.5 s; another 20 frames make 50, past the 48 of the
    // guard.
    step(2 * kSecond - 2);  // 2.0 s after the first bomb's frame
    tapBomb();
    ASSERT_EQ(config()->bombCount, 0);
    step(kSecond / 2);  // the first bomb's 2.5 s release has come
    EXPECT_TRUE(probe(battle()).bombActive());
    step(kSecond / 3);
    EXPECT_FALSE(probe(battle()).bombActive());
}

TEST_F(PowerUpsTest, BombHurtsTheBossByThePlanesBombDamage) {
    store().setIntegerForKey("bomb", 1);
    enterLevel();
    makePlaneTough();
    spawner()->spawned = spawner()->quota;  // the next tick sends the boss
    ASSERT_TRUE(stepUntil([&] { return units()->bossList->count() > 0; }, 5 * kSecond));
    auto* boss = units()->bossList->objectAtIndexAs<BossObject>(0);
    // The bomb waits until spawnGuard has dropped, so the boss is past its arrival when its hp is
    // read.
    ASSERT_TRUE(stepUntil([&] { return !boss->spawnGuard; }, 5 * kSecond));
    // No frame is stepped between this reading and the check, so bullets cannot add to the loss
    // and the bomb's damage must be applied within the call. With a step of 10, a level of 2 and a
    // base of 50, the boss would lose 70.
    const int before = boss->hp;
    battle()->bombButtonPressed(nullptr);
    const int damage = plane()->bombDamageStep * plane()->bombLevel + plane()->bombBaseDamage;
    EXPECT_EQ(boss->hp, before - damage);
}

// --- indicators ---------------------------------------------------------------------------

TEST_F(PowerUpsTest, MagnetShowsItsIconForTenSecondsThenEnds) {
    enterLevel();
    pickUp(5);  // the pickup pass and the indicator start run in this frame
    ASSERT_NE(indicator(BattleScreen::kMagnetIndicatorTag), nullptr);
    EXPECT_EQ(slotOf(BattleScreen::kMagnetIndicatorTag), 0);
    EXPECT_TRUE(probe(battle()).magnetRunning());
    EXPECT_TRUE(plane()->magnetOn);
    EXPECT_NEAR(indicator(BattleScreen::kMagnetIndicatorTag)->getPositionX(),
                600 * ScreenMetrics::shared()->sx, 0.01);
    // The icon must outlast 599 steps after the pickup and be gone after the 600th. Flag, icon and
    // tag list are then checked together, since all of them have to end in that same frame.
    step(10 * kSecond - 1);
    EXPECT_NE(indicator(BattleScreen::kMagnetIndicatorTag), nullptr);
    step();
    EXPECT_EQ(indicator(BattleScreen::kMagnetIndicatorTag), nullptr);
    EXPECT_FALSE(probe(battle()).magnetRunning());
    EXPECT_FALSE(plane()->magnetOn);
    EXPECT_TRUE(probe(battle()).indicatorTags().empty());
}

TEST_F(PowerUpsTest, SecondMagnetRestartsTheTimerWithOneIcon) {
    enterLevel();
    pickUp(5);
    step(5 * kSecond);
    pickUp(5);
    // The two iterators come from separate calls, so indicatorTags must return a reference to one
    // container; with a copy they would belong to different vectors.
    EXPECT_EQ(std::count(probe(battle()).indicatorTags().begin(), probe(battle()).indicatorTags().end(),
                         BattleScreen::kMagnetIndicatorTag),
              1);
    // Passes the moment, 5 s after the second pickup, when the first magnet would have ended. Only
    // the second one's full 10 s may switch the magnet off.
    step(10 * kSecond - 1);
    EXPECT_TRUE(probe(battle()).magnetRunning()) << "the first magnet's end must not run";
    step();
    EXPECT_FALSE(probe(battle()).magnetRunning());
}

TEST_F(PowerUpsTest, IconsMoveUpWhenAnEarlierOneEnds) {
    enterLevel();
    makePlaneTough();
    pickUp(5);
    step(2 * kSecond);
    pickUp(8);
    EXPECT_EQ(slotOf(BattleScreen::kMagnetIndicatorTag), 0);
    EXPECT_EQ(slotOf(BattleScreen::kWeaponUpIndicatorTag), 1);
    // The weapon's 4 s end first: the magnet stays at the top.
    step(4 * kSecond);
    EXPECT_EQ(indicator(BattleScreen::kWeaponUpIndicatorTag), nullptr);
    EXPECT_EQ(slotOf(BattleScreen::kMagnetIndicatorTag), 0);
    // The magnet has run for about 6 s and this icon lasts 4 s, so both end close to the 10 s
    // mark. The weapon icon outlives the magnet only by the frames the pickups took, which is why
    // its slot is read as soon as the magnet is gone.
    pickUp(8);
    EXPECT_EQ(slotOf(BattleScreen::kWeaponUpIndicatorTag), 1);
    ASSERT_TRUE(
        stepUntil([&] { return indicator(BattleScreen::kMagnetIndicatorTag) == nullptr; }, 10 * kSecond));
    EXPECT_EQ(slotOf(BattleScreen::kWeaponUpIndicatorTag), 0) << "the weapon icon moves up to y 780";
}

TEST_F(PowerUpsTest, EachTimedIconCarriesARadialTimerAndEndsOnTime) {
    struct Case {
        int kind, tag, seconds;
    };
    // The cases run one after another in the same battle. Each must remove its icon before the
    // next begins, and the tag list is empty at the end only if none was left behind.
    const Case cases[] = {{5, BattleScreen::kMagnetIndicatorTag, 10},
                          {6, BattleScreen::kInvincibleIndicatorTag, 5},
                          {8, BattleScreen::kWeaponUpIndicatorTag, 4},
                          {9, BattleScreen::kWeaponMaxIndicatorTag, 4}};
    enterLevel();
    makePlaneTough();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        pickUp(c.kind);
        engine::Node* icon = indicator(c.tag);
        ASSERT_NE(icon, nullptr);
        engine::ProgressTimer* timer = nullptr;
        // The timer is found by its type among the icon's children, so its place among them does
        // not matter.
        for (engine::Node* child : icon->getChildren())
            if (auto* t = dynamic_cast<engine::ProgressTimer*>(child)) timer = t;
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type::Radial);
        step(c.seconds * kSecond / 2);
        // Half way through, the value is 50 whether the timer fills or empties. The margin of 1
        // allows for a frame or two: in the 4 s cases one frame is 100 / 240, about 0.42 percent.
        EXPECT_NEAR(timer->getPercentage(), 50, 1);
        step(c.seconds * kSecond / 2);
        EXPECT_EQ(indicator(c.tag), nullptr);
    }
    EXPECT_TRUE(probe(battle()).indicatorTags().empty());
}

TEST_F(PowerUpsTest, InvincibilityProtectsThePlaneForFiveSeconds) {
    enterLevel();
    pickUp(6);
    EXPECT_TRUE(plane()->invincible);
    step(5 * kSecond);
    EXPECT_FALSE(plane()->invincible);
}

TEST_F(PowerUpsTest, WeaponPowerUpsRestoreTheNormalGunsWhenTheyEnd) {
    enterLevel();
    makePlaneTough();
    pickUp(8);
    // After the 4 s both signs of restored guns are checked: the armed flag and the launchers
    // attached to the plane. Either could come back without the other.
    step(4 * kSecond);
    // rearm re-armed the base mode: launchers are attached and the plane is armed.
    EXPECT_TRUE(plane()->armed);
    EXPECT_GT(attachedGuns(), 0);
}

// --- speed dash ---------------------------------------------------------------------------

TEST_F(PowerUpsTest, SpeedButtonDashesAndSlowsDownInThreeSteps) {
    store().setIntegerForKey("Speed", 2);
    enterLevel();
    makePlaneTough();
    tapSpeed();
    EXPECT_EQ(config()->speedCount, 1);
    EXPECT_EQ(ProfileKeys::read(ProfileKeys::kSpeed), 1);
    EXPECT_EQ(probe(battle()).speedLabel()->getString(), "1");
    EXPECT_TRUE(probe(battle()).speedDash());
    EXPECT_TRUE(plane()->dashing);
    // The button is locked for the whole dash and the protected second after it, so a second
    // charge cannot be spent on top of a running dash.
    EXPECT_FALSE(probe(battle()).speedButton()->isEnabled());
    EXPECT_EQ(probe(battle()).framesPerTick(), 15);
    EXPECT_EQ(config()->scrollSpeed, 16);
    EXPECT_NE(indicator(BattleScreen::kSpeedIndicatorTag), nullptr);
    // The tags stay in launcherTags while the launchers themselves are off the plane, so each
    // lookup must give null.
    for (int tag : plane()->launcherTags) EXPECT_EQ(plane()->getChildByTag(tag), nullptr) << "guns stop";

    // The tap was handled in the frame before tapSpeed's last one; the icon's sequence started
    // then. Steps at 6.0, 6.5 and 7.0 s.
    struct Stage {
        int frames, framesPerTick, scrollSpeed;
    };
    // Frames count from the stage before: 360, then 30, then 30, which puts the changes at 6.0,
    // 6.5 and 7.0 s. The last stage restores the normal values, 30 frames per tick and scroll
    // speed 2.
    const Stage stages[] = {{6 * kSecond, 20, 12}, {kSecond / 2, 25, 8}, {kSecond / 2, 30, 2}};
    for (const Stage& s : stages) {
        // Stops one frame early to show that the old value still holds, then steps once more. A
        // change that came too soon would fail the first check, one that came too late the second.
        step(s.frames - 1);
        EXPECT_NE(probe(battle()).framesPerTick(), s.framesPerTick);
        step();
        EXPECT_EQ(probe(battle()).framesPerTick(), s.framesPerTick);
        EXPECT_EQ(config()->scrollSpeed, s.scrollSpeed);
    }
    EXPECT_FALSE(probe(battle()).speedDash());
    EXPECT_FALSE(plane()->dashing);
    EXPECT_EQ(activeEnemyBullets(), 0) << "the dash ends with a screen clear";
    // One more protected second, then guns, button and icon come back.
    EXPECT_NE(indicator(BattleScreen::kSpeedIndicatorTag), nullptr);
    step(kSecond);
    EXPECT_EQ(indicator(BattleScreen::kSpeedIndicatorTag), nullptr);
    EXPECT_TRUE(probe(battle()).speedButton()->isEnabled());
    EXPECT_TRUE(plane()->armed);
    EXPECT_GT(attachedGuns(), 0);
}

// Regression: pushing with plain move-by actions pinned every enemy plane in place.
TEST_F(PowerUpsTest, DashSweepsEnemyPlanesDownFasterAndFasterAndHoldsTheirGuns) {
    store().setIntegerForKey("Speed", 1);
    enterLevel();
    makePlaneTough();
    ASSERT_TRUE(stepUntil([&] { return activeEnemies() > 0; }, 30 * kSecond));
    // The RefPtr keeps the plane alive after the battle lets go of it, so its position and parent
    // can still be read in the loop.
    engine::RefPtr<EnemyPlaneObject> enemy(units()->enemyPlanes->objectAtIndexAs<EnemyPlaneObject>(0));
    // The plane's own movement in one frame, taken before the tap because afterwards the push
    // would be mixed in. It is negative for a plane flying down.
    const float flightStep = [&] {
        const float y0 = enemy->getPositionY();
        step();
        return enemy->getPositionY() - y0;
    }();
    tapSpeed();
    std::vector<float> drops;  // per frame, beyond the plane's own flight
    for (int i = 0; i < 20 && enemy->getParent() != nullptr; ++i) {
        const float y0 = enemy->getPositionY();
        step();
        // Takes the plane's own flight out of the fall. With a flightStep of -2 and a fall of 5 in
        // this frame, the push was 5 + (-2) = 3.
        drops.push_back(y0 - enemy->getPositionY() + flightStep);
    }
    // The loop may stop early when the plane leaves the field. Ten samples are required, so that
    // the comparison below cannot pass on an empty or very short list.
    ASSERT_GE(drops.size(), 10u);
    for (std::size_t i = 1; i < drops.size(); ++i) EXPECT_GT(drops[i], drops[i - 1]) << "frame " << i;
    // A plane without guns may have no attackModels, so the launchers are checked only where they
    // exist.
    if (enemy->attackModels) {
        for (const auto& launcher : enemy->attackModels->launchers)
            EXPECT_NE(launcher->getParent(), enemy.get()) << "guns held during the dash";
    }
}

TEST_F(PowerUpsTest, SpeedWithABossOnTheFieldSpendsTheChargeAndNothingElse) {
    store().setIntegerForKey("Speed", 2);
    enterLevel();
    // Sets only the flag, without a boss in bossList: it is the flag that holds the dash back.
    spawner()->bossSpawned = true;
    tapSpeed();
    EXPECT_EQ(config()->speedCount, 1);
    EXPECT_FALSE(probe(battle()).speedDash());
    EXPECT_FALSE(plane()->dashing);
    EXPECT_EQ(probe(battle()).framesPerTick(), 30);
    EXPECT_EQ(indicator(BattleScreen::kSpeedIndicatorTag), nullptr);
}

TEST_F(PowerUpsTest, SpeedPickupWithABossOnTheFieldOnlyPlaysItsSound) {
    enterLevel();
    spawner()->bossSpawned = true;
    // Drops the sounds recorded while entering the level, so the count of 1 belongs to this pickup
    // alone.
    audio().clear();
    pickUp(7);
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/daoju.ogg"), 1);
    EXPECT_FALSE(probe(battle()).speedDash());
    EXPECT_EQ(indicator(BattleScreen::kSpeedIndicatorTag), nullptr);
    EXPECT_TRUE(logged("isBoss"));
}

TEST_F(PowerUpsTest, NoSpeedChargesNoDash) {
    store().setIntegerForKey("Speed", 0);
    enterLevel();
    tapSpeed();
    EXPECT_FALSE(probe(battle()).speedDash());
    EXPECT_EQ(config()->speedCount, 0);
    EXPECT_EQ(probe(battle()).speedLabel()->getString(), "0");
}

TEST_F(PowerUpsTest, ABossArrivingEndsTheDashAtOnceWithoutTheScreenClear) {
    store().setIntegerForKey("Speed", 1);
    enterLevel();
    makePlaneTough();
    tapSpeed();
    step(kSecond);
    ASSERT_TRUE(probe(battle()).speedDash());
    spawner()->bossSpawned = true;  // what the boss warning does before it calls endSpeed
    // Nothing is stepped before the checks, so endSpeed must restore speeds, flags and icon within
    // the call. This differs from the timed end, which slows down in stages and keeps the icon one
    // second longer.
    battle()->endSpeed();
    EXPECT_FALSE(probe(battle()).speedDash());
    EXPECT_FALSE(plane()->dashing);
    EXPECT_EQ(probe(battle()).framesPerTick(), 30);
    EXPECT_EQ(config()->scrollSpeed, 2);
    EXPECT_EQ(indicator(BattleScreen::kSpeedIndicatorTag), nullptr);
    EXPECT_FALSE(probe(battle()).speedButton()->isEnabled()) << "no speed button while the boss is there";
}

// The shield is drawn exactly while the invincibility runs, one at a time, and the plane is
// protected while any protection runs; each ends on its own time (a dash at t lasts to t + 7 s,
// its guard one more second; an invincibility at t lasts to t + 5 s).
TEST_F(PowerUpsTest, ShieldAndProtectionEachEndOnTheirOwnTime) {
    enum class Event { Invincibility, SpeedButton, SpeedPickup };
    struct At {
        float second;
        Event event;
    };
    // What must be seen at one moment. The moments lie half a second from a start or an end, so
    // the few frames a tap or pickup takes cannot change the answer.
    struct Look {
        float second;
        int shields;
        bool isProtected;
    };
    // Example, the case with three events: the dash and its guard cover 0 to 8 s and the first
    // invincibility 5 to 10 s, so 9.5 s is protected and 10.5 s is not. The third event covers 12
    // to 17 s.
    struct Case {
        const char* what;
        std::vector<At> events;
        std::vector<Look> looks;
    } cases[] = {
        {"invincibility alone", {{0, Event::Invincibility}}, {{4.5f, 1, true}, {5.5f, 0, false}}},
        {"invincibility twice",
         {{0, Event::Invincibility}, {3, Event::Invincibility}},
         {{3.5f, 1, true}, {7.5f, 1, true}, {8.5f, 0, false}}},
        {"invincibility early in a dash",
         {{0, Event::SpeedButton}, {1, Event::Invincibility}},
         {{5.5f, 1, true}, {6.5f, 0, true}, {7.5f, 0, true}, {8.5f, 0, false}}},
        {"invincibility late in a dash, then another",
         {{0, Event::SpeedButton}, {5, Event::Invincibility}, {12, Event::Invincibility}},
         {{7.5f, 1, true}, {9.5f, 1, true}, {10.5f, 0, false}, {12.5f, 1, true}, {17.5f, 0, false}}},
        {"invincibility late in a picked-up dash",
         {{0, Event::SpeedPickup}, {5, Event::Invincibility}},
         {{8.5f, 1, true}, {9.5f, 1, true}, {10.5f, 0, false}}},
        {"a dash during invincibility",
         {{0, Event::Invincibility}, {1, Event::SpeedButton}},
         {{4.5f, 1, true}, {5.5f, 0, true}, {8.5f, 0, true}, {9.5f, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setIntegerForKey("Speed", 3);
        enterLevel();
        // A failed assertion inside enterLevel only returns from enterLevel. This stops the test
        // too, before it uses a battle that was not set up.
        ASSERT_FALSE(HasFatalFailure());
        step(kSecond);  // past the entry's own protection
        makePlaneTough();
        engine::Director* director = engine::Director::shared();
        // Times are measured against the engine's frame counter and not by adding up steps, so
        // frames spent inside pickUp and tapSpeed do not push later events back.
        const uint64_t start = director->totalFrames();
        auto stepTo = [&](float second) {
            while (director->totalFrames() < start + uint64_t(second * kSecond)) step();
        };
        std::size_t nextEvent = 0;
        for (const Look& look : c.looks) {
            // Runs the events due up to this look before looking. Both lists must be in rising
            // time order, because stepTo cannot go back and does nothing for a time already past.
            while (nextEvent < c.events.size() && c.events[nextEvent].second <= look.second) {
                stepTo(c.events[nextEvent].second);
                switch (c.events[nextEvent].event) {
                    case Event::Invincibility:
                        pickUp(6);
                        break;
                    case Event::SpeedButton:
                        tapSpeed();
                        break;
                    case Event::SpeedPickup:
                        pickUp(7);
                        break;
                }
                ++nextEvent;
            }
            stepTo(look.second);
            SCOPED_TRACE(look.second);
            ASSERT_NE(plane(), nullptr);
            int shields = 0;
            for (engine::Node* child : plane()->getChildren())
                if (child->getTag() == Ship::kInvincibleTag) ++shields;
            EXPECT_EQ(shields, look.shields);
            EXPECT_EQ(plane()->invincible || plane()->dashing, look.isProtected);
            // Icon and shield must appear and vanish together, even when a dash still protects the
            // plane after the shield has gone.
            EXPECT_EQ(indicator(BattleScreen::kInvincibleIndicatorTag) != nullptr, look.shields > 0);
        }
        // Gives each case a new battle. SetUp also runs after the last case, so the framework's
        // own closing TearDown again finds a fixture that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(PowerUpsTest, SpeedPickupDashesWithoutStoppingTheGunsAndStaysInvincibleToTheEnd) {
    enterLevel();
    makePlaneTough();
    step(kSecond);  // past the entry, whose end clears invincible
    pickUp(7);
    EXPECT_TRUE(probe(battle()).speedDash());
    EXPECT_TRUE(plane()->invincible);
    EXPECT_GT(attachedGuns(), 0) << "the pickup keeps the guns";
    // The dash ends at 7 s but invincible stays set, and only the further second clears it. Unlike
    // the button, the pickup leaves the guns attached throughout.
    step(7 * kSecond);
    EXPECT_FALSE(plane()->dashing);
    EXPECT_TRUE(plane()->invincible) << "protected one more second";
    step(kSecond);
    EXPECT_FALSE(plane()->invincible);
}

TEST_F(PowerUpsTest, RemSpeedLowersByStepsOfSixButNeverBelowTwo) {
    enterLevel();
    struct Case {
        int from, to;
    };
    // In this table 12 and 7 lose six and become 6 and 1, while 6 and 2 both end at 2. The speed
    // is set afresh for each case, so no case depends on the one before.
    for (const Case c : {Case{12, 6}, Case{6, 2}, Case{7, 1}, Case{2, 2}}) {
        config()->scrollSpeed = c.from;
        battle()->slowAfterDash();
        EXPECT_EQ(config()->scrollSpeed, c.to) << "from " << c.from;
    }
}

}  // namespace
