// Radial and bar progress timers (checked on the triangle geometry they hand the backend),
// the progress actions, and the loading bar's cropping.
#include <cmath>

#include "UiFixture.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ProgressFromTo.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ProgressTo.h"

namespace engine::uitest {
namespace {

// Adds up half the absolute cross product of two edges for each group of three points. The
// absolute value makes the winding irrelevant, but overlapping triangles would count twice, so a
// matching total also speaks against overlap. An empty list gives 0.
float area(const std::vector<Vec2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::fabs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

class ProgressTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // At 100 x 100 the full area is 10000, so the expected areas below can be read straight
        // from the percentage.
        picture = addPicture("timer.png", 100, 100);
        timer = ProgressTimer::create(Sprite::create("timer.png"));
        scene->addChild(timer);
    }
    Texture* picture = nullptr;
    ProgressTimer* timer = nullptr;
};

// The wipe turns by angle, so area equals percentage only at multiples of 12.5 % (45 degrees) on a
// square. At 1 %, for example, the slice is about 78.6 and not 100. Other percentages cannot
// simply be added to this table.
TEST_F(ProgressTest, RadialShownAreaFollowsThePercentage) {
    const struct {
        float percent, fraction;
    } cases[] = {{0, 0}, {12.5f, 0.125f}, {25, 0.25f}, {37.5f, 0.375f}, {50, 0.5f}, {75, 0.75f}, {100, 1}};
    for (const auto& c : cases) {
        timer->setPercentage(c.percent);
        EXPECT_NEAR(area(timer->shownTriangles()), 10000 * c.fraction, 0.5f) << c.percent;
    }
}

TEST_F(ProgressTest, RadialAtAQuarterCoversTheUpperRightQuarter) {
    timer->setPercentage(25);
    // The points are in the picture's own space, from 0 to 100 with y upward, so the centre is
    // (50, 50). The tolerance of 1e-3 allows for rounding in points that lie on the centre lines.
    const std::vector<Vec2> tris = timer->shownTriangles();
    ASSERT_FALSE(tris.empty());
    for (const Vec2& p : tris) {
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_GE(p.y, 50 - 1e-3f);
    }
    EXPECT_NEAR(area(tris), 2500, 0.5f);
}

TEST_F(ProgressTest, RadialWipeRunsClockwiseFromTwelve) {
    // A thin slice just past 12 o'clock lies right of the vertical centre line, at the top.
    timer->setPercentage(1);
    for (const Vec2& p : timer->shownTriangles()) {
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_GE(p.y, 50 - 1e-3f);
    }
    // At 99 % only the thin slice of 3.6 degrees left of 12 o'clock is missing.
    timer->setPercentage(99);
    // The gap is a right triangle from the centre to the top edge: one leg is 50, the other 50 x
    // tan(3.6 degrees), about 3.15, which gives an area of about 78.6.
    const float missing = 50 * 50 * std::tan(3.6f * 3.14159265f / 180) / 2;
    EXPECT_NEAR(area(timer->shownTriangles()), 10000 - missing, 0.5f);
}

TEST_F(ProgressTest, NonSquarePictureHalfIsTheRightHalf) {
    // Replacing the sprite must also replace the geometry: the area is still 200 x 50 = 10000, but
    // the centre line moves from x = 50 to x = 100. Half a turn ends straight down that line, so
    // the half is exact in spite of the uneven sides.
    timer->setSprite(Sprite::createWithTexture(addPicture("wide.png", 200, 50)));
    timer->setPercentage(50);
    const auto tris = timer->shownTriangles();
    EXPECT_NEAR(area(tris), 5000, 0.5f);
    for (const Vec2& p : tris) EXPECT_GE(p.x, 100 - 1e-3f);
}

TEST_F(ProgressTest, BarGrowsFromTheLeft) {
    timer->setType(ProgressTimer::Type::Bar);
    timer->setPercentage(40);
    const auto tris = timer->shownTriangles();
    // The bar spans the full height, so 40 % of the width gives 40 x 100 = 4000. The check on x
    // below fixes which side it grows from.
    EXPECT_NEAR(area(tris), 4000, 0.5f);
    for (const Vec2& p : tris) EXPECT_LE(p.x, 40 + 1e-3f);
}

TEST_F(ProgressTest, PercentageIsClamped) {
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTest, DrawnAsTrianglesInWorldSpaceWithTheSpritesPicture) {
    // The lower left corner lands at (250, 350), which is why 250 and 350 are subtracted in the
    // texture checks. The quarter shown covers x 300 to 350 and y 400 to 450.
    timer->setPosition(300, 400);  // anchor in the centre: covers (250, 350)-(350, 450)
    timer->setPercentage(25);
    frames();
    ASSERT_EQ(backend.triangles.size(), 1u);
    const auto& batch = backend.triangles[0];
    EXPECT_EQ(batch.texture, picture);
    // Whole triangles are needed, since area() would silently skip one or two points left over at
    // the end.
    ASSERT_EQ(batch.vertices.size() % 3, 0u);
    std::vector<Vec2> world;
    for (const Vertex& v : batch.vertices) world.push_back(v.pos);
    EXPECT_NEAR(area(world), 2500, 0.5f);
    for (const Vertex& v : batch.vertices) {
        EXPECT_GE(v.pos.x, 300 - 1e-3f);
        EXPECT_GE(v.pos.y, 400 - 1e-3f);
        // Texture coordinates run with the picture: v grows downward.
        EXPECT_NEAR(v.uv.x, (v.pos.x - 250) / 100, 1e-4f);
        // At the top edge, y = 450, v is 1 - 100 / 100 = 0; at the centre, y = 400, it is 0.5.
        EXPECT_NEAR(v.uv.y, 1 - (v.pos.y - 350) / 100, 1e-4f);
    }

    timer->setPercentage(0);
    frames();
    EXPECT_TRUE(backend.triangles.empty()) << "nothing shown at 0 %";
}

TEST_F(ProgressTest, ProgressToRunsFromTheCurrentValueInFrames) {
    timer->setPercentage(20);
    // The action is given only its end value and takes the start from the timer: 20 + (100 - 20) x
    // 0.5 = 60 at the halfway point.
    timer->runAction(ProgressTo::create(1.0f, 100));
    frames(30);  // half of one second at 60 frames per second
    EXPECT_NEAR(timer->getPercentage(), 60, 1e-3f);
    frames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    // A finished action must also be taken off the node, not just stop changing the value.
    EXPECT_EQ(timer->numberOfRunningActions(), 0);
}

TEST_F(ProgressTest, ProgressToThenCallbackEndsOnTime) {
    int ended = 0;
    timer->runAction(
        Sequence::create(ProgressTo::create(0.5f, 100), Callback::create([&] { ++ended; }), nullptr));
    // Half a second is 30 frames. After 29 the call-back must still wait, and in frame 30 it runs
    // together with the last progress step, with no extra frame between the two parts of the
    // sequence.
    frames(29);
    EXPECT_EQ(ended, 0);
    frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTest, ProgressFromToAndItsReverse) {
    timer->runAction(ProgressFromTo::create(0.5f, 80, 30));
    // A quarter of a second is half the duration: 80 + (30 - 80) x 0.5 = 55. The start value 80
    // comes from the action, not from the timer, which was at its initial value.
    frames(15);
    EXPECT_NEAR(timer->getPercentage(), 55, 1e-3f);
    frames(15);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 30);

