/*
 * Copies a named spawn list out of the content tables and picks one tick's entries from it by a
 * plain scan; a list has to be selected before there is anything to collect.
 */
#include "game/battle/TimelinePlayer.h"

#include "game/content/ContentTables.h"

bool TimelinePlayer::init() {
    if (!Layer::init()) return false;
    // Made here because both other methods use timeline without a null test.
    timeline = LevelTimeline::create("");
    tickEntries.clear();
    return true;
}

void TimelinePlayer::selectTimeline(std::string name) {
    for (const auto& list : ContentTables::shared()->timelines) {
        if (!list || list->name != name) continue;
        timeline->name = list->name;
        timeline->dataKey = list->dataKey;
        timeline->entries = list->entries;
    }
}

void TimelinePlayer::collectTickEntries(int tick) {
    tickEntries.clear();
    for (const auto& entry : timeline->entries)
        if (entry && entry->tick == tick) tickEntries.push_back(entry.get());
}
