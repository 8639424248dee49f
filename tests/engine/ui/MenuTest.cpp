// Menus of image items: when the call-back fires, which picture shows, and who wins a touch.
#include "UiFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/Menu.h"

namespace engine::uitest {
namespace {

// A full-screen layer that claims every touch as a targeted delegate.
class ClaimAllLayer : public Layer {
  public:
    ENGINE_STATIC_CREATE(ClaimAllLayer)
    bool init() override {
        if (!Layer::init()) return false;
        // One-by-one mode delivers touches singly to touchBegan(). Priority 0 comes after a menu's
        // -128, so the layer sees a touch only if the menu has not claimed it.
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(0);
        setTouchEnabled(true);
        return true;
    }
    // Counting and claiming are both done here, so a count of 0 after a tap shows that the touch
    // was swallowed before it reached this layer.
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        normal = addPicture("btn_n.png", 100, 50);
        selected = addPicture("btn_p.png", 100, 50);
        disabled = addPicture("btn_d.png", 100, 50);
        // The lambda captures the fixture and records the count and sender, so a test can check
        // both that the call-back ran and who it was told about.
        item = ImageMenuItem::create("btn_n.png", "btn_p.png", "btn_d.png", [this](Ref* sender) {
            ++fired;
            lastSender = sender;
        });
        item->setPosition(200, 300);  // covers (150, 275)-(250, 325)
        item->setTag(7);
        menu = Menu::create(item);
        scene->addChild(menu);
    }

    Texture *normal = nullptr, *selected = nullptr, *disabled = nullptr;
    ImageMenuItem* item = nullptr;
    Menu* menu = nullptr;
    int fired = 0;
    Ref* lastSender = nullptr;
    // The point onEdge lies 10 inside the right edge (250) and 5 inside the top edge (325), so it
    // still hits the item. The point off is outside in both directions.
    const Vec2 on{200, 300}, onEdge{240, 320}, off{400, 600};
};

TEST_F(MenuTest, MenuSitsAtOriginAndRegistersAtMenuPriority) {
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getTouchPriority(), -128);
    EXPECT_TRUE(menu->isSwallowsTouches());
    EXPECT_EQ(item->getContentSize(), Size(100, 50));
}

// Checks the call-back form that takes an object and a member function, and the null-terminated
// item list. The two items share one handler, which tells them apart by the sender's tag.
TEST_F(MenuTest, ItemsWithMemberCallbacksAndATrailingNull) {
    struct Panel {
        void click(Ref* sender) { tags.push_back(static_cast<Node*>(sender)->getTag()); }
        std::vector<int> tags;
    } panel;
    ImageMenuItem* a = ImageMenuItem::create("btn_n.png", "btn_p.png", &panel, &Panel::click);
    a->setTag(0);
    a->setPosition(100, 100);
    ImageMenuItem* b = ImageMenuItem::create("btn_n.png", "btn_p.png", &panel, &Panel::click);
    b->setTag(2);
    b->setPosition(100, 700);
    // The closing nullptr ends the list and must not be counted as a child, hence the expected
    // count of 2.
    Menu* m = Menu::create(a, b, nullptr);
    scene->addChild(m);
    EXPECT_EQ(m->getChildrenCount(), 2);
    // The second item is tapped first, so the expected order {2, 0} follows the taps and not the
    // order of adding.
    tap({100, 700});
    tap({100, 100});
    EXPECT_EQ(panel.tags, (std::vector<int>{2, 0}));
}

