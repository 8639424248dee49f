// Cost of the battle's passes with a crowded screen: the real game booted headless on the
// null backend, level 1 entered, then E enemy planes and B player bullets that miss them (so
// every plane is tested against every bullet), plus enemy bullets and pickups away from the
// plane. Prints microseconds per collision pass, per pickup pass and per whole frame.
// Usage: bench_battle_frame [enemies] [bullets] [frames]   (defaults 100 400 300)
// Needs SKYRAID_ASSETS (the build's asset folder).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/battle/BattleScreen.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "game/units/Bullet.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Pickup.h"
#include "game/units/Ship.h"

namespace {

using Clock = std::chrono::steady_clock;

double usSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

BattleScreen* shownBattle() {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* n : scene->getChildren())
        if (auto* root = dynamic_cast<RootScreen*>(n))
            return dynamic_cast<BattleScreen*>(root->getChildByTag(RootScreen::kScreenTag));
    return nullptr;
}

RootScreen* shownRoot() {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    for (engine::Node* n : scene ? scene->getChildren() : std::vector<engine::Node*>())
        if (auto* root = dynamic_cast<RootScreen*>(n)) return root;
    return nullptr;
}

// Fills the battle: enemies in rows at the top, player bullets in the gaps below them, enemy
// bullets and pickups at the left edge, far from the plane.
void crowd(BattleScreen* layer, int enemies, int bullets) {
    Session* config = Session::shared();
    EnemyPlaneData record = config->enemyRoster[0];
    record.hp = 1 << 29;
    record.dropRule = "";
    for (int i = 0; i < enemies; ++i) {
        EnemyPlaneObject* enemy = EnemyPlaneObject::create(record);
        if (!enemy) continue;
        enemy->setPosition({float(60 + (i % 10) * 55), float(900 - (i / 10) * 20)});
        layer->addChild(enemy, 0, BattleScreen::kEnemyTag);
        layer->units()->enemyPlanes->addObject(enemy);
    }
    for (int i = 0; i < bullets; ++i) {
        // Straight down at speed 0 would still step; aim them sideways at the field's edge.
        Bullet* bullet = Bullet::create("p1a", {float(5 + (i % 60) * 10), 400.0f}, 0, false, false);
        bullet->speed = 0;
        layer->addChild(bullet);
        layer->units()->playerBullets->addObject(bullet);
    }
    for (int i = 0; i < bullets / 4; ++i) {
        Bullet* bullet = Bullet::create("e1", {10.0f, float(300 + i)}, 270, true, false);
        bullet->speed = 0;
        layer->addChild(bullet);
        layer->units()->enemyBullets->addObject(bullet);
    }
    for (int i = 0; i < 50; ++i) {
        Pickup* item = Pickup::create(PickupType::ofKind(1, 0, 0, 0));
        item->setPosition({10.0f, float(600 + i)});
        layer->addChild(item);
        layer->units()->pickups->addObject(item);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int enemies = argc > 1 ? std::atoi(argv[1]) : 100;
    const int bullets = argc > 2 ? std::atoi(argv[2]) : 400;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 300;
    engine::Log::setEcho(false);
    const char* assets = std::getenv("SKYRAID_ASSETS");
    if (!assets) {
        std::fprintf(stderr, "set SKYRAID_ASSETS to the build's asset folder\n");
        return 1;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "skyraid-bench-battle";
    std::filesystem::create_directories(data);
    engine::FileUtils::shared().setAssetRoot(assets);
    engine::FileUtils::shared().setDataDir(data.string());
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
    auto backend = std::make_unique<engine::NullBackend>();
    engine::Director::shared()->setRenderBackend(backend.get());
    skyraidNativeInit(480, 720);
    skyraidStepFrame();

    Session::shared()->setLevel(0);
    shownRoot()->showScreen(ScreenState::Battle);
    for (int i = 0; i < 300; ++i) skyraidStepFrame();  // the intro
    BattleScreen* layer = shownBattle();
    if (!layer || !layer->playerPlane()) {
        std::fprintf(stderr, "no battle\n");
        return 1;
    }
    layer->playerPlane()->stopAllGuns();
    layer->playerPlane()->hp = 1 << 29;
    crowd(layer, enemies, bullets);
    skyraidStepFrame();

    double collisions = 0, pickups = 0, whole = 0;
    for (int i = 0; i < frames; ++i) {
        Clock::time_point t = Clock::now();
        layer->runCollisions();
        collisions += usSince(t);
        t = Clock::now();
        layer->runPickups();
        pickups += usSince(t);
        t = Clock::now();
        skyraidStepFrame();
        whole += usSince(t);
    }
    std::printf("battle with %zu enemy planes, %zu player bullets, %zu enemy bullets, %zu pickups\n",
                layer->units()->enemyPlanes->count(), layer->units()->playerBullets->count(),
                layer->units()->enemyBullets->count(), layer->units()->pickups->count());
    std::printf("collision pass  %8.1f us\n", collisions / frames);
    std::printf("pickup pass     %8.1f us\n", pickups / frames);
    std::printf("whole frame     %8.1f us\n", whole / frames);

    skyraidShutdown();
    engine::Director::shared()->shutDown();
    engine::Director::shared()->setRenderBackend(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
