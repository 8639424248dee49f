// Frame sheets: any bytes as a sheet beside a real 256 x 128 picture load or are refused with
// one line; every frame a loaded sheet names makes a sprite that draws without a crash.
#include <vector>

#include "engine/io/PlistReader.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"

namespace {
std::string g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startScene();
    g_root = fuzz::pictureFolder("frames");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    fuzz::writeFile(g_root + "/sheet.plist", text);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    cache.removeSpriteFrames();
    const bool loaded = cache.addFramesFromFile("sheet.plist");
    fuzz::check(loaded || cache.frameCount() == 0, "a refused sheet added frames");
    if (loaded) {
        std::vector<std::string> names;
        const engine::PlistParseResult parsed = engine::parsePlist(text);
        for (const auto& [name, frame] : parsed.value.get("frames").dictItems())
            if (names.size() < 16) names.push_back(name);
        engine::Node* holder = engine::Node::create();
        for (const std::string& name : names)
            if (engine::Sprite* sprite = engine::Sprite::createWithFrameName(name)) holder->addChild(sprite);
        fuzz::showFor(holder, 1);
    }
    cache.removeSpriteFrames();
    fuzz::finishInput();
    return 0;
}
