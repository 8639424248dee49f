// Cost of the heaviest battle frame (bench/scenes/HeaviestScene: plane 4 at its top level with
// support unit 4 at its top level, level 10 with its boss on the field, the screen full of
// enemy bullets, neither side able to die), the game booted on the offscreen software
// renderer. The page's benchmark builds the same scene in the browser. In turns of `frames`
// frames, the scene is stepped
//   simulate only    (what a headless run does: Director drawing off), and
//   simulate + draw  (the software renderer draws every frame into the offscreen surface),
// and each is printed in microseconds per frame, as a share of the 16.67 ms frame budget and
// (simulation) as a multiple of real time. Targets: simulate + draw under a quarter of the
// budget, simulation at least 100 times real time.
// With "breakdown" it also lists the draw calls that cost most, by picture.
// Usage: bench_heaviest_frame [frames] [enemy bullets] [WxH] [breakdown]   (defaults 600 400 640x960)
// Needs SKYRAID_ASSETS (the build's asset folder).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/scenes/HeaviestScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "game/shell/NativeEntry.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBudgetUs = 1e6 / 60.0;

// Forwards to the real backend and books the time of each draw call under its picture (and
// the drawn size and blend for sprites).
class TimingBackend : public engine::RenderBackend {
  public:
    explicit TimingBackend(engine::SdlBackend* real) : real_(real) {}
    const char* name() const override { return real_->name(); }
    void beginFrame(const engine::Size& s, engine::Rgba c) override {
        timed("(clear)", [&] { real_->beginFrame(s, c); });
    }
    void drawSprite(const engine::SpriteQuad& q) override {
        timed(q.texture ? q.texture->sourcePath() + " " + std::to_string(int(q.size.width)) + "x" +
                              std::to_string(int(q.size.height)) +
                              (q.blend.mode == engine::BlendMode::Additive ? " add" : "")
                        : "(none)",
              [&] { real_->drawSprite(q); });
    }
    void drawColorRect(const engine::AffineTransform& t, const engine::Size& s, engine::Rgba c,
                       engine::Blend b) override {
        timed("(rect)", [&] { real_->drawColorRect(t, s, c, b); });
    }
    void drawTriangles(const engine::Texture* t, const engine::Vertex* v, int n, engine::Blend b) override {
        timed((t ? t->sourcePath() : std::string("(solid)")) + " triangles",
              [&] { real_->drawTriangles(t, v, n, b); });
    }
    void pushClip(const engine::Rect& r) override { real_->pushClip(r); }
    void popClip() override { real_->popClip(); }
    void endFrame() override {
        timed("(end)", [&] { real_->endFrame(); });
    }
    bool saveScreenshot(const std::string& p) override { return real_->saveScreenshot(p); }
    void releaseTexture(engine::Texture* t) override { real_->releaseTexture(t); }
    void invalidateAll() override { real_->invalidateAll(); }
    std::map<std::string, std::pair<double, int>> booked;  // what -> (microseconds, calls)

  private:
    template <typename F>
    void timed(const std::string& what, F draw) {
        const Clock::time_point t = Clock::now();
        draw();
        auto& b = booked[what];
        b.first += std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        ++b.second;
    }
    engine::SdlBackend* real_;
};

struct Turn {
    double us = 0;
    int frames = 0;
};

void runTurn(bench::HeaviestScene& scene, int frames, bool draw, Turn& out) {
    engine::Director::shared()->setDrawing(draw);
    for (int i = 0; i < frames; ++i) {
        scene.beforeFrame();
        const Clock::time_point t = Clock::now();
        skyraidStepFrame();
        out.us += std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        ++out.frames;
    }
}

void report(const char* what, const Turn& t) {
    const double us = t.us / t.frames;
    std::printf("  %-16s %8.1f us/frame  %5.1f%% of the 16.67 ms budget  %7.0fx real time\n", what, us,
                100.0 * us / kBudgetUs, kBudgetUs / us);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const std::size_t bullets = argc > 2 ? std::size_t(std::max(0, std::atoi(argv[2]))) : 400;
    int width = 640, height = 960;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bad size %s (WxH)\n", argv[3]);
        return 1;
    }
    const bool breakdown = argc > 4 && std::string(argv[4]) == "breakdown";
    engine::Log::setEcho(false);
    const char* assets = std::getenv("SKYRAID_ASSETS");
    if (!assets) {
        std::fprintf(stderr, "set SKYRAID_ASSETS to the build's asset folder\n");
        return 1;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "skyraid-bench-heaviest";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::FileUtils::shared().setAssetRoot(assets);
    engine::FileUtils::shared().setDataDir(data.string());
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
    engine::Clock::fix(1234567);
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::createOffscreen(width, height);
    if (!backend) {
        std::fprintf(stderr, "no offscreen renderer\n");
        return 1;
    }
    engine::Director::shared()->setRenderBackend(backend.get());
    bench::HeaviestScene scene(bullets);
    bench::HeaviestScene::writeProfile();
    skyraidNativeInit(width, height);
    skyraidStepFrame();
    engine::Director::shared()->setDrawing(false);
    scene.open();
    while (scene.stage() != bench::HeaviestScene::Stage::Ready &&
           scene.stage() != bench::HeaviestScene::Stage::Failed) {
        scene.beforeFrame();
        skyraidStepFrame();
    }
    if (scene.stage() == bench::HeaviestScene::Stage::Failed) {
        std::fprintf(stderr, "%s\n", scene.failure().c_str());
        return 1;
    }

    TimingBackend timing(backend.get());
    if (breakdown) engine::Director::shared()->setRenderBackend(&timing);
    Turn simulate, drawn;
    for (int turn = 0; turn < 3; ++turn) {  // alternating, so both see the same mix of scenes
        runTurn(scene, frames / 3 + 1, false, simulate);
        runTurn(scene, frames / 3 + 1, true, drawn);
    }
    std::printf("heaviest frame, %dx%d offscreen: %s\n", width, height, scene.summary().c_str());
    const engine::SdlBackend::FrameStats& drew = backend->frameStats();
    std::printf("  last frame drawn: %d sprites, %d copies, %d triangle lists, %d texture uploads\n",
                drew.sprites, drew.copies, drew.geometry, drew.uploads);
    if (breakdown) {
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& [what, cost] : timing.booked) {
            char calls[32];
            std::snprintf(calls, sizeof calls, ", %.1f per frame", double(cost.second) / drawn.frames);
            rows.push_back({cost.first, what + calls});
        }
        std::sort(rows.rbegin(), rows.rend());
        std::printf("  costliest draw calls of the drawn frames:\n");
        for (std::size_t i = 0; i < rows.size() && i < 15; ++i)
            std::printf("    %8.1f us/frame  %s\n", rows[i].first / drawn.frames, rows[i].second.c_str());
    }
    report("simulate only", simulate);
    report("simulate + draw", drawn);
    const double drawnUs = drawn.us / drawn.frames, simUs = simulate.us / simulate.frames;
    std::printf("  targets: simulate + draw under 25%% of the budget: %s; simulation at least 100x: %s\n",
                drawnUs < kBudgetUs / 4 ? "met" : "MISSED", kBudgetUs / simUs >= 100 ? "met" : "MISSED");

    skyraidShutdown();
    engine::Director::shared()->shutDown();
    engine::Director::shared()->setRenderBackend(nullptr);
    backend.reset();
    std::filesystem::remove_all(data);
    return 0;
}
