/*
 * Runs the shop between the hangar and the battle: a list of support units to choose, buy and
 * raise, the lives on hand, and the level to start from. Rows are drawn from the unit records, the
 * session and the profile, so a change to any of these ends in rebuildUnitTable, which replaces
 * the whole list and restores its scroll position. Buttons in a row carry their unit number as
 * tag, and both the handlers and the focus movement read it back. The start button locks the
 * controls, lets a heart fly and then enters the battle through startBattle. buildLayout needs the
 * screen to be in its parent already.
 */
#include "game/menus/ShopScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/WidgetLayer.h"
#include "game/content/ContentTables.h"
#include "game/content/EnemyTables.h"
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

constexpr const char* kLayoutFile = "Game_Item.json";
constexpr const char* kBattleMusic = "Music/fightbg.ogg";

// Coins to buy units 1..4; unit 3 is always owned.
constexpr int kBuyPrices[kSupportUnitCount] = {5000, 10000, 0, 15000};
// Coins to raise a unit from level L (index L - 1) to L + 1, by price column; level 7 is the top.
constexpr int kPricedLevels = 6;
// The rows are picked by the record's priceColumn, counted from 0, and not by the unit number.
constexpr int kLevelUpPrices[kSupportUnitCount][kPricedLevels] = {
    {1000, 2000, 3000, 4000, 5000, 6000},
    {1000, 2000, 3000, 5000, 8000, 15000},
    {1000, 2000, 4000, 8000, 12000, 18000},
    {1000, 2000, 4000, 8000, 12000, 18000},
};

// The list and its rows.
constexpr engine::Size kTableSize{1080, 520};
// Used as a plain position on the UI layer when the layout has no Image_ItemBg.
constexpr Vec2 kTableOffset{-295, -290};  // from Image_ItemBg's anchor
// Below Image_ItemBg's own picture, a frame whose rim covers the lines where the list clips.
constexpr int kTableZOrder = -1;
constexpr engine::Size kCellSize{590, 180};
// The row hangs here by the middle of its upper edge, 20 below the top of the 180 high cell.
constexpr Vec2 kRowPosition{285, 160};
constexpr const char* kRowPicture = "GameItem/tiao.png";
constexpr Vec2 kTogglePosition{360, 120};
constexpr const char* kSelectedPicture = "GameItem/isSel1.png";
constexpr const char* kUnselectedPicture = "GameItem/isSel2.png";
constexpr Vec2 kUnitPicturePosition{73, 80};
constexpr const char* kTextFont = "Arial";
constexpr Vec2 kNamePosition{140, 110};
constexpr float kNameSize = 28;
constexpr engine::Rgb kBlue{0, 0, 255};
constexpr engine::Rgb kGreen{0, 255, 0};
// Buy part.
constexpr Vec2 kDescriptionPosition{140, -30};
constexpr float kDescriptionSize = 20;
constexpr engine::Size kDescriptionBox{280, 140};
constexpr Vec2 kBuyPricePosition{460, 110};
constexpr Vec2 kBuyCoinPosition{440, 115};
constexpr Vec2 kBuyButtonPosition{495, 50};
// Level-up and maximum parts.
constexpr Vec2 kLvUpPricePosition{200, 65};
constexpr Vec2 kLvUpCoinPosition{160, 70};
constexpr Vec2 kLvUpButtonPosition{495, 108};
constexpr Vec2 kLvMaxPosition{220, 60};
constexpr const char* kLvUpNormal = "GamePlane/sjbtn.png";
constexpr const char* kLvUpPressed = "GamePlane/sjbtn_on.png";
constexpr const char* kLvUpDisabled = "GamePlane/sjbtn_off.png";

// The scroll marker beside the list, from Image_ItemBg's anchor.
constexpr const char* kMarkerPicture = "GameItem/kuai.png";
constexpr Vec2 kMarkerTop{288, 160};
constexpr Vec2 kMarkerBottom{288, -230};
constexpr float kMarkerMoveTime = 0.5f;

