// Picking up where the player stopped: the shop's level stepper beside FIGHT! offers level 1 up
// to the one after the highest cleared, the battle starts there for one life, and clearing the
// last level shows the ending before that level is flown again.
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"
#include "game/menus/ShopScreen.h"
#include "game/profile/ProfileKeys.h"
#include "game/shell/NativeEntry.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

class StartLevelTest : public BattleFixture {
  protected:
    ShopScreen* shop() const { return dynamic_cast<ShopScreen*>(screen()); }
    std::string shownLevel() const {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget("AtlasLabel_StartLevel"));
        return label ? label->getStringValue() : "<no label>";
    }
    bool steppable() const {
        engine::Node* up = widget("Button_LevelUp");
        return up && up->isVisible();
    }
    // Title -> hangar -> shop with the stored progress.
    void openShop(int cleared) {
        store().setIntegerForKey("life", 5);
        store().setIntegerForKey("nowlevel", cleared);
        launch();
        tapWidget("Button_Start");
        tapWidget("Button_GameStart");
        step(kSecond);
        ASSERT_NE(shop(), nullptr);
    }
    // FIGHT! and the frames to the battle's start.
    void fight() {
        tapWidget("Button_GameStart");
        ASSERT_TRUE(stepUntil([&] { return battle() != nullptr; }, 20 * kSecond));
        step(kIntroFrames + 1);
        ASSERT_TRUE(config()->battleRunning);
    }
    // The level end as if the boss had fallen now, up to the result (4.5 s later).
    void clearLevelNow() {
        makePlaneTough();
        config()->setBossDefeated(true);
        step();
        step(9 * kSecond / 2);
    }
    engine::Node* ending() const { return battle() ? probe(battle()).endingLayer() : nullptr; }
};

TEST_F(StartLevelTest, TheStepperReachesTheLevelAfterTheHighestClearedAndStartsAtOneEachTime) {
    struct Case {
        int cleared, highest;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{4, 5}, Case{9, 10}, Case{10, 10}}) {
        SCOPED_TRACE(::testing::Message() << "cleared " << c.cleared);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(openShop(c.cleared));
        EXPECT_EQ(shownLevel(), "1") << "level 1 as before";
        EXPECT_EQ(steppable(), c.highest > 1) << "no stepper while only level 1 is open";
        if (!steppable()) continue;
        tapWidget("Button_LevelDown");
        EXPECT_EQ(shop()->startLevel(), 1) << "nothing below level 1";
        for (int i = 0; i < 12; ++i) tapWidget("Button_LevelUp");
        EXPECT_EQ(shop()->startLevel(), c.highest);
        EXPECT_EQ(shownLevel(), std::to_string(c.highest));
        tapWidget("Button_LevelDown");
        EXPECT_EQ(shop()->startLevel(), c.highest - 1);
    }
}

TEST_F(StartLevelTest, ABattleStartedFromALaterLevelFliesThatLevelForOneLife) {
    ASSERT_NO_FATAL_FAILURE(openShop(4));
    for (int i = 0; i < 4; ++i) tapWidget("Button_LevelUp");
    ASSERT_EQ(shop()->startLevel(), 5);
    ASSERT_NO_FATAL_FAILURE(fight());
    EXPECT_EQ(config()->levelNumber, 5);
    EXPECT_EQ(probe(battle()).map()->timeline->name, "5");
    EXPECT_EQ(config()->getLifeCount(), 4);
    EXPECT_EQ(ProfileKeys::read(ProfileKeys::kLevelsCleared), 4) << "starting later clears nothing";
    clearLevelNow();
    EXPECT_EQ(ProfileKeys::read(ProfileKeys::kLevelsCleared), 5);
    EXPECT_EQ(config()->levelNumber, 6);
    step(3 * kSecond);
    EXPECT_EQ(ending(), nullptr) << "the ending follows the last level only";
    EXPECT_TRUE(config()->interludeRunning) << "the interlude as before";
}

TEST_F(StartLevelTest, ClearingTheLastLevelShowsTheEndingThenTheLastLevelIsFlownAgain) {
    ASSERT_NO_FATAL_FAILURE(openShop(9));
    // By keys: from FIGHT! left to the stepper's arrow, nine presses, right back to FIGHT!. The
    // taps on the way hid the focus: the first key only shows it again.
    skyraidMoveFocus(2);
    EXPECT_EQ(shop()->startLevel(), 1);
    skyraidMoveFocus(2);
    for (int i = 0; i < 9; ++i) skyraidPressFocus();
    step();
    ASSERT_EQ(shop()->startLevel(), 10);
    skyraidMoveFocus(3);
    skyraidPressFocus();
    ASSERT_TRUE(stepUntil([&] { return battle() != nullptr; }, 20 * kSecond));
    step(kIntroFrames + 1);
    ASSERT_EQ(config()->levelNumber, 10);

    clearLevelNow();
    EXPECT_EQ(ending(), nullptr) << "the level-clear animation plays first";
    step(3 * kSecond / 2);  // where the clear flight would start
    ASSERT_NE(ending(), nullptr) << "the ending follows the result of level 10";
    EXPECT_EQ(ProfileKeys::read(ProfileKeys::kLevelsCleared), 10);
    auto text = [&](const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(findByName(ending(), name));
        return label ? label->getText() : std::string("<no ") + name + ">";
    };
    EXPECT_EQ(text("Label_EndingTitle"), root()->getTextForKey("ending_title"));
    EXPECT_NE(text("Label_EndingText").find("tenth"), std::string::npos) << text("Label_EndingText");
    // The battle waits for the player.
    step(10 * kSecond);
    EXPECT_NE(ending(), nullptr);
    EXPECT_TRUE(probe(battle()).modal());
    EXPECT_FALSE(config()->interludeRunning);
    EXPECT_TRUE(skyraidIsMenuUp()) << "keys and controller work the ending's OK";

    skyraidPressFocus();  // OK, the focus starts there
    step();
    EXPECT_EQ(ending(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return config()->interludeRunning; }, 5 * kSecond))
        << "the interlude follows";
    ASSERT_TRUE(stepUntil([&] { return !config()->interludeRunning; }, 150 * kSecond));
    EXPECT_EQ(config()->levelNumber, 10);
    EXPECT_EQ(probe(battle()).map()->timeline->name, "10") << "the last level again";
}

}  // namespace
