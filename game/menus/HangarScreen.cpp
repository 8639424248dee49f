/*
 * Shows one plane at a time and sells its levels and its unlock for coins. buildLayout must run
 * after the screen has been added to its parent, because it takes root_ from getParent(); it finds
 * the widgets, hooks up the handlers and ends in showPlane. showPlane is the common refresh: an
 * arrow step, a bought level and an unlock all finish there, and it rereads the coin balance and
 * the plane's record before drawing. selectedPlane is the state the handlers share, and the start
 * button stores it before moving on to the shop. Widgets may be null, so they are checked before
 * use.
 */
#include "game/menus/HangarScreen.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLayer.h"
#include "game/content/ContentTables.h"
#include "game/content/ScreenLayer.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/ShortfallCue.h"
#include "game/menus/SoundButtons.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenSwitch.h"
#include "game/session/Session.h"

namespace {

using engine::Vec2;
using engine::ui::TouchPhase;

// The hangar's catalogue: pictures, where the large and small pictures stand, stars, and the
// unlock price (0 = always unlocked).
struct HangarPlane {
    const char* role;   // Image_Role
    const char* name;   // Image_Name
    const char* small;  // Image_RoleSM and Image_RoleMin
    Vec2 rolePoint;
    Vec2 smallPoint;
    int stars;
    int unlockPrice;
};

// Entry i belongs to plane i + 1, the number that is also stored in the profile, so reordering the
// rows would change which plane a saved choice means. Planes 2 and 4 carry a price above 0 and can
// therefore be locked.
constexpr HangarPlane kCatalogue[kPlaneCount] = {
    {"GamePlane/lls.png", "GamePlane/llsN.png", "GamePlane/p1.png", {194, 593}, {487, 605}, 1, 0},
    {"GamePlane/krn.png", "GamePlane/krnN.png", "GamePlane/p2.png", {217, 602}, {471, 540}, 2, 20000},
    {"GamePlane/kas.png", "GamePlane/kasN.png", "GamePlane/p3.png", {237, 585}, {471, 580}, 3, 0},
    {"GamePlane/als.png", "GamePlane/alsN.png", "GamePlane/p4.png", {167, 603}, {527, 648}, 4, 48000},
};

// Coin price of raising a plane from level L (index L - 1) to L + 1; 0 = no price.
constexpr int kPricedLevels = 19;
// Rows shorter than kPricedLevels are filled up with zeros by the language, and 0 reads as "no
// price". Plane 1 lists nine prices, so its levels 10 to 19 have none; plane 4 fills all nineteen.
constexpr int kLevelUpPrices[kPlaneCount][kPricedLevels] = {
    {200, 500, 1000, 1500, 2000, 3000, 4000, 6000, 8000},
    {200, 500, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 10000, 10000, 10000, 10000, 10000},
    {200, 500, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 10000, 10000, 10000, 10000, 10000},
    {500, 1000, 1500, 2000, 2500, 3000, 4000, 6000, 8000, 10000, 10000, 10000, 10000, 10000, 10000, 10000,
     10000, 10000, 10000},
};

constexpr const char* kLayoutFile = "Game_Plane.json";
constexpr const char* kDescriptionFont = "Arial";
constexpr float kDescriptionSize = 24;
constexpr engine::Size kDescriptionBox{320, 140};
// Measured from the anchor of Image_RoleMin, which carries the label.
constexpr Vec2 kDescriptionOffset{50, -180};
// Doubles the label as a whole: the 320 x 140 box covers 640 x 280 in the carrying widget's units.
constexpr float kDescriptionScale = 2.0f;
// This offset and the next count from the anchor of the button that carries the price.
constexpr Vec2 kPriceOffset{-35, 60};
constexpr Vec2 kPriceIconOffset{-55, 65};
// One bob lasts 0.2 + 0.4 + 0.4 = 1 second: a rest, a step out and the same step back.
constexpr float kBobDelay = 0.2f, kBobStepTime = 0.4f, kBobDistance = 20;

// Guards the tables, which are indexed with plane - 1.
bool isPlane(int plane) {
    return plane >= 1 && plane <= kPlaneCount;
}

// Texts of the digit labels, text labels and bars; a widget missing from the layout is skipped.
void setDigits(engine::ui::AtlasLabel* label, int value) {
    if (label) label->setStringValue(std::to_string(value));
}
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
// Percentage of value in max, cut toward zero; 0 when there is no maximum.
int percentOf(int value, int max) {
    // The cast to float comes before the division; in whole numbers a value below max would give
    // 0. Example: 150 of 400 is 0.375, times 100 is 37.5, cut to 37. A value above max gives more
    // than 100, as nothing is clamped here.
    return max > 0 ? int(float(value) / float(max) * 100) : 0;
}
void setPercent(engine::ui::LoadingBar* bar, int percent) {
    if (bar) bar->setPercent(float(percent));
}
void loadPicture(engine::ui::ImageView* image, const char* path) {
    if (image) image->loadTexture(path);
}

}  // namespace

