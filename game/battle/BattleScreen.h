#pragma once
// The battle screen (state 4 of the root). It owns the player's plane, the wave spawner and
// the level timeline, and runs the battle once per frame: the death check, the collision and
// pickup passes, stepping every unit, the display refresh, the level end, the ground scroll
// and the power-up indicators. Units reach it through the Battlefield interface it hands
// every unit added to it.
//
// The class is split into source files by concern:
//   BattleScreen.cpp            construction, start of a battle, the intro, the frame, the wave
//                               clock, the view, units joining and leaving the battle
//   BattleScreenCollisions.cpp  collision, pickup and unit-stepping passes, the list purge
//   BattleScreenSteering.cpp    touch handling and steering
//   BattleScreenKeys.cpp        keys and controllers: held steering, bomb, dash and pause keys
//   BattleScreenBackground.cpp  ground, clouds and the per-frame scroll
//   BattleScreenPowerUps.cpp    bomb, speed button, power-up indicators and their ends
//   BattleScreenResults.cpp     death, game-over panel, level end and the passage to the next level
//   BattleScreenDisplay.cpp     score, coins, bombs and life bar; the pause panel
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleView.h"
#include "game/content/TextDictionary.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"

namespace engine {
class BitmapFontLabel;
class MenuItem;
class Sprite;
class TextLabel;
class Touch;
namespace ui {
class WidgetLayer;
}
}  // namespace engine
class TimelinePlayer;
class WaveSpawner;
class Ship;
class UnitSprite;

class BattleScreen : public engine::Layer, public Battlefield {
  public:
    // Tags of the layer's children that other code finds again.
    static constexpr int kButtonMenuTag = 10;
    static constexpr int kCoinIconTag = 5;
    static constexpr int kGroundLayerTag = 555;
    // (the plane is Ship::kBattleTag, by which Ship::planeInLayer finds it in other layers)
    static constexpr int kEnemyTag = 1000;  // enemy planes (and ground targets on groundLayer)
    static constexpr int kBossTag = 1010;
    static constexpr int kDimmingTag = 9999;       // the level-clear animation's layer
    static constexpr int kPauseDimmingTag = 9998;  // dimming layer of the pause panel
    static constexpr int kPausePanelTag = 10000;   // pause panel layer
    static constexpr int kMagnetIndicatorTag = 10055;
    static constexpr int kSpeedIndicatorTag = 10056;
    static constexpr int kInvincibleIndicatorTag = 10057;
    static constexpr int kClearFlightIndicatorTag = 10058;
    static constexpr int kWeaponUpIndicatorTag = 10059;
    static constexpr int kWeaponMaxIndicatorTag = 10060;
    // z-orders of the layer's children.
    static constexpr int kGroundZOrder = -10;
    static constexpr int kOverlayZOrder = -9;
    static constexpr int kCloudZOrder = -8;
    static constexpr int kGroundLayerZOrder = -1;
    // The heads-up display (life bar, score, coins, buttons, power-up icons) is drawn above
    // every unit and effect of the battle, under the intro and the panels.
    static constexpr int kHudZOrder = 8000;
    static constexpr int kButtonMenuZOrder = kHudZOrder;
    static constexpr int kLabelZOrder = kHudZOrder + 1;  // numbers above their icons
    static constexpr int kIntroZOrder = 9000;
    static constexpr int kDimmingZOrder = 9999;
    static constexpr int kPanelZOrder = 10000;  // pause panel layer and uiLayer
    // Frames per wave tick in normal flight.
    static constexpr int kFramesPerTick = 30;
    // lastBombs and lastHp before the first display refresh: no value shown yet.
    static constexpr int kNothingShown = INT_MIN;

    // A new battle (autoreleased), or null when the layer cannot be initialised.
    static BattleScreen* create();
    BattleScreen();
    ~BattleScreen() override;  // deletes waveSpawner; its units let go of it
    // The start of a battle: lists emptied, plane, spawner, timeline, background, display
    // and buttons built, the intro started, the frame and the list purge scheduled.
    bool init() override;
    // The battle screen goes (back key, home, game over): the unit lists let go of every unit
    // of this battle at once instead of at the next battle's start.
    void onExit() override;
    // Units added to the battle are handed it as their Battlefield, and let go of it as
    // they are removed.
    using engine::Layer::addChild;
    using engine::Layer::removeChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    // What the pilot and the state fingerprint read: a read-only snapshot of this frame.
    BattleView view() const;

    // --- touches (BattleScreenSteering.cpp) ---------------------------------------------
    // Claims the touch only while no panel is up and the level is running.
    bool touchBegan(engine::Touch* touch) override;
    // Steering: the plane moves by the touch's delta, clamped to the window.
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // Moves the plane by delta, clamped to the window; the support units sway. Nothing while
    // the battle is stopped or without a plane.
    void steerBy(engine::Vec2 delta);