// The lives display, from the start button's layout position.
constexpr const char* kBackingPicture = "GameItem/lovebg.png";
constexpr const char* kSlotPicture = "GameItem/lifebg.png";
constexpr const char* kHeartPicture = "GameItem/life.png";
constexpr float kHeartScale = 0.69f;
constexpr float kLivesRowY = 125;
constexpr float kBackingStartX = 275;
// Slot i slides from 220 + 34 * i to -102 + 34 * i, both counted from the start button, so the
// slots all travel the same 322 to the left.
constexpr float kSlotStartX = 220, kSlotX = -102, kSlotSpacing = 34;
constexpr float kSlideTime = 0.2f;
// The first heart has tag 5, just past the last slot's 4. More than five slots would need a larger
// base, or addLife could pick up a slot in place of a heart.
constexpr int kHeartTagBase = 4;  // heart of life n has tag n + 4; slots have tags 0..4
constexpr Vec2 kCountdownPosition{605, 176};
constexpr float kCountdownSize = 24;
constexpr int kCountdownZ = 2;
// The start animation.
constexpr float kFlyDelay = 0.3f, kFlyTime = 0.5f, kFadeTime = 0.5f;

// The unit is read from the tag that the row builders set on their buttons. A sender that is no
// node gives 0, the number that stands for "no unit" in the stored choice.
int unitOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

// Unit 3 gives "Row_3", "Buy_3" and so on. focusNextRow finds a row by this name, so both sides
// must build it here.
std::string rowName(const char* part, int unit) {
    return std::string(part) + "_" + std::to_string(unit);
}

}  // namespace

ShopScreen* ShopScreen::create() {
    return engine::createAutoreleased<ShopScreen>();
}

bool ShopScreen::init() {
    if (!engine::Layer::init()) return false;
    // Null until buildLayout has made the list; moveScrollMarker checks for that.
    scrollMarker = nullptr;
    texts_.load("strings.xml");
    return true;
}

// 0 stands both for unit 3, which has no price, and for a number outside 1 to 4.
int ShopScreen::buyPrice(int unit) {
    return unit >= 1 && unit <= kSupportUnitCount ? kBuyPrices[unit - 1] : 0;
}

// The column counts from 0 and the level from 1: column 2 at level 4 reads index 3 and costs 8000.
// Level 7, the top, lies past the table and gives 0.
int ShopScreen::levelUpPrice(int priceColumn, int level) {
    if (priceColumn < 0 || priceColumn >= kSupportUnitCount || level < 1 || level > kPricedLevels) return 0;
    return kLevelUpPrices[priceColumn][level - 1];
}

// Works on unitRecord, so the caller must have loaded the right unit first, as buildUnitRow and
// levelUpUnitPressed do.
std::string ShopScreen::coinBalanceText() const {
    return menus::priceText(levelUpPrice(unitRecord.priceColumn, unitRecord.level));
}

