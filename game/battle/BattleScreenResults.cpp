// How a battle ends and how a level leads to the next: the death check and the game-over
// panel that stores the coins and the best score, and the level end with its animation, the
// progress record, the clear flight, the interlude and the change of ground.
//
// A plane destroyed while a level end is under way wins: the death check shows the game-over
// panel, which stops the level end's pending steps; any step still reached finds planeAlive
// at 0 and does nothing.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/AssetCaches.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetLayer.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/TimelinePlayer.h"
#include "game/battle/WaveSpawner.h"
#include "game/content/ScreenLayer.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "game/profile/ScreenSwitch.h"
#include "game/session/Session.h"
#include "game/units/Ship.h"

namespace {

using engine::Vec2;

constexpr const char* kGameOverLayout = "Game_Over.json";
constexpr const char* kEndingLayout = "Game_Ending.json";
constexpr int kEndingClickSound = 10;  // the button click
constexpr const char* kMenuMusic = "Music/menubg.ogg";
constexpr const char* kBattleMusic = "Music/fightbg.ogg";
constexpr const char* kClearMusic = "Music/gameclear.ogg";
constexpr const char* kCoinsBankedSound = "Music/efficet/add_xx.ogg";  // preloaded by the battle
constexpr const char* kClearOverlayPicture = "plane/bg/gameClear.png";
constexpr const char* kClearOverlay2Picture = "plane/bg/gameClear2.png";
constexpr const char* kClearFlightIcon = "plane/item/img_ui6.png";
constexpr int kLastLevel = 10;
constexpr int kClearFlightFramesPerTick = 10, kClearFlightScrollSpeed = 12;

// The picture of the plane flown, by planeType 1..4.
constexpr const char* kPlanePictures[] = {"GamePlane/lls.png", "GamePlane/krn.png", "GamePlane/kas.png",
                                          "GamePlane/als.png"};

// Widgets of the game-over panel that turn forever, and their period in seconds.
struct TurningWidget {
    const char* name;
    float seconds;
};
constexpr TurningWidget kTurningWidgets[] = {{"ImageView_Gif", 5.0f}, {"ImageView_Guan", 6.0f}};

// --- the level-clear animation, as data ---------------------------------------------------

// How an element moves once it is shown.
enum class ClearMotion {
    None,       // just appears
    Flash,      // fades in, then out again (the white panel)
    Light,      // fades in while turning 45°, then turns on forever
    WingRight,  // fades in while turning −30° into place
    WingLeft,   // fades in while turning +30° into place
    Streak,     // fades in, then out while thinning
    FadeIn,     // fades in quickly
    Grade,      // fades in while shrinking from its start scale to 1
};

// Where an element sits: on the screen (container space) or on the panel, relative to the
// panel's centre horizontally and at a fixed height.
enum class ClearPlace { Screen, PanelCentre, PanelAtHeight };

struct ClearPiece {
    const char* picture;  // null: the level number label
    bool onPanel;
    int zOrder;
    ClearPlace place;
    float dx, y;  // PanelAtHeight: centre x + dx, and y
    Vec2 anchor;
    float rotation;
    float scaleX, scaleY;  // Screen pieces are scaled by sx on top
    bool flipX;
    bool startHidden;
    float showAt;  // seconds after creation
    ClearMotion motion;
};

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr ClearPiece kClearPieces[] = {
    {"GamePlane/clearlight.png", false, 0, ClearPlace::Screen, 0, 0, kCentre, 0, 1, 1, false, true, 0.34f,
     ClearMotion::Light},
    {"GamePlane/clearwhite.png", false, 2, ClearPlace::Screen, 0, 0, kCentre, 0, 1, 1, false, false, 0,
     ClearMotion::Flash},
    {"GamePlane/clearDbg.png", true, 1, ClearPlace::PanelCentre, 0, 0, kCentre, 0, 1, 1, false, true, 0.66f,
     ClearMotion::None},
    {"GamePlane/clearCB.png",
     true,
     0,
     ClearPlace::PanelAtHeight,
     80,
     105,
     {0, 0},
     30,
     1,
     1,
     false,
     true,
     0.66f,
     ClearMotion::WingRight},
    {"GamePlane/clearCB.png",
     true,
     0,
     ClearPlace::PanelAtHeight,
     -80,
     105,
     {1, 0},
     -30,
     1,
     1,
     true,
     true,
     0.66f,
     ClearMotion::WingLeft},
    {"GamePlane/whiteT.png", true, 3, ClearPlace::PanelAtHeight, 0, 105, kCentre, 0, 0.5f, 1, false, true,
     1.0f, ClearMotion::Streak},
    {"GamePlane/whiteT.png", true, 3, ClearPlace::PanelAtHeight, 0, 65, kCentre, 0, 1, 1.4f, false, true,
     1.34f, ClearMotion::Streak},
    {nullptr, true, 3, ClearPlace::PanelAtHeight, 0, 108, kCentre, 0, 1, 1, false, true, 1.34f,
     ClearMotion::FadeIn},
    {"GamePlane/clearfont.png", true, 2, ClearPlace::PanelAtHeight, 0, 65, kCentre, 0, 1, 1, false, true,
     1.67f, ClearMotion::FadeIn},
    {"GamePlane/SSS.png", true, 4, ClearPlace::PanelAtHeight, 0, 190, kCentre, 0, 4, 4, false, true, 1.5f,
     ClearMotion::Grade},
};
constexpr float kClearScreenX = 320, kClearScreenY = 630;
constexpr float kClearAnimationSeconds = 3.0f;

// The actions of a piece after it is shown.
engine::FiniteTimeAction* clearMotion(BattleScreen* layer, ClearMotion motion) {
    using namespace engine;
    switch (motion) {
        case ClearMotion::Flash:
            return Sequence::create(FadeIn::create(0.66f), FadeOut::create(0.34f));
        case ClearMotion::Light:
            return Sequence::create(Spawn::create(FadeIn::create(0.67f), RotateBy::create(0.67f, 45)),
                                    NodeCallback::create(layer, &BattleScreen::spinForever));
        case ClearMotion::WingRight:
            return Spawn::create(FadeIn::create(0.17f), RotateBy::create(0.17f, -30));
        case ClearMotion::WingLeft:
            return Spawn::create(FadeIn::create(0.17f), RotateBy::create(0.17f, 30));
        case ClearMotion::Streak:
            return Sequence::create(FadeIn::create(0.34f),
                                    Spawn::create(FadeOut::create(0.17f), ScaleBy::create(0.2f, 0.5f, 1)));
        case ClearMotion::FadeIn:
            return FadeIn::create(0.2f);
        case ClearMotion::Grade:
            return Spawn::create(FadeIn::create(0.33f), ScaleTo::create(0.33f, 1));
        case ClearMotion::None:
            break;
    }
    return nullptr;
}

ScreenSwitch* rootOf(engine::Node* layer) {
    return dynamic_cast<ScreenSwitch*>(layer->getParent());
}

// A picture scaled to cover the window, placed high above the screen at the overlays' z-order.
engine::Sprite* addClearOverlay(BattleScreen* layer, const char* picture) {
    const ScreenMetrics* metrics = ScreenMetrics::shared();
    engine::Sprite* overlay = engine::Sprite::create(picture);
    ScreenMetrics::shared()->placeNode(overlay, 320, 2048, 0);
    layer->addChild(overlay, BattleScreen::kOverlayZOrder);
    const engine::Size size = overlay->getContentSize();
    if (size.width > 0 && size.height > 0)
        overlay->setScale(metrics->winWidth / size.width, metrics->winHeight / size.height);
    return overlay;
}

}  // namespace

