// The plane hangar driven by taps on its buttons.
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

// Drives the hangar from the outside: a test seeds the store, opens the screen, taps widgets by
// name and compares what they show with what the session and the store then hold. The seeds go in
// before the screen opens, so that it opens on them. Opening already costs one click sound, from
// the title's start button, so click counts are taken against a baseline or expected to be 1.
// Tests that loop over cases rebuild the fixture between rounds.
constexpr const char* kClick = "Music/efficet/anniu.ogg";

class HangarTest : public MenusFixture {
  protected:
    // Answers -1 when the widget is missing or is no loading bar. No test expects that value, so a
    // broken layout fails the comparison instead of crashing.
    float percent(const std::string& name) const {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget(name));
        return bar ? bar->getPercent() : -1;
    }
    // Counts the visible stars without regard to which ones they are.
    int starsShown() const {
        int n = 0;
        for (const char* s : {"Image_Star", "Image_Star_0", "Image_Star_1", "Image_Star_2", "Image_Star_3"})
            n += shown(s) ? 1 : 0;
        return n;
    }
    bool descriptionShown() const {
        return hangar()->descriptionLabel && hangar()->descriptionLabel->isVisible();
    }
    // The label counts as shown only while the buy button is. Text left in it after an unlock
    // therefore reads as "", the value the case table uses for planes without an unlock price.
    std::string unlockPriceShown() const {
        HangarScreen* h = hangar();
        return h->priceLabel && shown("Button_BuyPlane") ? h->priceLabel->getString() : "";
    }
    // Steps with the arrows to plane n from the plane on show.
    void goToPlane(int n) {
        while (hangar()->selectedPlane < n) tapWidget("Button_Right");
        while (hangar()->selectedPlane > n) tapWidget("Button_Life");
    }
    int clicks() const { return audio().count("playEffect", kClick); }
};

// Nothing is seeded here, so every figure below is a default of an empty profile.
TEST_F(HangarTest, NewProfileOpensOnPlaneOneAtLevelOneWithItsUpgradePrice) {
    openHangar();
    EXPECT_EQ(state(), ScreenState::Hangar);
    EXPECT_EQ(hangar()->selectedPlane, 1);
    EXPECT_EQ(digits("AtlasLabel_RoleLv"), "1");
    EXPECT_EQ(digits("AtlasLabel_MaxLv"), "10");
    EXPECT_EQ(digits("AtlasLabel_SM"), "110");
    EXPECT_EQ(digits("AtlasLabel_GJ"), "100");
    EXPECT_EQ(digits("AtlasLabel_GS"), "110");
    EXPECT_EQ(percent("ProgressBar_LostSM"), 55);  // 110 of 200
    EXPECT_EQ(percent("ProgressBar_LostGJ"), 33);  // 100 of 300, cut toward zero
    EXPECT_EQ(percent("ProgressBar_LostGS"), 100);
    EXPECT_EQ(digits("AtlasLabel_LvUpByNum"), "200");
    EXPECT_TRUE(shown("AtlasLabel_LvUpByNum"));
    EXPECT_TRUE(shown("Image_MoneyLvImg"));
    EXPECT_TRUE(shown("Button_LvUp"));
    EXPECT_TRUE(shown("Button_GameStart"));
    EXPECT_FALSE(shown("Button_BuyPlane"));
    EXPECT_FALSE(shown("Image_LvMaxFont"));
    EXPECT_FALSE(descriptionShown());
    // Button_Life is the arrow that steps down a plane, so plane 1 hides it.
    EXPECT_FALSE(shown("Button_Life"));
    EXPECT_TRUE(shown("Button_Right"));
    EXPECT_EQ(coinsShown(), "0");
    EXPECT_FALSE(logged("lacks widgets"));
}

