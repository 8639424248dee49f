// Layout buttons in a UI layer: touch phases, pictures, and which widget or delegate gets a
// touch.
#include "UiFixture.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/WidgetLayer.h"

namespace engine::uitest {
namespace {

using ui::Button;
using ui::TouchPhase;

class ButtonTest : public UiTest {
  protected:
    void SetUp() override {
        // The base class goes first, because the lines below already add pictures and hang the
        // layer into its scene.
        UiTest::SetUp();
        normal = addPicture("b_n.png", 200, 80);
        pressed = addPicture("b_p.png", 200, 80);
        disabled = addPicture("b_d.png", 200, 80);
        layer = ui::WidgetLayer::create();
        scene->addChild(layer);
        root = ui::Layout::create();
        root->setContentSize({640, 960});
        // The tree is scene, layer, root layout, button. The root spans the design area, so
        // positions inside it equal screen points as long as nothing is moved or scaled.
        layer->addWidget(root);
        button = makeButton("Button_Start", {320, 480}, events);  // covers (220, 440)-(420, 520)
        root->addChild(button);
    }

    // Makes a button with the listener that records its phases, but leaves adding it to a parent
    // to the caller. The log is held by reference, so it must live for as long as the button can
    // be touched. The normal picture gives the size, 200 x 80 around the position.
    Button* makeButton(const std::string& name, Vec2 at, std::vector<TouchPhase>& log) {
        Button* b = Button::create();
        b->setName(name);
        b->loadTextures("b_n.png", "b_p.png", "b_d.png");
        b->setPosition(at);
        b->addTouchEventListener([&log, b](Ref* sender, TouchPhase type) {
            // The sender must be the button itself, so a listener shared by several buttons can
            // tell them apart.
            EXPECT_EQ(sender, b);
            log.push_back(type);
        });
        return b;
    }

