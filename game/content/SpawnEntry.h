#pragma once
// One spawn entry of a level file: which roster entry comes at which wave tick, where and how.
#include "engine/base/Ref.h"

class SpawnEntry : public engine::Ref {
  public:
    // A position further out than this either way (or not a finite number) is damage: no
    // screen reaches it and the spawner could not turn it into whole design units.
    static constexpr float kMaxPosition = 100000.0f;
    static bool positionValid(float position);

    static SpawnEntry* create();
    bool init() { return true; }

    int tick = 0;         // wave tick at which the entry spawns (ticks count from 1)
    float posX = 0.0f;    // horizontal spawn position, design units (a height for move type 3)
    float value3 = 0.0f;  // read from the file and kept; unused
    float value4 = 0.0f;  // read from the file and kept; unused
    int rosterIndex = 0;  // 1-based position in the level's roster
    int moveType = 0;     // movement pattern of the spawned unit
};
