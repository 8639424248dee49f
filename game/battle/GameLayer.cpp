/*
 * Builds the battle screen and drives it frame by frame. update is scheduled in init and does
 * collisions, cleanup, display and map movement; scoreCounter joins only when the intro ends and
 * turns counted frames into wave ticks for the level manager. Between the two lies the chain
 * showReady, showGo, introFinished, each step started by the action of the one before.
 * battleStopped halts much of update and the tick count, while the shared Config holds the plane's
 * position and the level end flag that update reads and clears.
 */
#include "game/battle/GameLayer.h"

#include <cstdlib>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/io/AnimationCache.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/WidgetLayer.h"
#include "game/battle/GameMapS.h"
#include "game/battle/LevelManager.h"
#include "game/profile/Config.h"
#include "game/profile/FFPublicData.h"
#include "game/units/Effect.h"
#include "game/units/Ship.h"

namespace {

// The intro: "ready" and "go" fade in over the battle, then the level starts.
constexpr float kIntroDelaySeconds = 1.0f;
constexpr float kIntroFadeSeconds = 0.3f;
constexpr float kReadySeconds = 1.5f;
constexpr float kGoSeconds = 1.0f;
constexpr float kIntroX = 320, kIntroY = 700;
constexpr const char* kReadyPicture = "plane/gameover/ready.png";
constexpr const char* kGoPicture = "plane/gameover/go.png";
constexpr int kReadySound = 0;
// The level end starts this long after the boss fell.
constexpr float kLevelEndSeconds = 3.0f;

}  // namespace

GameLayer* GameLayer::create() {
    return engine::createAutoreleased<GameLayer>();
}

GameLayer::GameLayer() {
    textDictionary.load("strings.xml");
}

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    if (!Layer::init()) return false;
    // A targeted delegate of priority 0 that swallows what it claims; registered while running.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    indicatorTags.clear();
    srand48(engine::Clock::currentTimeSeconds());
    Config* config = Config::sharedConfig();
    FFPublicData* screen = FFPublicData::getFFPublicData();

    uiLayer = engine::ui::WidgetLayer::create();
    uiLayer->scheduleUpdate();
    uiLayer->setAnchorPoint({0, 0});
    uiLayer->setScale(screen->sx, screen->sy);
    addChild(uiLayer, kPanelZOrder);

    config->itemStage = false;
    map = GameMapS::create();
    map->ReadData(std::to_string(config->levelNumber));
    addChild(map);

    magnetStart = speedStart = invincibleStart = weaponUpStart = weaponMaxStart = clearFlightStart = false;
    speedDash = false;
    waveTick = 0;
    battleStopped = 0;
    framesPerTick = kFramesPerTick;

    config->emptyUnitLists();
    // The previous list is released only after the new one has taken its place, so boss_list does
    // not point to a released array in between. The retain below is matched by this same release
    // when the next battle is set up.
    RefArray* oldBosses = config->boss_list;
    config->boss_list = RefArray::create();
    config->boss_list->retain();
    if (oldBosses) oldBosses->release();

    Effect::sharedExplosion();
    config->resetConfig();
    winSize = engine::Director::shared()->getVisibleSize();

    levelManager = std::make_unique<LevelManager>(this);
    levelManager->map = map;

    initBackground();

    createScoreLabel();
    config->scrollDistance = 0;
    coins = 0;
    createCoinDisplay();

    // planeAlive becomes 1 even when no ship could be made, so code that needs the plane has to
    // test ship as well, as update does.
    ship = Ship::create();
    if (ship) addChild(ship, ship->getZoder(), Ship::kBattleTag);
    planeAlive = 1;

    engine::Menu* buttons = engine::Menu::create();
    // A button that could not be made is left out, and the menu keeps the others.
    for (engine::MenuItem* item : {createSpeedButton(), createBombButton(), createPauseButton()})
        if (item) buttons->addChild(item);
    buttons->setPosition({0, 0});
    addChild(buttons, kButtonMenuZOrder, kButtonMenuTag);
    bombActive = false;
    modal = false;

    createLifeBar();

    // First link of the intro chain: 1 s of delay, 0.3 + 1.5 s for the ready picture, 0.3 + 1 s
    // for the go picture, so introFinished comes about 4.1 s after this action starts.
    runAction(engine::Sequence::create(engine::DelayTime::create(kIntroDelaySeconds),
                                       engine::Callback::create(this, &GameLayer::showReady)));

    // Warm the caches the first explosion and the first pickup sound need.
    engine::SpriteFrameCache::shared().spriteFrameByName("explosion_01.png");
    engine::AnimationCache::shared().animationByName("Explosion");
    engine::AudioEngine::shared().preloadEffect("Music/efficet/add_xx.ogg");

    scheduleUpdate();
    schedule(&GameLayer::upDateStc, 0);
    return true;
}

