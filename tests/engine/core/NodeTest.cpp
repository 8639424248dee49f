// The node tree: child order, removal while walking, running state of timers and actions
// across removal and cleanup, transforms, drawing order and cascading.
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"

using namespace engine;
using enginetest::CoreTest;
using enginetest::RecordingBackend;

namespace {

// Builds small node trees, advances them with step() in frames of 1/60 s and checks the state they
// are left in. Tests about timers, actions or hooks attach their nodes to the scene from
// runScene(), because those follow the running state; ordering and transform tests work on
// detached nodes. Drawing tests install a RecordingBackend before stepping and read its draws
// afterwards, telling quads apart by width or colour. Where lifetime matters, a test either
// retains a node across its removal or drains the autorelease pool first, so that the pool's
// reference cannot hide a node freed too early.
class NodeTest : public CoreTest {};

// Returns the tags in stored child order, so a comparison checks the order itself and not just
// which children are present.
std::vector<int> tags(const Node* parent) {
    std::vector<int> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
}

// The node comes back autoreleased: the caller has nothing to release, but a parent or a retain
// must hold it before the pool drains.
Node* tagged(int tag) {
    Node* n = Node::create();
    n->setTag(tag);
    return n;
}

TEST_F(NodeTest, ChildrenSortedByZThenArrival) {
    Node* p = Node::create();
    p->addChild(tagged(1), 5);
    p->addChild(tagged(2), -1);
    p->addChild(tagged(3), 5);
    p->addChild(tagged(4), 0);
    p->addChild(tagged(5), -1);
    // z -1 holds 2 and 5, z 0 holds 4, z 5 holds 1 and 3; within one z the earlier addChild comes
    // first.
    EXPECT_EQ(tags(p), (std::vector<int>{2, 5, 4, 1, 3}));
    p->reorderChild(p->getChildByTag(1), 5);  // a reorder counts as a new arrival
    EXPECT_EQ(tags(p), (std::vector<int>{2, 5, 4, 3, 1}));
    // Changing z on the child itself must also move it in its parent's list: 2 goes from the front
    // at -1 to the end at 10.
    p->getChildByTag(2)->setZOrder(10);
    EXPECT_EQ(tags(p), (std::vector<int>{5, 4, 3, 1, 2}));
    Node* viaTag = Node::create();
    // The third argument sets the tag, which is how a node that never had setTag called is found
    // under 77.
    p->addChild(viaTag, 0, 77);
    EXPECT_EQ(p->getChildByTag(77), viaTag);
    EXPECT_EQ(viaTag->getParent(), p);
}

TEST_F(NodeTest, ChildRemovingItselfDuringAWalkShiftsTheRestDown) {
    Node* p = Node::create();
    for (int i = 0; i < 5; ++i) p->addChild(tagged(i));
    // A walk by index where child 1 removes itself: child 2 moves into slot 1 and is skipped by
    // a walk that advances anyway; a walk that stays on the index visits it.
    std::vector<int> visited;
    // A reference to the live list, not a copy: all three walks below depend on removals changing
    // its size and slots under them.
    const auto& children = p->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node* c = children[i];
        visited.push_back(c->getTag());
        // With i at 1, the removal puts child 2 into slot 1; ++i then goes to slot 2, which now
        // holds child 3.
        if (c->getTag() == 1) c->removeFromParent();
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(tags(p), (std::vector<int>{0, 2, 3, 4}));

    visited.clear();
    for (std::size_t i = 0; i < children.size();) {
        Node* c = children[i];
        visited.push_back(c->getTag());
        // The list is now 0, 2, 3, 4. Removing 2 at slot 1 leaves i at 1, where 3 has moved in, so
        // nothing is missed.
        if (c->getTag() == 2) {
            c->removeFromParent();
        } else {
            ++i;
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(tags(p), (std::vector<int>{0, 3, 4}));

    // Removing an earlier sibling moves the current child one slot down as well.
    visited.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node* c = children[i];
        visited.push_back(c->getTag());
        // The list is 0, 3, 4 and i is 1. Removing 0 leaves 3, 4, so ++i gives 2, equal to the
        // size, and the walk ends before reaching 4.
        if (c->getTag() == 3) p->removeChildByTag(0);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 3}));
    EXPECT_EQ(tags(p), (std::vector<int>{3, 4}));
}

