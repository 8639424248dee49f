#include "game/content/GameLevelInfo.h"

GameLevelInfo* GameLevelInfo::create() {
    return engine::createAutoreleased<GameLevelInfo>();
}