void ShopScreen::buildLayout() {
    // Needs the parent to be set; with another kind of parent root_ is null, and the screen
    // changes just log.
    root_ = dynamic_cast<ScreenSwitch*>(getParent());
    ScreenLayer ui = addScreenLayer(this, kLayoutFile, 1, true);
    uiLayer_ = ui.layer;
    layout_ = ui.root;
    {
        // The block ends the finder's life here, so missing widgets are logged before the rest of
        // the screen is built.
        menus::WidgetFinder widgets(layout_, kLayoutFile);
        widgets.find(coinLabel_, "Label_StartNum");
        widgets.find(backButton_, "Button_BackPlane");
        widgets.find(startButton_, "Button_GameStart");
        widgets.find(musicOpenButton_, "Button_MusicOpen");
        widgets.find(musicCloseButton_, "Button_MusicClose");
        widgets.find(itemBg_, "Image_ItemBg");
        widgets.find(startLevelDownButton_, "Button_LevelDown");
        widgets.find(startLevelUpButton_, "Button_LevelUp");
        widgets.find(startLevelLabel_, "AtlasLabel_StartLevel");
    }
    auto listen = [this](engine::ui::Button* button, void (ShopScreen::*handler)(engine::Ref*, TouchPhase)) {
        // A button missing from the layout simply gets no handler.
        if (button) button->addTouchEventListener(this, handler);
    };
    listen(backButton_, &ShopScreen::backTouched);
    listen(startButton_, &ShopScreen::startTouched);
    listen(musicOpenButton_, &ShopScreen::musicOnTouched);
    listen(musicCloseButton_, &ShopScreen::musicOffTouched);
    listen(startLevelDownButton_, &ShopScreen::startLevelDownTouched);
    listen(startLevelUpButton_, &ShopScreen::startLevelUpTouched);
    // Comes after the lookup, since it writes the label and sets up both steppers. The choice
    // starts from level 1 each time the screen is built.
    setStartLevel(1);

    // Made before the list, because buildUnitRow adds its buttons to the ring while the rows are
    // being built.
    focus_ = addFocusRing(this, layout_, "Button_GameStart");
    focus_->setDirectionHandler([this](engine::ui::FocusDirection d) { return focusNextRow(d); });
    // Rows built during this call find scrollMarker still null and leave it alone, so the marker
    // begins at the top without a move.
    createTable();

    scrollMarker = engine::Sprite::create(kMarkerPicture);
    scrollMarker->setName("Sprite_ScrollMarker");
    // With no background picture the marker goes on the layer itself, and moveScrollMarker then
    // leaves it where it is.
    if (itemBg_)
        menus::attachToWidget(itemBg_, scrollMarker, kMarkerTop);
    else
        uiLayer_->addChild(scrollMarker);

    showLives();
    if (coinLabel_) coinLabel_->setText(std::to_string(Session::shared()->coinBalance));
    // Leaves the button that fits the current sound setting: the "open" one while sound is on.
    if (Session::shared()->soundOn)
        sound_buttons::setShown(musicCloseButton_, false);
    else
        sound_buttons::setShown(musicOpenButton_, false);
}

// Serves the first build and each rebuild, so it keeps nothing from an earlier table; the scroll
// position is the business of rebuildUnitTable.
void ShopScreen::createTable() {
    unitTable = engine::TableView::create(this, kTableSize);
    unitTable->setName("TableView_Shmo");
    unitTable->setDirection(engine::ScrollViewDirection::Vertical);
    unitTable->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    unitTable->setAnchorPoint(Vec2(0, 0));
    unitTable->setDelegate(this);
    if (itemBg_) {
        menus::attachToWidget(itemBg_, unitTable, kTableOffset, kTableZOrder);
    } else {
        unitTable->setPosition(kTableOffset);
        uiLayer_->addChild(unitTable);
    }
    // Called last, once the delegate, the direction and the parent are in place.
    unitTable->reloadData();
}

unsigned ShopScreen::numberOfCellsInTableView(engine::TableView*) {
    return kSupportUnitCount;
}

engine::Size ShopScreen::cellSizeForTable(engine::TableView*) {
    return kCellSize;
}

engine::TableViewCell* ShopScreen::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell still holds the row of another unit, so its children go before the new row is
    // added.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildren();
    else
        cell = engine::TableViewCell::create();
    // Cells count from 0 and units from 1.
    engine::Sprite* row = buildUnitRow(int(idx) + 1);
    row->setAnchorPoint(Vec2(0.5f, 1));
    row->setPosition(kRowPosition);
    cell->addChild(row);
    moveScrollMarker(idx);
    return cell;
}

