// The bullet list: the bytes are the bullet list of an otherwise empty asset folder. The
// game's loader gives one record per bullet name whatever the file holds, and the content
// checker reads the same file without a crash.
#include <vector>

#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/ContentChecker.h"
#include "game/content/GameData.h"
#include "game/profile/StrTools.h"

namespace {
std::string g_root;
std::size_t g_names = 0;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    g_root = fuzz::freshFolder("assets");
    engine::FileUtils::shared().setAssetRoot(g_root);
    std::vector<std::string> names;
    StrTools::strSplit(GameData::kBulletNames, ",", names);
    g_names = names.size();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(g_root + "/" + GameData::kBulletListFile, fuzz::inputText(data, size));
    const std::vector<bombKeyBullet> table = GameData::loadBulletList();
    fuzz::check(table.empty() || table.size() == g_names, "not one record per bullet name");
    std::vector<std::string> problems;
    ContentChecker::run(g_root, problems);
    fuzz::finishInput();
    return 0;
}
