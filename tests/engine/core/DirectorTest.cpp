// The director: frame order, pause, stop, end, scene changes, sizes, and the ownership rules
// of the autorelease pool and RefPtr it relies on.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"

using namespace engine;
using enginetest::CoreTest;
using enginetest::RecordingBackend;

namespace {

// Drives the shared director frame by frame and checks what a step does in its different states,
// when scene changes take effect, how window sizes map to design sizes, and when objects are
// freed. Timers with interval 0 tick once a frame and so count simulated frames, while
// RecordingBackend counts drawn ones; comparing the two tells simulation and drawing apart. Scene
// changes are requested between steps and carried out inside one. The fixture shuts the director
// down before and after each test, so settings and scenes do not carry over.
class DirectorTest : public CoreTest {};

// Counts destructions so tests can tell when an object is freed.
struct Counted : Ref {
    // The counter is borrowed and written by the destructor, so it has to outlive the object.
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

TEST_F(DirectorTest, PauseStopsTimersAndActionsButNotTouchesOrDrawing) {
    RecordingBackend backend;
    // The director gets a pointer to a local. TearDown sets the backend back to null before it
    // shuts the director down, so the pointer is not used once the test body has ended.
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    struct Tapper : Layer {
        int taps = 0;
        // Counts the touch and claims it in one expression: the count is at least 1 after the
        // increment, so the result is true.
        bool touchBegan(Touch*) override { return ++taps > 0; }
    };
    // The local type has no create() of its own, so the steps are done by hand: construct, init,
    // then hand the creator's reference to the pool.
    auto* layer = new Tapper();
    layer->init();
    layer->autorelease();
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, "t", 0);
    layer->runAction(MoveBy::create(0.1f, Vec2(60, 0)));

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    step(5);
    // Sent straight to the dispatcher between frames, so it arrives although the director is
    // paused.
    director()->getTouchDispatcher()->touchesBegan(1, {1, 1});
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(layer->getPositionX(), 0);
    EXPECT_EQ(layer->taps, 1);
    EXPECT_EQ(backend.frames, 5);

    director()->resume();
    step(6);
    // Six ticks for six steps: the five paused frames are not made up for afterwards.
    EXPECT_EQ(ticks, 6);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 60);
}

TEST_F(DirectorTest, StoppedAnimationMakesNoFramesAtAll) {
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t", 0);
    // Unlike pause(), this skips the whole step: no ticks, no drawing, and the frame count stays
    // at 0.
    director()->stopAnimation();
    step(4);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(backend.frames, 0);
    EXPECT_EQ(director()->totalFrames(), 0u);
    director()->startAnimation();
    step(1);
    // The four skipped steps are lost, not caught up.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(backend.frames, 1);
}

TEST_F(DirectorTest, WithDrawingOffFramesAreSimulatedAndDrawnOnlyWhenAsked) {
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t", 0);
    director()->setDrawing(false);
    step(4);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(backend.frames, 0);
    // Draws the current state once, outside a step. The step after drawing is switched on again
    // adds the second frame.
    director()->drawFrame();
    EXPECT_EQ(backend.frames, 1);
    director()->setDrawing(true);
    step(1);
    EXPECT_EQ(backend.frames, 2);
}

TEST_F(DirectorTest, EndFinishesTheCurrentFrameThenCleansUp) {
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule(
        [&](float) {
            // Called from a timer of the scene that is to be torn down. The cleanup has to wait
            // for the end of the frame, or the callback would be destroyed while it runs.
            if (++ticks == 2) director()->end();
        },
        "t", 0);
    step(2);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step(3);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAfterTheTickAndCleansTheOldOne) {
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* first = runScene();
    int oldTicks = 0;
    first->schedule([&](float) { ++oldTicks; }, "t", 0);
    Scene* second = Scene::create();
    // The old scene has nothing to draw, so the single draw counted below can only come from this
    // layer.
    second->addChild(ColorLayer::create(Rgba{1, 2, 3, 255}, 5, 5));
    director()->replaceScene(second);
    // The call just notes the change. The step then ticks the old scene, swaps and draws, in that
    // order.
    EXPECT_EQ(director()->getRunningScene(), first);
    step(1);
    EXPECT_EQ(oldTicks, 1);  // the old scene ticked one last time
    EXPECT_EQ(director()->getRunningScene(), second);
    ASSERT_EQ(backend.draws.size(), 1u);  // the new scene was drawn in that frame
    step(3);
    EXPECT_EQ(oldTicks, 1);
}

TEST_F(DirectorTest, PushedSceneSuspendsTheOneBelow) {
    Scene* below = runScene();
    int ticks = 0;
    below->schedule([&](float) { ++ticks; }, "t", 0);
    step(1);
    director()->pushScene(Scene::create());
    step(3);
    // Unlike a replaced scene, the one below gets no last tick: it stands still from the push on.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director()->sceneStackSize(), 2);
    director()->popScene();
    // The pop takes effect within the first step, and the second one ticks the scene below again.
    step(2);
    EXPECT_EQ(director()->getRunningScene(), below);
    EXPECT_EQ(ticks, 2);  // back in the frame after the pop took effect
}