// Every plane: pictures and where they stand, stars, arrows, lock state and its price.
TEST_F(HangarTest, EachPlaneShowsItsCatalogueEntryAndLockState) {
    struct Case {
        int plane;
        const char* role;
        engine::Vec2 rolePoint, smallPoint;
        bool locked;
        const char* unlockPrice;
        const char* upgradePrice;
        bool left, right;
    };
    // The rows must stay in plane order, since the walk below uses the index as the position on
    // the way. A locked plane has an unlock price and no upgrade price, an open one the reverse.
    const Case cases[] = {
        {1, "GamePlane/lls.png", {194, 593}, {487, 605}, false, "", "200", false, true},
        {2, "GamePlane/krn.png", {217, 602}, {471, 540}, true, "20000", "", true, true},
        {3, "GamePlane/kas.png", {237, 585}, {471, 580}, false, "", "200", true, true},
        {4, "GamePlane/als.png", {167, 603}, {527, 648}, true, "48000", "", true, false},
    };
    store().setIntegerForKey("gl_xx", 100);  // too little for any price
    openHangar();
    const int clicksBefore = clicks();
    for (int pass = 0; pass < 2; ++pass) {  // right to plane 4, then back left to plane 1
        for (int i = 0; i < 4; ++i) {
            // Pass 0 takes rows 0 to 3 and pass 1 takes rows 3 to 0. Each plane is so checked
            // twice, planes 2 and 3 once from either side, which would show anything left over
            // from the neighbour.
            const Case& c = cases[pass == 0 ? i : 3 - i];
            SCOPED_TRACE(testing::Message() << "plane " << c.plane << " pass " << pass);
            goToPlane(c.plane);
            auto* role = dynamic_cast<engine::ui::ImageView*>(widget("Image_Role"));
            ASSERT_NE(role, nullptr);
            EXPECT_EQ(role->getTexturePath(), c.role);
            EXPECT_EQ(role->getPosition(), c.rolePoint);
            EXPECT_EQ(widget("Image_RoleSM")->getPosition(), c.smallPoint);
            EXPECT_EQ(starsShown(), c.plane);
            EXPECT_EQ(shown("Button_Life"), c.left);
            EXPECT_EQ(shown("Button_Right"), c.right);
            EXPECT_EQ(shown("Button_BuyPlane"), c.locked);
            EXPECT_EQ(shown("Button_GameStart"), !c.locked);
            EXPECT_EQ(shown("Button_LvUp"), !c.locked);
            EXPECT_EQ(descriptionShown(), c.locked);
            EXPECT_EQ(unlockPriceShown(), c.unlockPrice);
            // A locked plane has no upgrade price in the table, so whatever the label still holds
            // is not compared.
            if (!c.locked) {
                EXPECT_EQ(digits("AtlasLabel_LvUpByNum"), c.upgradePrice);
            }
            EXPECT_FALSE(shown("Image_LvMaxFont"));
        }
    }
    EXPECT_EQ(coins(), 100);
    // Three presses lead from plane 1 to 4 and three lead back. goToPlane presses nothing when the
    // plane is already on show, so the start and the turn at plane 4 add no click.
    EXPECT_EQ(clicks(), clicksBefore + 6);  // every arrow press clicks
}

TEST_F(HangarTest, ArrowsBobAroundTheirLayoutPositions) {
    openHangar();
    tapWidget("Button_Right");  // plane 2: both arrows shown
    HangarScreen* h = hangar();
    // Guards the reads of entries 4 and 5, the resting points of the left and right arrows. They
    // are taken from the screen because the widgets themselves are moving.
    ASSERT_EQ(h->smallPoints.size(), 6u);
    const engine::Vec2 leftHome = h->smallPoints[4], rightHome = h->smallPoints[5];
    // The bob restarted with the press: 0.2 s still, then 0.4 s out, 0.4 s back.
    step(12 + 24 - 1);  // the tap's up-frame was the first
    // At 60 frames a second the pause is 12 frames and the way out 24. The tap used the first, so
    // 35 steps end on frame 36, the far point, where the two arrows are displaced in opposite
    // directions.
    EXPECT_NEAR(widget("Button_Life")->getPositionX(), leftHome.x + 20, 0.5);
    EXPECT_NEAR(widget("Button_Right")->getPositionX(), rightHome.x - 20, 0.5);
    step(24);
    EXPECT_NEAR(widget("Button_Life")->getPositionX(), leftHome.x, 0.5);
    EXPECT_NEAR(widget("Button_Right")->getPositionX(), rightHome.x, 0.5);
    // The bob is horizontal only, so the height is compared exactly.
    EXPECT_EQ(widget("Button_Life")->getPositionY(), leftHome.y);
}

TEST_F(HangarTest, LevelUpWithExactlyThePriceLeavesNoCoinsAndShowsTheNextLevel) {
    store().setIntegerForKey("gl_xx", 200);
    openHangar();
    const int clicksBefore = clicks();
    tapWidget("Button_LvUp");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store().getIntegerForKey("gl_xx"), 0);
    EXPECT_EQ(store().getIntegerForKey("per1_nowLv"), 2);
    EXPECT_EQ(digits("AtlasLabel_RoleLv"), "2");
    EXPECT_EQ(digits("AtlasLabel_SM"), "120");
    EXPECT_EQ(digits("AtlasLabel_GJ"), "120");
    EXPECT_EQ(digits("AtlasLabel_LvUpByNum"), "500");
    EXPECT_EQ(coinsShown(), "0");

    // Now short of 500: the press only clicks.
    tapWidget("Button_LvUp");
    EXPECT_EQ(store().getIntegerForKey("per1_nowLv"), 2);
    EXPECT_EQ(coins(), 0);
    // The second click shows that the tap reached the button, so the unchanged level is a refusal
    // and not a missed press.
    EXPECT_EQ(clicks(), clicksBefore + 2);
}