TEST_F(MenuTest, CallbackFiresOnlyOnReleaseOverTheItem) {
    struct Case {
        const char* name;
        std::vector<Vec2>
            path;  // press at the first point, move through the rest but the last, release at the last
        int fired;
    };
    const Case cases[] = {
        {"tap", {on, on}, 1},
        {"tap near the edge", {onEdge, onEdge}, 1},
        {"released elsewhere", {on, off, off}, 0},
        {"released elsewhere without a move", {on, off}, 0},
        {"left and came back", {on, off, onEdge, onEdge}, 1},
        {"pressed elsewhere, released on it", {off, on, on}, 0},
    };
    for (const Case& c : cases) {
        fired = 0;
        press(c.path.front());
        EXPECT_EQ(fired, 0) << c.name << ": fired on press";
        // The first and last points are left to press() and release(). A path of two points
        // therefore sends no move at all, and the release point itself has to be hit-tested: {on,
        // off} must not fire although no move reported leaving.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) moveTo(c.path[i]);
        release(c.path.back());
        EXPECT_EQ(fired, c.fired) << c.name;
    }
    tap(on);
    EXPECT_EQ(lastSender, item);
    // The cast goes through MenuItem because the call-back hands over a plain Ref. Tag 7 was set
    // in SetUp().
    EXPECT_EQ(static_cast<MenuItem*>(lastSender)->getTag(), 7);
}

TEST_F(MenuTest, CancelledTouchFiresNothing) {
    press(on);
    cancel(on);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, DisabledOrHiddenItemsNeverFire) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    // Still null while the table of cases is built. The lambdas capture it by reference and read
    // it when they run, by which time the new node has been assigned.
    Node* holder = nullptr;
    const Case cases[] = {
        {"disabled item", [&] { item->setEnabled(false); }},
        {"hidden item", [&] { item->setVisible(false); }},
        {"hidden menu", [&] { menu->setVisible(false); }},
        {"disabled menu", [&] { menu->setEnabled(false); }},
        {"hidden ancestor", [&] { holder->setVisible(false); }},
    };
    // Put the menu under a plain node so an ancestor can be hidden.
    RefPtr<Menu> keep(menu);
    // The reference in keep holds the menu alive between leaving the scene and joining holder;
    // without it the removal could drop the last reference.
    menu->removeFromParent(false);
    holder = Node::create();
    scene->addChild(holder);
    holder->addChild(menu);
    for (const Case& c : cases) {
        // All five switches are put back before each case, so a case is spoiled by its own change
        // and not by one left over from the case before.
        item->setEnabled(true);
        item->setVisible(true);
        menu->setVisible(true);
        menu->setEnabled(true);
        holder->setVisible(true);
        c.spoil();
        fired = 0;
        tap(on);
        EXPECT_EQ(fired, 0) << c.name;
    }
}

TEST_F(MenuTest, ItemSpoiledWhileHeldDoesNotFire) {
    press(on);
    // The item was enabled when the press selected it, so the state has to be checked again at
    // release.
    item->setEnabled(false);
    release(on);
    EXPECT_EQ(fired, 0);

    press(on);
    item->setVisible(false);
    release(on);
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, TouchesStoppedDuringATouchWorkAgainWhenRestarted) {
    press(on);
    // Stopping touches in mid-press must also drop the selection. The later tap shows that the
    // menu no longer holds on to the interrupted touch and accepts a new one.
    menu->setTouchEnabled(false);
    release(on);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    menu->setTouchEnabled(true);
    tap(on);
    EXPECT_EQ(fired, 1);
}

// Sprites are counted per texture after a drawn frame, so each step needs its own frames() call
// before the backend reflects the new state. Exactly one of the three pictures is expected for the
// item at a time.
TEST_F(MenuTest, SelectedPictureShowsWhileHeldAndDisabledPictureWhileDisabled) {
    frames();
    ASSERT_EQ(backend.spritesOf(normal).size(), 1u);

    press(on);
    frames();
    EXPECT_EQ(backend.spritesOf(selected).size(), 1u);
    EXPECT_TRUE(backend.spritesOf(normal).empty());

    moveTo(off);  // the finger left: back to normal
    frames();
    EXPECT_EQ(backend.spritesOf(normal).size(), 1u);
    release(off);

    item->setEnabled(false);
    frames();
    EXPECT_EQ(backend.spritesOf(disabled).size(), 1u);
    EXPECT_TRUE(backend.spritesOf(normal).empty());
}

