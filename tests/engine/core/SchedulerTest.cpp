// Timers and per-frame updates: frame-exact firing, rescheduling, repeat and delay, pausing,
// order within a tick.
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using enginetest::CoreTest;

namespace {

// Schedules callbacks on a node in a running scene, advances a fixed number of 1/60 s frames and
// compares the frames on which they ran with exact lists. A recorder writes frame numbers and dts
// into a FireLog that the test owns; other tests count calls or collect names. Periods round up to
// whole frames, so 0.05 s means every third frame. One test drives a Scheduler by hand, with no
// node or director involved.
struct FireLog {
    std::vector<int> frames;
    std::vector<float> dts;
};

class SchedulerTest : public CoreTest {
  protected:
    // Starts a new scene on each call, so a test calls it once and keeps the node. A node outside
    // a running scene would have its timers paused.
    Node* runningNode() {
        Node* n = Node::create();
        runScene()->addChild(n);
        return n;
    }
    // A callback noting the frame number (1-based) and the dt of each call.
    SchedulerFunc recorder(FireLog& log) {
        // The log is captured by reference and must outlive the timer. totalFrames() counts
        // finished frames and is still 0 during the first, hence the + 1.
        return [&log](float dt) {
            log.frames.push_back(int(Director::shared()->totalFrames()) + 1);
            log.dts.push_back(dt);
        };
    }
};

struct PeriodCase {
    float period;
    std::vector<int> frames;  // within the first 12 frames
};

class TimerPeriodTest : public SchedulerTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(TimerPeriodTest, FiresOnTheFirstFrameWithAFullPeriod) {
    FireLog log;
    runningNode()->schedule(recorder(log), "t", GetParam().period);
    step(12);
    EXPECT_EQ(log.frames, GetParam().frames);
}

// 0.02 s is 1.2 frames and fires on every second frame: the time beyond the period is dropped, as
// carrying it over would also fire on frame 3. 0.04 s is 2.4 frames and rounds up to 3. 0.25 s
// needs 15 frames, more than the 12 that are run.
INSTANTIATE_TEST_SUITE_P(Periods, TimerPeriodTest,
                         ::testing::Values(PeriodCase{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                           PeriodCase{1.0f / 60, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                           PeriodCase{0.02f, {2, 4, 6, 8, 10, 12}},
                                           PeriodCase{0.04f, {3, 6, 9, 12}}, PeriodCase{0.05f, {3, 6, 9, 12}},
                                           PeriodCase{0.1f, {6, 12}}, PeriodCase{0.2f, {12}},
                                           PeriodCase{0.25f, {}}));

TEST_F(SchedulerTest, CallbackGetsTheTimeAccumulatedSinceItsLastCall) {
    FireLog log;
    runningNode()->schedule(recorder(log), "t", 0.05f);
    step(6);
    ASSERT_EQ(log.dts.size(), 2u);
    EXPECT_NEAR(log.dts[0], 0.05f, 1e-5);
    EXPECT_NEAR(log.dts[1], 0.05f, 1e-5);
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesThePeriod) {
    FireLog log;
    Node* n = runningNode();
    n->schedule(recorder(log), "t", 0.05f);
    step(2);  // 2/60 accumulated
    bool replacementCalled = false;
    // The same node and key name the same timer: the new period is taken, the new function is
    // discarded and the recorder goes on being called.
    n->schedule([&](float) { replacementCalled = true; }, "t", 0.1f);
    step(10);
    // The accumulator kept its 2 frames: 6 frames of 0.1 s are full at frame 6, then 12.
    EXPECT_EQ(log.frames, (std::vector<int>{6, 12}));
    EXPECT_FALSE(replacementCalled);
}

TEST_F(SchedulerTest, MemberFunctionKeysScheduleAndUnschedule) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    auto* t = new Ticker();
    t->autorelease();
    runScene()->addChild(t);
    // The member function pointer itself is the key, so the same pointer must be passed to query
    // or unschedule it.
    t->schedule(&Ticker::tick, 0.05f);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    step(6);
    EXPECT_EQ(t->ticks, 2);
    t->unschedule(&Ticker::tick);
    step(6);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(SchedulerTest, RepeatCountAndInitialDelay) {
    FireLog log;
    Node* n = runningNode();
    // A repeat count of 2 means two calls after the first. The delay of 0.1 s puts the first on
    // frame 6, then the 0.05 s period gives 9 and 12.
    n->schedule(recorder(log), "t", 0.05f, 2, 0.1f);  // three calls in all
    // Runs well past frame 12 to show that no fourth call follows.
    step(30);
    EXPECT_EQ(log.frames, (std::vector<int>{6, 9, 12}));
    EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    FireLog log;
    Node* n = runningNode();
    n->scheduleOnce(recorder(log), "once", 0.1f);
    step(20);
    EXPECT_EQ(log.frames, (std::vector<int>{6}));
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, TimerScheduledDuringATickStartsInTheNextTick) {
    FireLog inner;
    Node* n = runningNode();
    // The outer timer fires on frame 3. The inner one has period 0 but is not run within that same
    // tick, so its first call is on frame 4.
    n->scheduleOnce([&](float) { n->schedule(recorder(inner), "inner", 0); }, "outer", 0.05f);
    step(5);
    EXPECT_EQ(inner.frames, (std::vector<int>{4, 5}));
}

TEST_F(SchedulerTest, UnschedulingDuringATickIsSafeAndImmediate) {
    Node* n = runningNode();
    int a = 0, b = 0;
    n->schedule(
        [&](float) {
            ++a;
            // The captured n is read again on the next line, so the callback has to stay alive
            // until it returns even though its timer is already unscheduled.
            n->unschedule("a");  // itself
            // b comes after a and has not run yet in the first tick, so b == 0 shows that the
            // removal holds within the current tick.
            n->unschedule("b");  // a later timer of the same tick
        },
        "a", 0);
    n->schedule([&](float) { ++b; }, "b", 0);
    step(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, PausedTimerKeepsItsAccumulatedTime) {
    FireLog log;
    Node* n = runningNode();
    n->schedule(recorder(log), "t", 0.05f);
    step(2);
    n->pauseTimersAndActions();
    step(10);
    EXPECT_TRUE(log.frames.empty());
    n->resumeTimersAndActions();
    // Two frames counted before the pause and ten did not, so the third counted frame is number
    // 13.
    step(1);
    EXPECT_EQ(log.frames, (std::vector<int>{13}));
}

struct Recorder : Node {
    std::vector<std::string>* out = nullptr;
    std::string name;
    void update(float) override { out->push_back(name); }
};

TEST_F(SchedulerTest, TickRunsTimersThenUpdatesByPriorityThenActions) {
    std::vector<std::string> order;
    Scene* scene = runScene();
    auto add = [&](const std::string& name, int priority) {
        auto* r = new Recorder();
        r->autorelease();
        r->out = &order;
        r->name = name;
        scene->addChild(r);
        r->scheduleUpdate(priority);
        return r;
    };
    // Added out of priority order, so the expected sequence must come from sorting. The two nodes
    // at priority 0 keep the order in which they were added.
    add("u5", 5);
    add("u-1", -1);
    add("u0a", 0);
    Recorder* last = add("u0b", 0);
    // The action and the timer are registered last, on the last node; the timer still runs first
    // and the action last, because the phases decide.
    last->runAction(Callback::create([&] { order.push_back("action"); }));
    last->schedule([&](float) { order.push_back("timer"); }, "t", 0);
    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "u-1", "u0a", "u0b", "u5", "action"}));
}

TEST_F(SchedulerTest, UpdateGetsTheFixedFrameTime) {
    struct DtNode : Node {
        std::vector<float> dts;
        void update(float dt) override { dts.push_back(dt); }
    };
    auto* n = new DtNode();
    n->autorelease();
    runScene()->addChild(n);
    n->scheduleUpdate();
    step(3);
    // Exact float comparison is intended: the frame time must arrive unchanged, not as a measured
    // or summed value.
    EXPECT_EQ(n->dts, (std::vector<float>(3, 1.0f / 60)));
    n->unscheduleUpdate();
    step(2);
    EXPECT_EQ(n->dts.size(), 3u);
}

TEST_F(SchedulerTest, StandaloneSchedulerTicksEntriesOfAnyTarget) {
    Scheduler s;
    // The target is just an address used as a key, so a plain int will do.
    int owner = 0;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &owner, "k", 0.05f, false);
    for (int i = 0; i < 6; ++i) s.update(1.0f / 60);
    EXPECT_EQ(calls, 2);
    s.pauseTarget(&owner);
    EXPECT_TRUE(s.isTargetPaused(&owner));
    for (int i = 0; i < 6; ++i) s.update(1.0f / 60);
    EXPECT_EQ(calls, 2);
    s.unscheduleAllForTarget(&owner);
    EXPECT_EQ(s.timerCount(), 0u);
}

