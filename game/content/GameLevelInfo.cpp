/*
 * Tells usable spawn positions from damaged ones and makes autoreleased, default-filled spawn
 * entries.
 */
#include "game/content/GameLevelInfo.h"

#include <cmath>

bool GameLevelInfo::positionValid(float position) {
    return std::isfinite(position) && std::fabs(position) <= kMaxPosition;
}

GameLevelInfo* GameLevelInfo::create() {
    return engine::createAutoreleased<GameLevelInfo>();
}