TEST_F(MenuTest, MissingSelectedPictureFallsBackToNormal) {
    ImageMenuItem* plain = ImageMenuItem::create("btn_n.png", "", nullptr);
    plain->setPosition(500, 800);
    menu->addChild(plain);
    press({500, 800});
    frames();
    // Two sprites use the normal picture: the fixture's item, which is not pressed, and the plain
    // item, which keeps that picture while it is held.
    EXPECT_EQ(backend.spritesOf(normal).size(), 2u);
    release({500, 800});
}

TEST_F(MenuTest, MenuAtMinus128WinsOverLayerAtZeroWhateverTheOrderOfAdding) {
    ClaimAllLayer* below = ClaimAllLayer::create();
    // Drawing order and touch priority are set against each other here: z-order 10 puts the layer
    // on top, yet the menu's -128 is served before the layer's 0.
    scene->addChild(below, 10);  // added after the menu and drawn above it
    tap(on);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(below->began, 0) << "the menu swallowed the touch";

    tap(off);  // not on an item: the menu lets it through
    EXPECT_EQ(below->began, 1);
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
    int upperFired = 0;
    ImageMenuItem* upper = ImageMenuItem::create("btn_n.png", "btn_p.png", [&](Ref*) { ++upperFired; });
    // This item covers x 170 to 270 and the fixture's covers 150 to 250. The tap at x = 210 lies
    // in both, so z-order 5 has to decide.
    upper->setPosition(220, 300);
    menu->addChild(upper, 5);
    tap({210, 300});
    EXPECT_EQ(upperFired, 1);
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, CallbackMayRemoveItsOwnScreen) {
    Layer* screen = Layer::create();
    scene->addChild(screen);
    ImageMenuItem* leave = ImageMenuItem::create("btn_n.png", "btn_p.png", [&](Ref*) {
        // The call-back takes away the screen that holds its own menu and item, then still uses
        // its captures to count. The item must therefore stay alive until the call-back returns,
        // and the menu must cope with being removed during its own touch handling.
        screen->removeFromParent(true);
        ++fired;
    });
    leave->setPosition(500, 100);
    screen->addChild(Menu::create(leave));
    frames();
    tap({500, 100});
    EXPECT_EQ(fired, 1);
    frames();  // the screen is gone; nothing dangles (sanitizers watch)
    tap({500, 100});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, MenuInAScaledParentHitsInItsOwnSpace) {
    Layer* scaled = Layer::create();
    // With the anchor at the lower left corner the scale works from the origin, so (400, 100) maps
    // to (400 x 0.5, 100 x 2) = (200, 200).
    scaled->setAnchorPoint({0, 0});
    scaled->setScale(0.5f, 2.0f);
    scene->addChild(scaled);
    int n = 0;
    ImageMenuItem* small = ImageMenuItem::create("btn_n.png", "", [&](Ref*) { ++n; });
    small->setPosition(400, 100);  // world centre (200, 200), world size 50 x 100
    scaled->addChild(Menu::create(small));
    // The scaled item covers x 175 to 225 and y 150 to 250. This point is inside it, but would
    // miss an unscaled box, which ends at y = 225.
    tap({222, 245});
    EXPECT_EQ(n, 1);
    tap({230, 200});  // inside the unscaled box but outside the scaled one
    EXPECT_EQ(n, 1);
}

}  // namespace

// A new priority re-registers the menu and the dispatcher forgets its claim; the menu went on
// tracking a touch that could never end and refused every later touch.
TEST_F(MenuTest, PriorityChangedDuringATouchLeavesTheMenuWorking) {
    press(on);
    // The release that follows no longer belongs to a claimed touch, so it must not fire. The menu
    // has to clear its selection and tracking itself, or the tap below would be refused.
    menu->setTouchPriority(-200);
    release(on);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    tap(on);
    EXPECT_EQ(fired, 1);
}

}  // namespace engine::uitest
