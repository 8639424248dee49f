// What each action does to its target, where it ends, and how actions are stopped and found.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;
using enginetest::CoreTest;

namespace {

// Runs actions on a node in a running scene and checks the state they leave behind: visibility,
// position, rotation, scale, opacity, colour or the sprite frame on show. A typical test sets a
// start state, hands over actions with runAction and advances time with step(), since an action
// does nothing until a frame is stepped. At 60 frames a second 0.05 s is 3 steps and 0.1 s is 6.
// Further tests stop, remove, reverse or repeat actions, some of them in the middle of a step.
// AnimateTest extends the fixture with a sprite and a small texture sheet, so that animations can
// be read back as frame numbers.
class ActionsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, BlinkTogglesAndEndsWithTheOriginalVisibility) {
    node->runAction(Blink::create(0.2f, 2));  // slices of 0.1 s: hidden, then shown
    // Entry i is taken after step i + 1. The entries checked below avoid the exact switching
    // moments, such as 3/60 s, where the first slice changes from hidden to shown.
    std::vector<bool> seen;
    for (int i = 0; i < 12; ++i) {
        step(1);
        seen.push_back(node->isVisible());
    }
    EXPECT_FALSE(seen[1]);  // 2/60 s into the first slice
    EXPECT_TRUE(seen[4]);   // 5/60 s: second half of the first slice
    EXPECT_FALSE(seen[7]);  // 8/60 s: first half of the second slice
    EXPECT_TRUE(seen[11]);  // end
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // A node that starts hidden must end hidden. This tells restoring the start value apart from
    // simply showing the node at the end.
    node->setVisible(false);
    node->runAction(Blink::create(0.2f, 3));
    step(12);
    EXPECT_FALSE(node->isVisible());
}

