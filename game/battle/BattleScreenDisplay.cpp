// The heads-up display (score, coins, bombs, life bar) with its per-frame refresh of what
// changed, and the pause panel that stops the whole game.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/Menu.h"
#include "game/battle/BattleScreen.h"
#include "game/profile/ScreenMetrics.h"
#include "game/profile/ScreenSwitch.h"
#include "game/session/Session.h"
#include "game/units/Ship.h"

namespace {

// Builds the battle's readouts once, then keeps them current: updateUI compares the live coins,
// score, bombs and hit points with the values it last showed and touches a label or the bar only
// on a difference. The pause side runs from pauseButtonPressed through showPausePanel to
// pausePanelButtonClicked, with the modal flag marking that a panel is up. The panel's layers are
// found again by tag, and its two music items are held as pointers that are cleared when play
// continues.
constexpr float kLifeBarWidth = 462, kLifeBarHeight = 60;  // picture pixels of a full bar
constexpr const char* kMenuMusic = "Music/menubg.ogg";
constexpr const char* kBattleMusic = "Music/fightbg.ogg";
constexpr int kClickSound = 10;
// The coin count's shade: dark, mostly opaque, 2 label units down and right.
constexpr engine::Rgb kCoinShadeColour{20, 24, 40};
constexpr uint8_t kCoinShadeOpacity = 210;
const engine::Vec2 kCoinShadeOffset(2, -2);

// Pause panel button tags.
constexpr int kContinueTag = 0;
constexpr int kHomeTag = 2;
constexpr int kMusicOffTag = 10;
constexpr int kMusicOnTag = 11;

// The pause panel's buttons, in menu order: picture, place (mode 0) and tag.
struct PauseButton {
    const char* picture;
    float x, y;
    int tag;
};
// The last two entries share the place (320, 180) and would cover each other if both were shown,
// so one of them has to stay hidden.
constexpr PauseButton kPauseButtons[] = {
    {"plane/gameover/jxyx.png", 320, 600, kContinueTag},
    {"plane/gameover/fhsy.png", 320, 320, kHomeTag},
    {"plane/gameover/yinyuguan.png", 320, 180, kMusicOffTag},
    {"plane/gameover/yinyuekai.png", 320, 180, kMusicOnTag},
};

// Enabling and showing change together, so a hidden item cannot still take a tap at its place. A
// null item is skipped.
void showItem(engine::MenuItem* item, bool shown) {
    if (item == nullptr) return;
    item->setEnabled(shown);
    item->setVisible(shown);
}

// The sprite at design (x, y) in mode 0 with the anchor, then scaled by (k sx, k sy).
engine::Sprite* addHudSprite(engine::Node* layer, const char* picture, float x, float y, engine::Vec2 anchor,
                             float k) {
    ScreenMetrics* metrics = ScreenMetrics::shared();
    engine::Sprite* sprite = engine::Sprite::create(picture);
    metrics->placeNode(sprite, x, y, 0);
    sprite->setAnchorPoint(anchor);
    // The scale is set after placeNode so that this one stands. With k 0.5, sx 1.5 and sy 1.2 the
    // sprite is scaled by 0.75 and 0.6.
    sprite->setScale(k * metrics->sx, k * metrics->sy);
    layer->addChild(sprite, BattleScreen::kHudZOrder);
    return sprite;
}

}  // namespace

// --- display elements ---------------------------------------------------------------------

void BattleScreen::createScoreLabel() {
    ScreenMetrics* metrics = ScreenMetrics::shared();
    scoreLabel = engine::BitmapFontLabel::create("Score:0", "arial-14.fnt");
    metrics->placeNode(scoreLabel, 30, 870, 0);
    scoreLabel->setScale(2 * metrics->sx, 2 * metrics->sy);
    // Anchored at its left edge, the label keeps its start at x 30 and grows to the right as the
    // score gains digits.
    scoreLabel->setAnchorPoint({0, 0.5f});
    scoreLabel->setAlignment(engine::TextHAlignment::Right);
    addChild(scoreLabel, kLabelZOrder);
}

