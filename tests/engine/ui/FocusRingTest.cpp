// The keys' focus over buttons and menu items: moves by direction, presses as a tap, falls back
// while its button is hidden without moving, hides its frame at a touch, and the ring entered
// last takes the keys.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/WidgetLayer.h"

namespace engine::uitest {
namespace {

using ui::Button;
using ui::FocusDirection;
using ui::FocusRing;
using ui::TouchPhase;

// Sets up six buttons of one size with y growing upwards: A above B, C and D to either side of B,
// E near the top right corner, and F hidden below B. Their names and positions are what the
// expected moves rest on.
class FocusRingTest : public UiTest {
  protected:
    void SetUp() override {
        // The base goes first because the lines below add to the scene it provides.
        UiTest::SetUp();
        addPicture("b.png", 100, 60);
        layer = ui::WidgetLayer::create();
        scene->addChild(layer);
        root = ui::Layout::create();
        root->setContentSize({640, 960});
        layer->addWidget(root);
        for (auto [name, at] : {std::pair<const char*, Vec2>{"A", {320, 600}},
                                {"B", {320, 400}},
                                {"C", {150, 400}},
                                {"D", {520, 400}},
                                {"E", {580, 900}},
                                {"F", {320, 200}}}) {
            Button* b = Button::create();
            b->setName(name);
            b->loadTextures("b.png", "", "");
            b->setPosition(at);
            b->setTouchEnabled(true);
            b->addTouchEventListener([this, name = std::string(name)](Ref*, TouchPhase type) {
                phases.push_back(name + (type == TouchPhase::Began   ? " began"
                                         : type == TouchPhase::Ended ? " ended"
                                                                     : " other"));
            });
            root->addChild(b);
        }
        find("F")->setVisible(false);
        ring = FocusRing::create();
        // The high order draws the frame above the widget layer.
        scene->addChild(ring, 100);
        ring->addButtonsIn(root);
        ring->focusOn(find("A"));
        frames();
    }
    void TearDown() override {
        // Whether the frame is hidden is shared by all rings and would carry over into the next
        // test after a tap.
        FocusRing::setFrameHidden(false);
        UiTest::TearDown();
    }
    // Gives null when the name is unknown or belongs to a widget that is not a button.
    Button* find(const char* name) const { return dynamic_cast<Button*>(ui::findWidget(root, name)); }
    std::string focusedName() const {
        Node* n = ring->focused();
        return n ? n->getName() : "<none>";
    }
    // The glow's rectangles drawn in the last frame.
    std::size_t glowRects() {
        // Frames are run first, so the count reflects the current state and not an earlier
        // drawing.
        frames();
        return backend.colorRects.size();
    }