// Frame times summed in single precision fell behind by a frame on periods of a second or
// more: a 2 s timer fired on frame 121 and the 4.1 s intro delay on frame 247.
struct LongPeriodCase {
    float seconds;
    int frames;
};

class LongTimerPeriodTest : public SchedulerTest, public ::testing::WithParamInterface<LongPeriodCase> {};

TEST_P(LongTimerPeriodTest, LongPeriodsAndDelaysFireOnTheirExactFrames) {
    FireLog repeating, once;
    Node* n = runningNode();
    n->schedule(recorder(repeating), "t", GetParam().seconds);
    n->scheduleOnce(recorder(once), "once", GetParam().seconds);
    const int p = GetParam().frames;
    // Three full periods let a small error per frame add up to a visible one. The 600 s case runs
    // 108000 frames.
    step(3 * p);
    EXPECT_EQ(repeating.frames, (std::vector<int>{p, 2 * p, 3 * p}));
    EXPECT_EQ(once.frames, (std::vector<int>{p}));
}

// The frame counts are seconds times 60, for example 4.1 * 60 = 246.
INSTANTIATE_TEST_SUITE_P(Periods, LongTimerPeriodTest,
                         ::testing::Values(LongPeriodCase{1.0f, 60}, LongPeriodCase{2.0f, 120},
                                           LongPeriodCase{4.1f, 246}, LongPeriodCase{15.0f, 900},
                                           LongPeriodCase{600.0f, 36000}));