HangarScreen* HangarScreen::create() {
    return engine::createAutoreleased<HangarScreen>();
}

bool HangarScreen::init() {
    if (!engine::Layer::init()) return false;
    texts_.load("strings.xml");
    selectedPlane = ProfileKeys::readInRange(ProfileKeys::kPlaneType, ProfileKeys::kPlaneTypeRange);
    // Taken here already, so that the level price can be asked for before the first showPlane.
    planeRecord = ContentTables::shared()->getPlane(selectedPlane);
    coinText = std::to_string(Session::shared()->coinBalance);
    // Makes the first showUnlockPrice create the digits and the coin sign.
    priceShown = false;
    return true;
}

// A number outside the catalogue gives 0 just like a free plane, so isLocked answers false for it.
int HangarScreen::unlockPrice(int plane) {
    return isPlane(plane) ? kCatalogue[plane - 1].unlockPrice : 0;
}

// Levels count from 1 and the table from 0: plane 1 at level 9 reads index 8 and costs 8000, while
// at level 10 it reads a zero. A plane or level outside the table also gives 0 instead of reading
// past its end.
int HangarScreen::levelUpPrice(int plane, int level) {
    if (!isPlane(plane) || level < 1 || level > kPricedLevels) return 0;
    return kLevelUpPrices[plane - 1][level - 1];
}

// The price is tested first, so the profile flag is looked at just for planes that cost something;
// planes 1 and 3 stay open whatever the profile holds.
bool HangarScreen::isLocked(int plane) {
    return unlockPrice(plane) > 0 && ProfileKeys::read(ProfileKeys::kPlaneUnlocked, plane) == 0;
}

// The table row comes from selectedPlane and the level from planeRecord, so both must describe the
// same plane; showPlane reloads the record after an arrow step to keep them together. Plane 1 at
// level 3 gives "1000", at level 10 "", which the callers' atoi turns into 0.
std::string HangarScreen::coinBalanceText() const {
    return menus::priceText(levelUpPrice(selectedPlane, planeRecord.planeLevel));
}