    // --- keys and controllers (BattleScreenKeys.cpp) -----------------------------------------
    // Design units per frame at full deflection: the plane crosses the screen's width in
    // about 0.9 s, as fast as a quick finger.
    static constexpr float kKeySteerSpeed = 12;
    // One frame of held steering (x and y in -1..1, y up): the finger's rules, and only where
    // a finger would be taken (no panel up, the level running).
    void keySteered(engine::Vec2 direction);
    // The bomb, speed and pause keys do what a tap on their button does, when the button is
    // there to be tapped. The pause key on the pause panel continues the battle.
    void bombKeyPressed();
    void dashKeyPressed();
    void pauseKeyPressed();

    // --- the frame and the timers (BattleScreen.cpp) ------------------------------------
    // The player's plane, null once it is gone.
    engine::Node* battleLayer() override { return this; }
    BattleUnits* units() override { return &unitLists; }
    Ship* playerPlane() const override { return ship; }
    bool isMagnetRunning() const override { return magnetRunning; }
    // planeAlive 0; the link to the plane goes when it is this battle's plane.
    void planeDestroyed(Ship* plane) override;
    // One battle frame, in the fixed order of work.
    void update(float dt) override;
    // The wave clock: every framesPerTick frames the next wave tick goes to the spawner.
    void stepWaveClock(float dt);
    // The intro: "ready" after 1.0 s, "go", then the level starts (battleRunning).
    void showReady();
    void showGo(engine::Node* ready);
    void introFinished(engine::Node* go);

    // --- passes (BattleScreenCollisions.cpp) --------------------------------------------
    // The six collision sub-passes (skipped while a bomb runs).
    void runCollisions();
    // Rectangle test of two units; false when both are null.
    bool collide(UnitSprite* a, UnitSprite* b);
    // At most one pickup per frame is applied to the plane.
    void runPickups();
    // A pickup against the plane's pickup rectangle.
    bool pickupTouchesPlane(UnitSprite* item, Ship* plane);
    // Steps every sprite child once; takes the plane out when it is no longer active.
    void stepUnits(float dt);
    // Every frame: drops dead entries from the battle's unit lists (without destroying them).
    void purgeUnitLists(float dt);
    // The attack mode the weapon-maximum pickup switches to: the top pattern of the range of
    // the plane being flown.
    int strongestAttackMode() const;

    // --- ground and clouds (BattleScreenBackground.cpp) ---------------------------------
    // The two ground pictures and groundLayer.
    void initBackground();
    // The per-frame scroll of ground, overlay and groundLayer at scrollSpeed.
    void scrollGround(float dt);
    // The cloud banks at the start and the end of the flight between levels.
    void createCloudDown();
    void createCloudUp();
    // Removes a cloud from its parent with cleanup.
    void removeCloud(engine::Node* cloud);

    // --- display and pause (BattleScreenDisplay.cpp) ------------------------------------
    // The score label; the coin icon and coinLabel; the life-bar frame, backing and hpBar.
    void createScoreLabel();
    void createCoinDisplay();
    void createLifeBar();
    // The pause button (for the button menu).
    engine::MenuItem* createPauseButton();
    // Refreshes what changed: coins, score, bombs, life bar.
    void updateUI();
    // Pause button handler; builds the pause panel and pauses the director.
    void pauseButtonPressed(engine::Ref* sender);
    void showPausePanel();
    // Pause panel buttons, by the item's tag.
    void pausePanelButtonClicked(engine::Ref* sender);

    // --- bombs and power-ups (BattleScreenPowerUps.cpp) ---------------------------------
    // The speed button (speedButton, speedLabel) and the bomb button (bombLabel), for the
    // button menu.
    engine::MenuItem* createSpeedButton();
    engine::MenuItem* createBombButton();
    // Bomb button handler.
    void bombButtonPressed(engine::Ref* sender);
    // Clears the screen of enemy planes and enemy bullets, hurts bosses.
    void bombBlast();
    void removeBombEffect(engine::Node* effect);
    void bombHitBoss(engine::Node* node);
    // Speed button handler (item tag 0).
    void speedButtonPressed(engine::Ref* sender);
    // Once per frame: starts the requested indicators; pushes enemies during a dash.
    void runPowerUps(float dt);
    void endMagnet();
    void endSpeed();
    void endDashInvincibility();
    void endInvincibility();
    void endWeaponUp();
    void endWeaponMax();
    // Removes the first occurrence of tag from indicatorTags.
    void dropIndicatorTag(int tag);
    // Re-places the indicators at the positions of their indices.
    void placeIndicators();
    // scrollSpeed − 6; 0 or less becomes 2.
    void slowAfterDash();
    // Enables the speed button.
    void enableSpeedButton();
    // Indicator column: appends the icon at the next place (an icon with the same tag is
    // replaced first, its pending end dropped), or removes one if shown and closes the column up.
    engine::Sprite* addIndicator(int tag, const std::string& picture);
    void removeIndicator(int tag);

