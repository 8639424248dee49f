// Cost of one engine frame without drawing pixels: 5000 sprites each turning forever under
// a RepeatForever of RotateBy, 1000 repeating timers on other nodes, the scheduler tick, the
// action step, the scene walk into the null backend and the pool drain.
// Prints microseconds per frame for the tick alone (no backend) and for the full frame.
// Usage: bench_engine_step [frames]   (default 600)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 5000;
constexpr int kTimers = 1000;

long timerCalls = 0;

void buildScene() {
    Director* d = Director::shared();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Texture* tex = Texture::createWithPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(float(i % 64) * 10, float(i / 64) * 12);
        s->runAction(RepeatForever::create(RotateBy::create(0.5f + float(i % 7) * 0.1f, 360)));
        layer->addChild(s, i % 5);
    }
    for (int i = 0; i < kTimers; ++i) {
        Node* n = Node::create();
        // Periods of 0 to 9 frames, so some timers fire in every frame.
        n->schedule([](float) { ++timerCalls; }, "tick", float(i % 10) / 60.0f);
        layer->addChild(n);
    }
    d->runWithScene(scene);
}

double microsPerFrame(int frames) {
    Director* d = Director::shared();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) d->stepFrame();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    Log::setEcho(false);
    Director* d = Director::shared();
    d->setFrameSize(640, 960);
    d->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedHeight);
    buildScene();
    d->stepFrame();  // warm-up: the pool lets go of the set-up objects

    const double tickOnly = microsPerFrame(frames);
    NullBackend backend;
    d->setRenderBackend(&backend);
    const double full = microsPerFrame(frames);
    d->setRenderBackend(nullptr);

    std::printf("engine_step: %d sprites with actions, %d timers, %d frames per run\n", kSprites, kTimers,
                frames);
    std::printf("  tick only (timers, updates, actions, pool): %8.1f us/frame\n", tickOnly);
    std::printf("  full frame with the null backend:           %8.1f us/frame (%d sprites drawn)\n", full,
                backend.lastFrame().sprites);
    std::printf("  timer calls: %ld\n", timerCalls);
    d->shutDown();
    return 0;
}