// A blink stopped from outside in its hidden phase (the plane's hit blink is stopped this way)
// must leave its node as visible as it was; stopped inside composites as well.
TEST_F(ActionsTest, StoppedBlinkRestoresTheVisibilityItStartedWith) {
    struct Case {
        const char* how;
        bool startVisible;
    };
    // The text selects both the wrapping of the blink and the way it is stopped. The last entry
    // starts from a hidden node, where stopping must not make it visible.
    const Case cases[] = {{"stopAction", true},     {"stopActionByTag", true}, {"stopAllActions", true},
                          {"cleanup", true},        {"in a sequence", true},   {"in a repeat", true},
                          {"repeat forever", true}, {"stopAction", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        node->setVisible(c.startVisible);
        // A std::string makes the comparisons below compare text, where two const char pointers
        // would compare addresses.
        const std::string how = c.how;
        Action* blink = Blink::create(1, 5);  // slices of 0.2 s: hidden for the first 0.1 s
        // The delay takes 3 frames, so the blink is hidden from 0.05 s to 0.15 s of the sequence
        // and the 6 steps below stop in the middle of that. The other cases reach the same point
        // of the blink after 3 steps.
        if (how == "in a sequence") blink = Sequence::create(DelayTime::create(0.05f), blink);
        // The casts hold because a case name matches at most one of these wrappings, so here the
        // pointer still refers to the plain blink.
        if (how == "in a repeat") blink = Repeat::create(static_cast<FiniteTimeAction*>(blink), 3);
        if (how == "repeat forever") blink = RepeatForever::create(static_cast<ActionInterval*>(blink));
        // Tagged after the wrapping, so that the tag sits on the outermost action, the one the
        // node is given and can find.
        blink->setTag(3);
        node->runAction(blink);
        step(how == "in a sequence" ? 6 : 3);  // inside the first hidden phase
        ASSERT_FALSE(node->isVisible());
        // The cases named after a composite fall through to stopAction on the outer action, which
        // has to pass the stop on to the blink inside it.
        if (how == "stopActionByTag")
            node->stopActionByTag(3);
        else if (how == "stopAllActions" || how == "repeat forever")
            node->stopAllActions();
        else if (how == "cleanup")
            node->cleanup();
        else
            node->stopAction(blink);
        EXPECT_EQ(node->isVisible(), c.startVisible);
        // More frames than the rest of a blink slice: an action that was still being stepped would
        // toggle the node again.
        step(30);
        EXPECT_EQ(node->isVisible(), c.startVisible);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

// A node destroyed with a blink running (its actions go with it) is not touched afterwards.
TEST_F(ActionsTest, NodeDestroyedDuringABlinkEndsCleanly) {
    // The handle keeps the node alive after it has left its parent, so that the moment of its
    // destruction is the reset() below.
    RefPtr<Node> doomed(Node::create());
    scene->addChild(doomed.get());
    doomed->runAction(Repeat::create(Blink::create(0.2f, 2), 3));
    step(2);
    // Passing false leaves out the cleanup, so the blink is not stopped here and is still attached
    // when the node is destroyed.
    doomed->removeFromParent(false);  // its actions stay until it goes
    doomed.reset();
    // If the action outlived the node, these steps would write the visibility of a freed object.
    step(30);
    EXPECT_EQ(scene->getChildrenCount(), 1);  // the fixture's node only
}

// Each round restarting from the float position drifted 0.045 after 600 rounds of this move.
TEST_F(ActionsTest, RepeatedMoveDoesNotDriftOverManyRounds) {
    // Steps that have no exact float form, so that rounding in each round would show.
    const Vec2 start(100.0f, 200.0f), delta(12.3f, -4.7f);
    for (bool forever : {false, true}) {
        SCOPED_TRACE(forever ? "RepeatForever" : "Repeat");
        node->setPosition(start);
        MoveBy* move = MoveBy::create(0.5f, delta);
        if (forever)
            node->runAction(RepeatForever::create(move));
        else
            node->runAction(Repeat::create(move, 600));
        step(600 * 30);  // 600 rounds of 30 frames
        // The expected value is computed in double from the float delta, so the rounding of 12.3f
        // itself does not count as drift. Near 7480 neighbouring floats lie about 0.0005 apart,
        // which leaves the tolerance two such steps.
        EXPECT_NEAR(node->getPositionX(), start.x + 600.0 * double(delta.x), 1e-3);
        EXPECT_NEAR(node->getPositionY(), start.y + 600.0 * double(delta.y), 1e-3);
        // The endless variant would otherwise go on moving the node during the next part of the
        // test.
        node->stopAllActions();
    }
    // A turn and a curve repeated the same way, and a move inside a repeated sequence.
    node->setPosition(0, 0);
    node->setRotation(0);
    // Both actions have rounds of 6 frames, the sequence as 3 of curve and 3 of delay, so 500 * 6
    // steps finish 500 rounds of each. The curve moves the node by its first point, (3.3, 1.1), a
    // round.
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 7.3f)));
    node->runAction(Repeat::create(
        Sequence::create(BezierBy::create(0.05f, BezierConfig{Vec2(3.3f, 1.1f), Vec2(1, 2), Vec2(2, 2)}),
                         DelayTime::create(0.05f)),
        500));
    step(500 * 6);
    EXPECT_NEAR(node->getRotation(), 500 * 7.3, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 500 * 3.3, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 500 * 1.1, 1e-3);
}

