#include "game/content/SpawnEntry.h"

#include <cmath>

bool SpawnEntry::positionValid(float position) {
    // NaN and infinities fail the first test; exactly 100000 either way still passes.
    return std::isfinite(position) && std::fabs(position) <= kMaxPosition;
}

SpawnEntry* SpawnEntry::create() {
    return engine::createAutoreleased<SpawnEntry>();
}