void GameLayer::onExit() {
    Config* config = Config::sharedConfig();
    config->emptyUnitLists();
    // The array is emptied but not released: the session still points to it, and the next init
    // gives it up.
    if (config->boss_list != nullptr) config->boss_list->removeAllObjects();
    Layer::onExit();
}

// A picture of the intro at its place, fading in, then the next step.
static engine::Sprite* showIntroPicture(GameLayer* layer, const char* picture, float seconds,
                                        void (GameLayer::*next)(engine::Node*)) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    FFPublicData::getFFPublicData()->setNode(sprite, kIntroX, kIntroY, 0);
    // Made transparent before it joins the layer; otherwise it could show at full strength until
    // the fade takes hold.
    sprite->setOpacity(0);
    layer->addChild(sprite, GameLayer::kIntroZOrder);
    sprite->runAction(engine::Sequence::create(engine::FadeIn::create(kIntroFadeSeconds),
                                               engine::DelayTime::create(seconds),
                                               engine::NodeCallback::create(layer, next)));
    return sprite;
}

void GameLayer::showReady() {
    showIntroPicture(this, kReadyPicture, kReadySeconds, &GameLayer::showGo);
    Config::sharedConfig()->playMuickEffect(kReadySound);
}

void GameLayer::showGo(engine::Node* ready) {
    // The callback receives the node that ran the sequence, so ready is the picture itself and no
    // member has to remember it.
    if (ready) ready->removeFromParent(true);
    showIntroPicture(this, kGoPicture, kGoSeconds, &GameLayer::introFinished);
}

void GameLayer::introFinished(engine::Node* go) {
    if (go) go->removeFromParent(true);
    Config::sharedConfig()->setIsGameStart(true);
    // Interval 0 means once a frame. Started only here, so no frame of the intro counts toward a
    // wave tick.
    schedule(&GameLayer::scoreCounter, 0);
}

void GameLayer::update(float dt) {
    Config* config = Config::sharedConfig();
    if (ship && ship->isActive()) config->playerPosition = ship->getPosition();
    if (!battleStopped) {
        checkIsReborn();
        if (!bombActive) checkIsCollide();
        itemIsCollide();
        removeInactiveUnit(dt);
        updateUI();
    }
    // The flag is cleared as soon as it is seen, so one raised flag starts the level end at most
    // once. The test stands outside the battleStopped block and therefore works in a stopped
    // battle too.
    if (config->getIsGameOver()) {
        config->setIsGameOver(false);
        // The plane fell in the same frame as the boss (or before): the death wins and the
        // level end, which needs a plane, is not started.
        if (planeAlive != 0 && ship) {
            ship->stopAllBullet();
            boomOver();
            runAction(engine::Sequence::create(engine::DelayTime::create(kLevelEndSeconds),
                                               engine::NodeCallback::create(this, &GameLayer::gameOverOver)));
        }
    }
    moveMap(dt);
    itemUI(dt);
}

void GameLayer::scoreCounter(float dt) {
    (void)dt;
    // Frames spent stopped or under a bomb are not counted, so the waves resume where they paused.
    if (battleStopped || bombActive) return;
    frameCount += 1;
    // Ticks follow frames, not seconds: with framesPerTick at 20, frame 40 raises waveTick and
    // frame 41 does not. A value of 0 gives no ticks instead of a division by zero.
    if (framesPerTick > 0 && frameCount % framesPerTick == 0) {
        waveTick += 1;
        if (levelManager) levelManager->loadLevelResource(waveTick);
    }
}
