// Level files: the bytes are level file 1 of an otherwise empty asset folder. The game's loader
// keeps only entries it can spawn, and the content checker reads the same file (and replays
// its spawn counting) without a crash or a hang.
#include <vector>

#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/ContentChecker.h"
#include "game/content/ContentTables.h"
#include "game/content/QuotaCounter.h"

namespace {
std::string g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    g_root = fuzz::freshFolder("assets");
    engine::FileUtils::shared().setAssetRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(g_root + "/" + ContentTables::levelFilePath("1"), fuzz::inputText(data, size));
    engine::RefPtr<LevelTimeline> level = ContentTables::loadLevelFile("1");
    fuzz::check(level && level->name == "1", "no spawn list for the level");
    for (const auto& entry : level->entries) {
        fuzz::check(entry != nullptr, "a null entry");
        fuzz::check(QuotaCounter::rosterIndexValid(entry->rosterIndex),
                    "an entry with a roster index out of range");
        fuzz::check(entry->tick >= QuotaCounter::kFirstTick, "an entry before the first tick");
        fuzz::check(SpawnEntry::positionValid(entry->posX), "an entry with a position no screen reaches");
    }
    QuotaCounter::play(*level, ContentTables::enemyQuotaBase(1));
    std::vector<std::string> problems;
    ContentChecker::run(g_root, problems);
    fuzz::finishInput();
    return 0;
}
