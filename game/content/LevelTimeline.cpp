/*
 * Creates a named timeline whose entries stay empty until LevelFileParser::appendEntries fills
 * them.
 */
#include "game/content/LevelTimeline.h"

LevelTimeline* LevelTimeline::create(const std::string& levelName) {
    return engine::createAutoreleased<LevelTimeline>(levelName);
}

bool LevelTimeline::init(const std::string& levelName) {
    name = levelName;
    return true;
}