// --- death --------------------------------------------------------------------------------

void BattleScreen::checkPlaneAlive() {
    if (planeAlive == 1) return;
    battleStopped = 1;
    modal = true;
    ship = nullptr;
    Session::shared()->setBattleRunning(false);
    showGameOver();
}

void BattleScreen::showGameOver() {
    Session* config = Session::shared();
    config->clearSupportUnitInBattle(config->planeType);
    config->changeCoinBalance(coins);
    config->recordScore(lastScore);

    unscheduleAll();
    // The layer's own pending steps go too: a formation still coming in would put its planes
    // over the panel, and a level end under way would go on.
    stopAllActions();
    engine::Director::shared()->resume();
    unitLists.clearAllButBosses();

    removeAllChildren(true);
    // Every link into the removed children goes with them.
    ship = nullptr;
    map = nullptr;
    if (waveSpawner) waveSpawner->map = nullptr;  // the spawner spawns nothing more
    uiLayer = nullptr;
    panel = nullptr;
    speedButton = nullptr;
    speedLabel = nullptr;
    scoreLabel = nullptr;
    coinLabel = nullptr;
    coinShade = nullptr;
    bombLabel = nullptr;
    hpBar = nullptr;
    musicOffItem = nullptr;
    musicOnItem = nullptr;
    ground1 = ground2 = nullptr;
    clearOverlay = clearOverlay2 = nullptr;
    groundLayer = nullptr;
    indicatorTags.clear();
    // Nothing of the battle starts again on the panel.
    magnetStart = speedStart = invincibleStart = weaponUpStart = weaponMaxStart = clearFlightStart = false;
    speedDash = magnetRunning = false;

    ScreenLayer shown = addScreenLayer(this, kGameOverLayout, kPanelZOrder, true);
    uiLayer = shown.layer;
    panel = shown.root;
    namespace ui = engine::ui;
    if (auto* ok = ui::findWidgetAs<ui::Button>(panel, "Button_OK"))
        ok->addTouchEventListener(this, &BattleScreen::gameOverButtonTouched);
    addFocusRing(uiLayer, panel, "Button_OK");
    for (const TurningWidget& w : kTurningWidgets)
        if (engine::Node* image = ui::findWidget(panel, w.name))
            image->runAction(engine::RepeatForever::create(engine::RotateBy::create(w.seconds, 360)));
    const std::pair<const char*, int> labels[] = {{"AtlasLabel_OverSc", lastScore},
                                                  {"AtlasLabel_TopSc", config->topScore},
                                                  {"AtlasLabel_GetStart", coins},
                                                  {"AtlasLabel_Num", config->levelNumber}};
    for (const auto& [name, value] : labels)
        if (auto* label = ui::findWidgetAs<ui::AtlasLabel>(panel, name))
            label->setStringValue(std::to_string(value));
    auto* picture = ui::findWidgetAs<ui::ImageView>(panel, "ImageView_PlayImg");
    if (picture != nullptr && config->planeType >= 1 && config->planeType <= 4)
        picture->loadTexture(kPlanePictures[config->planeType - 1]);
    config->playSoundEffect(5);
    // The run's coins go into the balance this panel shows: the coin chime marks it.
    if (coins > 0 && config->soundOn) engine::AudioEngine::shared().playEffect(kCoinsBankedSound);
}

