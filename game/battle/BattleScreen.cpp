/*
 * Builds a battle, plays its two-picture intro and then drives it frame by frame. init sets up the
 * children and starts the frame update at once, while the wave clock is scheduled by the last
 * intro callback, so no wave tick is counted before that. The frame and the clock both obey
 * battleStopped and bombActive, which the passes and the bomb code change. Units are given this
 * battle in addChild and lose it in removeChild or, at the latest, in the destructor.
 */
#include "game/battle/BattleScreen.h"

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
#include "engine/text/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/WidgetLayer.h"
#include "game/battle/TimelinePlayer.h"
#include "game/battle/WaveSpawner.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/Effect.h"
#include "game/units/Ship.h"
#include "game/units/UnitSprite.h"

namespace {

// The intro: "ready" and "go" fade in over the battle, then the level starts.
constexpr float kIntroDelaySeconds = 1.0f;
// Each picture takes its fade plus its hold: 1.8 s for "ready" and 1.3 s for "go". With the 1 s
// delay the wave clock starts about 4.1 s after the intro action begins.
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

BattleScreen* BattleScreen::create() {
    return engine::createAutoreleased<BattleScreen>();
}

BattleScreen::BattleScreen() {
    textDictionary.load("strings.xml");
}

BattleScreen::~BattleScreen() {
    // Units that outlive the battle (held by a list or an action) no longer reach it.
    for (engine::Node* parent : {static_cast<engine::Node*>(this), getChildByTag(kGroundLayerTag)}) {
        // There is no ground layer when init failed or never reached initBackground.
        if (parent == nullptr) continue;
        for (engine::Node* child : parent->getChildren())
            if (auto* unit = dynamic_cast<UnitSprite*>(child); unit != nullptr && unit->battlefield() == this)
                unit->joinBattle(nullptr);
    }
}

void BattleScreen::addChild(engine::Node* child, int zOrder, int tag) {
    // The unit joins before the base class attaches it, so whatever attaching sets off already
    // finds the battlefield.
    if (auto* unit = dynamic_cast<UnitSprite*>(child)) unit->joinBattle(this);
    engine::Layer::addChild(child, zOrder, tag);
}

void BattleScreen::removeChild(engine::Node* child, bool cleanup) {
    auto* unit = dynamic_cast<UnitSprite*>(child);
    // Both tests matter: a unit that sits under another parent, or that has already joined another
    // battle, keeps its battlefield.
    if (unit != nullptr && child->getParent() == this && unit->battlefield() == this)
        unit->joinBattle(nullptr);
    engine::Layer::removeChild(child, cleanup);
}

// The pointers in the view are borrowed, not copies of the lists or units, so a view should be
// taken afresh each frame and not kept.
BattleView BattleScreen::view() const {
    BattleView v;
    v.screen = this;
    v.plane = ship;
    v.playerBullets = unitLists.playerBullets;
    v.enemyBullets = unitLists.enemyBullets;
    v.enemyPlanes = unitLists.enemyPlanes;
    v.pickups = unitLists.pickups;
    v.bossList = unitLists.bossList;
    v.frameCount = frameCount;
    v.waveTick = waveTick;
    v.coins = coins;
    v.planeAlive = planeAlive;
    v.stopped = battleStopped != 0;
    v.modal = modal;
    v.bombActive = bombActive;
    v.bossSpawned = waveSpawner != nullptr && waveSpawner->bossSpawned;
    v.endingShown = endingLayer != nullptr;
    v.panel = panel;
    v.bombButton = bombLabel != nullptr ? bombLabel->getParent() : nullptr;
    return v;
}

bool BattleScreen::init() {
    if (!Layer::init()) return false;
    // A targeted delegate of priority 0 that swallows what it claims; registered while running.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    indicatorTags.clear();
    // The seed has a resolution of seconds: two battles begun within the same second draw the same
    // drand48 sequence.
    srand48(engine::Clock::currentTimeSeconds());
    Session* config = Session::shared();
    ScreenMetrics* screen = ScreenMetrics::shared();

    uiLayer = engine::ui::WidgetLayer::create();
    uiLayer->scheduleUpdate();
    uiLayer->setAnchorPoint({0, 0});
    uiLayer->setScale(screen->sx, screen->sy);
    addChild(uiLayer, kPanelZOrder);

    config->interludeRunning = false;
    map = TimelinePlayer::create();
    map->selectTimeline(std::to_string(config->levelNumber));
    addChild(map);

    magnetStart = speedStart = invincibleStart = weaponUpStart = weaponMaxStart = clearFlightStart = false;
    speedDash = false;
    waveTick = 0;
    battleStopped = 0;
    framesPerTick = kFramesPerTick;

    unitLists.clearAll();

    Effect::sharedExplosion();
    config->resetScore();
    winSize = engine::Director::shared()->getVisibleSize();

    waveSpawner = std::make_unique<WaveSpawner>(this);
    // The spawner is handed the timeline already selected for this level; both must exist before
    // the first wave tick.
    waveSpawner->map = map;

    initBackground();

    createScoreLabel();
    config->scrollDistance = 0;
    coins = 0;
    createCoinDisplay();

    ship = Ship::create();
    if (ship) addChild(ship, ship->zOrder(), Ship::kBattleTag);
    // Has to be 1 before the first update, whose death check takes 0 as a lost plane.
    planeAlive = 1;

    engine::Menu* buttons = engine::Menu::create();
    for (engine::MenuItem* item : {createSpeedButton(), createBombButton(), createPauseButton()})
        if (item) buttons->addChild(item);
    buttons->setPosition({0, 0});
    addChild(buttons, kButtonMenuZOrder, kButtonMenuTag);
    bombActive = false;
    modal = false;

    createLifeBar();

    runAction(engine::Sequence::create(engine::DelayTime::create(kIntroDelaySeconds),
                                       engine::Callback::create(this, &BattleScreen::showReady)));

    // Warm the caches the first explosion and the first pickup sound need.
    engine::SpriteFrameCache::shared().spriteFrameByName("explosion_01.png");
    engine::AnimationCache::shared().animationByName("Explosion");
    engine::AudioEngine::shared().preloadEffect("Music/efficet/add_xx.ogg");

    scheduleUpdate();
    // Interval 0 runs the purge every frame, and it continues while battleStopped holds back the
    // other passes.
    schedule(&BattleScreen::purgeUnitLists, 0);
    return true;
}

void BattleScreen::onExit() {
    unitLists.clearAll();
    Layer::onExit();
}

void BattleScreen::planeDestroyed(Ship* plane) {
    // Cleared whichever plane reports, because stepUnits sets ship to null before destroying the
    // plane and the comparison below would then fail.
    planeAlive = 0;
    if (ship == plane) ship = nullptr;
}

// A picture of the intro at its place, fading in, then the next step.
static engine::Sprite* showIntroPicture(BattleScreen* layer, const char* picture, float seconds,
                                        void (BattleScreen::*next)(engine::Node*)) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    ScreenMetrics::shared()->placeNode(sprite, kIntroX, kIntroY, 0);
    sprite->setOpacity(0);
    layer->addChild(sprite, BattleScreen::kIntroZOrder);
    // The callback passes the sprite to the next step, which removes it; the layer's child list
    // keeps it alive until then.
    sprite->runAction(engine::Sequence::create(engine::FadeIn::create(kIntroFadeSeconds),
                                               engine::DelayTime::create(seconds),
                                               engine::NodeCallback::create(layer, next)));
    return sprite;
}

