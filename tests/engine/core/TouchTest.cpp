// Touch dispatch: priority order, claiming, swallowing, standard delegates, deltas, changes to
// the delegate lists during a dispatch, layers and the back key.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"
#include "engine/scene/TouchDispatcher.h"

using namespace engine;
using enginetest::CoreTest;

namespace {

using Events = std::vector<std::string>;

// Notes every call as "name:phase"; claims in began when told to.
class Probe : public TouchDelegate {
  public:
    // The log is held by reference and shared by the probes of a test, so it must outlive them.
    // The claims flag is the fixed answer touchBegan() gives; a probe built without it claims.
    Probe(Events& events, std::string name, bool claims = true)
        : events_(events), name_(std::move(name)), claims_(claims) {}
    bool touchBegan(Touch* t) override {
        note("began", t);
        // Runs after the note and before the answer, so a test can change the delegate lists while
        // the dispatcher is still in the middle of a touch. Calling an empty std::function would
        // throw, hence the check.
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch* t) override {
        note("moved", t);
        // Copied out during the call, because the touch's delta changes again with its next move.
        lastDelta = t->getDelta();
    }
    void touchEnded(Touch* t) override { note("ended", t); }
    void touchCancelled(Touch* t) override { note("cancelled", t); }
    // The list callbacks log with an "all-" prefix, so an expected sequence shows which route a
    // touch took: targeted or standard. Taking l[0] relies on the dispatcher passing a list that
    // is not empty.
    void touchListBegan(const TouchList& l) override { note("all-began", l[0]); }
    void touchListMoved(const TouchList& l) override { note("all-moved", l[0]); }
    void touchListEnded(const TouchList& l) override { note("all-ended", l[0]); }
    void touchListCancelled(const TouchList& l) override { note("all-cancelled", l[0]); }

    std::function<void()> onBegan;
    Vec2 lastDelta;

