// When actions take their steps and finish: first step in the next frame, frame-exact
// durations, overflow carried through sequences and repeats.
#include <vector>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;
using enginetest::CoreTest;

namespace {

// Steps the director by hand and checks in which frame an action fires or finishes, and where the
// node stands at that moment. A test hands actions to the fixture's node, which hangs in a running
// scene so that its actions get time, then calls step() and compares the frame numbers collected
// by callbacks. Expected numbers are the time in seconds times 60, counted from 1, so 0.1 s means
// frame 6. SetUp shuts the director down first, and the frame count then runs on through the whole
// test.
class ActionTimingTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        node = Node::create();
        runScene()->addChild(node);
    }
    // While a step is under way totalFrames() still holds the number of completed frames, so the
    // first step sees 0 and this returns 1. Between steps the same call gives the number of the
    // frame to come.
    int frame() const { return int(director()->totalFrames()) + 1; }  // the frame being stepped
    // The lambda keeps a reference to the caller's vector, not a copy, so the vector must outlive
    // the last step in which the action can fire.
    Callback* noteFrame(std::vector<int>& out) {
        return Callback::create([this, &out] { out.push_back(frame()); });
    }
    Node* node = nullptr;
};

TEST_F(ActionTimingTest, TenthOfASecondDelayEndsOnTheSixthFrame) {
    std::vector<int> fired;
    // 0.1f is slightly more than 0.1, so a bare comparison with 6/60 would let the delay run on
    // into frame 7. Six steps have to count as the full time.
    node->runAction(Sequence::create(DelayTime::create(0.1f), noteFrame(fired)));
    step(5);
    EXPECT_TRUE(fired.empty());
    step(1);
    EXPECT_EQ(fired, (std::vector<int>{6}));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, ActionRunDuringAFrameTakesItsFirstStepInTheNext) {
    std::vector<int> fired;
    // Run from a timer in frame 3: a 0.1 s delay then takes frames 4..9.
    node->scheduleOnce(
        [&](float) { node->runAction(Sequence::create(DelayTime::create(0.1f), noteFrame(fired))); }, "start",
        0.05f);
    std::vector<int> instant;
    // An instant has no duration, so it shows the start rule by itself: the timer fires in frame 3
    // and the callback runs in frame 4.
    node->scheduleOnce([&](float) { node->runAction(noteFrame(instant)); }, "instant", 0.05f);
    step(12);
    EXPECT_EQ(instant, (std::vector<int>{4}));
    EXPECT_EQ(fired, (std::vector<int>{9}));
}

TEST_F(ActionTimingTest, ActionRunByAnotherActionStartsInTheNextFrame) {
    std::vector<int> fired;
    node->runAction(Sequence::create(DelayTime::create(0.05f), Callback::create([&] {
                                         // The outer delay ends in frame 3 and starts the inner
                                         // one there, whose three frames are then 4, 5 and 6.
                                         // Stepping it already in frame 3 would give 5.
                                         node->runAction(
                                             Sequence::create(DelayTime::create(0.05f), noteFrame(fired)));
                                     })));
    step(10);
    EXPECT_EQ(fired, (std::vector<int>{6}));
}

TEST_F(ActionTimingTest, SequenceCarriesOverflowIntoTheNextAction) {
    // Two 0.025 s delays take 0.05 s together: frame 3. Rounding each up to whole frames
    // would give frame 4.
    std::vector<int> fired;
    node->runAction(Sequence::create(DelayTime::create(0.025f), DelayTime::create(0.025f), noteFrame(fired)));
    step(5);
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

TEST_F(ActionTimingTest, OvershootOfOneActionIsTheNextOnesHeadStart) {
    // The delay ends inside frame 2 (2/60 s); the rest of that frame already moves.
    node->runAction(Sequence::create(DelayTime::create(0.025f), MoveBy::create(0.1f, Vec2(100, 0))));
    step(2);
    // 2/60 - 0.025 leaves 0.00833 s of movement, about 8.33 of the 100 units.
    EXPECT_NEAR(node->getPositionX(), 100 * (2.0f / 60 - 0.025f) / 0.1f, 1e-3);
    step(5);  // 7/60 s < 0.125 s
    EXPECT_LT(node->getPositionX(), 100.0f);
    // Frame 8 is at 0.1333 s, past the total of 0.125 s. The move must stop at its end value and
    // not run on to 108.3.
    step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, InstantsBetweenDelaysFireOnTheFrameTheirTimeIsReached) {
    std::vector<int> fired;
    // An instant takes no time, so the first one fires in frame 1 and the last two share frame 6.
    node->runAction(Sequence::create(noteFrame(fired), DelayTime::create(0.05f), noteFrame(fired),
                                     DelayTime::create(0.05f), noteFrame(fired), noteFrame(fired)));
    step(10);
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 6, 6}));
}