TEST_F(NodeTest, RemovedWithoutCleanupPausesAndResumesWhereItStood) {
    Scene* scene = runScene();
    Node* n = Node::create();
    // The scene's reference goes away with the removal, so the test needs its own to keep the node
    // through the ten detached frames. The release at the end balances it.
    n->retain();
    scene->addChild(n);
    int ticks = 0;
    // 0.05 s is three frames of 1/60 s, so two frames leave the timer one short of firing.
    n->schedule([&](float) { ++ticks; }, "t", 0.05f);
    // 60 units over 0.1 s is six frames, 10 units a frame.
    n->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    step(2);  // timer at 2/60, move at 20
    EXPECT_EQ(ticks, 0);
    // Passing false skips cleanup: the timer and the move stay registered but paused, with their
    // elapsed time kept.
    n->removeFromParent(false);
    EXPECT_FALSE(n->isRunning());
    step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 20);
    scene->addChild(n);
    EXPECT_TRUE(n->isRunning());
    // One more frame completes the timer's third and takes the move from 20 to 30. Had either
    // restarted, ticks would still be 0 or the position would not be 30.
    step(1);
    EXPECT_EQ(ticks, 1);  // 3/60 s accumulated in all
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    // Frames four to six of the move; it ends exactly on its target.
    step(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    n->release();
}

TEST_F(NodeTest, CleanupStopsTimersAndActionsForGood) {
    Scene* scene = runScene();
    Node* n = Node::create();
    n->retain();
    Node* child = Node::create();
    // The timer and the move sit on the child, one level below the node being removed, so the test
    // also shows that cleanup reaches descendants.
    n->addChild(child);
    scene->addChild(n);
    int ticks = 0;
    // Period 0 fires on each frame, so a timer that survived the cleanup would push ticks past 1
    // at once.
    child->schedule([&](float) { ++ticks; }, "t", 0);
    child->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    n->scheduleUpdate();
    step(1);
    n->removeFromParent(true);
    // Back in the scene the subtree runs again, but nothing is left to resume: ticks stays at the
    // 1 and the position at the 10 reached in the single frame before removal.
    scene->addChild(n);
    step(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(child->getPositionX(), 10);
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(n));
    n->release();
}

