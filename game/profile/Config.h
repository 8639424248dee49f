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
    static Config* sharedConfig();
    // Test hook: drops the singleton so the next sharedConfig() loads the store afresh. The
    // game never calls it.
    static void resetForTests();

    // Loads the profile. Only sharedConfig() creates one; a second instance writes an
    // assertion line and is built all the same.
    Config();
    ~Config() override;

    // --- profile (each change is stored at once; nothing is clamped) ---------------------
    int getLifeCount() const { return lifeCount; }
    void addLifeCountEx(int n);
    void addLifeCount() { addLifeCountEx(1); }
    // Spends a life; spending from a full count of 5 raises gameStatr.
    void updateLifeCount();
    void updateBombCount();
    void addBombCountEx(int n);
    void addBombCount() { addBombCountEx(1); }
    // Adds to the coin balance (negative to pay).
    void updateXX(int coins);
    // A score above the best becomes the best; an equal or lower one changes nothing.
    void upDataTopSceol(int score);
    void setShipLevel(int level);
    void clearPerShimoInGame(int plane);

    // --- battle --------------------------------------------------------------------------
    int getScoreValue() const { return scoreValue; }
    void setScoreValue(int points);  // adds, does not replace
    void resetConfig() { scoreValue = 0; }
    void setIsGameStart(bool on) { isGameStart = on; }
    bool getIsGameStart() const { return isGameStart; }
    void setIsGameOver(bool on) { isGameOver = on; }
    bool getIsGameOver() const { return isGameOver; }
    // Prepares level n + 1 from the content tables.
    void setLevel(int n);
    // Empties play_bullet, enemy_bullet, enemy_items, items and enemy_buildings (not boss_list).
    void emptyUnitLists();
    // Plays sound effect type 0..10 (voice lines by planeType) while soundOn.
    void playMuickEffect(int type);

    // Profile fields, loaded at creation; written by the operations above and, for planeType,
    // shmoType and speedCount, by the hangar, the shop and the battle.
    int lifeCount = 0;      // lives in stock ("life")
    int bombCount = 0;      // bombs in stock ("bomb")
    int speedCount = 0;     // speed-up items in stock ("Speed")
    int topScore = 0;       // best final score ("TopSceol")
    int planeType = 1;      // selected plane 1..4 ("planeType")
    int shmoType = 0;       // selected support unit, 0 = none ("shmoType")
    int starCount = 0;      // coin balance ("gl_xx")
    int mini = 0;           // "mini", repaired at start and otherwise unused
    bool gameStatr = true;  // life refill pending: loaded from "GameStatr", raised by updateLifeCount
                            // and the refill tick, lowered (and stored false) by the refill tick

    // Battle fields, never stored.
    int scoreValue = 0;             // score of the running battle; reset by resetConfig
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
    bool isGameStart = false;                 // battle running: touches and waves enabled
    bool isGameOver = false;                  // the level's boss was destroyed
    bool itemStage = false;                   // the interlude between two levels is running

    // The global unit lists, created and retained for the life of the process.
    RefArray* play_bullet = nullptr;      // bullets of the player side
    RefArray* enemy_bullet = nullptr;     // bullets of the enemy side
    RefArray* enemy_items = nullptr;      // enemy planes in play
    RefArray* items = nullptr;            // pickups in flight
    RefArray* enemy_buildings = nullptr;  // ground targets (only ever cleared)
    RefArray* boss_list = nullptr;        // bosses in play
};
