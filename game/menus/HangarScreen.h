#pragma once
// The plane hangar (screen state 2): one of the four planes at a time with its pictures, star
// rating, level and three stat bars. The arrows step between planes; coins raise the shown
// plane's level or unlock planes 2 and 4; the start button takes the shown plane to the shop.
// Widgets come from "Game_Plane.json"; the plane descriptions from "strings.xml".
#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/content/PlaneRecord.h"
#include "game/content/PlaneTable.h"
#include "game/content/TextDictionary.h"

namespace engine {
class CharMapLabel;
class TextLabel;
class Sprite;
namespace ui {
class AtlasLabel;
class Button;
class ImageView;
class Label;
class Layout;
class LoadingBar;
class WidgetLayer;
}  // namespace ui
}  // namespace engine

class ScreenSwitch;

class HangarScreen : public engine::Layer {
  public:
    static constexpr int kStarImages = 5;

    static HangarScreen* create();
    // Loads the dictionary, takes the plane last stored under "planeType" and its record.
    bool init() override;
    // A text of "strings.xml" by key.
    std::string getTextForKey(const std::string& key) const { return texts_.getTextForKey(key); }

    // Builds the screen from the layout; ends by showing selectedPlane.
    void buildLayout();
    // Shows plane 1..4 (any other number refreshes only what does not depend on the plane).
    void showPlane(int plane);
    // Shows the first count (1..5) star images and hides the rest; other counts change nothing.
    void showStars(int count);
    // Coin price of the shown plane's next level as decimal text; "" when there is none.
    std::string coinBalanceText() const;
    // Puts the unlock price on the button: digits and coin sign made once, later only the text.
    void showUnlockPrice(engine::ui::Button* button, int price);
    // The "Not enough coins" note over a purchase button.
    void showShortfall(engine::ui::Button* button) const;

    // Button handlers: act when the touch ends on the button.
    void leftArrowTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void rightArrowTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void levelUpTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void buyPlaneTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void startTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOnTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    void musicOffTouched(engine::Ref* sender, engine::ui::TouchPhase type);

    // Price of unlocking a plane with coins; 0 for the planes that are always unlocked.
    static int unlockPrice(int plane);
    // Coin price of raising a plane from level to level + 1; 0 where the table has none.
    static int levelUpPrice(int plane, int level);
    // Plane 2 or 4 whose "pay" flag is still 0.
    static bool isLocked(int plane);

    int selectedPlane = 1;    // plane on show 1..4; from "planeType", moved by the arrows
    PlaneRecord planeRecord;  // record of the plane on show, reloaded by showPlane
    std::string coinText;     // decimal coin balance, refreshed by showPlane
    std::array<engine::Vec2, kPlaneCount> rolePoints;  // where Image_Role stands for planes 1..4
    // Where Image_RoleSM stands for planes 1..4, then the layout positions of the left and
    // right arrows (entries 5 and 6, appended when the arrows get their handlers).
    std::vector<engine::Vec2> smallPoints;
    engine::TextLabel* descriptionLabel = nullptr;  // plane description, carried by Image_RoleMin
    engine::CharMapLabel* priceLabel = nullptr;     // unlock price on Button_BuyPlane
    engine::Sprite* priceIcon = nullptr;            // coin sign beside priceLabel
    bool priceShown = false;                        // priceLabel and priceIcon exist

  private:
    void findWidgets();
    void startBobbing(engine::ui::Button* arrow, const engine::Vec2& home, float firstStep);
    void showLockState(int plane);
    void showDescription(int plane, bool shown);

    TextDictionary texts_;          // "strings.xml", loaded at init
    ScreenSwitch* root_ = nullptr;  // the parent, taken when the screen is built
    engine::ui::WidgetLayer* uiLayer_ = nullptr;
    engine::ui::Layout* layout_ = nullptr;

    // Widgets of the layout (owned by the layout; null when the layout lacks one).
    engine::ui::Label* coinLabel_ = nullptr;
    engine::ui::AtlasLabel* maxLevelLabel_ = nullptr;
    engine::ui::AtlasLabel* planeLevelLabel_ = nullptr;
    engine::ui::AtlasLabel* hpLabel_ = nullptr;
    engine::ui::AtlasLabel* attackLabel_ = nullptr;
    engine::ui::AtlasLabel* attackSpeedLabel_ = nullptr;
    engine::ui::AtlasLabel* levelUpPriceLabel_ = nullptr;
    engine::ui::LoadingBar* hpBar_ = nullptr;
    engine::ui::LoadingBar* attackBar_ = nullptr;
    engine::ui::LoadingBar* attackSpeedBar_ = nullptr;
    engine::ui::ImageView* roleImage_ = nullptr;
    engine::ui::ImageView* nameImage_ = nullptr;
    engine::ui::ImageView* roleSmallImage_ = nullptr;
    engine::ui::ImageView* roleMinImage_ = nullptr;
    std::array<engine::ui::ImageView*, kStarImages> stars_{};
    engine::ui::ImageView* levelUpCoinImage_ = nullptr;
    engine::ui::ImageView* maxLevelImage_ = nullptr;
    engine::ui::Button* leftButton_ = nullptr;
    engine::ui::Button* rightButton_ = nullptr;
    engine::ui::Button* levelUpButton_ = nullptr;
    engine::ui::Button* buyPlaneButton_ = nullptr;
    engine::ui::Button* startButton_ = nullptr;
    engine::ui::Button* musicOpenButton_ = nullptr;
    engine::ui::Button* musicCloseButton_ = nullptr;
};
