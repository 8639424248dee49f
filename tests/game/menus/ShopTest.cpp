// The item shop driven by taps on its buttons and rows, and fed by the root's refill timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/io/KeyValueStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

// Sound path that clicks() counts among the recorded effects. It must match the path the screen
// plays exactly, or the count stays the same.
constexpr const char* kClick = "Music/efficet/anniu.ogg";

// The helpers look their nodes up again on each call instead of keeping pointers, because a
// purchase replaces the unit table and its rows. They read the current screen, so the shop must be
// open first. Profile values go into store() before openShop(), which launches the application on
// its way in.
class ShopTest : public MenusFixture {
  protected:
    // First widget layer among the shop's children, or null. The hearts, their slots and the
    // countdown label are looked up on it by tag. shop() is null on other screens, so call this
    // while the shop is showing.
    engine::ui::WidgetLayer* uiLayer() const {
        for (engine::Node* n : shop()->getChildren())
            if (auto* layer = dynamic_cast<engine::ui::WidgetLayer*>(n)) return layer;
        return nullptr;
    }
    // Hearts (tags 5..9 on the UI layer) that can be seen.
    int heartsShown() const {
        int n = 0;
        for (int tag = 5; tag <= 9; ++tag) {
            engine::Node* heart = uiLayer()->getChildByTag(tag);
            // A heart may be absent, hidden or fully transparent, and none of these counts. The &&
            // chain binds tighter than ?:, so each tag adds 1 or 0.
            n += heart && heart->isVisible() && heart->getOpacity() > 0 ? 1 : 0;
        }
        return n;
    }
    // The lives display hangs off the start button's layout position.
    engine::Vec2 startButton() const { return widget("Button_GameStart")->getPosition(); }
    // Slots are 34 points apart, 125 above the button. Slot 0 lies 102 to its left, slot 3
    // directly above it (-102 + 34 * 3 = 0) and slot 4 34 to its right.
    engine::Vec2 slot(int i) const { return {startButton().x - 102 + 34 * i, startButton().y + 125}; }
    std::string countdown() const { return shop()->countdownLabel->getString(); }
    std::string price(int unit) const {
        auto* label = dynamic_cast<engine::CharMapLabel*>(widget("Price_" + std::to_string(unit)));
        return label ? label->getString() : "<none>";
    }
    std::string toggle(int unit) const {
        auto* item = dynamic_cast<engine::ImageMenuItem*>(widget("Toggle_" + std::to_string(unit)));
        if (!item) return "<none>";
        if (!item->isVisible()) return "hidden";
        return picture(item->getNormalImage());
    }
    // The ASSERT leaves this helper, not the test that called it: a missing widget is recorded as
    // a failure and the test runs on without the tap.
    void tapNode(const std::string& name) {
        engine::Node* n = widget(name);
        ASSERT_NE(n, nullptr) << "no " << name;
        tap(worldCentre(n));
    }
    // A finger drag inside the list: up shows the lower rows.
    void scrollList(float up) { drag({300, 400}, {300, 400 + up}); }
    // A running total, so tests take it before a tap and compare the difference.
    int clicks() const { return audio().count("playEffect", kClick); }
};

TEST_F(ShopTest, NewProfileOffersUnitsOneTwoFourAndUpgradesUnitThree) {
    openShop();
    EXPECT_EQ(state(), ScreenState::Shop);
    EXPECT_EQ(Session::shared()->supportUnitType, 0);
    struct Case {
        int unit;
        const char* part;  // the row's button
        const char* price;
        const char* toggle;
    };
    // Unit 3 is owned from the start: its row has an upgrade button and a visible, unchosen
    // toggle, where units 1 and 2 have a buy button and no toggle to see.
    const Case top[] = {{1, "Buy_1", "5000", "hidden"},
                        {2, "Buy_2", "10000", "hidden"},
                        {3, "LvUp_3", "1000", "GameItem/isSel2.png"}};
    for (const Case& c : top) {
        SCOPED_TRACE(c.unit);
        EXPECT_NE(widget(c.part), nullptr);
        EXPECT_EQ(price(c.unit), c.price);
        EXPECT_EQ(toggle(c.unit), c.toggle);
    }
    EXPECT_EQ(widget("Row_4"), nullptr);  // below the view until the list scrolls
    scrollList(300);
    EXPECT_NE(widget("Buy_4"), nullptr);
    EXPECT_EQ(price(4), "15000");
    EXPECT_EQ(toggle(4), "hidden");
    EXPECT_FALSE(logged("lacks widgets"));
}

