// Pickups: the kinds' pictures and animations, the collision rectangle, the falling curve, the
// magnet flight with its snap rules, the fall when the plane is gone, and leaving the field.
#include <cmath>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/units/Pickup.h"
#include "game/units/Ship.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

// Drives pickups through their life in the test layer: creation from a type record, the timed fall
// along a Bézier curve, the flight toward the plane, and removal. Motion is checked by running a
// known number of frames and comparing the position with a value worked out here, either from the
// curve formula or from the static magnet step. The fixture puts a pickup both in the layer and in
// the shared pickup list, since destroying it has to clear it from both. Tests that follow a curve
// to its end widen the play field first.
class PickupTest : public UnitsFixture {
  protected:
    // A pickup placed and registered as its producers do.
    Pickup* drop(int kind, engine::Vec2 at, int value = 40) {
        Pickup* item = Pickup::create(PickupType::ofKind(kind, value, at.x, at.y));
        EXPECT_NE(item, nullptr);
        item->setPosition(at);
        item->setScale(sx());
        layer()->addChild(item);
        units()->pickups->addObject(item);
        return item;
    }
    // A plane parked at `at` (its entry flight stopped) in the layer's plane slot.
    Ship* parkPlane(engine::Vec2 at) {
        Ship* ship = Ship::create();
        layer()->addChild(ship, Ship::kZOrder, Ship::kBattleTag);
        // Stopped before the placement, because an entry flight still running would move the plane
        // off `at` in the next frames.
        ship->stopAllActions();
        ship->setPosition(at);
        return ship;
    }
    // Nothing leaves the field while the test follows a curve below the screen.
    void widenField() { config()->playField = engine::Rect(-10000, -10000, 20000, 20000); }
    static std::string picture(const engine::Node* node) {
        // Gives an empty string for a null node, a node that is no sprite, or a sprite without a
        // texture, so a comparison fails instead of crashing.
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->sourcePath() : "";
    }
    // A point of the cubic Bézier from p0 through c1 and c2 to p3 at t.
    static float bezier(float p0, float c1, float c2, float p3, float t) {
        const float u = 1 - t;
        // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
    }
};

TEST_F(PickupTest, KindsHaveTheDroppersPictures) {
    EXPECT_EQ(PickupType::kindPicture(1), "plane/star/01.png");
    for (int kind = 2; kind <= 10; ++kind)
        EXPECT_EQ(PickupType::kindPicture(kind), "plane/item/item" + std::to_string(kind) + ".png");
    // Kinds run from 1 to 10; a number on either side gives an empty path.
    EXPECT_EQ(PickupType::kindPicture(0), "");
    EXPECT_EQ(PickupType::kindPicture(11), "");
    const PickupType t = PickupType::ofKind(3, 250, 10, 20);
    EXPECT_EQ(t.kind, 3);
    EXPECT_EQ(t.sameKind, 3);
    EXPECT_EQ(t.value, 250);
    EXPECT_EQ(t.picture, "plane/item/item3.png");
}

TEST_F(PickupTest, CopiesKindAndValueAndAnimatesByKind) {
    Pickup* coin = drop(1, {100, 500});
    Pickup* score = drop(2, {200, 500}, 900);
    Pickup* magnet = drop(5, {300, 500});
    EXPECT_EQ(coin->kind, 1);
    EXPECT_EQ(score->value, 900);
    EXPECT_TRUE(coin->isActive());
    // The coin spins through nine frames, 0.05 s each; the score pickups turn once a second.
    for (int frame = 1; frame <= 9; ++frame) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "plane/star/%02d.png", frame);
        EXPECT_EQ(picture(coin), expected);
        // 0.05 s is 3 frames at 60 per second, so the nine pictures take 27 frames and the coin is
        // back at the first one after the loop.
        run(3);
    }
    EXPECT_EQ(picture(coin), "plane/star/01.png");
    // The loop already used 27 frames; this tops the total up to half a second, which is half a
    // turn.
    run(kSecond / 2 - 27);
    EXPECT_NEAR(score->getRotation(), 180, 1e-3);
    EXPECT_EQ(magnet->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(magnet->getRotation(), 0);
}

TEST_F(PickupTest, AnEmptyPictureOrUnknownKindStillMakesAPickup) {
    // Two ways to have no picture: kind 11 has none to look up, and the second record is a coin
    // whose path is left empty. The coin then runs no spin either.
    for (PickupType type : {PickupType::ofKind(11, 5, 0, 0), PickupType{1, 1, 5, 0, 0, ""}}) {
        Pickup* item = Pickup::create(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), engine::Size(0, 0));
        EXPECT_EQ(item->numberOfRunningActions(), 0);
        EXPECT_TRUE(item->isActive());
    }
    EXPECT_FALSE(logged("missing asset: ")) << "an empty picture is not a missing file";
}