TEST_F(HangarTest, UnlockWithExactlyThePriceSwitchesToTheLevelUpRowAtOnce) {
    struct Case {
        int plane;
        int price;
        const char* key;
        const char* firstUpgrade;
    };
    for (Case c : {Case{2, 20000, "pay2", "200"}, Case{4, 48000, "pay4", "500"}}) {
        // One coin short comes first, then the exact price: 19999 and 20000 for plane 2, 47999 and
        // 48000 for plane 4. The value also serves as the flag for the refused purchase.
        for (int short_by : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "plane " << c.plane << " short by " << short_by);
            store().setIntegerForKey("gl_xx", c.price - short_by);
            openHangar();
            goToPlane(c.plane);
            tapWidget("Button_BuyPlane");
            if (short_by) {
                EXPECT_EQ(coins(), c.price - short_by);
                EXPECT_EQ(store().getIntegerForKey(c.key), 0);
                EXPECT_TRUE(shown("Button_BuyPlane"));
                EXPECT_FALSE(shown("Button_GameStart"));
            } else {
                EXPECT_EQ(coins(), 0);
                EXPECT_EQ(store().getIntegerForKey(c.key), 1);
                EXPECT_FALSE(shown("Button_BuyPlane"));
                EXPECT_EQ(unlockPriceShown(), "");
                EXPECT_TRUE(shown("Button_GameStart"));
                EXPECT_TRUE(shown("Button_LvUp"));
                EXPECT_EQ(digits("AtlasLabel_LvUpByNum"), c.firstUpgrade);
                EXPECT_FALSE(descriptionShown());
            }
            // Gives the next round a fresh fixture. The order matters: gtest ran SetUp before the
            // body and runs TearDown after it, so the body must end with a fixture that is set up.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(HangarTest, PlaneOneReachesItsTopLevelAndShowsTheMaximumSign) {
    // One level below plane 1's top of 10, with exactly the 8000 coins the last step costs.
    store().setIntegerForKey("per1_nowLv", 9);
    store().setIntegerForKey("gl_xx", 8000);
    openHangar();
    EXPECT_EQ(digits("AtlasLabel_LvUpByNum"), "8000");
    tapWidget("Button_LvUp");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store().getIntegerForKey("per1_nowLv"), 10);
    EXPECT_EQ(digits("AtlasLabel_RoleLv"), "10");
    EXPECT_TRUE(shown("Image_LvMaxFont"));
    EXPECT_FALSE(shown("Button_LvUp"));
    EXPECT_FALSE(shown("Image_MoneyLvImg"));
    EXPECT_FALSE(shown("AtlasLabel_LvUpByNum"));
    // Must stop the test on failure, because the label is dereferenced next and may be null.
    ASSERT_TRUE(descriptionShown());
    EXPECT_EQ(hangar()->descriptionLabel->getString(), hangar()->getTextForKey("1"));
    // Two empty strings would also pass the comparison above, so the text must be shown to exist.
    EXPECT_FALSE(hangar()->descriptionLabel->getString().empty());
    EXPECT_TRUE(shown("Button_GameStart"));
}

