// The bullet list: the bytes are the bullet list of an otherwise empty asset folder. The
// game's loader gives one record per bullet name whatever the file holds, the content checker
// reads the same file, and with the content tables built on it every bullet of the list (and
// one of an unknown key) is fired and flies a few ticks the way the battle steps it.
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/scene/Layer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"
#include "game/content/ContentChecker.h"
#include "game/content/ContentTables.h"
#include "game/profile/StrTools.h"
#include "game/session/Session.h"
#include "game/units/Bullet.h"

namespace {

std::string g_root;
std::size_t g_names = 0;

void fly(const std::vector<BulletRecord>& table) {
    ContentTables::resetForTests();
    ContentTables::shared();  // the tables now hold the fuzzed list
    engine::Layer* layer = engine::Layer::create();
    std::vector<engine::RefPtr<Bullet>> bullets;
    std::vector<std::string> keys{"no such key"};
    for (const BulletRecord& b : table) keys.push_back(b.key);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float angle = static_cast<float>(i * 37 % 360);
        Bullet* bullet = Bullet::create(keys[i], {320, 480}, angle, i % 2 == 1, i % 5 == 4);
        fuzz::check(bullet != nullptr, "no bullet for a key");
        layer->addChild(bullet);
        bullets.emplace_back(bullet);
    }
    for (int tick = 0; tick < 3; ++tick)
        for (const auto& bullet : bullets)
            if (bullet->isActive()) bullet->update(1.0f / 60);
    fuzz::showFor(layer, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fuzz::freshFolder("assets");
    engine::FileUtils::shared().setAssetRoot(g_root);
    std::vector<std::string> names;
    StrTools::splitText(ContentTables::kBulletNames, ",", names);
    g_names = names.size();
    fuzz::startScene();
    Session::shared()->setLevel(0);  // the play field bullets leave
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    fuzz::writeFile(g_root + "/" + ContentTables::kBulletListFile, text);
    const std::vector<BulletRecord> table = ContentTables::loadBulletList();
    fuzz::check(table.empty() || table.size() == g_names, "not one record per bullet name");
    fly(table);
    fuzz::checkContentWith(ContentTables::kBulletListFile, text);
    return 0;
}