void HangarScreen::buildLayout() {
    for (int i = 0; i < kPlaneCount; ++i) rolePoints[i] = kCatalogue[i].rolePoint;
    // Emptied first because showPlane tests for exactly kPlaneCount + 2 entries before it moves
    // the arrows.
    smallPoints.clear();
    for (const HangarPlane& p : kCatalogue) smallPoints.push_back(p.smallPoint);

    // Stays null when the parent is no ScreenSwitch; the start button then logs through enterState
    // and the screen stays.
    root_ = dynamic_cast<ScreenSwitch*>(getParent());
    ScreenLayer ui = addScreenLayer(this, kLayoutFile, 0, false);
    uiLayer_ = ui.layer;
    layout_ = ui.root;

    findWidgets();
    // Without its carrier the label is not made, descriptionLabel stays null and showDescription
    // does nothing.
    if (roleMinImage_) {
        descriptionLabel = engine::TextLabel::create(
            getTextForKey(std::to_string(selectedPlane)), kDescriptionFont, kDescriptionSize, kDescriptionBox,
            engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        descriptionLabel->setAnchorPoint(Vec2(0, 0));
        descriptionLabel->setScale(kDescriptionScale);
        menus::attachToWidget(roleMinImage_, descriptionLabel, kDescriptionOffset);
    }

    auto listen = [this](engine::ui::Button* button,
                         void (HangarScreen::*handler)(engine::Ref*, TouchPhase)) {
        if (button) button->addTouchEventListener(this, handler);
    };
    listen(leftButton_, &HangarScreen::leftArrowTouched);
    listen(rightButton_, &HangarScreen::rightArrowTouched);
    // Both arrow positions are recorded before showPlane sets the arrows moving, so they are the
    // resting places. A missing arrow still adds a zero point, which keeps the left arrow at index
    // 4 and the right one at index 5.
    smallPoints.push_back(leftButton_ ? leftButton_->getPosition() : Vec2());
    smallPoints.push_back(rightButton_ ? rightButton_->getPosition() : Vec2());
    listen(levelUpButton_, &HangarScreen::levelUpTouched);
    listen(buyPlaneButton_, &HangarScreen::buyPlaneTouched);
    listen(startButton_, &HangarScreen::startTouched);
    listen(musicOpenButton_, &HangarScreen::musicOnTouched);
    listen(musicCloseButton_, &HangarScreen::musicOffTouched);

    // One of the two music buttons is left on show: Button_MusicOpen while the sound is on,
    // Button_MusicClose while it is off.
    if (Session::shared()->soundOn)
        sound_buttons::setShown(musicCloseButton_, false);
    else
        sound_buttons::setShown(musicOpenButton_, false);
    // Comes after the widgets, the description label and the arrow positions, all of which it
    // uses.
    showPlane(selectedPlane);

    // Left and right browse the planes as the arrows do; up and down move between the buttons.
    engine::ui::FocusRing* ring = addFocusRing(this, layout_, "Button_GameStart");
    ring->setDirectionHandler([this](engine::ui::FocusDirection direction) {
        using engine::ui::FocusDirection;
        // False hands up and down back to the ring.
        if (direction != FocusDirection::Left && direction != FocusDirection::Right) return false;
        engine::ui::Button* arrow = direction == FocusDirection::Left ? leftButton_ : rightButton_;
        // Goes through the button, so a key press takes the same route as a touch, click sound and
        // handler included.
        if (arrow) arrow->sendTap();
        // The direction counts as used even when the layout lacks the arrow.
        return true;
    });
}

void HangarScreen::findWidgets() {
    // The finder writes its log line when it is destroyed at the end of this method, so the
    // missing names come out together. layout_ must be set before.
    menus::WidgetFinder widgets(layout_, kLayoutFile);
    widgets.find(coinLabel_, "Label_StartNum");
    widgets.find(maxLevelLabel_, "AtlasLabel_MaxLv");
    widgets.find(planeLevelLabel_, "AtlasLabel_RoleLv");
    widgets.find(hpLabel_, "AtlasLabel_SM");
    widgets.find(attackLabel_, "AtlasLabel_GJ");
    widgets.find(attackSpeedLabel_, "AtlasLabel_GS");
    widgets.find(hpBar_, "ProgressBar_LostSM");
    widgets.find(attackBar_, "ProgressBar_LostGJ");
    widgets.find(attackSpeedBar_, "ProgressBar_LostGS");
    widgets.find(roleImage_, "Image_Role");
    widgets.find(nameImage_, "Image_Name");
    widgets.find(roleSmallImage_, "Image_RoleSM");
    widgets.find(roleMinImage_, "Image_RoleMin");
    static constexpr const char* kStarNames[kStarImages] = {"Image_Star", "Image_Star_0", "Image_Star_1",
                                                            "Image_Star_2", "Image_Star_3"};
    // The order of the names is the order in which stars light up: a count of 2 shows Image_Star
    // and Image_Star_0.
    for (int i = 0; i < kStarImages; ++i) widgets.find(stars_[i], kStarNames[i]);
    widgets.find(levelUpCoinImage_, "Image_MoneyLvImg");
    widgets.find(levelUpPriceLabel_, "AtlasLabel_LvUpByNum");
    widgets.find(maxLevelImage_, "Image_LvMaxFont");
    // The left arrow goes by Button_Life in the layout; the string has to match the layout, not
    // the member.
    widgets.find(leftButton_, "Button_Life");
    widgets.find(rightButton_, "Button_Right");
    widgets.find(levelUpButton_, "Button_LvUp");
    widgets.find(buyPlaneButton_, "Button_BuyPlane");
    widgets.find(startButton_, "Button_GameStart");
    widgets.find(musicOpenButton_, "Button_MusicOpen");
    widgets.find(musicCloseButton_, "Button_MusicClose");
}

// The callers in this class pass selectedPlane. Pictures, stars and lock state follow the
// argument, while the picture positions and the level price follow selectedPlane, so the two
// numbers should agree.
void HangarScreen::showPlane(int plane) {
    Session* config = Session::shared();
    coinText = std::to_string(config->coinBalance);
    // Reloaded before anything is drawn: the digits, the bars, the lock state and the level price
    // below read it, and after a purchase it must show the new level.
    planeRecord = ContentTables::shared()->getPlane(plane);

    if (isPlane(plane)) {
        const HangarPlane& entry = kCatalogue[plane - 1];
        loadPicture(roleImage_, entry.role);
        loadPicture(nameImage_, entry.name);
        loadPicture(roleSmallImage_, entry.small);
        loadPicture(roleMinImage_, entry.small);
        // Takes the left arrow away on plane 1, and the next line the right arrow on plane 4; the
        // arrow handlers have no range check of their own.
        sound_buttons::setShown(leftButton_, plane != 1);
        sound_buttons::setShown(rightButton_, plane != kPlaneCount);
    }

    // smallPoints entries 5 and 6 are the arrows' layout positions.
    if (smallPoints.size() == kPlaneCount + 2) {
        // The arrows swing in mirrored directions: the left one starts with +20, the right one
        // with -20.
        startBobbing(leftButton_, smallPoints[kPlaneCount], kBobDistance);
        startBobbing(rightButton_, smallPoints[kPlaneCount + 1], -kBobDistance);
    }

    // The plane number is also the star count, so plane 3 shows three stars.
    showStars(plane);

    if (isPlane(selectedPlane)) {
        if (roleImage_) roleImage_->setPosition(rolePoints[selectedPlane - 1]);
        // The size test covers a call made before buildLayout has filled the list.
        if (roleSmallImage_ && smallPoints.size() >= kPlaneCount)
            roleSmallImage_->setPosition(smallPoints[selectedPlane - 1]);
    }

    if (coinLabel_) coinLabel_->setText(coinText);
    setDigits(maxLevelLabel_, planeRecord.maxLevel);
    setDigits(hpLabel_, planeRecord.baseHp);
    setDigits(attackLabel_, planeRecord.attackShown);
    setDigits(attackSpeedLabel_, planeRecord.attackSpeedShown);
    setDigits(planeLevelLabel_, planeRecord.planeLevel);

    setPercent(hpBar_, percentOf(planeRecord.baseHp, planeRecord.hpShownMax));
    setPercent(attackBar_, percentOf(planeRecord.attackShown, planeRecord.attackShownMax));
    // This bar is always full; the difference between planes shows in the digits alone.
    setPercent(attackSpeedBar_, 100);

    showLockState(plane);
}

// The moves are relative, so a restart in mid-swing would shift the arrow for good. Stopping the
// old action and putting the arrow back on home first prevents that. With firstStep 20 it goes to
// home + 20 and returns.
void HangarScreen::startBobbing(engine::ui::Button* arrow, const Vec2& home, float firstStep) {
    if (!arrow) return;
    arrow->stopAllActions();
    arrow->setPosition(home);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kBobDelay), engine::MoveBy::create(kBobStepTime, Vec2(firstStep, 0)),
        engine::MoveBy::create(kBobStepTime, Vec2(-firstStep, 0)))));
}

