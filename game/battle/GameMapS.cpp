/*
 * Copies the matching level list into a timeline of its own, then filters that timeline by tick
 * into raw pointers.
 */
#include "game/battle/GameMapS.h"

#include "game/content/GameData.h"

bool GameMapS::init() {
    if (!Layer::init()) return false;
    timeline = GameLevelS::create("");
    tickEntries.clear();
    return true;
}

void GameMapS::ReadData(std::string name) {
    for (const auto& list : GameData::getGameData()->gameLevels) {
        if (!list || list->name != name) continue;
        timeline->name = list->name;
        timeline->dataKey = list->dataKey;
        timeline->entries = list->entries;
    }
}

void GameMapS::ShowEnemy(int tick) {
    // Cleared first, so a tick without entries leaves an empty list.
    tickEntries.clear();
    for (const auto& entry : timeline->entries)
        if (entry && entry->tick == tick) tickEntries.push_back(entry.get());
}