void BattleScreen::createCoinDisplay() {
    ScreenMetrics* metrics = ScreenMetrics::shared();
    engine::Sprite* icon = engine::Sprite::create("plane/success_star0.png");
    metrics->placeNode(icon, 50, 920, 1);
    icon->setScale(2 * metrics->sx, 2 * metrics->sy);
    icon->setAnchorPoint({0.5f, 0.5f});
    addChild(icon, kHudZOrder, kCoinIconTag);
    coinLabel = engine::TextLabel::create("0", "Arial", 36);
    metrics->placeNode(coinLabel, 80, 920, 0);
    coinLabel->setAnchorPoint({0, 0.5f});
    coinLabel->setColor(engine::Rgb{255, 255, 255});
    addChild(coinLabel, kLabelZOrder);
    // A dark copy just below and right of the digits, under them: the count reads on white
    // clouds and snow as on dark ground.
    coinShade = engine::TextLabel::create("0", "Arial", 36);
    coinShade->setAnchorPoint({0, 0});
    coinShade->setColor(kCoinShadeColour);
    coinShade->setOpacity(kCoinShadeOpacity);
    // The shade is a child of coinLabel, so this offset counts from the label's lower left corner
    // and the shade follows the label wherever it is moved.
    coinShade->setPosition(kCoinShadeOffset);
    // The negative order draws the shade beneath its parent's digits; at 0 or above it would cover
    // them.
    coinLabel->addChild(coinShade, -1);
}

// Both blood pictures have the same place, scale and z order, so the order of adding decides which
// lies on top. blood1 comes last and is the part updateUI shortens, which uncovers blood2 behind
// it.
void BattleScreen::createLifeBar() {
    addHudSprite(this, "plane/xue.png", 310, 940, {1, 1}, 1);
    addHudSprite(this, "plane/gameover/blood2.png", 330, 940, {0, 1}, 0.5f);
    hpBar = addHudSprite(this, "plane/gameover/blood1.png", 330, 940, {0, 1}, 0.5f);
}

// The item is returned without a parent; the caller has to put it in a menu before it can be seen
// or tapped.
engine::MenuItem* BattleScreen::createPauseButton() {
    auto* item = engine::ImageMenuItem::create("plane/gameover/ztan.png", "plane/gameover/ztan.png",
                                               [this](engine::Ref* sender) { pauseButtonPressed(sender); });
    item->setAnchorPoint({0.5f, 0.5f});
    ScreenMetrics::shared()->placeNode(item, 600, 910, 1);
    return item;
}

// --- refresh ------------------------------------------------------------------------------

void BattleScreen::updateUI() {
    Session* config = Session::shared();
    // lastCoins moves on only when there is a label, so a change made before the label exists is
    // still pending at the first refresh after it.
    if (coins != lastCoins && coinLabel != nullptr) {
        lastCoins = coins;
        coinLabel->setString(std::to_string(coins));
        if (coinShade != nullptr) coinShade->setString(std::to_string(coins));
    }
    if (lastScore != config->battleScore) {
        lastScore = config->battleScore;
        if (scoreLabel != nullptr) {
            char text[32];
            // The text needs at most 19 bytes with a 32-bit int: 7 for the words, 11 for the
            // number with its sign and 1 for the end.
            std::snprintf(text, sizeof text, "Score: %d", lastScore);
            scoreLabel->setString(text);
        }
    }
    if (lastBombs != config->bombCount && bombLabel != nullptr) {
        lastBombs = config->bombCount;
        bombLabel->setString(std::to_string(lastBombs));
    }
    // The bar follows an active ship with hit points left; at zero it keeps the width it last had.
    if (ship != nullptr && ship->isActive() && ship->hp > 0 && ship->hp != lastHp && hpBar != nullptr) {
        lastHp = ship->hp;
        const int full = ship->maxHp();
        // Hit points above the maximum show a full bar, not one wider than its picture.
        const float share = full > 0 ? std::min(1.0f, float(lastHp) / float(full)) : 1.0f;
        // With 50 of 200 hit points the share is 0.25 and the width 115.5; with 250 of 200 the
        // share is held at 1 and the width at 462.
        const float width = share * kLifeBarWidth;
        hpBar->setTextureRect(engine::Rect(0, 0, width, kLifeBarHeight));
    }
}

