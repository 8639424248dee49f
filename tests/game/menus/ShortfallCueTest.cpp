// The cue of a purchase the coins do not cover, in the hangar and the shop: the price in the
// shortfall colour while the coins fall short, and a "Not enough coins" note on a tap that
// rises, fades and goes by itself; the purchase itself is refused as before (a click only).
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextLabel.h"
#include "engine/ui/WidgetLayer.h"
#include "game/menus/ShortfallCue.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

class ShortfallCueTest : public MenusFixture {
  protected:
    // The note on the screen's layout layer, or null.
    engine::Node* note() const {
        for (engine::Node* n : screen()->getChildren())
            if (auto* layer = dynamic_cast<engine::ui::WidgetLayer*>(n))
                if (engine::Node* found = layer->getChildByName(menus::kNotEnoughCoinsName)) return found;
        return nullptr;
    }
    std::string noteText() const {
        engine::Node* n = note();
        if (n == nullptr) return "";
        for (engine::Node* c : n->getChildren())
            if (auto* text = dynamic_cast<engine::TextLabel*>(c)) return text->getString();
        return "<no text>";
    }
    void tapNode(const std::string& name) {
        engine::Node* n = widget(name);
        ASSERT_NE(n, nullptr) << "no " << name;
        tap(worldCentre(n));
    }
    // The tap is refused, the note shows, then goes by itself.
    void expectNoteThatGoes(int coinsBefore) {
        EXPECT_EQ(coins(), coinsBefore) << "nothing bought";
        ASSERT_NE(note(), nullptr);
        EXPECT_EQ(noteText(), "Not enough coins");
        step(int(menus::kNoteSeconds * kSecond) + 2);
        EXPECT_EQ(note(), nullptr);
    }
};

TEST_F(ShortfallCueTest, ShopPricesShowTheShortfallAndATapOnOneTheCoinsDoNotCoverSaysSo) {
    struct Case {
        int coins;
        const char* button;  // buy unit 1 (5000) or level up unit 3 (its first price)
        bool covered;
    } cases[] = {{0, "Buy_1", false},
                 {4999, "Buy_1", false},
                 {5000, "Buy_1", true},
                 {0, "LvUp_3", false},
                 {1000000, "LvUp_3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " with " << c.coins);
        store().setIntegerForKey("gl_xx", c.coins);
        openShop();
        ASSERT_FALSE(HasFatalFailure());
        engine::Node* price = widget(std::string("Price_") + (c.button[0] == 'B' ? "1" : "3"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getColor(), c.covered ? menus::kAffordableColour : menus::kShortfallColour);
        tapNode(c.button);
        if (c.covered) {
            EXPECT_LT(coins(), c.coins) << "bought";
            EXPECT_EQ(note(), nullptr);
        } else {
            expectNoteThatGoes(c.coins);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ShortfallCueTest, HangarPricesShowTheShortfallAndATapOnOneTheCoinsDoNotCoverSaysSo) {
    store().setIntegerForKey("gl_xx", 100);  // below every price
    openHangar();
    EXPECT_EQ(widget("AtlasLabel_LvUpByNum")->getColor(), menus::kShortfallColour);
    tapWidget("Button_LvUp");
    expectNoteThatGoes(100);
    tapWidget("Button_Right");  // plane 2, locked: its unlock price
    ASSERT_TRUE(shown("Button_BuyPlane"));
    tapWidget("Button_BuyPlane");
    expectNoteThatGoes(100);
}

TEST_F(ShortfallCueTest, HangarPriceTheCoinsCoverIsDrawnAsItIs) {
    store().setIntegerForKey("gl_xx", 1000000);
    openHangar();
    EXPECT_EQ(widget("AtlasLabel_LvUpByNum")->getColor(), menus::kAffordableColour);
    tapWidget("Button_LvUp");
    EXPECT_LT(coins(), 1000000);
    EXPECT_EQ(note(), nullptr);
}

}  // namespace