// A one-shot timer scheduled again from its own call only had its period changed and was then
// dropped as finished, so the new call never came.
TEST_F(SchedulerTest, OneShotScheduledAgainFromItsOwnCallFiresAgain) {
    FireLog log;
    Node* n = runningNode();
    int calls = 0;
    // The function captures itself by reference so that it can pass itself on, and must therefore
    // outlive the timers it starts; it does, as a local of the test.
    std::function<void(float)> chain = [&](float dt) {
        recorder(log)(dt);
        // Calls one and two schedule the next, three frames later each time; the third does not,
        // which ends the chain at frame 9.
        if (++calls < 3) n->scheduleOnce(chain, "once", 0.05f);
    };
    n->scheduleOnce(chain, "once", 0.05f);
    step(12);
    EXPECT_EQ(log.frames, (std::vector<int>{3, 6, 9}));
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatingTimerRescheduledFromItsOwnCallKeepsGoingAtTheNewPeriod) {
    FireLog log;
    Node* n = runningNode();
    n->schedule(
        [&](float dt) {
            recorder(log)(dt);
            // The empty function is ignored, as the timer still exists during its own call. The
            // new period of six frames counts from this call: 3, 9, 15. Repeating the request on
            // later calls changes nothing.
            n->schedule([](float) {}, "t", 0.1f);
        },
        "t", 0.05f);
    step(16);
    EXPECT_EQ(log.frames, (std::vector<int>{3, 9, 15}));
}

}  // namespace