    ui::WidgetLayer* layer = nullptr;
    ui::Layout* root = nullptr;
    FocusRing* ring = nullptr;
    std::vector<std::string> phases;
};

TEST_F(FocusRingTest, MovesToTheNearestButtonThatWayWithinACone) {
    // The cone is wide enough for a diagonal: D lies 200 right and 200 below A and is still
    // reached by Right. Distance alone does not decide. From E going down, A is about 397 away and
    // D about 504, yet D wins because it is 60 to the side and A is 260.
    struct Case {
        const char* from;
        FocusDirection way;
        const char* to;
    } cases[] = {
        {"B", FocusDirection::Up, "A"},
        {"B", FocusDirection::Left, "C"},
        {"B", FocusDirection::Right, "D"},
        {"B", FocusDirection::Down, "B"},  // F below is hidden: nothing that way
        {"C", FocusDirection::Left, "C"},
        {"A", FocusDirection::Right, "D"},
        {"A", FocusDirection::Up, "E"},
        {"D", FocusDirection::Up, "A"},
        {"E", FocusDirection::Down, "D"},
        {"D", FocusDirection::Right, "D"},  // E lies far above: outside the cone
    };
    for (const Case& c : cases) {
        // Focus is set anew for each row, so a wrong move in one cannot disturb the next.
        ring->focusOn(find(c.from));
        ring->move(c.way);
        EXPECT_EQ(focusedName(), c.to) << c.from << " way " << int(c.way);
    }
}

TEST_F(FocusRingTest, PressGivesTheFocusedButtonATapsPhasesAndHiddenButtonsAreSkippedWithoutMoving) {
    ring->press();
    EXPECT_EQ(phases, (std::vector<std::string>{"A began", "A ended"}));
    ring->focusOn(find("B"));
    find("B")->setVisible(false);
    // C is 170 from B, while A and D are both 200 away. The ring only answers with C here; the
    // focus it remembers is still B.
    EXPECT_EQ(focusedName(), "C") << "the usable button nearest to where the focus was";
    frames(3);
    find("B")->setVisible(true);
    EXPECT_EQ(focusedName(), "B") << "drawing never moved the focus";
    // A disabled button is passed over like a hidden one, although it can still be seen.
    find("B")->setEnabled(false);
    phases.clear();
    ring->press();
    EXPECT_EQ(phases, (std::vector<std::string>{"C began", "C ended"}));
    EXPECT_EQ(focusedName(), "C") << "a press puts the focus on what it pressed";
}

TEST_F(FocusRingTest, ATouchHidesTheFrameAndTheNextKeyOnlyShowsItAgain) {
    EXPECT_GT(glowRects(), 0u);
    // The point lies outside every button, so the tap adds no phases and the later check for an
    // empty list stays meaningful.
    tap({10, 10});
    EXPECT_TRUE(FocusRing::isFrameHidden());
    EXPECT_EQ(glowRects(), 0u);
    // From A this would lead to B if the key were not used up by showing the frame.
    ring->move(FocusDirection::Down);
    EXPECT_FALSE(FocusRing::isFrameHidden());
    EXPECT_EQ(focusedName(), "A") << "the first key shows the frame where it was";
    EXPECT_GT(glowRects(), 0u);
    tap({10, 10});
    ring->press();
    EXPECT_TRUE(phases.empty()) << "nor does a press act while the frame was hidden";
    ring->press();
    // Two entries are one tap, began and ended: only the second press reached the button.
    EXPECT_EQ(phases.size(), 2u);
}

TEST_F(FocusRingTest, TheRingEnteredLastAndShownTakesTheKeysAndMenuItemsActivate) {
    EXPECT_EQ(FocusRing::active(), ring);
    int activated = 0;
    Menu* menu = Menu::create();
    auto* item = ImageMenuItem::create("b.png", "b.png", [&](Ref*) { ++activated; });
    item->setPosition({320, 300});
    menu->addChild(item);
    FocusRing* panel = FocusRing::create();
    scene->addChild(menu, 50);
    scene->addChild(panel, 101);
    panel->addMenuItem(item);
    frames();
    EXPECT_EQ(FocusRing::active(), panel);
    EXPECT_GT(glowRects(), 0u);
    // Two rings are in the scene at this point, but the count should cover the active one alone;
    // the last check compares against it.
    const std::size_t bothRings = backend.colorRects.size();
    panel->press();
    EXPECT_EQ(activated, 1);
    menu->setEnabled(false);
    // The panel has no other item to fall back on, so the result is null and not a neighbour.
    EXPECT_EQ(panel->focused(), nullptr) << "an item of a disabled menu is not pressed";
    panel->setVisible(false);
    EXPECT_EQ(FocusRing::active(), ring);
    // Shown again before removal, so that leaving the scene, and not being hidden, is what hands
    // the keys back.
    panel->setVisible(true);
    panel->removeFromParent();
    EXPECT_EQ(FocusRing::active(), ring);
    // The first ring alone draws as many rectangles as were drawn while both were shown, so the
    // inactive ring added none.
    EXPECT_EQ(glowRects(), bothRings) << "one ring's frame at a time";
}

}  // namespace
}  // namespace engine::uitest
