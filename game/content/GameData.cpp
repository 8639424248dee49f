/*
 * Builds one shared object on first use and fills it with the levels and the bullet table, which
 * later callers read from memory. Level files are parsed into entries and then filtered, so that
 * only entries that can spawn remain. Damaged content is logged and loading goes on with what is
 * left.
 */
#include "game/content/GameData.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"
#include "game/content/LevelFileParser.h"
#include "game/content/QuotaCounter.h"
#include "game/profile/StrTools.h"

namespace {

GameData* g_instance = nullptr;

}  // namespace

GameData* GameData::getGameData() {
    // The pointer is set only once the constructor has returned, so nothing the constructor calls
    // may call getGameData, or it would start building another object.
    if (g_instance == nullptr) g_instance = new GameData();
    return g_instance;
}

void GameData::resetForTests() {
    if (g_instance != nullptr) g_instance->release();
    // With the pointer cleared, the next getGameData seeds the random generator again and rereads
    // the files.
    g_instance = nullptr;
}

GameData::GameData() {
    srand48(engine::Clock::currentTimeSeconds());
    loadLevels();
    loadBullets();
}

GameData::~GameData() = default;

std::string GameData::levelFilePath(const std::string& name) {
    return kLevelFolder + name + ".xml";
}

engine::RefPtr<GameLevelS> GameData::loadLevelFile(const std::string& name) {
    engine::RefPtr<GameLevelS> level = GameLevelS::create(name);
    const std::string path = levelFilePath(name);
    const engine::Value root = engine::readPlistFile(path);  // logs a missing or damaged file
    // The level is returned even when its file is unreadable, so getLevelS still finds it by name.
    if (root.isNull()) return level;
    const engine::Value* data = root.isDict() ? root.find(level->dataKey) : nullptr;
    if (data == nullptr || !data->isArray()) {
        engine::log("level file %s: no \"%s\" array, the level spawns nothing", path.c_str(),
                    level->dataKey.c_str());
        return level;
    }
    LevelFileParser::appendEntries(LevelFileParser::scalarTexts(*data), *level);
    // An entry naming no roster record, or a tick before the first one, could never spawn;
    // kept, it would also hold an interlude open forever (the interlude ends once every entry
    // has spawned).
    auto& entries = level->entries;
    // Counts dropped entries too, so after entry 2 is skipped the next is still reported as 3.
    // Capturing by reference keeps one count even if the predicate is copied.
    std::size_t number = 0;
    std::erase_if(entries, [&](const engine::RefPtr<GameLevelInfo>& e) {
        ++number;
        if (!QuotaCounter::rosterIndexValid(e->rosterIndex)) {
            engine::log("level file %s: entry %zu (tick %d) names roster index %d, outside 1..%d; skipped",
                        path.c_str(), number, e->tick, e->rosterIndex, LevelRecord::kRosterSize);
            return true;
        }
        if (e->tick < QuotaCounter::kFirstTick) {
            engine::log("level file %s: entry %zu has tick %d, before the first tick %d; skipped",
                        path.c_str(), number, e->tick, QuotaCounter::kFirstTick);
            return true;
        }
        if (!GameLevelInfo::positionValid(e->posX)) {
            engine::log("level file %s: entry %zu (tick %d) has position %g, beyond %g design units; skipped",
                        path.c_str(), number, e->tick, double(e->posX), double(GameLevelInfo::kMaxPosition));
            return true;
        }
        return false;
    });
    return level;
}

std::vector<bombKeyBullet> GameData::loadBulletList() {
    std::vector<bombKeyBullet> table;
    const engine::Value root = engine::readPlistFile(kBulletListFile);  // logs a missing or damaged file
    if (root.isNull()) return table;
    if (!root.isDict()) {
        engine::log("bullet list %s: the root is not a dictionary, no bullets loaded", kBulletListFile);
        return table;
    }
    std::vector<std::string> names;
    StrTools::strSplit(kBulletNames, ",", names);
    for (const std::string& name : names) {
        const std::vector<std::string> values = LevelFileParser::scalarTexts(root.get(name));
        bombKeyBullet b = LevelFileParser::readBullet(values);
        if (values.size() < LevelFileParser::kBulletGroup)
            engine::log("bullet list %s: \"%s\" has no complete group of %zu values", kBulletListFile,
                        name.c_str(), LevelFileParser::kBulletGroup);
        // Added even after the warning, so names keep their positions: if the second of three is
        // incomplete, the third still lands at index 2.
        table.push_back(std::move(b));
    }
    std::vector<std::string> extras;
    StrTools::strSplit(kExtraBulletNames, ",", extras);
    for (const std::string& name : extras) {
        const std::vector<std::string> values = LevelFileParser::scalarTexts(root.get(name));
        // Extra bullets are optional: an incomplete one is left out without a log line, so their
        // positions in the table are not fixed.
        if (values.size() >= LevelFileParser::kBulletGroup)
            table.push_back(LevelFileParser::readBullet(values));
    }
    return table;
}

// Appends to gameLevels, so a second call would add every level again, whereas loadBullets
// replaces its table.
void GameData::loadLevels() {
    std::vector<std::string> names;
    StrTools::strSplit(kLevelNames, ",", names);
    for (const std::string& name : names) gameLevels.push_back(loadLevelFile(name));
}

void GameData::loadBullets() {
    bulletTable = loadBulletList();
}

GameLevelS* GameData::getLevelS(const std::string& name) const {
    // Searches from the back, so the last loaded level wins when a name occurs twice. The returned
    // pointer is borrowed from gameLevels.
    for (auto it = gameLevels.rbegin(); it != gameLevels.rend(); ++it)
        if ((*it)->name == name) return it->get();
    return nullptr;
}