// A node moved by someone else between rounds goes on from where it was put.
TEST_F(ActionsTest, RepeatedMoveFollowsANodeMovedBetweenRounds) {
    node->setPosition(0, 0);
    Node* n = node;
    // The callback shifts y at the end of each round. A repeat that worked from its first start
    // position alone would overwrite the shift, so y = 150 shows that outside changes are kept,
    // while x still gains 10 a round.
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), Callback::create([n] {
                                                        n->setPositionY(n->getPositionY() + 50);
                                                    })),
                                   3));
    step(18);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 150);
    // MoveTo repeats go to the same place each round.
    node->runAction(Repeat::create(MoveTo::create(0.1f, Vec2(5, 5)), 3));
    step(18);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(ActionsTest, BezierPassesTheCurveAndEndsOnItsEndPoint) {
    node->setPosition(10, 10);
    // The first point is the end and the other two are the control points, as offsets from the
    // start for BezierBy: from (10, 10) the curve ends on (110, 10).
    BezierConfig c{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)};
    node->runAction(BezierBy::create(0.1f, c));
    step(3);  // t = 0.5: x = 3/8 * 100 + 1/8 * 100, y = 3/8 * 100 + 3/8 * 100
    EXPECT_NEAR(node->getPositionX(), 10 + 50.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10 + 75.0f, 1e-3);
    step(3);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));

    // For BezierTo the end is a position in the parent, not an offset, so the node goes from (110,
    // 10) to (0, 0).
    node->runAction(BezierTo::create(0.1f, BezierConfig{Vec2(0, 0), Vec2(50, 50), Vec2(20, 80)}));
    step(6);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(ActionsTest, MoveRotateScaleEndOnTheirTargets) {
    node->setPosition(5, 5);
    node->setRotation(350);
    node->setScale(2);
    // From 350 to 10 the short way is +20, so the angle ends as 370 and is not folded back to 10.
    // ScaleBy multiplies the current scale of 2, giving 3 and 1.
    node->runAction(Spawn::create(MoveTo::create(0.1f, Vec2(50, 60)), RotateTo::create(0.1f, 10),
                                  ScaleBy::create(0.1f, 1.5f, 0.5f)));
    step(3);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);  // the short way: through 360, not back
    step(3);
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);

    // The turn starts from the stored 370, which is why 280 is expected after -90.
    node->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(10, 0)), RotateBy::create(0.05f, -90),
                                     ScaleTo::create(0.05f, 1)));
    step(9);
    EXPECT_EQ(node->getPosition(), Vec2(60, 60));
    EXPECT_NEAR(node->getRotation(), 280, 1e-3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
}

TEST_F(ActionsTest, FadesAndTints) {
    node->runAction(FadeIn::create(0.1f));  // from 0, whatever the opacity was
    step(3);
    // Half of 255 is 127.5, so the tolerance of 1 allows rounding either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    step(3);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(FadeOut::create(0.05f));
    step(3);
    EXPECT_EQ(node->getOpacity(), 0);
    node->setOpacity(100);
    node->runAction(FadeTo::create(0.05f, 200));
    step(3);
    EXPECT_EQ(node->getOpacity(), 200);
    // TintBy adds to the colour that TintTo has reached: 255 - 100, 0 + 50 and 0.
    node->runAction(Sequence::create(TintTo::create(0.05f, 255, 0, 0), TintBy::create(0.05f, -100, 50, 0)));
    step(6);
    EXPECT_EQ(node->getColor(), (Rgb{155, 50, 0}));
}