// Picks one of three displays: locked (unlock price and description), open below the maximum
// (level price), open at the maximum (maximum sign and description). Each branch sets both sides
// of the button pairs, because the plane shown before may have been in another state.
void HangarScreen::showLockState(int plane) {
    if (isLocked(plane)) {
        sound_buttons::setShown(buyPlaneButton_, true);
        sound_buttons::setShown(levelUpButton_, false);
        setShown(levelUpCoinImage_, false);
        setShown(levelUpPriceLabel_, false);
        setShown(maxLevelImage_, false);
        // A locked plane must not reach the shop, so the start button goes while the unlock price
        // is up.
        sound_buttons::setShown(startButton_, false);
        showDescription(plane, true);
        showUnlockPrice(buyPlaneButton_, unlockPrice(plane));
        return;
    }
    sound_buttons::setShown(buyPlaneButton_, false);
    sound_buttons::setShown(startButton_, true);
    // Equality is enough for levels bought here, since buyLevel refuses to go past maxLevel.
    const bool atMax = planeRecord.planeLevel == planeRecord.maxLevel;
    sound_buttons::setShown(levelUpButton_, !atMax);
    setShown(levelUpCoinImage_, !atMax);
    setShown(levelUpPriceLabel_, !atMax);
    setShown(maxLevelImage_, atMax);
    showDescription(plane, atMax);
    if (!atMax && levelUpPriceLabel_) {
        levelUpPriceLabel_->setStringValue(coinBalanceText());
        menus::showAffordability(levelUpPriceLabel_, Session::shared()->coinBalance,
                                 std::atoi(coinBalanceText().c_str()));
    }
}

// The button's position is in its parent's coordinates; it goes through world coordinates into
// those of uiLayer_, where the note is placed. uiLayer_ is used unchecked, so the layout must have
// been built.
void HangarScreen::showShortfall(engine::ui::Button* button) const {
    if (button == nullptr || button->getParent() == nullptr) return;
    menus::showNotEnoughCoins(uiLayer_, uiLayer_->convertToNodeSpace(
                                            button->getParent()->convertToWorldSpace(button->getPosition())));
}