// Makes a row in one of three forms, decided by the unit's record: not owned (buy button), owned
// below the maximum (level-up button), or at the maximum (a sign). The record is left in the
// member unitRecord, where addLevelUpButton finds its price, so the member describes the row built
// last.
engine::Sprite* ShopScreen::buildUnitRow(int unit) {
    engine::Sprite* row = engine::Sprite::create(kRowPicture);
    row->setName(rowName("Row", unit));
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the row's origin, its items can be placed in row coordinates.
    menu->setPosition(Vec2(0, 0));
    row->addChild(menu);

    // Taken once and captured by the handler. That works because a change of choice rebuilds the
    // list and gives each toggle a new handler.
    const bool selected = Session::shared()->supportUnitType == unit;
    engine::ImageMenuItem* toggle = engine::ImageMenuItem::create(
        selected ? kSelectedPicture : kUnselectedPicture, "", [this, selected](engine::Ref* sender) {
            selected ? deselectUnitPressed(sender) : selectUnitPressed(sender);
        });
    toggle->setPosition(kTogglePosition);
    // selectUnitPressed and focusNextRow learn the unit from this tag.
    toggle->setTag(unit);
    toggle->setName(rowName("Toggle", unit));
    menu->addChild(toggle);

    unitRecord = ContentTables::shared()->getSupportUnit(unit);
    if (!unitRecord.owned) {
        // A unit that is not owned cannot be chosen. Hiding and disabling the toggle also makes
        // focusNextRow pass it over.
        toggle->setVisible(false);
        toggle->setEnabled(false);
        addBuyButton(row, menu, unit);
    } else if (unitRecord.level < unitRecord.maxLevel) {
        addLevelUpButton(row, menu, unit);
    } else {
        addMaxLevelMark(row, unit);
    }

    engine::Sprite* picture = engine::Sprite::create(unitRecord.picture);
    picture->setPosition(kUnitPicturePosition);
    row->addChild(picture);
    // Runs after the part builders, so the buy or level-up button is in the menu by now and joins
    // the ring along with the toggle.
    if (focus_)
        for (engine::Node* item : menu->getChildren())
            if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item)) focus_->addMenuItem(menuItem);
    return row;
}

namespace {

// Every part of a row starts with the unit's name.
void addUnitName(engine::Sprite* row, const std::string& name) {
    engine::TextLabel* label = engine::TextLabel::create(name, kTextFont, kNameSize);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(kNamePosition);
    label->setColor(kBlue);
    row->addChild(label);
}

// Price digits (in the shortfall colour while the coins fall short) and the coin sign of a row
// part.
void addPrice(engine::Sprite* row, const std::string& price, const Vec2& at, const Vec2& coinAt,
              const std::string& name) {
    engine::CharMapLabel* digits = menus::createDigits(price);
    // Reads the number back from the text; an empty text counts as 0.
    menus::showAffordability(digits, Session::shared()->coinBalance, std::atoi(price.c_str()));
    // Anchored at the left edge, so a longer price grows to the right and keeps its distance from
    // the coin sign.
    digits->setAnchorPoint(Vec2(0, 0.5f));
    digits->setPosition(at);
    digits->setName(name);
    row->addChild(digits);
    engine::Sprite* coin = menus::createCoinSign();
    coin->setPosition(coinAt);
    row->addChild(coin);
}

}  // namespace