TEST_F(ActionTimingTest, RepeatRunsEachRoundOnTheTotalTime) {
    std::vector<int> fired;
    // The count includes the first round: 3 means three firings, after which the action leaves the
    // node by itself.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), noteFrame(fired)), 3));
    step(12);
    EXPECT_EQ(fired, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsTheBeatWithoutDrift) {
    std::vector<int> fired;
    // 0.1f exceeds six frames by about 1.5e-9 s. Over the rounds this excess must not add up to a
    // missed frame.
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), noteFrame(fired))));
    step(60);
    EXPECT_EQ(fired, (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionTimingTest, RepeatForeverOfRotationCarriesOvershoot) {
    // A 0.04 s quarter turn: frames of 1/60 s overshoot each round, and the overshoot goes on.
    node->runAction(RepeatForever::create(RotateBy::create(0.04f, 90)));
    step(60);  // 1 s = 25 rounds exactly
    EXPECT_NEAR(node->getRotation(), 25 * 90.0f, 0.05f);
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestAction) {
    std::vector<int> fired;
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.05f, Vec2(10, 0)), ScaleTo::create(0.1f, 2.0f)), noteFrame(fired)));
    // At 0.05 s the move is over but the scale is only halfway, so the spawn has to hold back the
    // callback that follows it.
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_LT(node->getScaleX(), 2.0f);
    step(3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(fired, (std::vector<int>{6}));
}

TEST_F(ActionTimingTest, EasedActionKeepsItsDurationAndEndsOnTarget) {
    // Easing bends the progress, not the clock: at half time a linear move would be at 30 and this
    // one is at 15, yet it still ends in frame 6.
    node->runAction(EaseIn::create(MoveTo::create(0.1f, Vec2(60, 0)), 2));
    step(3);
    EXPECT_NEAR(node->getPositionX(), 60 * 0.25f, 1e-3);  // (0.5)^2 of the way
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, ActionsOfANodeThatIsNotRunningWait) {
    Node* loose = Node::create();
    // The autorelease pool is drained at the end of a frame, so a node without a parent needs this
    // reference to last through the steps below.
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2(50, 0)));
    step(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    node->addChild(loose);
    // The parent holds the node now. Giving the reference back before addChild could free it.
    loose->release();
    // The ten frames spent waiting do not count: the move needs its full six frames from here.
    step(6);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 50);
}

// Elapsed time summed in single precision fell behind by a frame on actions of a second or
// more: a 2 s delay ended on frame 121.
struct LongDelayCase {
    float seconds;
    // Seconds times 60, counted from 1: 4.1 s gives 246.
    int frame;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class LongDelayTest : public ActionTimingTest, public ::testing::WithParamInterface<LongDelayCase> {};

TEST_P(LongDelayTest, LongDelaysEndOnTheirExactFrame) {
    std::vector<int> fired;
    node->runAction(Sequence::create(DelayTime::create(GetParam().seconds), noteFrame(fired)));
    // Two steps beyond the expected frame let a late end show up as a wrong number instead of an
    // empty list.
    step(GetParam().frame + 2);
    EXPECT_EQ(fired, (std::vector<int>{GetParam().frame}));
}

INSTANTIATE_TEST_SUITE_P(Durations, LongDelayTest,
                         ::testing::Values(LongDelayCase{1.0f, 60}, LongDelayCase{2.0f, 120},
                                           LongDelayCase{4.1f, 246}, LongDelayCase{15.0f, 900},
                                           LongDelayCase{30.0f, 1800}, LongDelayCase{120.0f, 7200}));

TEST_F(ActionTimingTest, LongSequencesAndRepeatsKeepEveryFrameExact) {
    std::vector<int> seq, rounds, forever;
    // The delays are 438, 546, 756 and 1230 frames, and their running sums are the expected
    // frames.
    node->runAction(Sequence::create(DelayTime::create(7.3f), noteFrame(seq), DelayTime::create(9.1f),
                                     noteFrame(seq), DelayTime::create(12.6f), noteFrame(seq),
                                     DelayTime::create(20.5f), noteFrame(seq)));
    // 100 rounds of 30 frames end in frame 3000, within the 3100 steps. The three actions share
    // the node but each keeps its own time.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5f), noteFrame(rounds)), 100));
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.5f), noteFrame(forever))));
    step(3100);
    EXPECT_EQ(seq, (std::vector<int>{438, 984, 1740, 2970}));
    std::vector<int> everyHalfSecond, everyOneAndAHalf;
    for (int k = 1; k <= 100; ++k) everyHalfSecond.push_back(30 * k);
    // The last k is 34, for frame 3060.
    for (int k = 1; 90 * k <= 3100; ++k) everyOneAndAHalf.push_back(90 * k);
    EXPECT_EQ(rounds, everyHalfSecond);
    EXPECT_EQ(forever, everyOneAndAHalf);
}

}  // namespace