// --- pause --------------------------------------------------------------------------------

void BattleScreen::pauseButtonPressed(engine::Ref*) {
    Session::shared()->playSoundEffect(kClickSound);
    // The click is played before this test, so a press is heard even while a panel is up, but no
    // second panel is stacked under the same tags.
    if (modal) return;
    modal = true;
    showPausePanel();
}

void BattleScreen::showPausePanel() {
    ScreenMetrics* metrics = ScreenMetrics::shared();
    // The pause applies to the shared director, not just this screen, so both ways out of the
    // panel, continue and home, have to call resume.
    engine::Director::shared()->pause();
    engine::ColorLayer* dimming = engine::ColorLayer::create(engine::Rgba{0, 0, 0, 100});
    dimming->setPosition(0, 0);
    addChild(dimming, kDimmingZOrder, kPauseDimmingTag);
    engine::Layer* panelLayer = engine::Layer::create();
    panelLayer->setPosition(0, 0);
    addChild(panelLayer, kPanelZOrder, kPausePanelTag);
    engine::Sprite* title = engine::Sprite::create("plane/gameover/zt.png");
    metrics->placeNode(title, 320, 800, 1);
    panelLayer->addChild(title);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const PauseButton& b : kPauseButtons) {
        auto* item = engine::ImageMenuItem::create(
            b.picture, b.picture, [this](engine::Ref* sender) { pausePanelButtonClicked(sender); });
        metrics->placeNode(item, b.x, b.y, 0);
        item->setTag(b.tag);
        menu->addChild(item, 0, b.tag);
        // Kept so that a music press can swap the pair without a search. Both items belong to the
        // panel's tree and must not be used after it is removed.
        if (b.tag == kMusicOffTag) musicOffItem = item;
        if (b.tag == kMusicOnTag) musicOnItem = item;
    }
    panelLayer->addChild(menu);
    // One music toggle at a time: the one that changes the current setting.
    showItem(Session::shared()->soundOn ? musicOnItem : musicOffItem, false);
    // Keys and controller move between the buttons, starting on CONTINUE.
    engine::ui::FocusRing* focus = engine::ui::FocusRing::create();
    // The hidden music item joins the ring too, because a press can show it later while the same
    // ring is in use.
    for (engine::Node* item : menu->getChildren())
        if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item)) focus->addMenuItem(menuItem);
    focus->focusOn(menu->getChildByTag(kContinueTag));
    panelLayer->addChild(focus, 1);
}

void BattleScreen::pausePanelButtonClicked(engine::Ref* sender) {
    Session* config = Session::shared();
    config->playSoundEffect(kClickSound);
    // The tag selects the action, so a sender that is no node, null included, gets the click sound
    // and nothing else.
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) return;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    switch (item->getTag()) {
        case kContinueTag:
            modal = false;
            engine::Director::shared()->resume();
            // The pause's own layers only: a level-clear animation under them plays on.
            removeChildByTag(kPauseDimmingTag, true);
            removeChildByTag(kPausePanelTag, true);
            // Removing the panel released these items, so the pointers must not outlive it.
            musicOffItem = musicOnItem = nullptr;
            break;
        case kHomeTag:
            // Without this the next screen would start with the director still paused.
            engine::Director::shared()->resume();
            if (config->soundOn) audio.playBackgroundMusic(kMenuMusic, true);
            // The switch works only with a ScreenSwitch as direct parent. modal stays set here, so
            // the outgoing battle refuses further bomb, speed and pause presses.
            if (auto* root = dynamic_cast<ScreenSwitch*>(getParent())) root->showScreen(ScreenState::Hangar);
            break;
        case kMusicOffTag:
            // soundOn also decides whether a bomb's sound is played, so this button silences more
            // than the music.
            config->soundOn = false;
            audio.stopBackgroundMusic();
            showItem(musicOffItem, false);
            showItem(musicOnItem, true);
            break;
        case kMusicOnTag:
            showItem(musicOffItem, true);
            showItem(musicOnItem, false);
            config->soundOn = true;
            audio.playBackgroundMusic(kBattleMusic, true);
            break;
        default:
            break;
    }
}
