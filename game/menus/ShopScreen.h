#pragma once
// The item shop (screen state 3): the four support units in a scrolling list (buy with coins,
// level up, choose one or none), the lives with the countdown to the next free life, and the
// start button that spends a life and opens the battle. Widgets come from "Game_Item.json";
// the list is built in code. The root's refill timer calls showCountdown and addLife while the
// shop is shown.
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "game/content/PlaneTable.h"
#include "game/content/SupportUnitRecord.h"
#include "game/content/TextDictionary.h"

namespace engine {
class TextLabel;
class Menu;
class Sprite;
namespace ui {
class AtlasLabel;
class FocusRing;
class Button;
class ImageView;
class Label;
class Layout;
class WidgetLayer;
}  // namespace ui
}  // namespace engine
class ScreenSwitch;

class ShopScreen : public engine::Layer,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
  public:
    static constexpr int kCountdownTag = 128;
    static constexpr int kFullLives = 5;  // hearts shown at most

    static ShopScreen* create();
    // Clears scrollMarker and loads the dictionary.
    bool init() override;
    // Builds the screen from the layout, the list and the lives display.
    void buildLayout();

    // Table view data source and delegate (row touches and scrolling do nothing here).
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void cellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void viewScrolled(engine::ScrollView*) override {}
    void viewZoomed(engine::ScrollView*) override {}

    // Refreshes the coin label and builds the list again at the same scroll position.
    void rebuildUnitTable();
    // The row of unit 1..4: its picture, toggle and the part that fits its state.
    engine::Sprite* buildUnitRow(int unit);
    void addBuyButton(engine::Sprite* row, engine::Menu* menu, int unit);
    void addLevelUpButton(engine::Sprite* row, engine::Menu* menu, int unit);
    void addMaxLevelMark(engine::Sprite* row, int unit);

    // Row actions; the sender's tag is the unit number.
    void selectUnitPressed(engine::Ref* sender);
    void deselectUnitPressed(engine::Ref* sender);
    void buyUnitPressed(engine::Ref* sender);
    // Buys the unit when the coins reach the price; the unit is chosen at once.
    void showBuyPrice(int unit, int price);
    // The "Not enough coins" note over the tapped purchase button.
    void showShortfall(engine::Ref* sender) const;
    void levelUpUnitPressed(engine::Ref* sender);
    // Coin price of unitRecord's next level as decimal text; "" at the maximum.
    std::string coinBalanceText() const;

    // Lives: the hearts slide in at build; a life added by the timer appears at once; the
    // countdown label shows the seconds to the next life, "MAX" or the lives above five.
    void showLives();
    void addLife();
    void showCountdown(int seconds);
    // The start animation: the last heart flies into the start button and fades.
    void playLifeAnimation();
    // Spends the life, prepares the chosen start level and opens the battle.
    void startBattle();

    // The level the battle starts from: 1 up to the one after the highest cleared ("nowlevel"),
    // 10 at most; 1 each time the shop opens. The arrows beside FIGHT! step it.
    static int highestStartLevel();
    void setStartLevel(int level);
    int startLevel() const { return startLevel_; }
    // Keys up and down inside the list: the next row, scrolled into view, takes the focus.
    bool focusNextRow(engine::ui::FocusDirection direction);
    void startLevelDownTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void startLevelUpTouched(engine::Ref* sender, engine::ui::TouchPhase type);

    // Layout button handlers: act when the touch ends on the button.
    void backTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void startTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOnTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOffTouched(engine::Ref* sender, engine::ui::TouchPhase type);

    std::string getTextForKey(const std::string& key) const { return texts_.getTextForKey(key); }

    // Coins to buy unit 1..4 (0 for unit 3, which is always owned).
    static int buyPrice(int unit);
    // Coins to raise a unit of the price column from level to level + 1; 0 where there is none.
    static int levelUpPrice(int priceColumn, int level);
    // The countdown text for the lives and the seconds to the next one; none when the label
    // keeps what it shows.
    static std::optional<std::string> countdownText(int lives, int seconds);

    engine::TableView* unitTable = nullptr;       // the unit list, rebuilt after every change
    engine::Vec2 savedOffset;                     // unitTable's content offset across a rebuild
    engine::Sprite* scrollMarker = nullptr;       // follows the list's scroll position; null until built
    SupportUnitRecord unitRecord;                 // unit last loaded by a row or a button
    engine::TextLabel* countdownLabel = nullptr;  // refill countdown, tag 128 on the UI layer

  private:
    void createTable();
    void moveScrollMarker(unsigned builtRow);
    // Where the lives display is anchored: the start button's layout position.
    engine::Vec2 livesAnchor() const;
    engine::Vec2 heartSlot(int index) const;

    TextDictionary texts_;          // "strings.xml", loaded at init
    ScreenSwitch* root_ = nullptr;  // the parent, taken when the screen is built
    engine::ui::WidgetLayer* uiLayer_ = nullptr;
    engine::ui::Layout* layout_ = nullptr;
    // Widgets of the layout (owned by the layout; null when the layout lacks one).
    engine::ui::Label* coinLabel_ = nullptr;
    engine::ui::Button* backButton_ = nullptr;
    engine::ui::Button* startButton_ = nullptr;
    engine::ui::Button* musicOpenButton_ = nullptr;
    engine::ui::Button* musicCloseButton_ = nullptr;
    engine::ui::ImageView* itemBg_ = nullptr;
    engine::ui::Button* startLevelDownButton_ = nullptr;
    engine::ui::Button* startLevelUpButton_ = nullptr;
    engine::ui::AtlasLabel* startLevelLabel_ = nullptr;
    engine::ui::FocusRing* focus_ = nullptr;
    int startLevel_ = 1;
};
