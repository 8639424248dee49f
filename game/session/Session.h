#pragma once
// The session singleton: what lives while the program runs and is never stored (the sound
// switch, the life refill countdown, the level being played and the battle in progress), on
// top of the saved profile it loads at creation. It also plays the short sound effects. The
// unit lists of a battle belong to the battle (BattleUnits).
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/content/BossPlane.h"
#include "game/content/EnemyPlaneData.h"
#include "game/profile/Profile.h"

class Session : public engine::Ref, public Profile {
  public:
    // The one Session, created (and the profile loaded) on first use.
    static Session* shared();
    // Test hook: drops the singleton so the next shared() loads the store afresh. The
    // game never calls it.
    static void resetForTests();

    // Loads the profile. Only shared() creates one; a second instance writes an
    // assertion line and is built all the same.
    Session();
    ~Session() override;

    // --- session and battle --------------------------------------------------------------------------
    int getScore() const { return battleScore; }
    void addScore(int points);  // adds, does not replace
    void resetScore() { battleScore = 0; }
    void setBattleRunning(bool on) { battleRunning = on; }
    bool isBattleRunning() const { return battleRunning; }
    void setBossDefeated(bool on) { bossDefeated = on; }
    bool isBossDefeated() const { return bossDefeated; }
    // Prepares level n + 1 from the content tables.
    void setLevel(int n);
    // Plays sound effect type 0..10 (voice lines by planeType) while soundOn.
    void playSoundEffect(int type);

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
};
