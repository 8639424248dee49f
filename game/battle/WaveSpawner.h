#pragma once
// The wave spawner of a battle. On every wave tick the battle layer hands it the tick number;
// it asks the map for that tick's spawn entries and puts the enemy planes of the roster on
// the screen with their flight paths and guns. Once the level's quota of planes has been
// spawned it sends in the boss; during the interlude between two levels the entries become
// pickups instead of planes.
#include <vector>

#include "engine/base/Geometry.h"
#include "game/content/BossPlane.h"
#include "game/content/EnemyPlaneData.h"

namespace engine {
class Node;
}
class EnemyPlaneObject;
class BattleScreen;
class SpawnEntry;
class TimelinePlayer;

class WaveSpawner {
  public:
    // Move types of the spawn entries.
    static constexpr int kMoveStraight = 0;
    static constexpr int kMoveAimed = 1;
    static constexpr int kMoveDive = 2;
    static constexpr int kMoveCrossing = 3;
    static constexpr int kMoveGround = 100;
    static constexpr int kMoveFormation = 200;
    static constexpr int kFormationSize = 5;
    static constexpr float kFormationSpacingSeconds = 1.0f;
    static constexpr float kDiveWarningSeconds = 1.5f;

    // What a formation's five planes share: one copy of the roster record and the path.
    struct FormationData {
        EnemyPlaneData record;
        engine::Vec2 start;
        engine::Vec2 end;
    };

    // layer must not be null (an assertion line otherwise; the spawner then spawns nothing).
    explicit WaveSpawner(BattleScreen* layer);

    // The step of one wave tick (ticks count from 1 for each spawn list).
    void spawnTick(int tick);
    // Spawns the roster record for entry `index` of the tick's entries.
    void addEnemyPlane(EnemyPlaneData record, int index, int tick);
    // Spawns a five-plane formation on one random path.
    void addEnemyPlanes(EnemyPlaneData record);
    // One plane of a formation (run by an action on the layer).
    void addFormationPlane(engine::Node* node, const FormationData& data);
    // One interlude pickup for entry `index` of the tick's entries.
    void addInterludePickup(EnemyPlaneData record, int index);
    // Sends in the boss with its warning.
    void addBoss(BossPlane boss);
    // Action callbacks: the boss warning, the boss's sway after the plane, the end of a dive
    // warning (children 1, 2 and 3 of the plane go, the trail stays).
    void showBossWarning(engine::Node* boss);
    void startBossSway(engine::Node* boss);
    void removeFinishedPlane(engine::Node* plane);

    // Where an aimed plane starting at `start` ends when the player's plane is at `player`:
    // the line through both continued to −120 sy, 1080 sy below the start. A player level
    // with the start gives straight down.
    static engine::Vec2 aimedEnd(const engine::Vec2& start, const engine::Vec2& player, float sy);
    // The aimed plane's rotation toward that end, degrees.
    static float aimedRotation(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& player,
                               float sy);

    TimelinePlayer* map = nullptr;       // the battle's map; handed over by the layer, not owned
    std::vector<EnemyPlaneData> roster;  // the level's roster records; replaced at the next level
    int quota = 0;                       // planes to spawn before the boss; replaced at the next level
    int spawned = 0;                     // units spawned from the current spawn list
    bool bossSpawned = false;            // the boss has been sent in (a boss is on the field)

  private:
    // The record of a 1-based roster index, or null (with a log line) when it is outside.
    const EnemyPlaneData* rosterRecord(const SpawnEntry& entry, int tick) const;
    void addWarningChildren(EnemyPlaneObject* plane);

    BattleScreen* layer_ = nullptr;  // the battle layer that owns this spawner
};