void BattleScreen::showReady() {
    showIntroPicture(this, kReadyPicture, kReadySeconds, &BattleScreen::showGo);
    Session::shared()->playSoundEffect(kReadySound);
}

void BattleScreen::showGo(engine::Node* ready) {
    if (ready) ready->removeFromParent(true);
    showIntroPicture(this, kGoPicture, kGoSeconds, &BattleScreen::introFinished);
}

void BattleScreen::introFinished(engine::Node* go) {
    if (go) go->removeFromParent(true);
    // From here touches can be claimed and the wave clock runs; units and collisions have been
    // processed since init.
    Session::shared()->setBattleRunning(true);
    schedule(&BattleScreen::stepWaveClock, 0);
}

void BattleScreen::update(float dt) {
    Session* config = Session::shared();
    // Recorded even while the battle is stopped; once the plane is gone, the last position stays
    // in the session.
    if (ship && ship->isActive()) config->playerPosition = ship->getPosition();
    if (!battleStopped) {
        // battleStopped was read once above, so when this check stops the battle the remaining
        // passes still run for this frame. A plane lost in the passes below is noticed here one
        // frame later.
        checkPlaneAlive();
        if (!bombActive) runCollisions();
        runPickups();
        stepUnits(dt);
        updateUI();
    }
    if (config->isBossDefeated()) {
        // Lowered before anything else so that one boss starts one level end; when the plane is
        // dead too, the victory is simply dropped.
        config->setBossDefeated(false);
        // The plane fell in the same frame as the boss (or before): the death wins and the
        // level end, which needs a plane, is not started.
        if (planeAlive != 0 && ship) {
            ship->stopAllGuns();
            bombBlast();
            runAction(
                engine::Sequence::create(engine::DelayTime::create(kLevelEndSeconds),
                                         engine::NodeCallback::create(this, &BattleScreen::levelEnded)));
        }
    }
    // Scrolling and power-ups stay outside the battleStopped test, so the ground keeps moving and
    // raised start requests are still handled after a stop.
    scrollGround(dt);
    runPowerUps(dt);
}

void BattleScreen::stepWaveClock(float dt) {
    (void)dt;
    // frameCount stands still as well, so a bomb delays the coming waves instead of skipping them.
    if (battleStopped || bombActive) return;
    frameCount += 1;
    // The test above zero prevents a modulo by zero. The rate may change at any moment because the
    // total count is divided: at 30 ticks fall on frames 30 and 60, but after a change to 15 at
    // frame 40 the next one falls on 45.
    if (framesPerTick > 0 && frameCount % framesPerTick == 0) {
        waveTick += 1;
        // The tick is raised first, so the spawner's first call receives 1, not 0.
        if (waveSpawner) waveSpawner->spawnTick(waveTick);
    }
}
