// Cost of particle systems per frame: the simulation step, building the batch, and submitting
// it to the software renderer as one triangle list (the batched strategy), as the renderer's
// own strategy draws it (per sprite: each particle's quad one copy) and as one sprite per
// particle. Prints milliseconds per frame; nothing here passes or fails.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// Each timed loop in runCase runs exactly this many frames and msPerFrame divides by it, so a loop
// with another count would report a wrong average.
constexpr int kFrames = 300;
constexpr float kDt = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double msPerFrame(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / kFrames;
}

// A soft round spark, 32 x 32.
Texture* makeSpark() {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distances are taken from pixel centres as fractions of the width. Pixel (15, 15)
            // lies about 0.022 from the middle, giving alpha 0.956, stored as 243. A corner lies
            // about 0.68 away, where the formula goes negative; the clamp at 0 keeps the
            // conversion to a byte valid.
            float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
            float a = std::fmax(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(a * 255);
        }
    }
    return Texture::createWithPixels(n, n, std::move(px));
}

ParticleConfig burstConfig(int particles) {
    ParticleConfig c;
    c.totalParticles = particles;
    c.emissionRate = float(particles);  // about `particles` alive after the first second
    c.life = 1;
    c.lifeVar = 0.2f;
    c.angleVar = 180;
    c.speed = 150;
    c.speedVar = 50;
    c.gravityY = -100;
    c.startSize = 24;
    c.startSizeVar = 8;
    c.endSize = 4;
    c.startSpinVar = 180;
    c.endSpinVar = 360;
    c.startColor = {1, 0.6f, 0.2f, 1};
    // End alpha 0 makes a spark fade out over its life instead of vanishing at full strength.
    c.endColor = {1, 0.1f, 0, 0};
    return c;
}

// One sprite per particle, the alternative submission.
void drawPerSprite(RenderBackend& backend, const ParticleSystem& ps, const Texture* tex) {
    // The transform is the same for the whole system, so it is fetched once and not per particle.
    const AffineTransform world = ps.localToWorldTransform();
    for (const Particle& p : ps.getEmitter().particles()) {
        SpriteQuad q;
        q.texture = tex;
        q.texRect = Rect(0, 0, float(tex->pixelsWide()), float(tex->pixelsHigh()));
        q.size = Size(p.size, p.size);
        const float rad = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        // The origin is taken back into the system's local space, where the particle's offset is
        // added; the world transform at the end of the chain then brings the sum out again.
        const Vec2 c = world.inverted().apply(p.origin) + p.pos;
        // The quad is first shifted by half its size, so that it turns about its middle: at size
        // 24 that is (-12, -12). Rotating before this shift would swing it around a corner.
        q.transform = AffineTransform::translation(-p.size / 2, -p.size / 2)
                          .then(AffineTransform::rotation(rad))
                          .then(AffineTransform::translation(c.x, c.y))
                          .then(world);
        q.color = {uint8_t(p.color.r * 255), uint8_t(p.color.g * 255), uint8_t(p.color.b * 255),
                   uint8_t(std::fmax(0.0f, std::fmin(1.0f, p.color.a)) * 255)};
        q.blend = ps.getBlend();
        backend.drawSprite(q);
    }
}

void runCase(int particles, SdlBackend* sdl, Texture* spark) {
    RefPtr<ParticleSystem> ps(ParticleSystem::create(burstConfig(particles)));
    ps->setTexture(spark);
    ps->setPosition(320, 480);
    // 90 steps of 1/60 s make 1.5 s, longer than the one-second mean life plus its 0.2 s
    // variation, so births and deaths have balanced before timing starts.
    for (int i = 0; i < 90; ++i) ps->update(kDt);  // reach the steady count
    const int alive = ps->getParticleCount();

    auto t0 = Clock::now();
    // This is the last time the system moves. The passes below draw without updating, so each of
    // them submits the same particles in the same places.
    for (int i = 0; i < kFrames; ++i) ps->update(kDt);
    auto tUpdate = Clock::now() - t0;

    // With a backend that draws no pixels, the visit costs little more than walking the node and
    // building its batch.
    NullBackend null;
    t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        null.beginFrame({640, 960}, {});
        ps->visit(null);
        null.endFrame();
    }
    auto tBuild = Clock::now() - t0;

    // Without a renderer these stay at -1 and are printed so, marking the columns as not measured.
    double batched = -1, asDrawn = -1, perSprite = -1;
    if (sdl) {
        // Times the system's own visit under a given strategy and puts the previous one back, so
        // the order of the calls leaves no trace in the backend.
        auto visitFrames = [&](SdlBackend::SubmitStrategy strategy) {
            const SdlBackend::SubmitStrategy was = sdl->submitStrategy();
            sdl->setSubmitStrategy(strategy);
            const auto start = Clock::now();
            for (int i = 0; i < kFrames; ++i) {
                sdl->beginFrame({640, 960}, {0, 0, 0, 255});
                ps->visit(*sdl);
                sdl->endFrame();
            }
            sdl->setSubmitStrategy(was);
            return msPerFrame(Clock::now() - start);
        };
        batched = visitFrames(SdlBackend::SubmitStrategy::Batched);
        asDrawn = visitFrames(SdlBackend::strategyForRenderer(sdl->rendererName()));
        t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            sdl->beginFrame({640, 960}, {0, 0, 0, 255});
            drawPerSprite(*sdl, *ps, spark);
            sdl->endFrame();
        }
        perSprite = msPerFrame(Clock::now() - t0);
    }
    std::printf("%9d %7d %10.3f %10.3f %14.3f %14.3f %14.3f\n", particles, alive, msPerFrame(tUpdate),
                msPerFrame(tBuild), batched, asDrawn, perSprite);
}

}  // namespace

int main() {
    Director::shared();  // nodes need the director's scheduler
    std::unique_ptr<SdlBackend> sdl = SdlBackend::createOffscreen(640, 960);
    RefPtr<Texture> spark(makeSpark());
    std::printf("particles: ms per frame over %d frames; renderer \"%s\" 640x960\n", kFrames,
                sdl ? sdl->rendererName().c_str() : "none");
    std::printf("%9s %7s %10s %10s %14s %14s %14s\n", "total", "alive", "update", "build", "sdl one list",
                "sdl as drawn", "sdl sprites");
    for (int n : {50, 200, 500, 2000}) runCase(n, sdl.get(), spark.get());
    // The backend lets go of its copy of the spark while both objects still exist.
    if (sdl) sdl->releaseTexture(spark.get());
    // Objects still waiting in the pool are released here, before the backend, a local of main, is
    // destroyed on return.
    AutoreleasePool::shared().drain();
    return 0;
}
