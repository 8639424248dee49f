#pragma once
// Small pieces the hangar and the shop share: placing a node that code attaches to a layout
// widget, the coin sign and price digits, and keeping a screen alive through the handler that
// switches it away.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenState.h"

namespace engine {
class CharMapLabel;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class ScreenSwitch;

namespace menus {

// The digit strip of the menus: ".", "/", "0" to "9", 24 x 26 each.
inline constexpr const char* kDigitStrip = "GamePlane/shuzi1.png";
inline constexpr int kDigitWidth = 24;
inline constexpr int kDigitHeight = 26;
inline constexpr char kDigitFirst = '.';
// The coin sign, shown at half size beside prices.
inline constexpr const char* kCoinSign = "GamePlane/money.png";
inline constexpr float kCoinSignScale = 0.5f;
// The button click (Session::playSoundEffect).
inline constexpr int kClickSound = 10;

// Looks up the widgets of a layout by name and reports the missing ones on one log line.
class WidgetFinder {
  public:
    WidgetFinder(engine::ui::Widget* root, std::string layoutFile)
        : root_(root), layoutFile_(std::move(layoutFile)) {}
    ~WidgetFinder();
    template <typename T>
    void find(T*& out, const char* name) {
        out = engine::ui::findWidgetAs<T>(root_, name);
        if (!out) missing_ += std::string(missing_.empty() ? "" : ", ") + name;
    }

  private:
    engine::ui::Widget* root_;
    std::string layoutFile_;
    std::string missing_;
};

// Attaches child to a layout widget. Offsets of nodes that code hangs on widgets are measured
// from the widget's anchor point (its centre for most widgets), as the layouts were drawn.
void attachToWidget(engine::ui::Widget* widget, engine::Node* child, const engine::Vec2& offsetFromAnchor,
                    int zOrder = 0);

// A digit label on the menu strip.
engine::CharMapLabel* createDigits(const std::string& text);
// The coin sign at its half size.
engine::Sprite* createCoinSign();

// Keeps obj alive until the end of the frame: a node removed from within its own handler.
void keepUntilFrameEnd(engine::Ref* obj);

// Asks the root to show state (the root keeps the screen asking alive until the frame ends). A
// screen that was never added to a root logs and stays.
void enterState(ScreenSwitch* root, ScreenState state);

// The decimal text of a price from a price table; 0 means "no price" and gives "".
std::string priceText(int price);

// What buying a level came to.
enum class LevelPurchase { Bought, ShortOfCoins, AtMaximum };

// Buys the next level of a plane or a support unit: when the coin balance reaches price and
// level is below maxLevel, raises level by one, stores it under key for number and pays, both
// in one write of the profile. Otherwise nothing changes and the answer says why.
LevelPurchase buyLevel(int& level, int maxLevel, int price, const NumberedKey& key, int number);

}  // namespace menus