// The upgrade row by plane and level: the price, or the maximum sign at the top level.
TEST_F(HangarTest, UpgradePriceFollowsThePlaneAndLevel) {
    struct Case {
        int plane, level;
        const char* price;  // "" = top level
    };
    // The top levels are 10, 15, 15 and 20 for planes 1 to 4. Each plane has its last paid level
    // and its top level side by side, to catch a limit that is off by one.
    const Case cases[] = {
        {1, 1, "200"},    {1, 5, "2000"},   {1, 9, "8000"},   {1, 10, ""},      {2, 9, "8000"},
        {2, 10, "10000"}, {2, 14, "10000"}, {2, 15, ""},      {3, 14, "10000"}, {3, 15, ""},
        {4, 1, "500"},    {4, 5, "2500"},   {4, 10, "10000"}, {4, 19, "10000"}, {4, 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.plane << " level " << c.level);
        store().setIntegerForKey("planeType", c.plane);
        // Planes 2 and 4 start locked and would show the unlock price instead of the upgrade row.
        // For plane 4 at level 19 the keys become pay4 = 1 and per4_nowLv = 19.
        store().setIntegerForKey("pay" + std::to_string(c.plane), 1);
        store().setIntegerForKey("per" + std::to_string(c.plane) + "_nowLv", c.level);
        openHangar();
        ASSERT_EQ(hangar()->selectedPlane, c.plane);
        // Despite its name, coinBalanceText() is expected to give the upgrade price, and nothing
        // at the top level.
        EXPECT_EQ(hangar()->coinBalanceText(), c.price);
        bool top = std::string(c.price).empty();
        EXPECT_EQ(shown("Image_LvMaxFont"), top);
        EXPECT_EQ(shown("Button_LvUp"), !top);
        if (!top) {
            EXPECT_EQ(digits("AtlasLabel_LvUpByNum"), c.price);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(HangarTest, StartStoresThePlaneAndALaterVisitOpensOnIt) {
    openHangar();
    goToPlane(3);
    // Plane 3 is open without a purchase, so the start button is there to tap.
    tapWidget("Button_GameStart");
    EXPECT_EQ(state(), ScreenState::Shop);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(Session::shared()->planeType, 3);
    EXPECT_EQ(store().getIntegerForKey("planeType"), 3);
    tapWidget("Button_BackPlane");
    ASSERT_NE(hangar(), nullptr);
    EXPECT_EQ(hangar()->selectedPlane, 3);
    EXPECT_EQ(starsShown(), 3);
}

TEST_F(HangarTest, SoundButtonsSwitchSoundWithoutClicking) {
    openHangar();
    // Button_MusicOpen stands for sound that is on, and tapping it mutes; Button_MusicClose is its
    // opposite.
    EXPECT_TRUE(shown("Button_MusicOpen"));
    EXPECT_FALSE(shown("Button_MusicClose"));
    tapWidget("Button_MusicOpen");
    EXPECT_FALSE(Session::shared()->soundOn);
    EXPECT_EQ(audio().count("stopMusic"), 1);
    EXPECT_TRUE(shown("Button_MusicClose"));
    EXPECT_FALSE(shown("Button_MusicOpen"));
    tapWidget("Button_Right");  // with sound off a press is silent
    // Counted after muting, so the one extra call below can only come from switching the sound
    // back on.
    const int menuMusic = audio().count("playMusic", "Music/menubg.ogg");
    tapWidget("Button_MusicClose");
    EXPECT_TRUE(Session::shared()->soundOn);
    EXPECT_EQ(audio().count("playMusic", "Music/menubg.ogg"), menuMusic + 1);
    EXPECT_TRUE(shown("Button_MusicOpen"));
    EXPECT_EQ(clicks(), 1);  // the title's start button only
}

TEST_F(HangarTest, MutedSoundOpensWithTheSoundOnButton) {
    // The host answers that music is off, so the game starts muted.
    host.music = false;
    openHangar();
    EXPECT_TRUE(shown("Button_MusicClose"));
    EXPECT_FALSE(shown("Button_MusicOpen"));
}

TEST_F(HangarTest, PressReleasedOffTheButtonDoesNothing) {
    openHangar();
    engine::Vec2 arrow = worldCentre(widget("Button_Right"));
    auto* touches = engine::Director::shared()->getTouchDispatcher();
    // The touch is sent by hand because it has to end away from the button it began on. A frame
    // runs after each event.
    touches->touchesBegan(0, arrow);
    step();
    touches->touchesMoved(0, {320, 480});
    step();
    touches->touchesEnded(0, {320, 480});
    step();
    EXPECT_EQ(hangar()->selectedPlane, 1);
    // The click sound belongs to a completed press as well, not to the touch going down.
    EXPECT_EQ(clicks(), 1);  // the title's start button only
}

TEST_F(HangarTest, LayoutFollowsTheScreenFactorsOfANarrowWindow) {
    store().setIntegerForKey("gl_xx", 200);
    openHangar(480, 800);  // visible width 576: sx 0.9, sy 1
    // The scale sits on the widget layer and not on the button, so the search climbs the parents.
    // It ends on null if there is no such layer, which the assertion catches.
    engine::Node* layer = widget("Button_LvUp");
    while (layer && !dynamic_cast<engine::ui::WidgetLayer*>(layer)) layer = layer->getParent();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
    // The tap must still hit the button under the narrowed scale, and the 200 coins pay for
    // exactly one level.
    tapWidget("Button_LvUp");
    EXPECT_EQ(store().getIntegerForKey("per1_nowLv"), 2);
}

TEST_F(HangarTest, BackKeyReturnsToTheTitle) {
    openHangar();
    back();
    EXPECT_EQ(state(), ScreenState::Title);
    // hangar() answers null once another screen has taken its place.
    EXPECT_EQ(hangar(), nullptr);
    EXPECT_NE(widget("Button_Start"), nullptr);
}

}  // namespace