// 10000 is exactly the price of unit 2, the boundary at which a purchase must still pass and leave
// 0 coins.
TEST_F(ShopTest, BuyingWithExactCoinsSelectsTheUnitAndKeepsTheScrollPosition) {
    store().setIntegerForKey("gl_xx", 10000);
    openShop();
    scrollList(100);
    // Kept for its address: after the purchase it is compared with the new table and not
    // dereferenced again.
    engine::TableView* before = shop()->unitTable;
    const engine::Vec2 offset = before->getContentOffset();
    // With the list still at its starting offset, the later check that the offset is kept would
    // also pass for a table rebuilt at the top.
    ASSERT_NE(offset, before->minContainerOffset()) << "the list did not scroll";
    tapNode("Buy_2");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store().getIntegerForKey("gl_xx"), 0);
    EXPECT_EQ(store().getIntegerForKey("shmo2"), 1);
    EXPECT_EQ(store().getIntegerForKey("shmoType"), 2);
    EXPECT_EQ(Session::shared()->supportUnitType, 2);
    EXPECT_NE(shop()->unitTable, before);  // built again from the profile
    EXPECT_EQ(shop()->unitTable->getContentOffset(), offset);
    EXPECT_EQ(toggle(2), "GameItem/isSel1.png");
    EXPECT_NE(widget("LvUp_2"), nullptr);
    EXPECT_EQ(price(2), "1000");
    EXPECT_EQ(coinsShown(), "0");
}

// 4999 is one coin below the price of unit 1. The unchanged table pointer shows that a refused
// purchase does not rebuild the list.
TEST_F(ShopTest, BuyingShortOfThePriceOnlyClicks) {
    store().setIntegerForKey("gl_xx", 4999);
    openShop();
    engine::TableView* before = shop()->unitTable;
    const int clicksBefore = clicks();
    tapNode("Buy_1");
    EXPECT_EQ(coins(), 4999);
    EXPECT_EQ(store().getIntegerForKey("shmo1"), 0);
    EXPECT_EQ(shop()->unitTable, before);
    EXPECT_EQ(clicks(), clicksBefore + 1);
}

TEST_F(ShopTest, TogglesChooseAndClearTheUnit) {
    store().setIntegerForKey("shmo1", 1);
    openShop();
    EXPECT_EQ(toggle(1), "GameItem/isSel2.png");
    // Taken once the shop is open, so sounds from the way in do not enter the comparison.
    const int clicksBefore = clicks();
    tapNode("Toggle_1");
    EXPECT_EQ(store().getIntegerForKey("shmoType"), 1);
    EXPECT_EQ(toggle(1), "GameItem/isSel1.png");
    tapNode("Toggle_3");  // the choice moves
    EXPECT_EQ(store().getIntegerForKey("shmoType"), 3);
    EXPECT_EQ(toggle(1), "GameItem/isSel2.png");
    EXPECT_EQ(toggle(3), "GameItem/isSel1.png");
    tapNode("Toggle_3");  // pressing the chosen one clears it
    EXPECT_EQ(store().getIntegerForKey("shmoType"), 0);
    EXPECT_EQ(Session::shared()->supportUnitType, 0);
    EXPECT_EQ(toggle(3), "GameItem/isSel2.png");
    EXPECT_EQ(clicks(), clicksBefore);  // toggles do not click
}

