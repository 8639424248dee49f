/*
 * Makes an autoreleased spawn list that has its name but no entries yet.
 */
#include "game/content/GameLevelS.h"

GameLevelS* GameLevelS::create(const std::string& levelName) {
    return engine::createAutoreleased<GameLevelS>(levelName);
}

bool GameLevelS::init(const std::string& levelName) {
    name = levelName;
    return true;
}