// Text keys are "pp" plus the unit for the name and "p" plus the unit for the description: unit 2
// uses "pp2" and "p2" and shows the price 10000.
void ShopScreen::addBuyButton(engine::Sprite* row, engine::Menu* menu, int unit) {
    addUnitName(row, getTextForKey("pp" + std::to_string(unit)));
    engine::TextLabel* description =
        engine::TextLabel::create(getTextForKey("p" + std::to_string(unit)), kTextFont, kDescriptionSize,
                                  kDescriptionBox, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    description->setAnchorPoint(Vec2(0, 0));
    description->setPosition(kDescriptionPosition);
    description->setColor(kGreen);
    row->addChild(description);
    addPrice(row, std::to_string(buyPrice(unit)), kBuyPricePosition, kBuyCoinPosition,
             rowName("Price", unit));
    engine::ImageMenuItem* buy = engine::ImageMenuItem::create(
        "GameItem/gm.png", "GameItem/gm_on.png", [this](engine::Ref* sender) { buyUnitPressed(sender); });
    buy->setPosition(kBuyButtonPosition);
    buy->setTag(unit);
    buy->setName(rowName("Buy", unit));
    menu->addChild(buy);
}

// The price comes from unitRecord, so buildUnitRow has to load the unit before calling this.
void ShopScreen::addLevelUpButton(engine::Sprite* row, engine::Menu* menu, int unit) {
    addUnitName(row, getTextForKey("pp" + std::to_string(unit)));
    addPrice(row, coinBalanceText(), kLvUpPricePosition, kLvUpCoinPosition, rowName("Price", unit));
    engine::ImageMenuItem* lvUp =
        engine::ImageMenuItem::create(kLvUpNormal, kLvUpPressed, kLvUpDisabled,
                                      [this](engine::Ref* sender) { levelUpUnitPressed(sender); });
    lvUp->setPosition(kLvUpButtonPosition);
    lvUp->setTag(unit);
    lvUp->setName(rowName("LvUp", unit));
    menu->addChild(lvUp);
}

// Takes no menu because the greyed button is a plain sprite: it cannot be pressed and does not
// join the focus ring. The unit's toggle still works.
void ShopScreen::addMaxLevelMark(engine::Sprite* row, int unit) {
    addUnitName(row, getTextForKey("pp" + std::to_string(unit)));
    engine::Sprite* sign = engine::Sprite::create("GamePlane/lvmax.png");
    sign->setPosition(kLvMaxPosition);
    sign->setName(rowName("LvMax", unit));
    row->addChild(sign);
    engine::Sprite* button = engine::Sprite::create(kLvUpDisabled);
    button->setPosition(kLvUpButtonPosition);
    row->addChild(button);
}

// There is no scroll callback here: tableCellAtIndex reports the rows it builds, and the two end
// rows tell where the list is heading. Rows in between leave the marker alone.
void ShopScreen::moveScrollMarker(unsigned builtRow) {
    // Building the first row means the list shows its top; building the last, its bottom.
    if (!scrollMarker || !itemBg_) return;
    Vec2 offset;
    if (builtRow == 0)
        offset = kMarkerTop;
    else if (builtRow + 1 == unsigned(kSupportUnitCount))
        offset = kMarkerBottom;
    else
        return;
    // Ends a move still under way, so a quick change of direction does not leave two moves pulling
    // at the marker.
    scrollMarker->stopAllActions();
    scrollMarker->runAction(
        engine::MoveTo::create(kMarkerMoveTime, itemBg_->getAnchorPointInPoints() + offset));
}

// Brings the whole list up to date after a purchase or a change of choice. All rows are affected,
// since the balance decides the colour of their prices and choosing one unit takes the mark from
// another.
void ShopScreen::rebuildUnitTable() {
    // Read before the old table is taken away and put back on the new one at the end, without
    // animation, so the list seems to stay in place.
    savedOffset = unitTable->getContentOffset();
    if (coinLabel_) coinLabel_->setText(std::to_string(Session::shared()->coinBalance));
    // A row's button may be asking for this rebuild: the old list lives on to the frame's end.
    menus::keepUntilFrameEnd(unitTable);
    unitTable->removeFromParent();
    createTable();
    unitTable->setContentOffset(savedOffset, false);
}

// The session copy is what the rows are drawn from, the profile copy lasts beyond this run. As
// there is a single number, choosing a unit drops the previous one.
void ShopScreen::selectUnitPressed(engine::Ref* sender) {
    const int unit = unitOf(sender);
    Session::shared()->supportUnitType = unit;
    ProfileKeys::write(ProfileKeys::kSupportUnitType, unit);
    rebuildUnitTable();
}

void ShopScreen::deselectUnitPressed(engine::Ref*) {
    // 0 means that no unit goes along; no row matches it, so all toggles show the unselected
    // picture.
    Session::shared()->supportUnitType = 0;
    ProfileKeys::write(ProfileKeys::kSupportUnitType, 0);
    rebuildUnitTable();
}

void ShopScreen::buyUnitPressed(engine::Ref* sender) {
    Session::shared()->playSoundEffect(menus::kClickSound);
    const int unit = unitOf(sender);
    // No return is needed after the note, because showBuyPrice checks the balance again and does
    // nothing. With 4000 coins, unit 1 at 5000 gives the note and no purchase.
    if (Session::shared()->coinBalance < buyPrice(unit)) showShortfall(sender);
    showBuyPrice(unit, buyPrice(unit));
}

// The item's position is relative to its menu, so it is taken through world coordinates into
// uiLayer_, where the note appears.
void ShopScreen::showShortfall(engine::Ref* sender) const {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr || button->getParent() == nullptr) return;
    const Vec2 at =
        uiLayer_->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
    menus::showNotEnoughCoins(uiLayer_, at);
}