// The first pass has 14999 coins and is refused; the second has 15000 and reaches level 7, where
// the upgrade button and the price give way to LvMax_2.
TEST_F(ShopTest, UnitTwoAtLevelSixCostsFifteenThousandThenShowsTheMaximum) {
    for (int short_by : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "short by " << short_by);
        store().setIntegerForKey("shmo2", 1);
        store().setIntegerForKey("shmo2_nowLv", 6);
        store().setIntegerForKey("gl_xx", 15000 - short_by);
        openShop();
        EXPECT_EQ(price(2), "15000");
        tapNode("LvUp_2");
        if (short_by) {
            EXPECT_EQ(store().getIntegerForKey("shmo2_nowLv"), 6);
            EXPECT_EQ(coins(), 14999);
            EXPECT_NE(widget("LvUp_2"), nullptr);
        } else {
            EXPECT_EQ(store().getIntegerForKey("shmo2_nowLv"), 7);
            EXPECT_EQ(coins(), 0);
            EXPECT_EQ(widget("LvUp_2"), nullptr);
            EXPECT_NE(widget("LvMax_2"), nullptr);
            EXPECT_EQ(widget("Price_2"), nullptr);
        }
        // Each pass needs its own launch. The framework's SetUp precedes the first pass and its
        // TearDown follows the last, so this extra pair keeps the calls balanced.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopTest, LevelUpPricesFollowTheUnitsColumn) {
    struct Case {
        int unit, level;
        const char* price;
    };
    // The price depends on the unit as well as the level: level 5 costs 8000 for unit 2 but 12000
    // for unit 4. An empty price marks the top level, where LvMax_ is expected instead.
    const Case cases[] = {{1, 1, "1000"}, {1, 6, "6000"},  {2, 4, "5000"},  {2, 5, "8000"},
                          {3, 3, "4000"}, {3, 6, "18000"}, {4, 5, "12000"}, {3, 7, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " level " << c.level);
        store().setIntegerForKey("shmo" + std::to_string(c.unit), 1);
        store().setIntegerForKey("shmo" + std::to_string(c.unit) + "_nowLv", c.level);
        openShop();
        // Row 4 starts below the view and has no widgets until the list scrolls.
        if (c.unit == 4) scrollList(300);
        if (*c.price) {
            EXPECT_EQ(price(c.unit), c.price);
        } else {
            EXPECT_NE(widget("LvMax_" + std::to_string(c.unit)), nullptr);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ShopTest, LivesShowHeartsAndTheCountdownText) {
    struct Case {
        int lives, hearts;
        const char* text;  // nullptr: minutes and seconds
    };
    // Five hearts are the most that are drawn; lives beyond them appear as text, so 7 lives give 5
    // hearts and "+2".
    for (Case c : {Case{3, 3, nullptr}, Case{5, 5, "MAX"}, Case{7, 5, "+2"}}) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives");
        store().setIntegerForKey("life", c.lives);
        openShop();
        step(kSecond);  // at least one refill tick with the shop shown
        EXPECT_EQ(heartsShown(), c.hearts);
        // Heart i has tag 5 + i and must lie exactly on slot i, which has tag i.
        for (int i = 0; i < c.hearts; ++i) EXPECT_EQ(uiLayer()->getChildByTag(5 + i)->getPosition(), slot(i));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(uiLayer()->getChildByTag(i)->getPosition(), slot(i));  // slots
        EXPECT_EQ(shop()->countdownLabel, uiLayer()->getChildByTag(ShopScreen::kCountdownTag));
        if (c.text) {
            EXPECT_EQ(countdown(), c.text);
        } else {
            int left = Session::shared()->lifeRefillCountdown;
            char expected[32];
            std::snprintf(expected, sizeof expected, "%02d:%02d", left / 60, left % 60);
            EXPECT_EQ(countdown(), expected);
            // The comparison above would accept whatever the session holds. This pattern also
            // requires 540 to 599 seconds left, a refill that has just begun.
            EXPECT_TRUE(std::regex_match(countdown(), std::regex("09:[0-5][0-9]")));
        }
        EXPECT_EQ(shop()->countdownLabel->getColor(), (engine::Rgb{0, 255, 0}));
        TearDown();
        SetUp();
    }
}

// countdownText is static, so the rules are checked without opening a screen. Below 5 lives the
// seconds are formatted (61 gives "01:01"), and 0 seconds gives no text at all. From 5 lives on
// the seconds are ignored: 5 gives "MAX", 12 gives "+7".
TEST_F(ShopTest, CountdownTextByLivesAndSeconds) {
    struct Case {
        int lives, seconds;
        std::optional<std::string> text;
    };
    const Case cases[] = {{3, 599, "09:59"}, {3, 600, "10:00"},    {4, 1, "00:01"},
                          {0, 61, "01:01"},  {3, 0, std::nullopt}, {5, 0, "MAX"},
                          {5, 300, "MAX"},   {6, 0, "+1"},         {12, 9, "+7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.seconds << " s");
        EXPECT_EQ(ShopScreen::countdownText(c.lives, c.seconds), c.text);
    }
}

TEST_F(ShopTest, ALifeAddedByTheTimerAppearsAtOnce) {
    store().setIntegerForKey("life", 4);
    openShop();
    step(kSecond);
    EXPECT_EQ(heartsShown(), 4);
    Session::shared()->lifeRefillCountdown = 1;
    // Stops on the frame that adds the life, at most 61 frames on, so the checks below see the
    // screen with no further frames to catch up.
    for (int f = 0; f <= kSecond && Session::shared()->lifeCount < 5; ++f) step();
    ASSERT_EQ(Session::shared()->lifeCount, 5);
    ASSERT_NE(uiLayer()->getChildByTag(9), nullptr);
    EXPECT_EQ(uiLayer()->getChildByTag(9)->getPosition(), slot(4));
    EXPECT_EQ(heartsShown(), 5);
    EXPECT_EQ(countdown(), "MAX");
}

// The order matters: the tap starts the heart's flight, input is blocked meanwhile, and the life
// is taken from the profile when the flight ends, together with the change to the battle.
TEST_F(ShopTest, StartingSpendsTheLastLifeAndOpensTheBattle) {
    store().setIntegerForKey("life", 1);
    openShop();
    EXPECT_EQ(heartsShown(), 1);
    tapWidget("Button_GameStart");
    engine::Node* heart = uiLayer()->getChildByTag(5);
    ASSERT_NE(heart, nullptr);
    tapWidget("Button_BackPlane");  // blocked while the heart flies
    EXPECT_EQ(state(), ScreenState::Shop);
    // 48 frames: the heart has reached the button but the screen has not changed yet, so the node
    // is still there to measure.
    step(int(0.8 * kSecond));  // waited and flown
    EXPECT_NEAR(heart->getPositionX(), startButton().x, 0.5);
    EXPECT_NEAR(heart->getPositionY(), startButton().y, 0.5);
    EXPECT_EQ(store().getIntegerForKey("life"), 1);  // spent only when the animation ends
    step(kSecond / 2);
    EXPECT_EQ(state(), ScreenState::Battle);
    EXPECT_EQ(Session::shared()->lifeCount, 0);
    EXPECT_EQ(store().getIntegerForKey("life"), 0);
    EXPECT_EQ(Session::shared()->levelNumber, 1);
    EXPECT_TRUE(logged("-=Up Date Game State 4 =-"));
    // The last music started (the battle preloads its effects after it).
    const auto& records = audio().records();
    // Searching from the back finds the latest music start, skipping the menu's music and the
    // effects recorded after it.
    const auto music = std::find_if(records.rbegin(), records.rend(),
                                    [](const engine::AudioRecord& r) { return r.op == "playMusic"; });
    ASSERT_NE(music, records.rend());
    EXPECT_EQ(music->path, "Music/fightbg.ogg");
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(shop(), nullptr);
}

// Sound off must silence the music without stopping the start itself: a life is still spent, 2 to
// 1.
TEST_F(ShopTest, StartingWithSoundOffPlaysNoBattleMusic) {
    host.music = false;
    store().setIntegerForKey("life", 2);
    openShop();
    tapWidget("Button_GameStart");
    step(2 * kSecond);
    EXPECT_EQ(state(), ScreenState::Battle);
    EXPECT_EQ(store().getIntegerForKey("life"), 1);
    EXPECT_EQ(audio().count("playMusic", "Music/fightbg.ogg"), 0);
}

TEST_F(ShopTest, StartingWithoutLivesOnlyClicks) {
    store().setIntegerForKey("life", 0);
    openShop();
    const int clicksBefore = clicks();
    tapWidget("Button_GameStart");
    // Longer than the start animation takes, so a delayed change to the battle would be noticed.
    step(2 * kSecond);
    EXPECT_EQ(state(), ScreenState::Shop);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(store().getIntegerForKey("life"), 0);
    EXPECT_EQ(heartsShown(), 0);
    tapWidget("Button_BackPlane");  // still free to leave
    EXPECT_EQ(state(), ScreenState::Hangar);
}

TEST_F(ShopTest, ScrollMarkerFollowsTheListToItsEnds) {
    openShop();
    engine::Node* bg = widget("Image_ItemBg");
    // Marker positions are given relative to this point: 160 above it with the list at its top,
    // 230 below it at the end, a travel of 390 points.
    const engine::Vec2 centre = bg->getAnchorPointInPoints();
    engine::Node* marker = shop()->scrollMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), centre + engine::Vec2(288, 160));
    scrollList(300);
    EXPECT_EQ(marker->getPosition(), centre + engine::Vec2(288, -230));
    scrollList(-300);
    EXPECT_EQ(marker->getPosition(), centre + engine::Vec2(288, 160));
}

// The two ways out differ: the button goes back one screen, while the back key skips the hangar.
TEST_F(ShopTest, BackButtonReturnsToTheHangarAndBackKeyToTheTitle) {
    openShop();
    tapWidget("Button_BackPlane");
    EXPECT_EQ(state(), ScreenState::Hangar);
    ASSERT_NE(hangar(), nullptr);
    tapWidget("Button_GameStart");
    ASSERT_NE(shop(), nullptr);
    back();
    EXPECT_EQ(state(), ScreenState::Title);
    EXPECT_NE(widget("Button_Start"), nullptr);
}

// Both calls must return without effect on a screen that has no layer to hold a label or a heart;
// the label staying null shows that nothing was built.
TEST_F(ShopTest, TimerEntryPointsWaitForTheScreenToBeBuilt) {
    openHangar();
    ShopScreen* bare = ShopScreen::create();  // not built: no UI layer yet
    ASSERT_NE(bare, nullptr);
    bare->showCountdown(30);
    bare->addLife();
    EXPECT_EQ(bare->countdownLabel, nullptr);
}

}  // namespace
