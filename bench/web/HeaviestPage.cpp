// The page's benchmark build: the shipped page with the heaviest battle frame's scene
// (bench/scenes/HeaviestScene) to be opened from the page's script. The scene moves on before
// every frame the page steps, through a per-frame update that runs ahead of the game's own.
#include <emscripten.h>

#include <climits>
#include <memory>
#include <string>

#include "bench/scenes/HeaviestScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

std::unique_ptr<bench::HeaviestScene> scene;
std::string summary;

}  // namespace

extern "C" {

// Writes the scene's profile into the page's store; the page must be loaded again to play it.
EMSCRIPTEN_KEEPALIVE void skyraidBenchWriteHeaviestProfile() {
    bench::HeaviestScene::writeProfile();
}

// Opens the scene with `bullets` enemy bullets; the game must have started on the scene's
// profile and show its title.
EMSCRIPTEN_KEEPALIVE void skyraidBenchOpenHeaviest(int bullets) {
    engine::Scheduler* scheduler = engine::Director::shared()->getScheduler();
    scheduler->unscheduleUpdate(&scene);
    scene = std::make_unique<bench::HeaviestScene>(bullets > 0 ? std::size_t(bullets) : 0);
    scene->open();
    scheduler->scheduleUpdate([](float) { scene->beforeFrame(); }, &scene, INT_MIN, false);
}

// 0 intro, 1 the boss coming, 2 ready to be measured, 3 failed (see the summary).
EMSCRIPTEN_KEEPALIVE int skyraidBenchHeaviestStage() {
    return scene ? int(scene->stage()) : int(bench::HeaviestScene::Stage::Failed);
}

EMSCRIPTEN_KEEPALIVE const char* skyraidBenchHeaviestSummary() {
    if (!scene)
        summary = "not opened";
    else if (scene->stage() == bench::HeaviestScene::Stage::Failed)
        summary = scene->failure();
    else
        summary = scene->summary();
    return summary.c_str();
}

}  // extern "C"