TEST_F(ActionsTest, VisibilityInstants) {
    // The sequence is still in its delay when the next actions run. The delay leaves visibility
    // alone, so the instants below decide it.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.05f)));
    step(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    step(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(ToggleVisibility::create());
    step(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Place::create(Vec2(7, 8)));
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

TEST_F(ActionsTest, CallbacksGetTheirNodeAndData) {
    Node* gotN = nullptr;
    Node* gotND = nullptr;
    void* gotData = nullptr;
    // Passed on as a bare pointer, so it has to live until the callback has run.
    int payload = 42;
    node->runAction(
        Sequence::create(NodeCallback::create([&](Node* n) { gotN = n; }), NodeDataCallback::create(
                                                                               [&](Node* n, void* d) {
                                                                                   gotND = n;
                                                                                   gotData = d;
                                                                               },
                                                                               &payload)));
    // One step is enough for both callbacks, since instants use up no time.
    step(1);
    EXPECT_EQ(gotN, node);
    EXPECT_EQ(gotND, node);
    EXPECT_EQ(gotData, &payload);

    // A plain struct without a reference count: the actions cannot keep it alive, so it must
    // outlast them.
    struct Owner {
        int calls = 0;
        Node* last = nullptr;
        void hit() { ++calls; }
        void hitNode(Node* n) { last = n; }
    } owner;
    node->runAction(Sequence::create(Callback::create(&owner, &Owner::hit),
                                     NodeCallback::create(&owner, &Owner::hitNode)));
    step(1);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.last, node);
}

TEST_F(ActionsTest, RemoveSelfInASequenceRemovesWithCleanup) {
    int later = 0;
    node->schedule([&](float) { ++later; }, "t", 0);
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    // A second, endless action makes the removal happen while the node still has something else
    // running.
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    step(3);
    // The node is freed by now, so the checks go through the scene and the counter and leave the
    // node pointer alone.
    EXPECT_EQ(scene->getChildrenCount(), 0);  // gone, and freed at the end of the frame
    // The timer ticked in each frame up to and including the one of the removal. Three more frames
    // add nothing.
    EXPECT_EQ(later, 3);
    step(3);
    EXPECT_EQ(later, 3);
}

TEST_F(ActionsTest, StopByTagAndObject) {
    // runAction returns the action it was given, which serves as the handle for stopAction.
    Action* move = node->runAction(MoveBy::create(1, Vec2(60, 0)));
    Action* spin = RepeatForever::create(RotateBy::create(1, 360));
    spin->setTag(7);
    node->runAction(spin);
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(7), spin);
    step(6);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Read after the stop and compared exactly later: a single further step would turn the node by
    // 6 degrees.
    const float rotation = node->getRotation();
    node->stopAction(move);
    const float x = node->getPositionX();
    step(6);
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ActionStoppingEveryActionOfItsNodeMidStep) {
    int after = 0;
    node->runAction(Sequence::create(Callback::create([&] { node->stopAllActions(); }),
                                     Callback::create([&] { ++after; })));
    // Added second, so the sequence steps first and stops this move before it has had a step. One
    // step would already give x = 1.67.
    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    step(3);
    // The sequence finishes the step it is in (same moment), nothing runs afterwards.
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->getPositionX(), 0);
    // stopAllActions() takes the sequence off the node while it is being stepped, so the sequence
    // object has to survive until its step is over.
    EXPECT_EQ(after, 1);
}

