#pragma once
// The profile and battle-state singleton. Profile fields mirror the persistent store (loaded
// once at creation, written through key by key at each change); battle fields describe the
// battle in progress and are never stored. It also owns the six global unit lists and plays
// the short sound effects.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/content/BossPlane.h"
#include "game/content/EnemyPlaneData.h"
#include "game/profile/RefArray.h"

class Config : public engine::Ref {
  public:
    // The one Config, created (and the profile loaded) on first use.
    static Config* shared();
    // Test hook: drops the singleton so the next shared() loads the store afresh. The
    // game never calls it.
    static void resetForTests();

    // Loads the profile. Only shared() creates one; a second instance writes an
    // assertion line and is built all the same.
    Config();
    ~Config() override;

    // --- profile (each change is stored at once; nothing is clamped) ---------------------
    int getLifeCount() const { return lifeCount; }
    void addLives(int n);
    void addLifeCount() { addLives(1); }
    // Spends a life; spending from a full count of 5 raises lifeRefillPending.
    void spendLife();
    void spendBomb();
    void addBombs(int n);
    void addBombCount() { addBombs(1); }
    // Adds to the coin balance (negative to pay).
    void changeCoinBalance(int coins);
    // A score above the best becomes the best; an equal or lower one changes nothing.
    void recordScore(int score);
    void setPlaneLevelShown(int level);
    void clearSupportUnitInBattle(int plane);

    // --- battle --------------------------------------------------------------------------
    int getScore() const { return battleScore; }
    void addScore(int points);  // adds, does not replace
    void resetScore() { battleScore = 0; }
    void setBattleRunning(bool on) { battleRunning = on; }
    bool isBattleRunning() const { return battleRunning; }
    void setBossDefeated(bool on) { bossDefeated = on; }
    bool isBossDefeated() const { return bossDefeated; }
    // Prepares level n + 1 from the content tables.
    void setLevel(int n);
    // Empties playerBullets, enemyBullets, enemyPlanes, pickups and groundTargets (not bossList).
    void emptyUnitLists();
    // Plays sound effect type 0..10 (voice lines by planeType) while soundOn.
    void playSoundEffect(int type);

    // Profile fields, loaded at creation; written by the operations above and, for planeType,
    // supportUnitType and speedCount, by the hangar, the shop and the battle.
    int lifeCount = 0;              // lives in stock ("life")
    int bombCount = 0;              // bombs in stock ("bomb")
    int speedCount = 0;             // speed-up pickups in stock ("Speed")
    int topScore = 0;               // best final score ("TopSceol")
    int planeType = 1;              // selected plane 1..4 ("planeType")
    int supportUnitType = 0;        // selected support unit, 0 = none ("shmoType")
    int coinBalance = 0;            // coin balance ("gl_xx")
    int mini = 0;                   // "mini", repaired at start and otherwise unused
    bool lifeRefillPending = true;  // life refill pending: loaded from "GameStatr", raised by spendLife
                                    // and the refill tick, lowered (and stored false) by the refill tick

    // Battle fields, never stored.
    int battleScore = 0;            // score of the running battle; reset by resetScore
    bool soundOn = true;            // music and effects on; set by the host and the sound buttons
    int playMode = 0;               // 1 once the title menu's start button was pressed
    int lifeRefillCountdown = 600;  // seconds to the next free life; driven by the root's tick
    engine::Vec2 playerPosition;    // player plane position, published by the battle each frame
    engine::Rect playField;         // units leaving it are removed; set by setLevel
    int levelNumber = 0;            // level being played 1..10; set by setLevel
    int battleLevel = 0;            // same as levelNumber, handed to enemy weapons
    std::string groundPicture;      // ground picture of the level; set by setLevel
    int enemyQuota = 0;             // planes before the boss; set by setLevel, +1 when the boss comes
    std::vector<EnemyPlaneData> enemyRoster;  // the level's 14 roster records; set by setLevel
    BossPlane bossPlane;                      // the level's boss; set by setLevel
    float scrollDistance = 0;                 // ground scrolled in this level, design units
    int scrollSpeed = 0;                      // ground scroll per frame: 2 after setLevel
    bool battleRunning = false;               // battle running: touches and waves enabled
    bool bossDefeated = false;                // the level's boss was destroyed
    bool interludeRunning = false;            // the interlude between two levels is running

    // The global unit lists, created and retained for the life of the process.
    RefArray* playerBullets = nullptr;  // bullets of the player side
    RefArray* enemyBullets = nullptr;   // bullets of the enemy side
    RefArray* enemyPlanes = nullptr;    // enemy planes in play
    RefArray* pickups = nullptr;        // pickups in flight
    RefArray* groundTargets = nullptr;  // ground targets (only ever cleared)
    RefArray* bossList = nullptr;       // bosses in play
};