TEST_F(NodeTest, NodeMayRemoveItselfFromItsOwnUpdateAndTimer) {
    // Members are read after the removal: the node must live until its callback returns.
    struct SelfRemover : Node {
        std::vector<int>* out = nullptr;
        void update(float) override {
            removeFromParent();
            out->push_back(getTag());
        }
    };
    std::vector<int> seen;
    Scene* scene = runScene();
    for (int tag : {1, 2}) {
        auto* n = new SelfRemover();
        n->autorelease();
        n->out = &seen;
        n->setTag(tag);
        scene->addChild(n);
        // Node 1 removes itself from its per-frame update and node 2 from a timer, as the
        // scheduler calls the two in separate phases.
        if (tag == 1) {
            n->scheduleUpdate();
        } else {
            // The closure captures a raw pointer and adds no reference, so it does not itself keep
            // the node alive after removeFromParent().
            n->schedule(
                [n](float) {
                    n->removeFromParent();
                    n->out->push_back(n->getTag());
                },
                "t", 0);
        }
    }
    // With the pool's references still in place, both nodes would outlive their removal anyway and
    // the test would prove nothing.
    AutoreleasePool::shared().drain();  // the scene alone holds them now
    step(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));  // timers before updates
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(NodeTest, LifecycleHooksFollowTheRunningTree) {
    struct Hooked : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onEnter() override {
            // The base call enters the children, so logging after it puts the child before the
            // parent. Logging first would reverse the order expected below; the other two hooks
            // follow the same pattern.
            Node::onEnter();
            log->push_back(name + " enter");
        }
        void transitionFinished() override {
            Node::transitionFinished();
            log->push_back(name + " finish");
        }
        void onExit() override {
            Node::onExit();
            log->push_back(name + " exit");
        }
    };
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto* h = new Hooked();
        h->autorelease();
        h->log = &log;
        h->name = name;
        return h;
    };
    Hooked* parent = make("parent");
    parent->addChild(make("child"));
    EXPECT_TRUE(log.empty());  // not in a running tree yet
    Scene* scene = runScene();
    // The scene already runs, so addChild fires the hooks at once: the whole subtree enters before
    // the first finish is reported.
    scene->addChild(parent);
    EXPECT_EQ(log,
              (std::vector<std::string>{"child enter", "parent enter", "child finish", "parent finish"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child exit", "parent exit"}));
}

TEST_F(NodeTest, TransformsAndSpaceConversion) {
    Node* parent = Node::create();
    parent->setContentSize({100, 100});
    parent->setAnchorPoint({0, 0});
    parent->setPosition(200, 300);
    Node* n = Node::create();
    n->setContentSize({40, 20});  // anchor at its centre (20, 10)
    n->setPosition(50, 50);
    parent->addChild(n);

    // The corner is the position less the anchor offset: 50 - 20 = 30 and 50 - 10 = 40, in the
    // parent's space.
    EXPECT_EQ(n->getBoundingBox(), Rect(30, 40, 40, 20));
    // The parent's anchor is its corner, so its origin lies at (200, 300), and adding the node's
    // corner (30, 40) gives (230, 340).
    EXPECT_EQ(n->convertToWorldSpace(Vec2(0, 0)), Vec2(230, 340));
    // (250, 350) is where the node's anchor sits in the world. Measured from the corner that is
    // (20, 10); the AR variant measures from the anchor and gives (0, 0).
    EXPECT_EQ(n->convertToNodeSpace(Vec2(250, 350)), Vec2(20, 10));
    EXPECT_EQ(n->convertToNodeSpaceAR(Vec2(250, 350)), Vec2(0, 0));

    // Clockwise on screen: +90 turns the node's right (+x) to point down (-y).
    n->setRotation(90);
    // Ten units right of the anchor become ten units below it: (250, 350) turns into (250, 340).
    // The sine and cosine are inexact, hence the tolerance.
    Vec2 right = n->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(right.x, 250, 1e-4);
    EXPECT_NEAR(right.y, 340, 1e-4);
    // A quarter turn swaps the sides of the 40 by 20 box, so its width becomes 20.
    EXPECT_NEAR(n->getBoundingBox().size.width, 20, 1e-4);

    n->setRotation(0);
    n->setScale(2, 3);
    // Scaling works about the anchor: 80 by 60 centred on (50, 50) has its corner at (10, 20).
    EXPECT_EQ(n->getBoundingBox(), Rect(10, 20, 80, 60));
    // A round trip under unequal scales, which fails if the inverse transform treats x and y
    // alike.
    Vec2 back = n->convertToNodeSpace(n->convertToWorldSpace(Vec2(7, 3)));
    EXPECT_NEAR(back.x, 7, 1e-4);
    EXPECT_NEAR(back.y, 3, 1e-4);

    // Layers ignore the anchor for their position: (0, 0) is their corner.
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 640, 960));
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstThenTheNodeThenTheRest) {
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    // The widths serve as identities: 10 is the parent, 20 and 30 its visible children, 40 the
    // hidden one.
    ColorLayer* parent = ColorLayer::create(Rgba{10, 0, 0, 255}, 10, 10);
    scene->addChild(parent);
    // The child with the higher z is added first, so insertion order alone could not give the
    // expected result.
    parent->addChild(ColorLayer::create(Rgba{30, 0, 0, 255}, 30, 30), 1);
    parent->addChild(ColorLayer::create(Rgba{20, 0, 0, 255}, 20, 20), -1);
    ColorLayer* hidden = ColorLayer::create(Rgba{40, 0, 0, 255}, 40, 40);
    hidden->setVisible(false);
    parent->addChild(hidden, 2);
    step(1);
    std::vector<int> order;
    for (const auto& d : backend.draws) order.push_back(int(d.size.width));
    EXPECT_EQ(order, (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(backend.visibleSize, Size(640, 960));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    Node* group = Node::create();
    group->setOpacity(128);
    group->setColor({255, 0, 255});
    scene->addChild(group);
    ColorLayer* box = ColorLayer::create(Rgba{255, 255, 255, 255}, 5, 5);
    group->addChild(box);
    step(1);
    ASSERT_EQ(backend.draws.size(), 1u);
    // The group's opacity and colour are already set, yet the box is drawn in its own plain white
    // because cascading is off by default.
    EXPECT_EQ(backend.draws[0].color, (Rgba{255, 255, 255, 255}));

    group->setCascadeOpacityEnabled(true);
    group->setCascadeColorEnabled(true);
    step(1);
    // Still a single draw after a second frame: the recording holds the last frame, not the total.
    ASSERT_EQ(backend.draws.size(), 1u);
    // The factors multiply channel by channel: white times (255, 0, 255) keeps the group's colour,
    // and 255 * 128 / 255 gives alpha 128.
    EXPECT_EQ(backend.draws[0].color, (Rgba{255, 0, 255, 128}));
    EXPECT_EQ(box->getDisplayedOpacity(), 128);
    EXPECT_EQ(box->getDisplayedColor(), (Rgb{255, 0, 255}));
}

TEST_F(NodeTest, UserObjectIsRetainedAndTagsFindChildren) {
    Node* owner = Node::create();
    // The owner has no parent yet, so without this reference the drain below would free it.
    owner->retain();
    Node* payload = Node::create();
    owner->setUserObject(payload);
    int marker = 0;
    owner->setUserData(&marker);
    AutoreleasePool::shared().drain();
    // The drain took away the creation reference; the one left was added by setUserObject.
    EXPECT_EQ(payload->getReferenceCount(), 1);  // held by the owner alone
    EXPECT_EQ(owner->getUserObject(), payload);
    EXPECT_EQ(owner->getUserData(), &marker);
    owner->setName("owner");
    Node* root = Node::create();
    root->addChild(owner);
    EXPECT_EQ(root->getChildByName("owner"), owner);
    EXPECT_EQ(root->getChildByTag(12345), nullptr);
    owner->release();
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(c);
    // The refusal leaves both trees as they were: c stays under a, b stays empty, and the log line
    // is the only trace.
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0);
    EXPECT_TRUE(Log::contains("child already has a parent"));
}

// A node that removed itself while being drawn was freed in the middle of its own visit, which
// then walked its freed child list.
TEST_F(NodeTest, NodeMayRemoveItselfAndASiblingWhileBeingDrawn) {
    struct RemovesOnDraw : ColorLayer {
        Node* sibling = nullptr;
        void draw(RenderBackend& backend, const RenderState& state) override {
            // The quad is recorded before the removals, which is why width 10 still appears in
            // this frame's draws.
            ColorLayer::draw(backend, state);
            sibling->removeFromParent();
            removeFromParent();
        }
    };
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    auto* remover = new RemovesOnDraw();
    // Created with new because create() would give a plain ColorLayer, so the colour and size have
    // to be set by hand.
    remover->initWithColor(Rgba{10, 0, 0, 255}, 10, 10);
    remover->autorelease();
    remover->addChild(ColorLayer::create(Rgba{20, 0, 0, 255}, 20, 20), 1);
    ColorLayer* sibling = ColorLayer::create(Rgba{30, 0, 0, 255}, 30, 30);
    remover->sibling = sibling;
    scene->addChild(sibling, -1);
    scene->addChild(remover);
    scene->addChild(ColorLayer::create(Rgba{40, 0, 0, 255}, 40, 40), 1);
    AutoreleasePool::shared().drain();  // the scene alone holds them now
    step(1);
    std::vector<int> order;
    for (const auto& d : backend.draws) order.push_back(int(d.size.width));
    // The remover finishes its own subtree; its siblings shift down one slot in the walk.
    EXPECT_EQ(order, (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(scene->getChildrenCount(), 1);
    step(1);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(int(backend.draws[0].size.width), 40);
}

// A child whose enter or exit hook removed an earlier sibling moved the next child into its own
// slot, and the walk skipped that child: it stayed out of (or in) the running state, with its
// timers paused for good (or firing off screen).
TEST_F(NodeTest, HookRemovingAnEarlierSiblingSkipsNoChild) {
    struct RemovesSibling : Node {
        Node* onEnterVictim = nullptr;
        Node* onExitVictim = nullptr;
        void onEnter() override {
            Node::onEnter();
            // The pointer is emptied before the removal runs, so a later enter of the same node
            // cannot touch a victim that may be gone. onExit does the same.
            if (onEnterVictim) std::exchange(onEnterVictim, nullptr)->removeFromParent();
        }
        void onExit() override {
            Node::onExit();
            if (onExitVictim) std::exchange(onExitVictim, nullptr)->removeFromParent();
        }
    };
    Scene* scene = runScene();
    Node* group = Node::create();
    // The group is used again after it leaves the scene, so the test holds a reference until the
    // end.
    group->retain();
    Node* first = tagged(1);
    auto* remover = new RemovesSibling();
    remover->autorelease();
    Node* last = tagged(3);
    group->addChild(first);
    group->addChild(remover);
    group->addChild(last);
    int ticks = 0;
    last->schedule([&](float) { ++ticks; }, "t", 0);
    remover->onEnterVictim = first;
    // The enter walk is at slot 1 when the remover takes out slot 0, and last slides from slot 2
    // into slot 1. If it were skipped, its timer would stay paused and ticks would be 0.
    scene->addChild(group);
    EXPECT_TRUE(last->isRunning());
    step(1);
    EXPECT_EQ(ticks, 1);

    Node* again = tagged(4);
    // z -1 puts it in slot 0, recreating for the exit walk the same shift that the enter walk met.
    group->addChild(again, -1);  // before the remover
    remover->onExitVictim = again;
    group->removeFromParent();
    EXPECT_FALSE(last->isRunning());
    // Two frames off screen must not fire the timer, so ticks keeps the 1 it had.
    step(2);
    EXPECT_EQ(ticks, 1);
    group->release();
}

}  // namespace