TEST_F(ActionsTest, ReverseAndClone) {
    node->runAction(
        Sequence::create(MoveBy::create(0.05f, Vec2(30, 0)), MoveBy::create(0.05f, Vec2(30, 0))->reverse()));
    step(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    BezierConfig c{Vec2(40, 0), Vec2(10, 30), Vec2(30, 30)};
    BezierBy* b = BezierBy::create(0.05f, c);
    // The clone goes out along the curve, and the reverse, taken from the same action, leads back
    // from the end point to the start.
    node->runAction(Sequence::create(b->clone(), b->reverse()));
    step(6);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    // A move to an absolute position does not know where it will start, so it has no reverse and
    // returns null.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
}

TEST_F(ActionsTest, EaseCurvesStartAtZeroAndEndAtOne) {
    // One inner action can serve all the curves because none of them is run: ease() is called
    // directly with the progress.
    ActionInterval* inner = DelayTime::create(1);
    std::vector<ActionEase*> eases = {EaseIn::create(inner, 3),
                                      EaseOut::create(inner, 3),
                                      EaseInOut::create(inner, 2),
                                      EaseSineIn::create(inner),
                                      EaseSineOut::create(inner),
                                      EaseSineInOut::create(inner),
                                      EaseExponentialIn::create(inner),
                                      EaseExponentialOut::create(inner),
                                      EaseExponentialInOut::create(inner),
                                      EaseBackIn::create(inner),
                                      EaseBackOut::create(inner),
                                      EaseBackInOut::create(inner)};
    for (ActionEase* e : eases) {
        EXPECT_NEAR(e->ease(0), 0, 1e-3);
        // The end is held to float precision, because a curve that ended elsewhere would leave the
        // eased action off its target.
        EXPECT_FLOAT_EQ(e->ease(1), 1);
    }
    EXPECT_GT(EaseBackOut::create(inner)->ease(0.8f), 1.0f);  // overshoots
    EXPECT_LT(EaseIn::create(inner, 2)->ease(0.5f), 0.5f);
    EXPECT_GT(EaseOut::create(inner, 2)->ease(0.5f), 0.5f);
}

class AnimateTest : public ActionsTest {
  protected:
    void SetUp() override {
        ActionsTest::SetUp();
        // Four bytes a pixel, all 255: an opaque white sheet. The frames are told apart by their
        // rectangles and not by their content.
        sheet = Texture::createWithPixels(40, 10, std::vector<uint8_t>(40 * 10 * 4, 255));
        for (int i = 0; i < 4; ++i)
            frames.push_back(SpriteFrame::create(sheet, Rect(float(i) * 10, 0, 10, 10)));
        sprite = Sprite::createWithSpriteFrame(frames[0].get());
        // With this rectangle the sprite's state differs from that of a single 10 x 10 frame, so
        // both the first change and a later restore can be seen.
        sprite->setTextureRect(Rect(0, 0, 40, 10));  // the whole sheet before the animation
        scene->addChild(sprite);
    }
    // Gives the index of the frame on show, or -1 when none of the four matches.
    int shownFrame() const {
        for (std::size_t i = 1; i < frames.size(); ++i)
            if (sprite->isShowingFrame(frames[i].get())) return int(i);
        return sprite->isShowingFrame(frames[0].get()) ? 0 : -1;
    }
    SpriteFrame* f(int i) const { return frames[std::size_t(i)].get(); }
    Texture* sheet = nullptr;
    std::vector<RefPtr<SpriteFrame>> frames;  // kept past the frames' pool drain
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    Animation* a = Animation::createWithSpriteFrames({f(1), f(2), f(3)}, 0.05f);
    sprite->runAction(Animate::create(a));
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        step(1);
        shown.push_back(shownFrame());
    }
    // A delay is 3 steps, and samples are taken after a step. The third sample falls on 0.05 s,
    // where the next frame takes over, so the first frame is seen only twice.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    // Two loops of two frames last 0.2 s, or 12 steps. Step 9 is at 0.15 s, where the second frame
    // of the second loop begins.
    Animation* a = Animation::createWithSpriteFrames({f(1), f(2)}, 0.05f, 2);
    a->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(a));
    step(9);
    EXPECT_EQ(shownFrame(), 2);  // second loop, second frame
    step(3);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 40, 10));
    // The size has to come back along with the rectangle, since the animation's frames are 10 x
    // 10.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 10));
}

TEST_F(AnimateTest, RepeatForeverOfAnAnimationLoops) {
    // One step per frame, so each sample falls exactly on a change of frame.
    Animation* a = Animation::createWithSpriteFrames({f(0), f(1)}, 1.0f / 60);
    sprite->runAction(RepeatForever::create(Animate::create(a)));
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        step(1);
        shown.push_back(shownFrame());
    }
    // Each round ends on its last frame and the next one starts on frame 0 in the same step.
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 1);
}

// Frame times summed in single precision made a long animation show frames late.
TEST_F(AnimateTest, LongAnimationShowsEveryFrameOnItsExactStep) {
    Animation* a = Animation::createWithSpriteFrames({f(0), f(1), f(2), f(3)}, 0.1f, 60);  // 24 s
    sprite->runAction(Animate::create(a));
    std::vector<int> shown, expected;
    for (int k = 1; k <= 24 * 60; ++k) {
        step(1);
        shown.push_back(shownFrame());
        // Integer division gives the number of frame changes so far: k = 5 gives 0 and k = 6 gives
        // 1. At k = 1440 it would be 240, one past the end, and the limit of 239 keeps the last
        // frame, 239 % 4 = 3.
        expected.push_back(std::min(k / 6, 4 * 60 - 1) % 4);
    }
    EXPECT_EQ(shown, expected);
}

}  // namespace
