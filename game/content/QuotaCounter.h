#pragma once
// The wave spawner's counting rule, run over a spawn list without a battle: on every tick
// that begins below the quota all of the tick's entries spawn; move types 0, 1, 2, 3 and 100
// count one plane, a formation (200) five, any other type none; an entry whose roster index
// is outside 1..14 or whose position is damaged (SpawnEntry::positionValid) is rejected and
// counts nothing. The boss comes on the first tick that begins at or above the quota (never,
// when the quota is reached only on the last tick an int can count).
#include <optional>

#include "game/content/LevelTimeline.h"

class QuotaCounter {
  public:
    static constexpr int kFormationMoveType = 200;
    static constexpr int kFormationSize = 5;
    static constexpr int kFirstTick = 1;  // the battle counts wave ticks from 1

    // How many planes toward the quota one entry of this move type spawns.
    static int spawnWeight(int moveType);
    static bool rosterIndexValid(int rosterIndex);

    struct Result {
        std::optional<int> bossTick;  // tick at which the boss is sent, none when never
        int spawned = 0;              // planes counted when the boss comes, or in all
        int lastTick = 0;             // highest tick of the list
    };
    static Result play(const LevelTimeline& level, int quota);
};
