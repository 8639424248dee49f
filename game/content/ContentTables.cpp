/*
 * Reads the level files and the bullet list from the asset root into tables that one shared object
 * keeps. The first call of shared() constructs that object, and its constructor does all the
 * reading, levels before bullets. Both readers turn a plist into a flat list of texts and leave
 * the decoding to LevelFileParser. File problems are logged and give empty or shorter tables, so
 * callers get a usable object either way.
 */
#include "game/content/ContentTables.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"
#include "game/content/LevelFileParser.h"
#include "game/content/QuotaCounter.h"
#include "game/profile/StrTools.h"

namespace {

ContentTables* g_instance = nullptr;

}  // namespace

ContentTables* ContentTables::shared() {
    if (g_instance == nullptr) g_instance = new ContentTables();
    return g_instance;
}

// The destructor is private, so the object is given up through release(). Pointers taken earlier
// from shared() or getTimeline() must not be used after this.
void ContentTables::resetForTests() {
    if (g_instance != nullptr) g_instance->release();
    g_instance = nullptr;
}

ContentTables::ContentTables() {
    // Seeds the process-wide drand48 family, so the first shared() call, and the first after a
    // reset, restarts that random sequence.
    srand48(engine::Clock::currentTimeSeconds());
    loadLevels();
    loadBullets();
}

ContentTables::~ContentTables() = default;

std::string ContentTables::levelFilePath(const std::string& name) {
    return kLevelFolder + name + ".xml";
}

// The list is created before the file is read, so each early return still hands back a named,
// empty list that getTimeline can find.
engine::RefPtr<LevelTimeline> ContentTables::loadLevelFile(const std::string& name) {
    engine::RefPtr<LevelTimeline> level = LevelTimeline::create(name);
    const std::string path = levelFilePath(name);
    const engine::Value root = engine::readPlistFile(path);  // logs a missing or damaged file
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
    // Counts removed entries too, so the logged number is the place in the parsed list: if entries
    // 2 and 3 are bad, they are reported as 2 and 3.
    std::size_t number = 0;
    std::erase_if(entries, [&](const engine::RefPtr<SpawnEntry>& e) {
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
        if (!SpawnEntry::positionValid(e->posX)) {
            engine::log("level file %s: entry %zu (tick %d) has position %g, beyond %g design units; skipped",
                        path.c_str(), number, e->tick, double(e->posX), double(SpawnEntry::kMaxPosition));
            return true;
        }
        return false;
    });
    return level;
}

std::vector<BulletRecord> ContentTables::loadBulletList() {
    std::vector<BulletRecord> table;
    const engine::Value root = engine::readPlistFile(kBulletListFile);  // logs a missing or damaged file
    if (root.isNull()) return table;
    if (!root.isDict()) {
        engine::log("bullet list %s: the root is not a dictionary, no bullets loaded", kBulletListFile);
        return table;
    }
    std::vector<std::string> names;
    StrTools::splitText(kBulletNames, ",", names);
    for (const std::string& name : names) {
        const std::vector<std::string> values = LevelFileParser::scalarTexts(root.get(name));
        // Pushed even when the group is incomplete, which keeps one record per name in name order.
        // The first name's record is also getBullet's fallback, so reordering the names changes
        // that fallback.
        BulletRecord b = LevelFileParser::readBullet(values);
        if (values.size() < LevelFileParser::kBulletGroup)
            engine::log("bullet list %s: \"%s\" has no complete group of %zu values", kBulletListFile,
                        name.c_str(), LevelFileParser::kBulletGroup);
        table.push_back(std::move(b));
    }
    std::vector<std::string> extras;
    StrTools::splitText(kExtraBulletNames, ",", extras);
    for (const std::string& name : extras) {
        const std::vector<std::string> values = LevelFileParser::scalarTexts(root.get(name));
        // Unlike the names above, an extra without a full group is left out silently.
        if (values.size() >= LevelFileParser::kBulletGroup)
            table.push_back(LevelFileParser::readBullet(values));
    }
    return table;
}

// Appends to timelines, so a second call would double the list; loadBullets replaces its table
// instead.
void ContentTables::loadLevels() {
    std::vector<std::string> names;
    StrTools::splitText(kLevelNames, ",", names);
    for (const std::string& name : names) timelines.push_back(loadLevelFile(name));
}

void ContentTables::loadBullets() {
    bulletTable = loadBulletList();
}

// The pointer is borrowed: timelines keeps the reference.
LevelTimeline* ContentTables::getTimeline(const std::string& name) const {
    for (auto it = timelines.rbegin(); it != timelines.rend(); ++it)
        if ((*it)->name == name) return it->get();
    return nullptr;
}
