// Level files in battle: the bytes are level file 1, read by the game's loader into the
// content tables in place of the shipped one; then the game, launched headless as the host
// launches it, flies level 1 with the wave clock sped up (a wave tick every other frame) for
// 150 frames, so the spawner builds the planes, formations and bosses of the first 75 ticks
// from the file's entries and they fly, fire and collide; every tenth frame is drawn. The game
// boots once; each input builds a new battle and removes it at its end.
#include <cstdlib>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/content/ContentTables.h"
#include "game/profile/ScreenState.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

std::string g_assets;     // the real asset folder
std::string g_levelRoot;  // a folder holding only the fuzzed level file

RootScreen* root() {
    for (engine::Node* n : engine::Director::shared()->getRunningScene()->getChildren())
        if (auto* r = dynamic_cast<RootScreen*>(n)) return r;
    return nullptr;
}

// Frames are simulated; every kDrawEvery-th one is drawn too (drawing every frame would cost
// as much as the battle and finds nothing the sampled frames do not).
constexpr int kDrawEvery = 10;

void step(int frames) {
    for (int i = 0; i < frames; ++i) {
        skyraidStepFrame();
        if (i % kDrawEvery == kDrawEvery - 1) engine::Director::shared()->drawFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    g_assets = engine::FileUtils::shared().assetRoot();
    g_levelRoot = fuzz::freshFolder("level");
    engine::FileUtils::shared().setDataDir(fuzz::freshFolder("data"));
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
    static engine::NullBackend backend;
    engine::Director::shared()->setRenderBackend(&backend);
    skyraidNativeInit(480, 720);
    engine::Director::shared()->setDrawing(false);
    step(1);
    fuzz::keepEveryPicture();
    // The game ends before the statics it uses (the backend above among them) go.
    std::atexit([] {
        skyraidShutdown();
        engine::Director::shared()->shutDown();
        engine::Director::shared()->setRenderBackend(nullptr);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(g_levelRoot + "/" + ContentTables::levelFilePath("1"), fuzz::inputText(data, size));
    engine::FileUtils::shared().setAssetRoot(g_levelRoot);
    engine::RefPtr<LevelTimeline> level = ContentTables::loadLevelFile("1");
    engine::FileUtils::shared().setAssetRoot(g_assets);
    ContentTables::shared()->timelines.front() = level;

    RootScreen* game = root();
    fuzz::check(game != nullptr, "no root layer");
    Session::shared()->setLevel(0);
    game->showScreen(ScreenState::Battle);
    step(1);
    auto* battle = dynamic_cast<BattleScreen*>(game->getChildByTag(RootScreen::kScreenTag));
    fuzz::check(battle != nullptr, "no battle layer");
    battle->introFinished(nullptr);  // skip the 4 s intro
    probe(battle).framesPerTick() = 2;
    step(150);
    // The battle leaves the way every screen does, with nothing shown after it (building
    // another screen would cost more than the battle).
    game->removeScreen();
    step(1);
    fuzz::finishInput();
    return 0;
}
