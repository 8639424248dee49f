#include "game/content/QuotaCounter.h"

#include <algorithm>
#include <limits>
#include <map>

#include "game/content/LevelRecord.h"

int QuotaCounter::spawnWeight(int moveType) {
    switch (moveType) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 100:
            return 1;
        case kFormationMoveType:
            return kFormationSize;
        default:
            return 0;
    }
}

bool QuotaCounter::rosterIndexValid(int rosterIndex) {
    return rosterIndex >= 1 && rosterIndex <= LevelRecord::kRosterSize;
}

QuotaCounter::Result QuotaCounter::play(const LevelTimeline& level, int quota) {
    Result r;
    std::map<int, int> perTick;  // tick -> planes its entries count
    for (const auto& e : level.entries) {
        r.lastTick = std::max(r.lastTick, e->tick);
        if (rosterIndexValid(e->rosterIndex) && SpawnEntry::positionValid(e->posX))
            perTick[e->tick] += spawnWeight(e->moveType);
    }
    // Ticks count from 1 and a tick without entries adds nothing, so the boss comes on the
    // tick right after the one whose entries reached the quota.
    if (quota <= 0) {
        r.bossTick = 1;
        return r;
    }
    for (const auto& [tick, weight] : perTick) {
        if (tick < kFirstTick) continue;
        r.spawned += weight;
        if (r.spawned >= quota) {
            if (tick == std::numeric_limits<int>::max()) return r;  // the tick after it never comes
            r.bossTick = tick + 1;
            return r;
        }
    }
    return r;
}