// Carries out the purchase itself, despite its name. A balance equal to the price is enough: 5000
// coins buy unit 1 and leave 0. The bought unit becomes the chosen one at once.
void ShopScreen::showBuyPrice(int unit, int price) {
    Session* config = Session::shared();
    if (config->coinBalance < price) return;
    {
        engine::KeyValueStore::Batch purchase;  // unit, coins and choice reach the profile in one write
        ProfileKeys::write(ProfileKeys::kSupportUnitOwned, unit, 1);
        config->changeCoinBalance(-price);
        config->supportUnitType = unit;
        ProfileKeys::write(ProfileKeys::kSupportUnitType, unit);
    }
    // Stands after the block, so the batch has ended when the rows read the records again.
    rebuildUnitTable();
}

void ShopScreen::levelUpUnitPressed(engine::Ref* sender) {
    const int unit = unitOf(sender);
    Session* config = Session::shared();
    // Loaded again because unitRecord holds whichever row was built last, not necessarily the one
    // pressed.
    unitRecord = ContentTables::shared()->getSupportUnit(unit);
    const int price = std::atoi(coinBalanceText().c_str());
    config->playSoundEffect(menus::kClickSound);
    // Raises the level in unitRecord as well; the rebuild then loads the records of the rows it
    // draws.
    switch (
        menus::buyLevel(unitRecord.level, unitRecord.maxLevel, price, ProfileKeys::kSupportUnitLevel, unit)) {
        case menus::LevelPurchase::Bought:
            rebuildUnitTable();
            break;
        case menus::LevelPurchase::ShortOfCoins:
            showShortfall(sender);
            break;
        case menus::LevelPurchase::AtMaximum:
            break;
    }
}

// The start button's position in uiLayer_ coordinates, the point from which the lives row is
// measured and to which a heart flies. Without the button it is (0, 0).
Vec2 ShopScreen::livesAnchor() const {
    if (!startButton_ || !startButton_->getParent()) return Vec2();
    return uiLayer_->convertToNodeSpace(
        startButton_->getParent()->convertToWorldSpace(startButton_->getPosition()));
}

// Index 0 stands at x - 102 and index 2 at x - 34 from the anchor, 125 above it. The heart of life
// n uses index n - 1.
Vec2 ShopScreen::heartSlot(int index) const {
    const Vec2 a = livesAnchor();
    return Vec2(a.x + kSlotX + kSlotSpacing * float(index), a.y + kLivesRowY);
}

void ShopScreen::showLives() {
    const Vec2 a = livesAnchor();
    // Lives above the full number get no hearts; countdownText shows the surplus as "+n".
    const int lives = std::min(Session::shared()->lifeCount, kFullLives);
    auto slideIn = [&](const char* picture, int tag, float scale, float startX, const Vec2& to) {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        sprite->setScale(scale);
        // Start and target share the same height, so the pieces slide in level.
        sprite->setPosition(startX, a.y + kLivesRowY);
        uiLayer_->addChild(sprite, 0, tag);
        sprite->runAction(engine::MoveTo::create(kSlideTime, to));
    };
    // The backing gets no usable tag, which keeps it out of the lookups by heart tag.
    slideIn(kBackingPicture, engine::kNodeTagInvalid, 1, a.x + kBackingStartX, Vec2(a.x, a.y + kLivesRowY));
    for (int i = 0; i < kFullLives; ++i)
        slideIn(kSlotPicture, i, kHeartScale, a.x + kSlotStartX + kSlotSpacing * float(i), heartSlot(i));
    for (int i = 0; i < lives; ++i)
        slideIn(kHeartPicture, i + 1 + kHeartTagBase, kHeartScale,
                a.x + kSlotStartX + kSlotSpacing * float(i), heartSlot(i));

    // Begins empty; showCountdown fills it in.
    countdownLabel = engine::TextLabel::create("", kTextFont, kCountdownSize);
    countdownLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    countdownLabel->setPosition(kCountdownPosition);
    uiLayer_->addChild(countdownLabel, kCountdownZ, kCountdownTag);
}