  private:
    // The touch is left out of the text, so two fingers write identical entries. A test that has
    // to tell them apart must look at something else, such as lastDelta.
    void note(const char* phase, Touch*) { events_.push_back(name_ + ":" + phase); }
    Events& events_;
    std::string name_;
    bool claims_;
};

class TouchTest : public CoreTest {
  protected:
    TouchDispatcher* td() { return director()->getTouchDispatcher(); }
    // A press and release at one point with no move between, so a single claiming delegate logs
    // two events.
    void tap(int id, Vec2 p) {
        td()->touchesBegan(id, p);
        td()->touchesEnded(id, p);
    }
    Events events;
};

// Added in the order game, menu, late but asked by ascending number: menu first, then 0, then 10.
// Menu declines in began and so is missing from the moved and ended entries.
TEST_F(TouchTest, TargetedDelegatesAreAskedByPriorityAndTheClaimerAloneFollows) {
    Probe menu(events, "menu", false), game(events, "game", true), late(events, "late", true);
    td()->addTargetedDelegate(&game, 0, false);
    td()->addTargetedDelegate(&menu, TouchDispatcher::kMenuPriority, false);
    td()->addTargetedDelegate(&late, 10, false);
    td()->touchesBegan(1, {10, 10});
    td()->touchesMoved(1, {12, 15});
    td()->touchesEnded(1, {12, 15});
    // Without swallowing every delegate is asked in began; only claimers get the rest.
    EXPECT_EQ(events, (Events{"menu:began", "game:began", "late:began", "game:moved", "late:moved",
                              "game:ended", "late:ended"}));
}

// The claim at -10 settles the touch: the delegate at 0 is not asked, and the standard one hears
// neither the start nor the end.
TEST_F(TouchTest, SwallowingClaimerHidesTheTouchFromLowerDelegates) {
    Probe top(events, "top", true), below(events, "below", true), all(events, "all");
    td()->addTargetedDelegate(&top, -10, true);
    td()->addTargetedDelegate(&below, 0, true);
    td()->addStandardDelegate(&all, 0);
    tap(1, {1, 1});
    EXPECT_EQ(events, (Events{"top:began", "top:ended"}));
}

// The standard delegate's -1000 is lower than the targeted 0, yet it hears the touch second.
// Priorities order delegates within their own kind and do not mix the two kinds.
TEST_F(TouchTest, StandardDelegatesGetUnswallowedTouchesAfterTargetedOnes) {
    Probe passer(events, "passer", false), all(events, "all");
    td()->addStandardDelegate(&all, -1000);
    td()->addTargetedDelegate(&passer, 0, true);
    tap(1, {1, 1});
    // A swallower that does not claim hides nothing.
    EXPECT_EQ(events, (Events{"passer:began", "all:all-began", "all:all-ended"}));
}

// Both decline, so the swallow flag has no effect and both are asked; the log then shows how the
// tie at 0 was resolved.
TEST_F(TouchTest, EqualPrioritiesAskTheLatestAddedFirst) {
    Probe first(events, "first", false), second(events, "second", false);
    td()->addTargetedDelegate(&first, 0, true);
    td()->addTargetedDelegate(&second, 0, true);
    td()->touchesBegan(1, {0, 0});
    EXPECT_EQ(events, (Events{"second:began", "first:began"}));
}

TEST_F(TouchTest, EachMoveCarriesItsDeltaAndTouchesAreIndependent) {
    Probe p(events, "p", true);
    td()->addTargetedDelegate(&p, 0, true);
    td()->touchesBegan(1, {100, 100});
    td()->touchesBegan(2, {300, 300});
    td()->touchesMoved(1, {110, 95});
    EXPECT_EQ(p.lastDelta, Vec2(10, -5));
    td()->touchesMoved(2, {300, 320});
    EXPECT_EQ(p.lastDelta, Vec2(0, 20));
    // Touch 2 moved in between, but the delta is still measured from touch 1's own last point:
    // (111,95) - (110,95) = (1,0). Measured from its start it would be (11,-5).
    td()->touchesMoved(1, {111, 95});
    EXPECT_EQ(p.lastDelta, Vec2(1, 0));
    EXPECT_EQ(td()->activeTouchCount(), 2);
    // Cancelling reaches the delegate that claimed the touches and also empties the active set, so
    // the count falls from 2 to 0.
    td()->cancelAllTouches();
    EXPECT_EQ(td()->activeTouchCount(), 0);
    EXPECT_EQ(events.back(), "p:cancelled");
}

TEST_F(TouchTest, TouchKnowsItsStartAndPreviousLocation) {
    Touch t(3, {5, 5});
    t.moveTo({8, 9});
    // The second move shifts (8,9) into the previous location and leaves the start alone, so the
    // delta is (10-8, 9-9) = (2,0) and not the distance from (5,5).
    t.moveTo({10, 9});
    EXPECT_EQ(t.getID(), 3);
    EXPECT_EQ(t.getStartLocation(), Vec2(5, 5));
    EXPECT_EQ(t.getPreviousLocation(), Vec2(8, 9));
    EXPECT_EQ(t.getDelta(), Vec2(2, 0));
}

TEST_F(TouchTest, ChangesDuringADispatchWaitForItsEnd) {
    Probe a(events, "a", false), b(events, "b", false), added(events, "added", false);
    // a has priority 0 and b has 1, so this hook runs before b's turn. The removal must therefore
    // take effect within the running dispatch, while the addition must not.
    a.onBegan = [&] {
        td()->removeDelegate(&b);                       // hears nothing more of this touch
        td()->addTargetedDelegate(&added, -50, false);  // joins for the next touch
    };
    td()->addTargetedDelegate(&a, 0, false);
    td()->addTargetedDelegate(&b, 1, false);
    td()->touchesBegan(1, {0, 0});
    EXPECT_EQ(events, (Events{"a:began"}));
    events.clear();
    // Without this reset the second touch would remove and add the same delegates again.
    a.onBegan = nullptr;
    td()->touchesBegan(2, {0, 0});
    // At -50 the newcomer now sorts ahead of a, which shows it was put in by priority and not
    // appended.
    EXPECT_EQ(events, (Events{"added:began", "a:began"}));
    EXPECT_FALSE(td()->hasDelegate(&b));
}

TEST_F(TouchTest, DestroyedDelegateUnregistersItself) {
    {
        // The inner scope destroys the probe while it is still registered. If its address stayed
        // in the list, the tap below would call a dead object.
        Probe gone(events, "gone");
        td()->addTargetedDelegate(&gone, 0, true);
        EXPECT_TRUE(td()->hasDelegate(&gone));
    }
    tap(1, {0, 0});
    EXPECT_TRUE(events.empty());
}

// Claims each touch so that the end of it comes back here, where the layer takes itself out of the
// scene.
class TapLayer : public Layer {
  public:
    int began = 0, ended = 0, backs = 0;
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    void touchEnded(Touch*) override {
        // Counted before the removal, because removeFromParent() may drop the last reference and
        // members must not be touched after that.
        ++ended;
        // Removing itself from inside its own handler is safe.
        removeFromParent();
    }
    void backKeyPressed() override { ++backs; }
};

TEST_F(TouchTest, LayerTakesTouchesWhileRunningAndMayRemoveItself) {
    auto* layer = new TapLayer();
    layer->init();
    layer->autorelease();
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    // Enabling touches is just remembered at this point; registration follows when the layer
    // enters a running scene.
    EXPECT_FALSE(td()->hasDelegate(layer));  // not running yet
    Scene* scene = runScene();
    scene->addChild(layer);
    EXPECT_TRUE(td()->hasDelegate(layer));
    step(1);  // the pool lets go: the scene alone holds the layer now
    td()->touchesBegan(1, {5, 5});
    // The last read of the layer. Ending the touch frees it, so the remaining checks go through
    // the scene and the ended counter is not read.
    EXPECT_EQ(layer->began, 1);
    // Ending the touch removes (and frees) the layer from its handler.
    td()->touchesEnded(1, {5, 5});
    EXPECT_EQ(scene->getChildrenCount(), 0);
    tap(2, {5, 5});  // nobody left to hear it
}

TEST_F(TouchTest, BackKeyReachesEveryLayerThatEnabledTheKeypad) {
    Scene* scene = runScene();
    std::vector<TapLayer*> layers;
    for (int i = 0; i < 3; ++i) {
        auto* l = new TapLayer();
        l->init();
        l->autorelease();
        scene->addChild(l);
        layers.push_back(l);
    }
    layers[0]->setKeyInputEnabled(true);
    layers[2]->setKeyInputEnabled(true);
    KeyDispatcher* kd = director()->getKeyDispatcher();
    EXPECT_TRUE(kd->dispatchKey(HostKey::Back));
    // The middle layer did not enable keys and stays at 0, while both others count the same press:
    // hearing the key in one layer does not keep it from another.
    EXPECT_EQ(layers[0]->backs, 1);
    EXPECT_EQ(layers[1]->backs, 0);
    EXPECT_EQ(layers[2]->backs, 1);
    layers[0]->removeFromParent(false);  // leaving the running tree stops keys
    kd->dispatchKey(HostKey::Back);
    EXPECT_EQ(layers[2]->backs, 2);
    EXPECT_FALSE(kd->hasDelegate(layers[0]));
}

TEST_F(TouchTest, KeypadHearsTheLatestRegisteredFirst) {
    Events order;
    // Both delegates write to one list through a pointer, which has to be set before a key is
    // dispatched. They live on the stack and are registered by address, so the test removes them
    // before it returns.
    struct Key : KeyDelegate {
        Events* out;
        std::string name;
        void backKeyPressed() override { out->push_back(name); }
    } a, b;
    a.out = b.out = &order;
    a.name = "a";
    b.name = "b";
    KeyDispatcher* kd = director()->getKeyDispatcher();
    kd->addDelegate(&a);
    kd->addDelegate(&b);
    kd->dispatchKey(HostKey::Back);
    EXPECT_EQ(order, (Events{"b", "a"}));
    kd->removeDelegate(&a);
    kd->removeDelegate(&b);
}

}  // namespace
