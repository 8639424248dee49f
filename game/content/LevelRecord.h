#pragma once
// Everything the code (not the level file) says about one level, built by ContentTables::getLevel.
#include <string>
#include <vector>

#include "game/content/BossPlane.h"
#include "game/content/EnemyPlaneData.h"

struct LevelRecord {
    static constexpr int kRosterSize = 14;

    int levelNumber = 0;                 // the level asked for, 1..10
    int enemyQuotaBase = 0;              // planes spawned before the boss: 50 (levels 1-3) or 100
    std::string groundPicture;           // "plane/bg/ground0" + level + ".jpg"
    std::vector<EnemyPlaneData> roster;  // 14 records; spawn entries name them 1-based
    BossPlane boss;                      // the level's boss

    bool operator==(const LevelRecord&) const = default;
};