void BattleScreen::gameOverButtonTouched(engine::Ref*, engine::ui::TouchPhase type) {
    if (type != engine::ui::TouchPhase::Ended) return;
    if (ScreenSwitch* root = rootOf(this)) root->showScreen(ScreenState::Hangar);
    if (Session::shared()->soundOn) engine::AudioEngine::shared().playBackgroundMusic(kMenuMusic, true);
}

// --- level end ----------------------------------------------------------------------------

void BattleScreen::levelEnded(engine::Node*) {
    if (planeAlive == 0 || ship == nullptr) return;
    Session::shared()->setBattleRunning(false);
    ship->armed = false;
    modal = true;
    ship->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::NodeCallback::create(this, &BattleScreen::showLevelPassed)));
}

void BattleScreen::showLevelPassed(engine::Node*) {
    if (planeAlive == 0) return;
    Session* config = Session::shared();
    if (config->soundOn) {
        engine::AudioEngine::shared().stopBackgroundMusic();
        engine::AudioEngine::shared().playBackgroundMusic(kClearMusic, false);
    }
    modal = true;
    playClearAnimation();

    // The progress record keeps the highest level cleared, 10 at most, and never goes down.
    const int cleared = config->levelNumber > kLastLevel - 1 ? kLastLevel : config->levelNumber;
    endingDue = cleared == kLastLevel;
    if (ProfileKeys::read(ProfileKeys::kLevelsCleared) < cleared)
        ProfileKeys::write(ProfileKeys::kLevelsCleared, cleared);
    battleStopped = 1;
    // Level n + 1 follows level n; after the last level it is flown again.
    config->setLevel(cleared < kLastLevel ? cleared : kLastLevel - 1);
    if (waveSpawner) {
        waveSpawner->quota = config->enemyQuota;
        waveSpawner->roster = config->enemyRoster;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                       engine::Callback::create(this, &BattleScreen::startInterlude)));
}