struct SizeCase {
    float frameW, frameH;
    // Expected visible size: the height stays 960 and the width is 960 * frameW / frameH, so 768 x
    // 1024 gives 720.
    float visibleW, visibleH;
};

class VisibleSizeTest : public DirectorTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(VisibleSizeTest, FixedHeightKeepsNineSixtyPointsHigh) {
    const SizeCase& c = GetParam();
    director()->setFrameSize(c.frameW, c.frameH);
    // With FixedHeight the design width of 640 is not kept: a 1080 x 1920 window shows a width of
    // 540.
    director()->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().width, c.visibleW);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visibleH);
    EXPECT_EQ(director()->getVisibleSize(), director()->getVisibleSize());
    // Window corners map to the visible area's corners, y flipped.
    EXPECT_EQ(director()->convertToDesign(0, c.frameH), Vec2(0, 0));
    Vec2 topRight = director()->convertToDesign(c.frameW, 0);
    EXPECT_FLOAT_EQ(topRight.x, c.visibleW);
    EXPECT_FLOAT_EQ(topRight.y, c.visibleH);
}

INSTANTIATE_TEST_SUITE_P(Frames, VisibleSizeTest,
                         ::testing::Values(SizeCase{480, 720, 640, 960}, SizeCase{540, 960, 540, 960},
                                           SizeCase{640, 960, 640, 960}, SizeCase{1080, 1920, 540, 960},
                                           SizeCase{768, 1024, 720, 960}));

TEST_F(DirectorTest, OtherSettingsAndTheirDefaults) {
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    director()->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    director()->setAnimationInterval(0);  // refused
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    director()->setDisplayStats(true);
    EXPECT_TRUE(director()->isDisplayStats());
    // The log is cleared in SetUp, so the message found below comes from this test.
    director()->setFrameSize(-1, 10);
    EXPECT_TRUE(Log::contains("frame size"));
    // Settings go back to their defaults on shutdown, which keeps them from leaking into the next
    // test.
    director()->shutDown();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isDisplayStats());
}

TEST_F(DirectorTest, PoolIsDrainedAtTheEndOfEachFrame) {
    int deaths = 0;
    auto* loose = new Counted(&deaths);
    loose->autorelease();
    auto* kept = new Counted(&deaths);
    kept->autorelease();
    // The count goes to 2. The drain takes one reference, and the release() below takes the last.
    kept->retain();
    // Has to be checked before the step, which frees this object.
    EXPECT_TRUE(AutoreleasePool::shared().contains(loose));
    step(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(DirectorTest, RefPtrOwnsOneReference) {
    int deaths = 0;
    {
        RefPtr<Counted> a(new Counted(&deaths));  // creator's reference plus the handle's
        a->release();                             // give up the creator's
        RefPtr<Counted> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2);
        // A move hands the reference over without touching the count: it stays at 2, and b is
        // empty.
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(c->getReferenceCount(), 2);
        // Leaves c as the only owner, so the object dies at the end of the block.
        a.reset();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(DirectorTest, NodesFreedWithTheirSceneWhenPurged) {
    int deaths = 0;
    struct CountedNode : Node {
        int* deaths = nullptr;
        ~CountedNode() override { ++*deaths; }
    };
    Scene* scene = runScene();
    for (int i = 0; i < 3; ++i) {
        auto* n = new CountedNode();
        n->deaths = &deaths;
        n->autorelease();
        // An endless action and a timer are both attached when the scene goes. If either held a
        // reference to the node, it would outlive the shutdown.
        n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
        n->schedule([](float) {}, "t", 0.5f);
        scene->addChild(n);
    }
    // The end of a frame drains the pool, after which the scene's references are the ones that
    // keep the nodes alive.
    step(2);
    director()->shutDown();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(DirectorTest, NotificationsReachObserversByName) {
    NotificationCenter& nc = NotificationCenter::shared();
    int a = 0, b = 0;
    Ref* got = nullptr;
    // Only the addresses matter, as identities of the observers. The values are not used.
    int ownerA = 0, ownerB = 0;
    nc.addObserver(&ownerA, "score", [&](Ref* o) {
        ++a;
        got = o;
        // The first observer was registered first and so is called first. The post in progress has
        // to notice the removal, or b would still be called.
        nc.removeObserver(&ownerB, "score");  // during a post: b hears nothing more
    });
    nc.addObserver(&ownerB, "score", [&](Ref*) { ++b; });
    nc.addObserver(&ownerB, "other", [&](Ref*) { ++b; });
    Node* payload = Node::create();
    nc.postNotification("score", payload);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(got, payload);
    // The "score" entry of this owner is already gone, so just "other" is left to remove and
    // count.
    EXPECT_EQ(nc.removeAllObservers(&ownerB), 1);
    nc.postNotification("other");
    EXPECT_EQ(b, 0);
    EXPECT_EQ(nc.observerCount(), 1);
}

}  // namespace
