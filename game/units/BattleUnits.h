#pragma once
// The unit lists of one battle, owned by it: what is in play on each side, for the collision
// passes, the purge, the power-ups, the pilot and the state fingerprint. Units reach them
// through their Battlefield (battlefield()->units()). Every list exists, retained, for the
// life of the owner.
#include "game/profile/RefArray.h"

class BattleUnits {
  public:
    BattleUnits();
    ~BattleUnits();
    BattleUnits(const BattleUnits&) = delete;
    BattleUnits& operator=(const BattleUnits&) = delete;

    // Empties playerBullets, enemyBullets, enemyPlanes, pickups and groundTargets (not bossList:
    // a boss stays listed, inactive, after its end).
    void clearAllButBosses();
    // Empties every list, bossList too.
    void clearAll();

    RefArray* const playerBullets;  // bullets of the player side
    RefArray* const enemyBullets;   // bullets of the enemy side
    RefArray* const enemyPlanes;    // enemy planes in play
    RefArray* const pickups;        // pickups in flight
    RefArray* const groundTargets;  // ground targets (only ever cleared)
    RefArray* const bossList;       // bosses in play
};
