// Bullets: the per-tick step, the rotation rule, the play-field bounds, hits with their spark,
// the aimed-flight target, and the animation kinds.
#include <cmath>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleScreen.h"
#include "game/content/ContentTables.h"
#include "game/units/BulletLauncher.h"
#include "game/units/Ship.h"
#include "tests/game/units/UnitsFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Checks bullets at two levels. Most cases put a bullet straight into the fixture's bare layer
// through fire and step it by hand or with run, while the last three host a real battle layer
// whose own logic is halted, because an aimed bullet needs the battle's plane to have a target.
// Both bullet lists and the layer hold what is fired, so a bullet that ends is dropped by both;
// the cases that still read one afterwards hold it in a RefPtr. Distances are compared in design
// units multiplied by sx and sy.
class BulletTest : public UnitsFixture {
  protected:
    // A bullet put into the test layer as a launcher does: scaled, in its list, a child.
    Bullet* fire(const std::string& key, engine::Vec2 at, float angle, bool isEnemy, bool aimed = false) {
        // The raw pointer handed back stays valid while the list or the layer holds the bullet. A
        // caller that looks at it after it has ended needs its own RefPtr.
        Bullet* b = Bullet::create(key, at, angle, isEnemy, aimed);
        b->setScale(sx(), sy());
        (isEnemy ? enemyBullets() : playBullets()).addObject(b);
        layer()->addChild(b);
        return b;
    }
    // The hit sparks ("hit.jpg" sprites) in the test layer.
    std::vector<engine::Sprite*> sparks() const {
        // Sprites are told apart by the path of their texture, so a bullet in the same layer is
        // not counted. The pointers are borrowed: they must not be used once the spark has removed
        // itself.
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : layer()->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n);
                s && s->getTexture() && s->getTexture()->sourcePath() == "hit.jpg")
                out.push_back(s);
        return out;
    }
};

TEST_F(BulletTest, StepsAlongItsAngleScaledBySxAndSy) {
    // The layer's own stepping is off, so the bullet moves by the explicit update calls below and
    // by nothing else.
    layer()->stepsUnits = false;
    const float speed = ContentTables::shared()->getBullet("p1a").speed;
    // With a speed of zero every expectation below would compare zero with zero and prove nothing.
    ASSERT_GT(speed, 0);
    struct Case {
        float angle;
        // Angles run counter-clockwise from the right: 0 flies right, 90 up, 180 left and 270
        // down.
        float dx, dy;  // per tick, in units of speed x sx and speed x sy
    } cases[] = {{0, 1, 0}, {90, 0, 1}, {270, 0, -1}, {180, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const engine::Vec2 start(300, 400);
        Bullet* b = fire("p1a", start, c.angle, false);
        b->update(1.0f / 60);
        EXPECT_NEAR(b->getPositionX() - start.x, c.dx * speed * sx(), 1e-3);
        EXPECT_NEAR(b->getPositionY() - start.y, c.dy * speed * sy(), 1e-3);
        b->update(1.0f / 60);  // per tick, not per second: the same step again
        EXPECT_NEAR(b->getPositionY() - start.y, 2 * c.dy * speed * sy(), 1e-3);
        b->destroy();
    }
}

TEST_F(BulletTest, TakesSpeedDamagePictureAndAnimationFromItsRecord) {
    // The expected values are read from the table, so changing the numbers of this record does not
    // break the test.
    const BulletRecord record = ContentTables::shared()->getBullet("e3");
    Bullet* b = fire("e3", {100, 100}, 270, true);
    EXPECT_FLOAT_EQ(b->speed, record.speed);
    EXPECT_EQ(b->damage, record.damage);
    EXPECT_EQ(b->picture, record.picture);
    EXPECT_EQ(b->animKind, record.animKind);
    EXPECT_EQ(b->hp, 1);
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(b->outOfField);
    // Fatal on purpose: without a texture the size check below says nothing useful.
    ASSERT_NE(b->getTexture(), nullptr);
    EXPECT_GT(b->getContentSize().width, 0);
}

TEST_F(BulletTest, UnknownKeyTakesTheFirstRecord) {
    const BulletRecord first = ContentTables::shared()->bulletTable.front();
    // A key missing from the table still gives a usable bullet, so a mistyped key shows up as the
    // wrong picture and not as a null pointer.
    Bullet* b = fire("no-such-bullet", {100, 100}, 90, false);
    EXPECT_EQ(b->picture, first.picture);
    EXPECT_FLOAT_EQ(b->speed, first.speed);
    EXPECT_EQ(b->damage, first.damage);
}

TEST_F(BulletTest, RotationPointsThePictureAlongTheFlight) {
    // Enemy pictures turn by angle - 180 and player pictures by 90 - angle. An enemy at 225 gets
    // 45 and a player bullet at 80 gets 10. The value is not brought into 0..360: an enemy at 0
    // has to read -180, and 180 would fail although it looks the same.
    struct Case {
        bool isEnemy;
        float angle, rotation;
    } cases[] = {{true, 270, 90}, {true, 0, -180}, {true, 225, 45},
                 {false, 90, 0},  {false, 80, 10}, {false, 0, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isEnemy ? "enemy " : "player ") << c.angle);
        // e4 and p1a have no turning animation, so the rotation stays as built.
        Bullet* b = fire(c.isEnemy ? "e4" : "p1a", {300, 300}, c.angle, c.isEnemy);
        EXPECT_FLOAT_EQ(b->getRotation(), c.rotation);
        b->destroy();
    }
}