    // --- death and level results (BattleScreenResults.cpp) ------------------------------
    // The death check: planeAlive 0 stops the battle and shows the game-over panel.
    void checkPlaneAlive();
    void showGameOver();
    // Game-over panel button listener (acts on touch ended).
    void gameOverButtonTouched(engine::Ref* sender, engine::ui::TouchPhase type);
    // The level end, 3.0 s after the boss fell.
    void levelEnded(engine::Node* node);
    void showLevelPassed(engine::Node* node);
    void playClearAnimation();
    void showNode(engine::Node* node);
    void spinForever(engine::Node* node);
    void removeDimming();
    // After the last level: the ending panel over the stopped battle; its OK goes on to the
    // interlude, and the last level is flown again.
    void showEnding();
    void EndingEvent(engine::Ref* sender, engine::ui::TouchPhase type);
    // The interlude and the start of the next level.
    void startInterlude();
    void loadInterludeTimeline();
    // The spawner found the interlude timeline exhausted.
    void interludeFinished();
    void leaveInterlude();
    void startNextLevel();
    // The level-clear flight, started by runPowerUps when clearFlightStart is raised.
    void startClearFlight();

    // --- what the spawner asks of its battle -------------------------------------------
    // The scrolling layer ground targets ride on, null before the background is built and
    // after the battle's end.
    engine::Layer* groundLayerOrNull() const { return groundLayer; }
    // The boss comes: the speed button goes off and a running dash ends.
    void stopDashForBoss();

  private:
    // Tests read and set the state below through tests/support/BattleScreenProbe.h; the
    // pickup and power-up tables of BattleScreenCollisions.cpp and BattleScreenPowerUps.cpp
    // set it too.
    friend class BattleScreenProbe;
    friend struct BattlePickupRules;
    friend struct BattlePowerUpRules;

    // The boss has been sent in: no dash, no speed button.
    bool bossOnField() const;

    // --- data ------------------------------------------------------------------------
    BattleUnits unitLists;                     // the unit lists of this battle, emptied at its start and end
    Ship* ship = nullptr;                      // the player's plane, a child (tag 1001); null once removed
    std::unique_ptr<WaveSpawner> waveSpawner;  // the wave spawner of this battle; owned
    TimelinePlayer* map = nullptr;             // holder of the current level timeline; a child
    engine::ui::WidgetLayer* uiLayer = nullptr;      // container of layout panels; a child (z 10000)
    engine::ui::Widget* panel = nullptr;             // the layout panel now shown in uiLayer, if any
    engine::ui::WidgetLayer* endingLayer = nullptr;  // the ending panel's layer while it is shown; a child
    bool endingDue = false;                          // the last level was cleared: the ending comes first
    TextDictionary textDictionary;                   // "strings.xml", loaded at construction
    engine::Size winSize;                            // window size in design units, taken at init
    int frameCount = 0;                              // frames counted by the wave clock
    int waveTick = 0;                                // wave ticks so far in the current timeline
    int framesPerTick = kFramesPerTick;  // frames per wave tick; the dash and the level end change it
    int battleStopped = 0;               // battle logic halted (death, level result); used as bool
    bool modal = false;        // touches refused: a panel, the pause panel or a level transition is up
    bool bombActive = false;   // a bomb runs: collisions and wave ticks suspended
    int planeAlive = 0;        // 1 while the plane lives; the plane writes 0 when destroyed
    int coins = 0;             // coins picked up in this battle (kept across levels)
    bool magnetStart = false;  // one-frame requests, raised by the pickup pass and the level end,
    bool speedStart = false;   // handled (and cleared) by runPowerUps in the next frame
    bool invincibleStart = false;
    bool weaponUpStart = false;
    bool weaponMaxStart = false;
    bool clearFlightStart = false;
    bool speedDash = false;                         // the speed dash is running
    bool magnetRunning = false;                     // the magnet runs; enemy planes consult it for drops
    std::vector<int> indicatorTags;                 // tags of the power-up indicators, top first
    engine::MenuItem* speedButton = nullptr;        // the speed button, in the button menu
    engine::TextLabel* speedLabel = nullptr;        // the speed button's count
    engine::BitmapFontLabel* scoreLabel = nullptr;  // "Score: n"
    engine::TextLabel* coinLabel = nullptr;         // coins of this battle
    engine::TextLabel* coinShade = nullptr;         // its dark shade, a child of coinLabel
    engine::TextLabel* bombLabel = nullptr;         // bombs in stock, on the bomb button
    engine::Sprite* hpBar = nullptr;                // the life bar, cut to the plane's hit points
    int lastCoins = 0;                              // values last shown by updateUI
    int lastScore = 0;
    int lastBombs = kNothingShown;
    int lastHp = kNothingShown;
    engine::MenuItem* musicOffItem = nullptr;  // music toggle of the pause panel (shown while soundOn)
    engine::MenuItem* musicOnItem = nullptr;   // music toggle of the pause panel (shown while not)
    engine::Sprite* ground1 = nullptr;         // the two ground pictures that leapfrog (z −10)
    engine::Sprite* ground2 = nullptr;
    engine::Sprite* clearOverlay = nullptr;   // level-clear overlays (z −9); null outside the level end
    engine::Sprite* clearOverlay2 = nullptr;  // scrolled by scrollGround at double speed while it exists
    engine::Layer* groundLayer = nullptr;     // ground targets ride on it (tag 555, z −1)
};
