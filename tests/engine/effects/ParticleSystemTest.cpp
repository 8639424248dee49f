/*
 * Steps particle systems through whole frames and checks how many particles live, whether the
 * system is still in the scene, and which vertices reached the recording backend. A test builds a
 * config, puts the created system into the fixture's scene, calls frames(n) and then reads the
 * counts or backend.batches, which hold the last frame's drawing alone. A frame lasts a sixtieth
 * of a second, so a rate of 60 gives one particle per frame and the expected counts follow from
 * the frame numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EffectsFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Scheduler.h"

namespace engine::testing {
namespace {

// Life is 100 seconds, far beyond the few seconds a test runs, so the particle count equals the
// number emitted. Equal start and end values keep size and colour constant with age, which lets
// tests expect exact vertices.
ParticleConfig longLived(float rate = 60) {
    ParticleConfig c;
    c.totalParticles = 1000;
    c.emissionRate = rate;
    c.life = 100;
    c.speed = 0;
    c.startSize = c.endSize = 10;
    c.startColor = c.endColor = {1, 0, 0, 1};
    return c;
}

// Centre of the quad of particle i in the last frame's only batch.
Vec2 quadCenter(const RecordingBackend& b, std::size_t i) {
    const std::vector<Vertex>& v = b.batches.at(0).vertices;
    Vec2 sum;
    // Two triangles sharing a diagonal name two opposite corners twice. Those cancel around the
    // middle just as the other two do, so the plain mean of the six is still the centre.
    for (std::size_t k = 0; k < 6; ++k) sum += v.at(i * 6 + k).pos;
    return sum * (1.0f / 6);
}

using ParticleSystemTest = EffectsTest;

TEST_F(ParticleSystemTest, EmitsAtItsRateOnceRunning) {
    ParticleSystem* ps = ParticleSystem::create(longLived(60));
    // With no parent yet, nothing else keeps the system alive across the first ten frames.
    RefPtr<ParticleSystem> hold(ps);
    frames(10);
    EXPECT_EQ(ps->getParticleCount(), 0);  // not in the running tree: no update

    scene->addChild(ps);
    frames(60);
    EXPECT_NEAR(ps->getParticleCount(), 60, 1);

    // Paused frames must neither emit nor be made up for later: catching up after resume would
    // give about 150 at the end instead of 120.
    Director::shared()->pause();
    frames(30);
    EXPECT_NEAR(ps->getParticleCount(), 60, 1);
    Director::shared()->resume();
    frames(60);
    EXPECT_NEAR(ps->getParticleCount(), 120, 1);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsAndAutoRemovesWhenTheLastParticleDied) {
    ParticleConfig c = longLived(60);
    // Emission lasts 30 frames and a particle lives 15, so after frame 30 the first 15 are gone
    // and 15 remain. The last one dies in frame 45, and the system must keep its parent until
    // then.
    c.duration = 0.5f;
    c.life = 0.25f;  // 15 frames
    // These references let the test inspect the system after the scene has dropped it.
    RefPtr<ParticleSystem> removed(ParticleSystem::create(c));
    RefPtr<ParticleSystem> kept(ParticleSystem::create(c));
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(removed.get());
    scene->addChild(kept.get());

    frames(30);
    EXPECT_FALSE(removed->isActive());
    EXPECT_EQ(removed->getParticleCount(), 15);
    EXPECT_EQ(removed->getParent(), scene);
    frames(14);
    EXPECT_EQ(removed->getParticleCount(), 1);
    EXPECT_EQ(removed->getParent(), scene);
    frames(1);
    EXPECT_EQ(removed->getParticleCount(), 0);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_FALSE(removed->getScheduler()->isUpdateScheduled(removed.get()));  // cleaned up

    // The same config without the flag also runs empty, but stays in the scene so that it can be
    // started again.
    EXPECT_EQ(kept->getParticleCount(), 0);
    EXPECT_EQ(kept->getParent(), scene);
    frames(5);
    EXPECT_EQ(kept->getParent(), scene);
}

TEST_F(ParticleSystemTest, AutoRemovedSystemHeldOnlyByItsParentIsFreedSafely) {
    ParticleConfig c = longLived(60);
    c.duration = 0.1f;
    c.life = 0.1f;
    // No RefPtr here, on purpose: the scene holds the last reference. After the frames below ps
    // may dangle, so the test asks only the scene.
    ParticleSystem* ps = ParticleSystem::create(c);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    frames(30);  // removed during its own update; ASan catches a use after free
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(ParticleSystemTest, ResetAndStop) {
    ParticleSystem* ps = ParticleSystem::create(longLived(60));
    scene->addChild(ps);
    frames(10);
    // Stopping ends emission but leaves live particles alone, so the ten already born are still
    // there ten frames later. Reset drops them and emits anew from zero.
    ps->stopSystem();
    frames(10);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 10);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0);
    frames(5);
    EXPECT_EQ(ps->getParticleCount(), 5);
}

TEST_F(ParticleSystemTest, DrawSubmitsOneBatchOfSixVerticesPerParticle) {
    Texture* spark = addPicture("particle/spark.png");
    ParticleConfig c = longLived(60);
    c.texture = "particle/spark.png";
    ParticleSystem* ps = ParticleSystem::create(c);
    ps->setPosition(100, 200);
    // Opacity scales the particle's own alpha: 1 times 128 gives the 128 expected in each vertex
    // colour.
    ps->setOpacity(128);
    scene->addChild(ps);

    frames(1);
    ASSERT_EQ(backend.batches.size(), 1u);
    const RecordingBackend::Batch& one = backend.batches[0];
    EXPECT_EQ(one.texture, spark);
    EXPECT_EQ(one.blend, Blend::additive());
    ASSERT_EQ(one.vertices.size(), 6u);
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Vertex& v : one.vertices) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
        EXPECT_EQ(v.color, (Rgba{255, 0, 0, 128}));
    }
    // A particle of size 10 centred on (100, 200) reaches 5 to each side.
    EXPECT_FLOAT_EQ(minX, 95);
    EXPECT_FLOAT_EQ(maxX, 105);
    EXPECT_FLOAT_EQ(minY, 195);
    EXPECT_FLOAT_EQ(maxY, 205);

    // One frame plus 24 makes 25 particles, which must still share a single batch, now of 150
    // vertices.
    frames(24);
    ASSERT_EQ(backend.batches.size(), 1u);
    EXPECT_EQ(backend.batches[0].vertices.size(), std::size_t(6 * ps->getParticleCount()));
    EXPECT_EQ(ps->getParticleCount(), 25);
}

TEST_F(ParticleSystemTest, NoParticlesNoDrawCall) {
    // At rate zero the system runs without ever having a particle, and must then submit nothing
    // rather than an empty batch.
    ParticleConfig c = longLived(0);
    scene->addChild(ParticleSystem::create(c));
    frames(3);
    EXPECT_TRUE(backend.batches.empty());
}

TEST_F(ParticleSystemTest, MissingTextureLogsOnceAndDrawsColouredSquares) {
    ParticleConfig c = longLived(60);
    c.texture = "particle/missing.png";
    c.additive = false;
    ParticleSystem* a = ParticleSystem::create(c);
    ParticleSystem* b = ParticleSystem::create(c);
    scene->addChild(a);
    scene->addChild(b);
    // Both systems ask for the same absent picture, yet the log gets one line.
    EXPECT_EQ(logLinesWith("missing asset: particle/missing.png"), 1);
    EXPECT_EQ(a->getTexture(), nullptr);
    frames(2);
    ASSERT_EQ(backend.batches.size(), 2u);
    EXPECT_EQ(backend.batches[0].texture, nullptr);
    EXPECT_EQ(backend.batches[0].blend, Blend::normal());
    EXPECT_EQ(backend.batches[0].vertices.size(), 12u);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereBornRelativeOnesFollow) {
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Relative}) {
        SCOPED_TRACE(type == ParticlePositionType::Free ? "free" : "relative");
        ParticleConfig c = longLived(60);
        // With room for one particle, the second frame adds no other, so quad 0 is the same
        // particle before and after the move.
        c.totalParticles = 1;
        c.positionType = type;
        Node* carrier = Node::create();
        carrier->setPosition(50, 50);
        ParticleSystem* ps = ParticleSystem::create(c);
        ps->setPosition(10, 0);
        carrier->addChild(ps);
        scene->addChild(carrier);

        frames(1);
        EXPECT_EQ(quadCenter(backend, 0), Vec2(60, 50));
        carrier->setPosition(150, 80);
        frames(1);
        // The particle is born at 50 + 10 = 60. Moving the carrier to (150, 80) leaves a free one
        // there, while a relative one is drawn at (160, 80).
        Vec2 expected = type == ParticlePositionType::Free ? Vec2(60, 50) : Vec2(160, 80);
        Vec2 got = quadCenter(backend, 0);
        EXPECT_NEAR(got.x, expected.x, 1e-3f);
        EXPECT_NEAR(got.y, expected.y, 1e-3f);
        // Otherwise this round's quad would still be drawn in the next round, and quadCenter could
        // read the old particle from batch 0.
        scene->removeChild(carrier);
    }
}

TEST_F(ParticleSystemTest, GravityPullsDrawnParticles) {
    ParticleConfig c = longLived(60);
    c.totalParticles = 1;
    c.gravityY = -120;
    ParticleSystem* ps = ParticleSystem::create(c);
    ps->setPosition(300, 500);
    scene->addChild(ps);
    frames(1);
    float y0 = quadCenter(backend, 0).y;
    frames(30);
    float y1 = quadCenter(backend, 0).y;
    frames(30);
    float y2 = quadCenter(backend, 0).y;
    EXPECT_LT(y1, y0);
    // Both differences are negative. A steady pull of 120 gives a fall of roughly 15 in the first
    // half second and 45 in the next, so the second is the smaller number.
    EXPECT_LT(y2 - y1, y1 - y0);  // falling faster
    EXPECT_FLOAT_EQ(quadCenter(backend, 0).x, 300);
}

TEST_F(ParticleSystemTest, SameSeedReplaysTheSameParticles) {
    ParticleConfig c;
    c.totalParticles = 50;
    c.emissionRate = 100;
    c.angleVar = 180;
    c.speedVar = 50;
    c.posVarX = 30;
    c.startSizeVar = 8;
    auto record = [&](uint64_t seed) {
        ParticleSystem* ps = ParticleSystem::create(c);
        // The seed has to be set before the first frame, because emission draws the random values.
        ps->setRandomSeed(seed);
        scene->addChild(ps);
        frames(40);
        // Copied, since later frames replace the backend's batches.
        std::vector<Vertex> v = backend.batches.at(0).vertices;
        scene->removeChild(ps);
        return v;
    };
    std::vector<Vertex> a = record(3), b = record(3), other = record(4);
    ASSERT_EQ(a.size(), b.size());
    bool same = true, differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        same = same && a[i].pos == b[i].pos;
        differs = differs || !(a[i].pos == other[i].pos);
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace engine::testing