TEST_F(BulletTest, StaysWhileItsRectangleTouchesThePlayField) {
    // The field reaches 100 beyond the left and bottom edges, 160 beyond the right and 260
    // beyond the top of the 640 x 960 design screen.
    const engine::Rect field = config()->playField;
    EXPECT_NEAR(field.getMinX(), -100 * sx(), 1e-3);
    EXPECT_NEAR(field.getMaxX(), 800 * sx(), 1e-3);
    EXPECT_NEAR(field.getMinY(), -100 * sy(), 1e-3);
    EXPECT_NEAR(field.getMaxY(), 1220 * sy(), 1e-3);

    // Aimed bullets without a battle plane stand still, so only the field check acts.
    const engine::Size size = Bullet::create("p1a", {0, 0}, 90, false, true)->getContentSize();
    // Half the size on screen, from a bullet made just to be measured and never put in a layer.
    // Player angle 90 means rotation 0, so the unrotated width and height apply.
    const float hw = size.width * sx() / 2, hh = size.height * sy() / 2;
    struct Case {
        const char* edge;
        engine::Vec2 touching;  // centre whose rectangle overlaps the field by half a point
        // On the left edge the touching centre puts the bullet's right side at minX + 0.5. One
        // point outward puts it at minX - 0.5, a gap of half a point.
        engine::Vec2 outward;   // one point further out: a clear gap
    } cases[] = {
        {"left", {field.getMinX() - hw + 0.5f, 500}, {-1, 0}},
        {"right", {field.getMaxX() + hw - 0.5f, 500}, {1, 0}},
        {"bottom", {300, field.getMinY() - hh + 0.5f}, {0, -1}},
        {"top", {300, field.getMaxY() + hh - 0.5f}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Bullet* in = fire("p1a", c.touching, 90, false, true);
        // Held here because the field check takes this bullet out of both the list and the layer
        // during run(1), and it is read afterwards.
        engine::RefPtr<Bullet> out = fire("p1a", c.touching + c.outward, 90, false, true);
        run(1);
        EXPECT_TRUE(in->isActive());
        EXPECT_EQ(in->getParent(), layer());
        EXPECT_TRUE(playBullets().containsObject(in));
        // The one outside is gone without a spark.
        EXPECT_TRUE(out->outOfField);
        EXPECT_FALSE(out->isActive());
        EXPECT_FALSE(out->isVisible());
        EXPECT_EQ(out->getParent(), nullptr);
        EXPECT_FALSE(playBullets().containsObject(out.get()));
        EXPECT_TRUE(sparks().empty());
        // Clears the layer for the next edge. A spark left behind by this call would live longer
        // than the single frame run there and would fail that round's check.
        in->destroy();
    }
}

TEST_F(BulletTest, FliesOffTheFieldAndLeavesOnceWithoutSpark) {
    // Starts inside the field and flies straight up, so it has to cross the top edge by its own
    // steps. The ten seconds are just an upper limit for the wait.
    engine::RefPtr<Bullet> b = fire("p1a", {300, 900}, 90, false);
    ASSERT_TRUE(runUntil([&] { return b->outOfField; }, 10 * kSecond));
    EXPECT_GT(b->getPositionY(), config()->playField.getMaxY());
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_FALSE(playBullets().containsObject(b.get()));
    EXPECT_TRUE(sparks().empty());
    EXPECT_EQ(b->numberOfRunningActions(), 0);
}

TEST_F(BulletTest, HurtEndsTheBulletWithASparkThatGrowsFadesAndGoes) {
    struct Case {
        int planeType;
        float raise;  // plane 4's sparks sit 50 design units higher
    } cases[] = {{1, 0}, {4, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planeType);
        config()->planeType = c.planeType;
        engine::RefPtr<Bullet> b = fire("e2", {200, 300}, 270, true);
        // Taken before the hit, since the spark is compared with the place where the bullet was
        // struck.
        const engine::Vec2 at = b->getPosition();
        b->hurt();
        EXPECT_EQ(b->hp, 0);
        EXPECT_FALSE(b->isActive());
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_FALSE(enemyBullets().containsObject(b.get()));
        // An ended bullet answers with a one-point rectangle at the origin instead of its own,
        // which keeps a late collision test from finding it at its old place.
        EXPECT_EQ(b->collideRect(), engine::Rect(0, 0, 1, 1));
        ASSERT_EQ(sparks().size(), 1u);
        engine::Sprite* spark = sparks().front();
        EXPECT_EQ(spark->getZOrder(), Bullet::kSparkZOrder);
        EXPECT_EQ(spark->getBlend(), engine::Blend::additive());
        EXPECT_FLOAT_EQ(spark->getPositionX(), at.x);
        EXPECT_FLOAT_EQ(spark->getPositionY(), at.y + c.raise);
        EXPECT_FLOAT_EQ(spark->getScaleX(), 0.75f);
        // The spark's turn is random, so its range can be checked but not its value.
        EXPECT_GE(spark->getRotation(), 0);
        EXPECT_LT(spark->getRotation(), 360);
        // The flash lasts 18 frames and doubles in size: after 17 of them the scale is 0.75 * (1 +
        // 17/18), about 1.458, on its way to 1.5.
        run(17);  // 0.3 s less one frame: still there, nearly doubled
        ASSERT_EQ(sparks().size(), 1u);
        EXPECT_NEAR(spark->getScaleX(), 0.75f * (1 + 17.0f / 18), 0.02f);
        // The 18th frame completes 0.3 s and removes the sprite, so the spark pointer must not be
        // touched from here on.
        run(1);
        EXPECT_TRUE(sparks().empty());
    }
}

TEST_F(BulletTest, AimedTargetFollowsTheLineThroughThePlane) {
    const float s = 1.25f;  // any vertical factor
    // The target height is fixed: -120 * s when the plane is below or level, 1080 * s when it is
    // above. The sideways shift is dx/dy times 1080 * s. For the down-left case that is 100/400 *
    // 1350 = 337.5, so x = 300 - 337.5 = -37.5 and y = -150.
    struct Case {
        const char* what;
        engine::Vec2 bullet, plane, target;
    } cases[] = {
        {"above, plane straight below", {300, 800}, {300, 200}, {300, -120 * s}},
        {"above, plane down-left", {300, 800}, {200, 400}, {300 - 100.0f / 400 * 1080 * s, -120 * s}},
        {"below, plane up-right", {100, 100}, {300, 500}, {100 + 200.0f / 400 * 1080 * s, 1080 * s}},
        // Level with the plane there is no slope: straight down, a finite point.
        {"level", {250, 400}, {100, 400}, {250, -120 * s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 t = Bullet::aimedTarget(c.bullet, c.plane, s);
        // The level case has a height difference of zero, where a plain division would give
        // infinity or NaN.
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
        EXPECT_NEAR(t.x, c.target.x, 1e-3);
        EXPECT_NEAR(t.y, c.target.y, 1e-3);
    }
}

TEST_F(BulletTest, AimedBulletWithoutABattlePlaneStaysWhereItWasSpawned) {
    // Angle 0 would carry an ordinary bullet to the right, so an unchanged x shows that an aimed
    // bullet ignores its angle as well.
    Bullet* b = fire("e3", {320, 600}, 0, true, true);
    b->startAimedFlight();
    run(3 * kSecond);
    EXPECT_TRUE(b->isActive());
    EXPECT_FLOAT_EQ(b->getPositionX(), 320);
    EXPECT_FLOAT_EQ(b->getPositionY(), 600);
}

TEST_F(BulletTest, TurningKindsTurnSixtyDegreesEveryFifthOfASecond) {
    struct Case {
        const char* key;
        int animKind;
        float turnPerRound;
    } cases[] = {{"e1", 5, 60}, {"e2", 2, 0}, {"e3", 3, 60}, {"e4", 4, 0}, {"p1a", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Fired as aimed so that it stands still: it cannot leave the field while its turning is
        // measured. Rotation is compared with its starting value, so the angle it was built with
        // does not matter.
        Bullet* b = fire(c.key, {320, 500}, 270, true, true);
        ASSERT_EQ(b->animKind, c.animKind);
        const float start = b->getRotation();
        run(12);  // 0.2 s: one round of four frames
        EXPECT_NEAR(b->getRotation() - start, c.turnPerRound, 1e-3);
        // Two more rounds, 36 frames in all, so a turning kind has gone through 3 * 60 = 180
        // degrees. This shows that the turn adds up from round to round.
        run(24);
        EXPECT_NEAR(b->getRotation() - start, 3 * c.turnPerRound, 1e-3);
        // Kinds 2 to 5 each run one endless action. Kind 0 runs none.
        EXPECT_EQ(b->numberOfRunningActions(), c.animKind >= 2 && c.animKind <= 5 ? 1 : 0);
        b->destroy();
    }
}

TEST_F(BulletTest, AimedBulletReachesItsTargetTwoSecondsAfterFiringWhateverTheDistance) {
    // A real battle layer with its plane, its own logic halted so that nothing but the move
    // action acts on the bullets.
    BattleScreen* battle = BattleScreen::create();
    ASSERT_NE(battle, nullptr);
    layer()->addChild(battle);
    probe(battle).battleStopped() = 1;
    Ship* plane = battle->playerPlane();
    ASSERT_NE(plane, nullptr);
    // The plane has to stand still before its position is read, because the flights below aim at
    // where it is when they start.
    run(3 * kSecond);  // the plane's entry flight is over
    const engine::Vec2 s = plane->getPosition();
    ASSERT_GT(s.y, 0);
    struct Case {
        const char* what;
        engine::Vec2 from;
    } cases[] = {
        {"near, above", {s.x + 40, s.y + 100}},
        {"far, above", {s.x - 300, s.y + 1000}},
        {"far, below", {s.x + 200, s.y - 600}},
        {"level", {s.x + 150, s.y}},
    };
    // Holds every bullet past the end of its flight, when the battle layer and the list have let
    // go of it.
    std::vector<engine::RefPtr<Bullet>> bullets;
    std::vector<engine::Vec2> targets;
    for (const Case& c : cases) {
        Bullet* b = Bullet::create("e3", c.from, 0, true, true);
        b->setScale(sx(), sy());
        (*battle->units()->enemyBullets).addObject(b);
        battle->addChild(b);
        // Comes after addChild, since the bullet needs the battle around it to find a plane to aim
        // at.
        b->startAimedFlight();
        bullets.push_back(b);
        targets.push_back(Bullet::aimedTarget(c.from, s, sy()));
    }
    // Frame 119 and frame 120 bracket the duration: not there at 1.983 s, there at 2.0 s. As the
    // distances differ widely, this also shows that the speed is fitted to the distance.
    run(119);
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(std::isfinite(targets[i].x));
        EXPECT_GT(bullets[i]->getPosition().distance(targets[i]), 0.5f) << "arrived early";
    }
    run(1);  // 2.0 s
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(bullets[i]->getPositionX(), targets[i].x, 1e-2);
        EXPECT_NEAR(bullets[i]->getPositionY(), targets[i].y, 1e-2);
    }
    run(kSecond);  // the flight is over: it stopped at its target
    EXPECT_NEAR(bullets[0]->getPositionX(), targets[0].x, 1e-2);
    EXPECT_NEAR(bullets[0]->getPositionY(), targets[0].y, 1e-2);
    // Every target is outside the screen (above it for the upward ones, inside the play
    // field): none of the bullets is left there.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(bullets[i]->outOfField);
        EXPECT_EQ(bullets[i]->getParent(), nullptr);
    }
    EXPECT_EQ((*battle->units()->enemyBullets).count(), 0u);
}

TEST_F(BulletTest, AnAimedBulletThatEndsItsFlightOnTheScreenStays) {
    BattleScreen* battle = BattleScreen::create();
    ASSERT_NE(battle, nullptr);
    layer()->addChild(battle);
    probe(battle).battleStopped() = 1;
    Bullet* b = Bullet::create("e3", {300, 300}, 0, true, true);
    battle->addChild(b);
    (*battle->units()->enemyBullets).addObject(b);
    // A plain move stands in for the aimed flight, to bring the bullet to a point inside the
    // screen. flightEnded is then called by hand, as no aimed flight was started.
    b->runAction(engine::MoveTo::create(0.5f, {300, 400}));
    run(kSecond);
    b->flightEnded();
    EXPECT_FALSE(b->outOfField);
    EXPECT_EQ(b->getParent(), battle);
}

TEST_F(BulletTest, AnAimedLauncherInABattleSendsItsBulletsAtThePlane) {
    BattleScreen* battle = BattleScreen::create();
    ASSERT_NE(battle, nullptr);
    layer()->addChild(battle);
    probe(battle).battleStopped() = 1;
    UnitSprite* boss = UnitSprite::create();
    boss->setPosition(300, 800);
    battle->addChild(boss);
    boss->addChild(BulletLauncher::create(boss->getPosition(), 0, 0, 0, 1000, 50, 1, "e3",
                                          BulletLauncher::kOwnerEnemy, true, 0, 0),
                   BulletLauncher::kZOrder);
    // The launcher holds its first shot for three frames and fires in the fourth.
    run(3);
    ASSERT_EQ((*battle->units()->enemyBullets).count(), 0u);
    // Read right before the firing frame: the plane may still be flying in, so a position taken
    // earlier or later would give another target.
    const engine::Vec2 planeThen = battle->playerPlane()->getPosition();
    run(1);
    ASSERT_EQ((*battle->units()->enemyBullets).count(), 1u);
    engine::RefPtr<Bullet> b((*battle->units()->enemyBullets).objectAtIndexAs<Bullet>(0));
    EXPECT_TRUE(b->aimed);
    const engine::Vec2 target = Bullet::aimedTarget({300, 800}, planeThen, sy());
    // The target was fixed when the shot was fired, so wherever the plane goes during these two
    // seconds the bullet ends at the point computed above.
    run(120);
    EXPECT_NEAR(b->getPositionX(), target.x, 1e-2);
    EXPECT_NEAR(b->getPositionY(), target.y, 1e-2);
}

}  // namespace