TEST_F(PickupTest, CollisionRectangleIsThePictureSizeWhateverTheScale) {
    Pickup* item = drop(5, {200, 300});  // a 40 x 40 picture
    for (float scale : {1.0f, 0.5f, 2.5f}) {
        item->setScale(scale);
        // The rectangle is centred on the position: 200 - 20 = 180 and 300 - 20 = 280, with the
        // scale left out.
        const engine::Rect r = item->collideRect();
        EXPECT_FLOAT_EQ(r.origin.x, 180);
        EXPECT_FLOAT_EQ(r.origin.y, 280);
        EXPECT_FLOAT_EQ(r.size.width, 40);
        EXPECT_FLOAT_EQ(r.size.height, 40);
    }
}

TEST_F(PickupTest, MagnetStepPullsInProportionToItsOwnCoordinateAndSnapsNearThePlane) {
    // A step is the pickup's own coordinate times a rate, 2 per second across and 4 per second up
    // or down, times the screen factor. From y 600 that is 600 * 4 / 60 = 40, so it lands at 560.
    // In the snapping rows the step would overshoot: 295 would move 9.8 with 5 to go, so it takes
    // the plane's coordinate instead. With the screen factors, 100 becomes 102.8125 and 150
    // becomes 165.
    const float dt = 1.0f / 60;
    struct Case {
        const char* name;
        engine::Vec2 pickup, plane;
        float sx, sy;
        engine::Vec2 expected;
    } cases[] = {
        {"100 toward 300", {100, 500}, {300, 500}, 1, 1, {100 + 100 * 2 * dt, 500}},
        {"295 snaps to 300", {295, 500}, {300, 500}, 1, 1, {300, 500}},
        {"500 toward 300", {500, 500}, {300, 500}, 1, 1, {500 - 500 * 2 * dt, 500}},
        {"305 snaps to 300", {305, 500}, {300, 500}, 1, 1, {300, 500}},
        {"3 below snaps up", {300, 197}, {300, 200}, 1, 1, {300, 200}},
        {"50 below moves up", {300, 150}, {300, 200}, 1, 1, {300, 150 + 150 * 4 * dt}},
        {"above moves down", {300, 600}, {300, 200}, 1, 1, {300, 600 - 600 * 4 * dt}},
        {"3 above snaps down", {300, 203}, {300, 200}, 1, 1, {300, 200}},
        {"level stays", {300, 200}, {300, 200}, 1, 1, {300, 200}},
        {"screen factors",
         {100, 150},
         {300, 400},
         0.84375f,
         1.5f,
         {100 + 100 * 2 * dt * 0.84375f, 150 + 150 * 4 * dt * 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec2 p = Pickup::magnetStep(c.pickup, c.plane, dt, c.sx, c.sy);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
    // The rate once more as a plain number, 100 * 2 / 60 = 3.333, independent of the expressions
    // in the table.
    EXPECT_NEAR(Pickup::magnetStep({100, 0}, {300, 0}, dt, 1, 1).x, 103.333f, 1e-3);
}

TEST_F(PickupTest, MagnetFlightFollowsThePlaneFrameByFrame) {
    Ship* ship = parkPlane({300, 200});
    Pickup* item = drop(1, {100, 600});
    item->startMagnetFlight();
    engine::Vec2 expected = item->getPosition();
    for (int i = 0; i < 20; ++i) {
        run(1);
        // The expected position is carried on from its own last value, not re-read from the
        // pickup, so a skipped or doubled step would show up in the frames that follow.
        expected = Pickup::magnetStep(expected, ship->getPosition(), 1.0f / 60, sx(), sy());
        ASSERT_NEAR(item->getPositionX(), expected.x, 1e-3) << "frame " << i;
        ASSERT_NEAR(item->getPositionY(), expected.y, 1e-3) << "frame " << i;
    }
    ship->setPosition(150, 250);  // the flight turns with the plane
    run(1);
    expected = Pickup::magnetStep(expected, {150, 250}, 1.0f / 60, sx(), sy());
    EXPECT_NEAR(item->getPositionX(), expected.x, 1e-3);
    // Exact equality can be reached because snapping copies the plane's coordinates.
    EXPECT_TRUE(runUntil([&] { return item->getPosition() == ship->getPosition(); }, 10 * kSecond));
}

TEST_F(PickupTest, TheMagnetTakesOverFromTheFallingCurve) {
    Ship* ship = parkPlane({320, 200});
    Pickup* item = drop(2, {200, 700});
    item->startFalling(30);
    run(10);
    item->startMagnetFlight();
    // Read after the switch and before the next frame. If the falling curve were still running, it
    // would add its own movement and the pickup would not be exactly one magnet step away.
    const engine::Vec2 from = item->getPosition();
    run(1);
    const engine::Vec2 expected = Pickup::magnetStep(from, ship->getPosition(), 1.0f / 60, sx(), sy());
    EXPECT_NEAR(item->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(item->getPositionY(), expected.y, 1e-3);
}

TEST_F(PickupTest, FallingCurveEndsBelowTheScreenAfterTwoSeconds) {
    // The curve ends at y -150, below the normal field, where the pickup would be destroyed before
    // its end point could be checked.
    widenField();
    struct Case {
        float dx, rise;
    } cases[] = {{0, 100}, {-37, 100}, {64, 100}, {-120, 187}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " rise " << c.rise);
        const engine::Vec2 at(250, 600);
        Pickup* item = drop(1, at);
        item->startFalling(c.dx, c.rise);
        run(60);
        // Both x control points equal the end point, so most of the sideways move comes early:
        // with dx 64 the pickup is 7/8 of the way at half time, at 306.
        EXPECT_NEAR(item->getPositionX(), bezier(at.x, at.x + c.dx, at.x + c.dx, at.x + c.dx, 0.5f), 1e-2);
        // With rise 100 the half-time height is 75 + 225 + 262.5 - 18.75 = 543.75.
        EXPECT_NEAR(item->getPositionY(), bezier(at.y, at.y, at.y + c.rise, -150, 0.5f), 1e-2);
        run(60);
        EXPECT_FLOAT_EQ(item->getPositionX(), at.x + c.dx);
        EXPECT_FLOAT_EQ(item->getPositionY(), -150);
        item->destroy();
    }
}

TEST_F(PickupTest, WhenThePlaneIsGoneAFlyingPickupFallsToMinus150OverTwoSeconds) {
    widenField();
    Ship* ship = parkPlane({300, 200});
    Pickup* item = drop(1, {100, 600});
    item->startMagnetFlight();
    run(5);
    ship->removeFromParent();
    run(1);  // the flight notices and starts the fall
    EXPECT_FALSE(item->isScheduled(&Pickup::magnetFlightStep));
    // The fall begins where the flight left off, so the start is read after the frame that made
    // the switch. From here the curve has no sideways offset and a rise of 100.
    const engine::Vec2 start = item->getPosition();
    run(60);
    EXPECT_NEAR(item->getPositionX(), start.x, 1e-3);
    EXPECT_NEAR(item->getPositionY(), bezier(start.y, start.y, start.y + 100, -150, 0.5f), 1e-2);
    run(60);
    EXPECT_FLOAT_EQ(item->getPositionY(), -150);
    EXPECT_FLOAT_EQ(item->getPositionX(), start.x);
}

TEST_F(PickupTest, LeavingThePlayFieldDestroysThePickupOnce) {
    Pickup* item = drop(1, {300, 40});
    // The reference keeps the pickup alive once layer and list have let go of it, so its state can
    // still be read below.
    engine::RefPtr<Pickup> kept(item);
    item->startFalling(0);
    // The field keeps its normal size here. The fall takes 2 seconds, so 3 leave room for the exit
    // to be noticed.
    ASSERT_TRUE(runUntil([&] { return !item->isActive(); }, 3 * kSecond));
    EXPECT_TRUE(item->outOfField);
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_FALSE(units()->pickups->containsObject(item));
    // The rectangle (20 below the centre) left the field's bottom edge at -100.
    EXPECT_LT(item->getPositionY() + 18, -100 * sy());
    EXPECT_EQ(item->numberOfRunningActions(), 0);
    item->destroy();  // a second end changes nothing
    EXPECT_FALSE(item->isActive());
}

TEST_F(PickupTest, DestroyStopsEverythingAndLeavesListAndScene) {
    // The flight needs a plane to chase; without one it would turn into a fall, and the check that
    // destroying unschedules the flight would prove nothing.
    Ship* ship = parkPlane({300, 200});
    (void)ship;
    Pickup* item = drop(1, {100, 600});
    engine::RefPtr<Pickup> kept(item);
    item->startMagnetFlight();
    run(2);
    item->destroy();
    EXPECT_FALSE(item->isActive());
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_FALSE(units()->pickups->containsObject(item));
    EXPECT_FALSE(item->isScheduled(&Pickup::magnetFlightStep));
    EXPECT_EQ(item->numberOfRunningActions(), 0);
}

}  // namespace