    // The reverse swaps the ends and runs from 30 up to 80.
    RefPtr<ProgressFromTo> back = ProgressFromTo::create(0.5f, 80, 30)->reverse();
    timer->runAction(back.get());
    frames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
}

TEST_F(ProgressTest, ProgressActionOnAnotherNodeLogsAndDoesNothing) {
    Node* plain = Node::create();
    scene->addChild(plain);
    // Clears earlier lines so that the count below covers this action alone.
    Log::clear();
    plain->runAction(ProgressTo::create(0.1f, 50));
    // Ten frames outlast the 0.1 s action, which takes six. One line in the log therefore means
    // one complaint for the whole run, not one per frame.
    frames(10);
    EXPECT_EQ(logLinesWith("not a progress timer"), 1);
}

class LoadingBarTest : public UiTest {};

TEST_F(LoadingBarTest, PercentCropsThePicture) {
    Texture* t = addPicture("bar.png", 200, 20);
    // Rectangles are x, y, width, height in picture pixels. At 25 % from the right, 200 x 0.25 =
    // 50 pixels remain, starting at 150 in both the picture and the bar. Values outside the range
    // are clamped: 150 acts as 100 and -5 as 0.
    const struct {
        ui::BarDirection direction;
        float percent;
        Rect texRect;
        float drawnX;  // where the shown part starts in the bar
    } cases[] = {
        {ui::BarDirection::Left, 100, {0, 0, 200, 20}, 0},
        {ui::BarDirection::Left, 50, {0, 0, 100, 20}, 0},
        {ui::BarDirection::Left, 0, {0, 0, 0, 20}, 0},
        {ui::BarDirection::Right, 25, {150, 0, 50, 20}, 150},
        {ui::BarDirection::Left, 150, {0, 0, 200, 20}, 0},
        {ui::BarDirection::Right, -5, {200, 0, 0, 20}, 200},
    };
    for (const auto& c : cases) {
        // A new bar for each case keeps the crop of one case from affecting the next. These bars
        // are not added to the scene, as their renderer can be inspected directly.
        ui::LoadingBar* bar = ui::LoadingBar::create();
        bar->setDirection(c.direction);
        bar->loadTexture("bar.png");
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getContentSize(), Size(200, 20)) << "the widget keeps its full size";
        EXPECT_EQ(bar->getRenderer()->getTextureRect(), c.texRect) << c.percent;
        EXPECT_FLOAT_EQ(bar->getRenderer()->getPositionX(), c.drawnX) << c.percent;
    }

    ui::LoadingBar* shown = ui::LoadingBar::create();
    shown->loadTexture("bar.png");
    // With the anchor at the lower left corner, the sprite's origin must land exactly on the bar's
    // position. The crop is 30 % of 200 = 60 wide.
    shown->setAnchorPoint({0, 0});
    shown->setPosition(10, 10);
    shown->setPercent(30);
    scene->addChild(shown);
    frames();
    ASSERT_EQ(backend.spritesOf(t).size(), 1u);
    EXPECT_EQ(backend.spritesOf(t)[0].texRect, Rect(0, 0, 60, 20));
    EXPECT_EQ(backend.spritesOf(t)[0].transform.apply({0, 0}), Vec2(10, 10));
}

TEST_F(LoadingBarTest, StretchedBarCropsInItsOwnSize) {
    addPicture("bar.png", 200, 20);
    ui::LoadingBar* bar = ui::LoadingBar::create();
    bar->loadTexture("bar.png");
    // The crop stays in picture pixels while the renderer is stretched: 50 % of 200 is 100 pixels,
    // drawn at 400 / 200 = 2 times the width.
    bar->setContentSize({400, 10});
    bar->setPercent(50);
    EXPECT_EQ(bar->getRenderer()->getTextureRect(), Rect(0, 0, 100, 20));
    EXPECT_FLOAT_EQ(bar->getRenderer()->getScaleX(), 2);
    // Changing the direction must lay the bar out again without another setPercent(). The offset
    // is in the widget's size: the right half of 400 starts at 200.
    bar->setDirection(ui::BarDirection::Right);
    EXPECT_FLOAT_EQ(bar->getRenderer()->getPositionX(), 200);
}

}  // namespace
}  // namespace engine::uitest