// Expects lifeCount to be raised already and puts the newest heart in place. With 3 lives it looks
// for tag 7 and uses slot index 2. An existing heart is reused, so repeated calls, or lives beyond
// the full number, add no second one.
void ShopScreen::addLife() {
    if (!uiLayer_) return;
    const int lives = std::min(Session::shared()->lifeCount, kFullLives);
    if (lives < 1) return;
    engine::Node* heart = uiLayer_->getChildByTag(lives + kHeartTagBase);
    if (!heart) {
        heart = engine::Sprite::create(kHeartPicture);
        heart->setScale(kHeartScale);
        uiLayer_->addChild(heart, 0, lives + kHeartTagBase);
    }
    heart->setPosition(heartSlot(lives - 1));
}

// One life above the full number gives "+1" and exactly full gives "MAX". Below that the time is
// shown: 125 seconds give "02:05", and 3725 give "62:05", since there is no hour field. With no
// time left there is no text at all.
std::optional<std::string> ShopScreen::countdownText(int lives, int seconds) {
    if (lives > kFullLives) return "+" + std::to_string(lives - kFullLives);
    if (lives == kFullLives) return std::string("MAX");
    if (seconds <= 0) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return std::string(text);
}

void ShopScreen::showCountdown(int seconds) {
    if (!uiLayer_ || !countdownLabel) return;
    // Without a text the label keeps what it showed before.
    if (auto text = countdownText(Session::shared()->lifeCount, seconds)) {
        countdownLabel->setString(*text);
        countdownLabel->setColor(kGreen);
    }
}

// The heart of the highest life shown waits 0.3 s, flies 0.5 s to the start button and fades for
// 0.5 s, so the battle begins after 1.3 s. With no heart to fly it begins at once.
void ShopScreen::playLifeAnimation() {
    const int lives = std::min(Session::shared()->lifeCount, kFullLives);
    engine::Node* heart = uiLayer_ ? uiLayer_->getChildByTag(lives + kHeartTagBase) : nullptr;
    if (!heart) {
        startBattle();
        return;
    }
    heart->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFlyDelay), engine::MoveTo::create(kFlyTime, livesAnchor()),
        engine::FadeOut::create(kFadeTime), engine::Callback::create(this, &ShopScreen::startBattle)));
}

// Both ways out of playLifeAnimation end here, so the life is spent in one place. The session's
// level counts from 0, so start level 1 is passed as 0. The change of screen comes last, after the
// session is ready.
void ShopScreen::startBattle() {
    Session* config = Session::shared();
    config->spendLife();
    config->setLevel(startLevel_ - 1);
    if (config->soundOn) engine::AudioEngine::shared().playBackgroundMusic(kBattleMusic, true);
    menus::enterState(root_, ScreenState::Battle);
}