void HangarScreen::showDescription(int plane, bool shown) {
    if (!descriptionLabel) return;
    descriptionLabel->setVisible(shown);
    // A hidden label keeps its old text until it is next shown. The key is the bare plane number,
    // such as "2".
    if (shown) descriptionLabel->setString(getTextForKey(std::to_string(plane)));
}

// With 3, indexes 0 to 2 are shown and 3 and 4 hidden. A count of 0 does not clear the row; it
// leaves the stars as they were.
void HangarScreen::showStars(int count) {
    if (count < 1 || count > kStarImages) return;
    for (int i = 0; i < kStarImages; ++i) setShown(stars_[i], i < count);
}

// The label stays on the button of the first successful call; later calls change that label,
// whichever button they pass. Stepping from plane 2 to plane 4 turns "20000" into "48000". The
// colour is worked out again each time because the balance may have changed.
void HangarScreen::showUnlockPrice(engine::ui::Button* button, int price) {
    if (!button) return;
    if (priceShown) {
        priceLabel->setString(std::to_string(price));
        menus::showAffordability(priceLabel, Session::shared()->coinBalance, price);
        return;
    }
    priceLabel = menus::createDigits(std::to_string(price));
    menus::showAffordability(priceLabel, Session::shared()->coinBalance, price);
    priceLabel->setAnchorPoint(Vec2(0, 0.5f));
    menus::attachToWidget(button, priceLabel, kPriceOffset);
    priceIcon = menus::createCoinSign();
    menus::attachToWidget(button, priceIcon, kPriceIconOffset);
    // Set last, and not reached for a null button, so a later call with a real button can still
    // build the label.
    priceShown = true;
}

void HangarScreen::leftArrowTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(menus::kClickSound);
    --selectedPlane;
    showPlane(selectedPlane);
}

void HangarScreen::rightArrowTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(menus::kClickSound);
    ++selectedPlane;
    showPlane(selectedPlane);
}

// buyLevel raises planeRecord's own level through the reference, and showPlane then loads the
// record afresh. Example: plane 1 at level 3 with 1500 coins pays 1000 and stands at level 4 with
// 500 left.
void HangarScreen::levelUpTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session* config = Session::shared();
    config->playSoundEffect(menus::kClickSound);
    const int price = std::atoi(coinBalanceText().c_str());
    switch (menus::buyLevel(planeRecord.planeLevel, planeRecord.maxLevel, price, ProfileKeys::kPlaneLevel,
                            selectedPlane)) {
        case menus::LevelPurchase::Bought:
            showPlane(selectedPlane);
            break;
        case menus::LevelPurchase::ShortOfCoins:
            showShortfall(levelUpButton_);
            break;
        case menus::LevelPurchase::AtMaximum:
            break;
    }
}

void HangarScreen::buyPlaneTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session* config = Session::shared();
    config->playSoundEffect(menus::kClickSound);
    const int price = unlockPrice(selectedPlane);
    // Planes 1 and 3 have nothing to buy, and going on would write an unlock flag for them.
    if (price == 0) return;
    if (config->coinBalance < price) {
        showShortfall(buyPlaneButton_);
        return;
    }
    {
        // The inner block ends the batch before showPlane reads the profile and the balance again.
        engine::KeyValueStore::Batch purchase;  // unlock and coins reach the profile in one write
        ProfileKeys::write(ProfileKeys::kPlaneUnlocked, selectedPlane, 1);
        config->changeCoinBalance(-price);
    }
    showPlane(selectedPlane);
}

void HangarScreen::startTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session* config = Session::shared();
    config->playSoundEffect(menus::kClickSound);
    // The session copy serves the running game; the profile copy is what init reads the next time
    // the hangar opens.
    config->planeType = selectedPlane;
    ProfileKeys::write(ProfileKeys::kPlaneType, selectedPlane);
    menus::enterState(root_, ScreenState::Shop);
}

// The "open" button is on show while the sound is on, so tapping it turns the sound off; the other
// handler is the reverse.
void HangarScreen::musicOnTouched(engine::Ref*, TouchPhase type) {
    if (type == TouchPhase::Ended) sound_buttons::turnOff(musicOpenButton_, musicCloseButton_);
}

void HangarScreen::musicOffTouched(engine::Ref*, TouchPhase type) {
    if (type == TouchPhase::Ended) sound_buttons::turnOn(musicOpenButton_, musicCloseButton_);
}