void BattleScreen::playClearAnimation() {
    Session* config = Session::shared();
    const ScreenMetrics* metrics = ScreenMetrics::shared();
    config->playSoundEffect(6);
    engine::ColorLayer* container = engine::ColorLayer::create(engine::Rgba{0, 0, 0, 0});
    container->setPosition(0, 0);
    addChild(container, kDimmingZOrder, kDimmingTag);

    engine::Node* panelPicture = nullptr;
    Vec2 centre;
    for (const ClearPiece& piece : kClearPieces) {
        engine::Node* node = nullptr;
        if (piece.picture != nullptr) {
            engine::Sprite* sprite = engine::Sprite::create(piece.picture);
            sprite->setFlipX(piece.flipX);
            node = sprite;
        } else {
            node = engine::CharMapLabel::create(std::to_string(config->levelNumber), "GamePlane/num.png", 25,
                                                35, '.');
        }
        node->setAnchorPoint(piece.anchor);
        node->setRotation(piece.rotation);
        switch (piece.place) {
            case ClearPlace::Screen:
                node->setPosition(kClearScreenX * metrics->sx, kClearScreenY * metrics->sy);
                node->setScale(piece.scaleX * metrics->sx, piece.scaleY * metrics->sx);
                break;
            case ClearPlace::PanelCentre:
                node->setPosition(centre);
                node->setScale(piece.scaleX, piece.scaleY);
                break;
            case ClearPlace::PanelAtHeight:
                node->setPosition(centre.x + piece.dx, piece.y);
                node->setScale(piece.scaleX, piece.scaleY);
                break;
        }
        engine::Node* parent = piece.onPanel && panelPicture != nullptr ? panelPicture : container;
        parent->addChild(node, piece.zOrder);
        if (piece.motion != ClearMotion::None) node->setOpacity(0);  // every motion fades in from nothing

        std::vector<engine::FiniteTimeAction*> steps;
        if (piece.startHidden) {
            node->setVisible(false);
            steps.push_back(engine::DelayTime::create(piece.showAt));
            steps.push_back(engine::NodeCallback::create(this, &BattleScreen::showNode));
        }
        if (engine::FiniteTimeAction* motion = clearMotion(this, piece.motion)) steps.push_back(motion);
        if (!steps.empty()) node->runAction(engine::Sequence::create(steps));

        if (piece.motion == ClearMotion::Flash) {
            panelPicture = node;
            const engine::Size size = node->getContentSize();
            centre = Vec2(size.width / 2, size.height / 2);
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kClearAnimationSeconds),
                                       engine::Callback::create(this, &BattleScreen::removeDimming)));
}

void BattleScreen::showNode(engine::Node* node) {
    if (node != nullptr) node->setVisible(true);
}

void BattleScreen::spinForever(engine::Node* node) {
    if (node != nullptr) node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 45)));
}

void BattleScreen::removeDimming() {
    removeChildByTag(kDimmingTag, true);
}

// --- the interlude and the next level -----------------------------------------------------

void BattleScreen::showEnding() {
    ScreenLayer shown = addScreenLayer(this, kEndingLayout, kPanelZOrder + 1, false);
    endingLayer = shown.layer;
    namespace ui = engine::ui;
    const std::pair<const char*, const char*> texts[] = {{"Label_EndingTitle", "ending_title"},
                                                         {"Label_EndingText", "ending_text"}};
    for (const auto& [name, key] : texts)
        if (auto* label = ui::findWidgetAs<ui::Label>(shown.root, name))
            label->setText(textDictionary.getTextForKey(key));
    const int plane = Session::shared()->planeType;
    auto* picture = ui::findWidgetAs<ui::ImageView>(shown.root, "Image_EndingPlane");
    if (picture != nullptr && plane >= 1 && plane <= 4) picture->loadTexture(kPlanePictures[plane - 1]);
    if (auto* ok = ui::findWidgetAs<ui::Button>(shown.root, "Button_EndingOK"))
        ok->addTouchEventListener(this, &BattleScreen::EndingEvent);
    addFocusRing(endingLayer, shown.root, "Button_EndingOK");
}

void BattleScreen::EndingEvent(engine::Ref*, engine::ui::TouchPhase type) {
    if (type != engine::ui::TouchPhase::Ended || endingLayer == nullptr) return;
    Session::shared()->playSoundEffect(kEndingClickSound);
    // The button's layer goes at the frame's end: the handler returns into it.
    endingLayer->retain();
    endingLayer->autorelease();
    endingLayer->removeFromParent(true);
    endingLayer = nullptr;
    endingDue = false;
    startInterlude();
}

void BattleScreen::startInterlude() {
    if (planeAlive == 0) return;
    if (endingDue) {
        if (endingLayer == nullptr) showEnding();
        return;
    }
    modal = false;
    Session::shared()->setBattleRunning(true);
    if (waveSpawner) waveSpawner->bossSpawned = false;
    clearFlightStart = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::Callback::create(this, &BattleScreen::loadInterludeTimeline)));
}

