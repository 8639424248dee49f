/*
 * Turns a window size into scale factors through the shared ScreenMetrics and applies them to a
 * node. The fixture sets the design size, then the frame size, and loads the metrics last, because
 * they are derived from both; the director is shut down after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/profile/ScreenMetrics.h"

namespace {

class ScreenMetricsTest : public ::testing::Test {
  protected:
    void load(float frameWidth, float frameHeight) {
        engine::Director* d = engine::Director::shared();
        d->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedHeight);
        d->setFrameSize(frameWidth, frameHeight);
        ScreenMetrics::shared()->load();
    }
    void TearDown() override { engine::Director::shared()->shutDown(); }
};

// At fixed height one point is one pixel here, so the window is 540 points wide: 540 / 640 =
// 0.84375 across, 960 / 960 = 1 up.
TEST_F(ScreenMetricsTest, NineBySixteenWindowGivesNarrowFactor) {
    load(540, 960);
    const ScreenMetrics* f = ScreenMetrics::shared();
    EXPECT_FLOAT_EQ(f->sx, 0.84375f);
    EXPECT_FLOAT_EQ(f->sy, 1.0f);
    EXPECT_FLOAT_EQ(f->winWidth, 540);
    EXPECT_FLOAT_EQ(f->winHeight, 960);
}

TEST_F(ScreenMetricsTest, DesignSizedWindowGivesUnitFactors) {
    load(1280, 1920);  // pixels double the design size; points stay 640 x 960
    const ScreenMetrics* f = ScreenMetrics::shared();
    EXPECT_FLOAT_EQ(f->sx, 1.0f);
    EXPECT_FLOAT_EQ(f->sy, 1.0f);
}

struct SetNodeCase {
    int mode;
    float scaleX;
    float scaleY;
};

class ScreenMetricsPlaceNodeTest : public ScreenMetricsTest,
                                   public ::testing::WithParamInterface<SetNodeCase> {};

// The node starts at 3 x 2 so that a mode which keeps the scale differs from one that sets it. The
// position is scaled in each mode listed: 320 * 0.84375 = 270.
TEST_P(ScreenMetricsPlaceNodeTest, ScalesByModeThenPlaces) {
    load(540, 960);
    const SetNodeCase& c = GetParam();
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setScale(3.0f, 2.0f);
    ScreenMetrics::shared()->placeNode(node.get(), 320, 520, c.mode);
    EXPECT_FLOAT_EQ(node->getPositionX(), 270);
    EXPECT_FLOAT_EQ(node->getPositionY(), 520);
    EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
}

// Mode 1 puts 0.84375 on both axes, mode 2 sets unit scale, and 3 and -1 leave the scale alone.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenMetricsPlaceNodeTest,
                         ::testing::Values(SetNodeCase{0, 0.84375f, 1.0f}, SetNodeCase{1, 0.84375f, 0.84375f},
                                           SetNodeCase{2, 1.0f, 1.0f}, SetNodeCase{3, 3.0f, 2.0f},
                                           SetNodeCase{-1, 3.0f, 2.0f}));

}  // namespace