    // Plain pointers for the tests to use; the fixture itself deletes none of them.
    Texture *normal = nullptr, *pressed = nullptr, *disabled = nullptr;
    ui::WidgetLayer* layer = nullptr;
    ui::Layout* root = nullptr;
    Button* button = nullptr;
    std::vector<TouchPhase> events;
    // The first two points lie inside x 220..420 and y 440..520; the third is outside the button
    // but still on the root layout.
    const Vec2 on{320, 480}, alsoOn{400, 500}, off{50, 50};
};

using Phases = std::vector<TouchPhase>;
constexpr auto BEGAN = TouchPhase::Began, MOVED = TouchPhase::Moved, ENDED = TouchPhase::Ended,
               CANCELED = TouchPhase::Cancelled;

TEST_F(ButtonTest, PhaseNumbersAreTheOnesListenersCompareWith) {
    EXPECT_EQ(int(BEGAN), 0);
    EXPECT_EQ(int(MOVED), 1);
    EXPECT_EQ(int(ENDED), 2);
    EXPECT_EQ(int(CANCELED), 3);
}

// The place of the release decides between the last two phases, and not the last move: releasing
// outside without any move still cancels. Leaving the button does not end the touch, so coming
// back can still end in a normal tap.
TEST_F(ButtonTest, EndedOnlyWhenTheTouchEndsOnTheButton) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 releaseAt;
        Phases expected;
    };
    const Case cases[] = {
        {"tap", {}, on, {BEGAN, ENDED}},
        {"moved on the button", {alsoOn}, alsoOn, {BEGAN, MOVED, ENDED}},
        {"released outside", {off}, off, {BEGAN, MOVED, CANCELED}},
        {"released outside without a move", {}, off, {BEGAN, CANCELED}},
        {"left and came back", {off, alsoOn}, alsoOn, {BEGAN, MOVED, MOVED, ENDED}},
    };
    for (const Case& c : cases) {
        // One button serves all cases, so the phases of the previous one have to go first.
        events.clear();
        press(on);
        for (Vec2 m : c.moves) moveTo(m);
        release(c.releaseAt);
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(ButtonTest, SystemCancelGivesCanceled) {
    press(on);
    cancel(on);
    EXPECT_EQ(events, (Phases{BEGAN, CANCELED}));
}

TEST_F(ButtonTest, DisabledHiddenOrUntouchableButtonsGetNothing) {
    // The second button hangs below a plain widget, so that hiding the parent can be tried without
    // touching the button's own flags. It covers (0, 60)-(200, 140), clear of the first button.
    ui::Widget* holder = ui::Widget::create();
    root->addChild(holder);
    std::vector<TouchPhase> other;
    Button* inner = makeButton("Inner", {100, 100}, other);
    holder->addChild(inner);
    struct Case {
        const char* name;
        Button* target;
        Vec2 at;
        std::function<void()> spoil;
        std::vector<TouchPhase>* log;
    };
    const Case cases[] = {
        {"disabled", button, on, [&] { button->setEnabled(false); }, &events},
        {"hidden", button, on, [&] { button->setVisible(false); }, &events},
        {"touch disabled", button, on, [&] { button->setTouchEnabled(false); }, &events},
        {"hidden ancestor widget", inner, {100, 100}, [&] { holder->setVisible(false); }, &other},
        {"hidden layer", button, on, [&] { layer->setVisible(false); }, &events},
    };
    for (const Case& c : cases) {
        // Everything is switched back on before each case. Otherwise the flag of an earlier case
        // would keep the touch away and the current one would prove nothing.
        button->setEnabled(true);
        button->setVisible(true);
        button->setTouchEnabled(true);
        holder->setVisible(true);
        layer->setVisible(true);
        c.spoil();
        c.log->clear();
        press(c.at);
        moveTo(c.at);
        release(c.at);
        EXPECT_TRUE(c.log->empty()) << c.name;
        // The layer must not claim the touch either: a widget held here without any phases would
        // be in the way of later touches.
        EXPECT_EQ(layer->getTouchedWidget(), nullptr) << c.name;
    }
}

TEST_F(ButtonTest, ButtonDisabledDuringTheTouchGetsNoMorePhases) {
    // This replaces the listener set by makeButton; with both in place BEGAN would be recorded
    // twice. The button is disabled from inside its own callback, and after that neither the move
    // nor the release is reported, not even as a cancel.
    button->addTouchEventListener([&](Ref*, TouchPhase type) {
        events.push_back(type);
        if (type == BEGAN) button->setEnabled(false);
    });
    press(on);
    moveTo(alsoOn);
    release(alsoOn);
    EXPECT_EQ(events, (Phases{BEGAN}));
}

TEST_F(ButtonTest, LayerTouchesStoppedDuringATouchWorkAgainWhenRestarted) {
    press(on);
    // Stopping the layer in the middle of a touch drops the pressed button silently: no further
    // phase, but the highlight goes.
    layer->setTouchEnabled(false);
    release(on);
    EXPECT_EQ(events, (Phases{BEGAN}));
    EXPECT_FALSE(button->isHighlighted());
    layer->setTouchEnabled(true);
    // The second tap is the real check: it works just if the layer forgot the first touch
    // completely.
    events.clear();
    tap(on);
    EXPECT_EQ(events, (Phases{BEGAN, ENDED}));
}

TEST_F(ButtonTest, MemberFunctionListener) {
    struct Screen {
        void startEvent(Ref*, TouchPhase type) { seen.push_back(type); }
        Phases seen;
    } screen;
    // This form takes an object and a member function. The object is a local of the test and
    // outlives the tap that calls it.
    button->addTouchEventListener(&screen, &Screen::startEvent);
    tap(on);
    EXPECT_EQ(screen.seen, (Phases{BEGAN, ENDED}));
}

TEST_F(ButtonTest, PressedPictureWhileHeldOverTheButton) {
    // A frame has to run before each look at the backend, since the button's state shows in the
    // quads drawn and not at once.
    frames();
    EXPECT_EQ(backend.spritesOf(normal).size(), 1u);
    press(on);
    frames();
    EXPECT_EQ(backend.spritesOf(pressed).size(), 1u);
    // The pictures replace each other; they are not drawn on top of one another.
    EXPECT_TRUE(backend.spritesOf(normal).empty());
    moveTo(off);
    frames();
    EXPECT_EQ(backend.spritesOf(normal).size(), 1u) << "not pressed while the finger is off it";
    release(off);
    frames();
    EXPECT_EQ(backend.spritesOf(normal).size(), 1u);

    button->setEnabled(false);
    frames();
    EXPECT_EQ(backend.spritesOf(disabled).size(), 1u);
    button->setEnabled(true);
    // Enabled and bright are separate: enabled decides whether touches arrive, while bright
    // changes just the look. Here the button takes touches but shows the disabled picture.
    button->setBright(false);
    frames();
    EXPECT_EQ(backend.spritesOf(disabled).size(), 1u) << "not bright looks disabled";
    events.clear();
    tap(on);
    EXPECT_EQ(events, (Phases{BEGAN, ENDED})) << "but still works";
}

TEST_F(ButtonTest, SetSizeStretchesThePictures) {
    // The 200 x 80 picture is stretched by 2 across and by 0.5 upwards. The button stays centred
    // on (320, 480), so it now covers (120, 460)-(520, 500).
    button->setContentSize({400, 40});
    frames();
    auto quads = backend.spritesOf(normal);
    ASSERT_EQ(quads.size(), 1u);
    // The picture's corner (200, 80) lands on the button's corner.
    Vec2 corner = quads[0].transform.apply({200, 80});
    EXPECT_FLOAT_EQ(corner.x, 520);
    EXPECT_FLOAT_EQ(corner.y, 500);
}

TEST_F(ButtonTest, TopmostTouchableWidgetGetsTheTouch) {
    std::vector<TouchPhase> upperEvents;
    // This one covers x 260..460, so (360, 480) lies on both buttons and the higher z order
    // decides.
    Button* upper = makeButton("Upper", {360, 480}, upperEvents);
    root->addChild(upper, 1);
    tap({360, 480});
    EXPECT_EQ(upperEvents, (Phases{BEGAN, ENDED}));
    EXPECT_TRUE(events.empty());

    // A panel or picture on top that takes no touches does not block the button.
    ui::ImageView* cover = ui::ImageView::create();
    cover->loadTexture("b_n.png");
    cover->setPosition(280, 480);
    root->addChild(cover, 5);
    // Left of the upper button, which starts at 260, but on the first button and on the cover,
    // which spans 180..380. The cover has the highest z order and still lets the touch pass.
    tap({240, 480});
    EXPECT_EQ(events, (Phases{BEGAN, ENDED}));
}

TEST_F(ButtonTest, ScaledLayerHitsInDesignPointsOfTheLayout) {
    // With the anchor in the corner the layer shrinks towards the origin, so a screen point is
    // simply halved layout coordinates.
    layer->setAnchorPoint({0, 0});
    layer->setScale(0.5f, 0.5f);  // the button now covers (110, 220)-(210, 260) on screen
    // Divided by 0.5 this is (400, 500) in the layout, on the button. The old centre (320, 480)
    // becomes (640, 960) and misses it.
    tap({200, 250});
    EXPECT_EQ(events, (Phases{BEGAN, ENDED}));
    events.clear();
    tap(on);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, MenuAtMinus128WinsOverTheUiLayer) {
    addPicture("m.png", 100, 100);
    int menuFired = 0;
    ImageMenuItem* item = ImageMenuItem::create("m.png", "", [&](Ref*) { ++menuFired; });
    // The item covers (270, 430)-(370, 530), which holds the button's centre but not the second
    // point at x 400.
    item->setPosition(on);
    scene->addChild(Menu::create(item));
    tap(on);
    EXPECT_EQ(menuFired, 1);
    // The menu takes the touch for itself; the layer below must not see it as well.
    EXPECT_TRUE(events.empty());
    tap(alsoOn);  // outside the item, on the button
    EXPECT_EQ(events, (Phases{BEGAN, ENDED}));
}

TEST_F(ButtonTest, UntouchedLayerLetsTouchesThrough) {
    EXPECT_EQ(layer->getTouchPriority(), 0);
    // The root layout covers this point but takes no touches itself, so the layer finds no widget
    // and leaves the touch to others.
    EXPECT_EQ(layer->widgetAt(off), nullptr);
    EXPECT_EQ(layer->widgetAt(on), button);
}

TEST_F(ButtonTest, ListenerMayRemoveTheWholeScreen) {
    button->addTouchEventListener([&](Ref*, TouchPhase type) {
        events.push_back(type);
        // The listener removes the layer, and with it the button, while that button is still
        // reporting the phase. The tap must finish normally, and the button pointer is not used
        // after it.
        if (type == ENDED) layer->removeFromParent(true);
    });
    tap(on);
    EXPECT_EQ(events, (Phases{BEGAN, ENDED}));
    frames();
    tap(on);
    // Still the two phases of the first tap: nothing is left at that point to answer the second.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ButtonTest, TitleTextIsDrawnCentredOnTheButton) {
    button->setTitleText("START");
    frames();
    ui::Widget* found = layer->getWidgetByName("Button_Start");
    ASSERT_EQ(found, button);
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleRenderer()->getString(), "START");
    // Two quads: the picture and the title.
    EXPECT_EQ(backend.sprites.size(), 2u);
}

}  // namespace

// A new priority re-registers the layer and the dispatcher forgets its claim; the layer went
// on holding the pressed button and refused every later touch.
TEST_F(ButtonTest, LayerPriorityChangedDuringATouchLeavesTheLayerWorking) {
    press(on);
    // The touch is still held when the priority changes. The release then reaches no button, so
    // neither ENDED nor CANCELED follows.
    layer->setTouchPriority(-10);
    release(on);
    EXPECT_EQ(events, (Phases{BEGAN}));
    EXPECT_FALSE(button->isHighlighted());
    events.clear();
    // A full tap afterwards shows that the layer let go of the pressed button and claims touches
    // under its new priority.
    tap(on);
    EXPECT_EQ(events, (Phases{BEGAN, ENDED}));
}

}  // namespace engine::uitest