void BattleScreen::startClearFlight() {
    if (planeAlive == 0) return;
    const ScreenMetrics* metrics = ScreenMetrics::shared();
    Session* config = Session::shared();
    addIndicator(kClearFlightIndicatorTag, kClearFlightIcon);
    if (ship != nullptr) ship->createSpeedEffect();
    if (clearOverlay != nullptr) clearOverlay->removeFromParent(true);
    clearOverlay = addClearOverlay(this, kClearOverlayPicture);
    clearOverlay->runAction(engine::MoveTo::create(2.0f, Vec2(320 * metrics->sx, 480 * metrics->sy)));
    createCloudDown();
    if (clearOverlay2 != nullptr) clearOverlay2->removeFromParent(true);
    clearOverlay2 = addClearOverlay(this, kClearOverlay2Picture);
    framesPerTick = kClearFlightFramesPerTick;
    config->scrollSpeed = kClearFlightScrollSpeed;
}

void BattleScreen::loadInterludeTimeline() {
    if (planeAlive == 0) return;
    Session* config = Session::shared();
    frameCount = 0;
    waveTick = 0;
    if (waveSpawner) waveSpawner->spawned = 0;
    config->interludeRunning = true;
    if (map != nullptr) map->selectTimeline("c" + std::to_string(config->levelNumber));
    battleStopped = 0;
}

void BattleScreen::interludeFinished() {
    if (planeAlive == 0) return;
    const std::string ground = "plane/bg/ground0" + std::to_string(Session::shared()->levelNumber) + ".jpg";
    engine::Texture* texture = engine::TextureCache::shared().addImage(ground);
    if (texture != nullptr) {
        for (engine::Sprite* g : {ground1, ground2})
            if (g != nullptr) g->setTexture(texture);
    }
    // The field is clear: the last level's ground, planes and boss pictures are let go.
    engine::releaseUnusedAssets();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::Callback::create(this, &BattleScreen::leaveInterlude)));
}

void BattleScreen::leaveInterlude() {
    if (planeAlive == 0) return;
    const ScreenMetrics* metrics = ScreenMetrics::shared();
    createCloudUp();
    // The overlay leaves and the flight slows in two steps; without an overlay the layer keeps
    // the same timing.
    std::vector<engine::FiniteTimeAction*> steps;
    if (clearOverlay != nullptr)
        steps.push_back(engine::MoveTo::create(2.0f, Vec2(320 * metrics->sx, -1024 * metrics->sy)));
    else
        steps.push_back(engine::DelayTime::create(2.0f));
    steps.push_back(engine::Callback::create(this, &BattleScreen::slowAfterDash));
    steps.push_back(engine::DelayTime::create(0.3f));
    steps.push_back(engine::Callback::create(this, &BattleScreen::slowAfterDash));
    steps.push_back(engine::DelayTime::create(0.3f));
    steps.push_back(engine::Callback::create(this, &BattleScreen::startNextLevel));
    engine::Node* runner = clearOverlay != nullptr ? static_cast<engine::Node*>(clearOverlay) : this;
    runner->runAction(engine::Sequence::create(steps));
    if (clearOverlay2 != nullptr) {
        clearOverlay2->removeFromParent(true);
        clearOverlay2 = nullptr;
    }
}

void BattleScreen::startNextLevel() {
    if (planeAlive == 0) return;
    Session* config = Session::shared();
    if (config->soundOn) engine::AudioEngine::shared().playBackgroundMusic(kBattleMusic, true);
    removeIndicator(kClearFlightIndicatorTag);
    framesPerTick = kFramesPerTick;
    if (ship != nullptr) {
        ship->removeSpeedEffect();
        ship->createInvincibleEffect();
    }
    invincibleStart = true;
    if (clearOverlay != nullptr) {
        clearOverlay->removeFromParent(true);
        clearOverlay = nullptr;
    }
    frameCount = 0;
    waveTick = 0;
    config->interludeRunning = false;
    if (map != nullptr) map->selectTimeline(std::to_string(config->levelNumber));
    if (ship != nullptr) ship->rearm();
    runAction(engine::Sequence::create(engine::DelayTime::create(5.5f),
                                       engine::Callback::create(this, &BattleScreen::enableSpeedButton)));
}
