// The profile as the game opens it at start: the bytes are profile.plist in the data folder,
// loaded by the store and by Session (with its repairs), and read by the plane and support-unit
// records. Then one coin is earned: the file the store writes must load again without counting
// as damaged, hold that coin balance and write back the same text.
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/ContentTables.h"
#include "game/profile/ProfileKeys.h"
#include "game/session/Session.h"

namespace fs = std::filesystem;

namespace {

int damagedCopies(const std::string& dir) {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    ContentTables::shared();  // the content tables, read once from the asset root
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = fuzz::freshFolder("profile");
    const std::string path = dir + "/" + engine::KeyValueStore::kFileName;
    fuzz::writeFile(path, fuzz::inputText(data, size));
    engine::FileUtils::shared().setDataDir(dir);
    engine::KeyValueStore::resetShared();
    Session::resetForTests();

    Session* config = Session::shared();
    ContentTables* tables = ContentTables::shared();
    for (int n = 1; n <= 4; ++n) {
        tables->getPlane(n);
        tables->getSupportUnit(n);
    }
    config->changeCoinBalance(1);
    const int coins = config->coinBalance;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    fuzz::check(store.flush(), "the store could not write its file");
    const int damagedBefore = damagedCopies(dir);

    const std::string written = engine::FileUtils::readFile(path).value_or("");
    engine::KeyValueStore reloaded(path);
    fuzz::check(damagedCopies(dir) == damagedBefore, "the store's own file was taken as damaged");
    fuzz::check(reloaded.getIntegerForKey(ProfileKeys::kCoins.name, -1) == coins,
                "the coin balance did not come back");
    fuzz::check(reloaded.flush(), "the reloaded store could not write its file");
    fuzz::check(engine::FileUtils::readFile(path).value_or("") == written, "the file changed on reload");

    Session::resetForTests();
    engine::KeyValueStore::resetShared();
    fuzz::finishInput();
    return 0;
}