namespace {

// The node named name at or below node, depth first.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// A node counts as below itself; a null node gives false.
bool isBelow(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

// Moves the focus between rows of the list. False leaves the key to the ring: for left and right,
// for a focus outside the list, and at the list's two ends. The test for being inside the list
// comes before the tag is read, as a tag stands for a unit just there.
bool ShopScreen::focusNextRow(engine::ui::FocusDirection direction) {
    using engine::ui::FocusDirection;
    if (direction != FocusDirection::Up && direction != FocusDirection::Down) return false;
    engine::Node* focused = focus_ ? focus_->focused() : nullptr;
    if (!focused || !unitTable || !isBelow(focused, unitTable)) return false;
    // The tag is the unit number, so Down from unit 2 asks for 3, and Up from unit 1 gives 0 and
    // leaves the list.
    const int next = focused->getTag() + (direction == FocusDirection::Down ? 1 : -1);
    if (next < 1 || next > kSupportUnitCount) return false;  // past the list's ends: the buttons around it
    // The rows run top down: row i spans container heights (n - 1 - i) to (n - i) cells.
    const float bottom = float(kSupportUnitCount - next) * kCellSize.height, top = bottom + kCellSize.height;
    const float view = kTableSize.height;
    Vec2 offset = unitTable->getContentOffset();
    offset.y = std::clamp(offset.y, view - top, -bottom);
    offset.y = std::clamp(offset.y, unitTable->minContainerOffset().y, unitTable->maxContainerOffset().y);
    unitTable->setContentOffset(offset, false);
    // The item of the new row nearest across from the focused one.
    auto* row = findNamed(unitTable, rowName("Row", next));
    // Positions are compared within the rows, whose menus all sit at the origin. From a buy button
    // at 495 the next row's button at 495 wins over its toggle at 360.
    const float x = focused->getPosition().x;
    engine::MenuItem* best = nullptr;
    if (row)
        for (engine::Node* menu : row->getChildren())
            for (engine::Node* child : menu->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItem*>(child);
                // Skips the hidden toggle of a unit that is not owned.
                if (!item || !item->isEnabled() || !item->isVisible()) continue;
                if (!best || std::abs(item->getPosition().x - x) < std::abs(best->getPosition().x - x))
                    best = item;
            }
    if (best) focus_->focusOn(best);
    // The key counts as used even if no item was found, in which case the focus stays where it
    // was.
    return true;
}

// With nothing cleared the answer is 1, with three levels cleared 4; once all are cleared it stays
// at kLevelCount.
int ShopScreen::highestStartLevel() {
    return std::clamp(ProfileKeys::read(ProfileKeys::kLevelsCleared) + 1, 1, kLevelCount);
}

// Accepts any number and pulls it into 1 to the highest open level: with 4 open, a request for 5
// gives 4. Label and steppers are updated together with it.
void ShopScreen::setStartLevel(int level) {
    const int highest = highestStartLevel();
    startLevel_ = std::clamp(level, 1, highest);
    if (startLevelLabel_) startLevelLabel_->setStringValue(std::to_string(startLevel_));
    // A profile that cleared nothing starts at level 1 only: no stepper.
    for (engine::ui::Widget* w : {static_cast<engine::ui::Widget*>(startLevelDownButton_),
                                  static_cast<engine::ui::Widget*>(startLevelUpButton_)})
        if (w) w->setVisible(highest > 1);
    // Shows which end has been reached; the touch handlers test the range themselves.
    if (startLevelDownButton_) startLevelDownButton_->setBright(startLevel_ > 1);
    if (startLevelUpButton_) startLevelUpButton_->setBright(startLevel_ < highest);
}

void ShopScreen::startLevelDownTouched(engine::Ref*, TouchPhase type) {
    // The range test comes before the sound, so a stepper at its end stays silent.
    if (type != TouchPhase::Ended || startLevel_ <= 1) return;
    Session::shared()->playSoundEffect(menus::kClickSound);
    setStartLevel(startLevel_ - 1);
}

void ShopScreen::startLevelUpTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended || startLevel_ >= highestStartLevel()) return;
    Session::shared()->playSoundEffect(menus::kClickSound);
    setStartLevel(startLevel_ + 1);
}

void ShopScreen::backTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(menus::kClickSound);
    // Nothing has to be saved on the way out: purchases and the chosen unit were written when they
    // were made.
    menus::enterState(root_, ScreenState::Hangar);
}

void ShopScreen::startTouched(engine::Ref*, TouchPhase type) {
    if (type != TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(menus::kClickSound);
    // Without a life the tap just clicks.
    if (Session::shared()->lifeCount <= 0) return;
    // From here until the battle begins, these controls stay off: a second tap on start would run
    // the animation again and spend another life, and the back button would leave while the heart
    // is flying.
    if (unitTable) unitTable->setTouchEnabled(false);
    if (backButton_) backButton_->setTouchEnabled(false);
    if (startButton_) startButton_->setTouchEnabled(false);
    if (startLevelDownButton_) startLevelDownButton_->setTouchEnabled(false);
    if (startLevelUpButton_) startLevelUpButton_->setTouchEnabled(false);
    // Nothing more to press while the life flies: the keys let the focus go.
    if (focus_) focus_->setVisible(false);
    playLifeAnimation();
}

// The "open" button is the one on show while the sound is on, so this turns it off and swaps the
// two buttons.
void ShopScreen::musicOnTouched(engine::Ref*, TouchPhase type) {
    if (type == TouchPhase::Ended) sound_buttons::turnOff(musicOpenButton_, musicCloseButton_);
}

void ShopScreen::musicOffTouched(engine::Ref*, TouchPhase type) {
    if (type == TouchPhase::Ended) sound_buttons::turnOn(musicOpenButton_, musicCloseButton_);
}
