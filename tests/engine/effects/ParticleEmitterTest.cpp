/*
 * Drives the particle emitter by itself, without scene or renderer, in steps of a fixed length,
 * and compares counts and particle values with results worked out by hand. A test takes the quiet
 * base configuration, changes the fields it is about, hands it over with setConfig() and then
 * steps. A particle is counted in the update that creates it but starts to move and age in the
 * next one. That is why 61 updates stand for one second of flight, and why a life of 0.5 s covers
 * 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/effects/ParticleEmitter.h"

namespace engine {
namespace {

// Not exactly representable as a float, so sums of it drift a little. Tests on exact frame numbers
// also check that the emitter copes with this.
constexpr float kDt = 1.0f / 60.0f;

// A long-lived, motionless emitter: counts only change by emission.
ParticleConfig still() {
    // The emission rate stays at its default, which gives one birth per frame. Tests that set no
    // rate rely on that, for instance those expecting a particle after a single update.
    ParticleConfig c;
    c.totalParticles = 1000;
    c.life = 100;
    c.speed = 0;
    return c;
}

void run(ParticleEmitter& e, int frames, Vec2 origin = {}) {
    for (int i = 0; i < frames; ++i) e.update(kDt, origin);
}

// The expected count is rate * frames / 60, limited by the total. For 1000 a second over 5 frames
// that is 83, cut to 50.
struct RateCase {
    float rate;
    int total;
    int frames;
    int expected;
};

class EmissionRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(EmissionRate, BirthsFollowTheRateUpToTheTotal) {
    const RateCase& rc = GetParam();
    ParticleConfig c = still();
    c.emissionRate = rc.rate;
    c.totalParticles = rc.total;
    ParticleEmitter e;
    e.setConfig(c);
    run(e, rc.frames);
    // One off is allowed because rounding can push a birth just across the last frame, as with 100
    // a second, which is 1.67 per frame.
    EXPECT_NEAR(e.particleCount(), rc.expected, 1) << "rate " << rc.rate;
}

INSTANTIATE_TEST_SUITE_P(Table, EmissionRate,
                         ::testing::Values(RateCase{60, 1000, 60, 60},    // one per frame
                                           RateCase{100, 1000, 60, 100},  // fractional per frame
                                           RateCase{30, 1000, 120, 60},   // every other frame
                                           RateCase{1000, 50, 5, 50},     // capped by the total
                                           RateCase{0, 1000, 60, 0}));    // no rate, no births

TEST(ParticleEmitter, OneBirthPerFrameAtSixtyPerSecondExactly) {
    ParticleConfig c = still();
    c.emissionRate = 60;
    ParticleEmitter e;
    e.setConfig(c);
    // Checked on each frame, so a birth that comes one frame late and is made up for in the next
    // still fails. The assertion stops at the first wrong frame.
    for (int frame = 1; frame <= 600; ++frame) {
        e.update(kDt, {});
        ASSERT_EQ(e.particleCount(), frame);
    }
}

TEST(ParticleEmitter, FullSystemRefillsFreedSlots) {
    ParticleConfig c = still();
    c.totalParticles = 10;
    c.emissionRate = 60;
    c.life = 0.5f;  // 30 frames
    ParticleEmitter e;
    e.setConfig(c);
    // At one birth per frame the ten slots fill in ten frames, and emission then has to wait for a
    // free one.
    run(e, 29);  // full since frame 10, the first ones still alive
    EXPECT_EQ(e.particleCount(), 10);
    run(e, 2);  // the first ones die from frame 31 on: each freed slot is refilled at once
    // The count stays at 10 only if dead particles are removed before births are worked out in the
    // same update. In the other order it would dip to 9.
    EXPECT_EQ(e.particleCount(), 10);
    run(e, 300);
    EXPECT_EQ(e.particleCount(), 10);
}

TEST(ParticleEmitter, FiniteDurationStopsEmissionAndParticlesPlayOut) {
    ParticleConfig c = still();
    c.emissionRate = 60;
    c.duration = 0.5f;
    c.life = 1;
    ParticleEmitter e;
    e.setConfig(c);
    run(e, 29);
    EXPECT_TRUE(e.isActive());
    // Frame 30 reaches 0.5 s: it still gives birth to the 30th particle and then ends the
    // emission.
    run(e, 1);
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.particleCount(), 30);
    run(e, 30);  // no more births
    EXPECT_EQ(e.particleCount(), 30);
    run(e, 1);  // the first one dies on frame 61, the last on frame 90
    EXPECT_EQ(e.particleCount(), 29);
    // Frame 61 plus 29 is frame 90. The last particle was born on frame 30 and lives 60 frames, so
    // that is where it dies.
    run(e, 29);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isActive());
}

TEST(ParticleEmitter, EndlessDurationKeepsEmitting) {
    ParticleConfig c = still();
    c.duration = ParticleConfig::kDurationInfinity;
    ParticleEmitter e;
    e.setConfig(c);
    // 6000 frames are 100 seconds. The emitter stays active even when it has no free slot left.
    run(e, 6000);
    EXPECT_TRUE(e.isActive());
}

TEST(ParticleEmitter, ParticleIsSeenForExactlyItsLife) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.life = 0.5f;
    ParticleEmitter e;
    e.setConfig(c);
    e.update(kDt, {});
    // Ends births but leaves the living particle alone. Without it the freed slot would be
    // refilled at once and the count would never reach 0.
    e.stop();
    run(e, 29);
    EXPECT_EQ(e.particleCount(), 1);  // shown for 30 frames: the birth frame and 29 more
    run(e, 1);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST(ParticleEmitter, LifeVarianceSpreadsDeaths) {
    ParticleConfig c = still();
    c.totalParticles = 200;
    // 12000 / 60 = 200 births in one update, so all particles share the same age and differ just
    // in how long they live.
    c.emissionRate = 12000;  // all in the first frame
    c.life = 1;
    c.lifeVar = 0.5f;
    ParticleEmitter e;
    e.setConfig(c);
    e.update(kDt, {});
    e.stop();
    ASSERT_EQ(e.particleCount(), 200);
    run(e, 30);  // lives below 0.5 s do not exist
    EXPECT_EQ(e.particleCount(), 200);
    run(e, 30);  // about half are gone after 1 s
    // Wide limits around 100, because the exact split depends on the random lives between 0.5 and
    // 1.5 s.
    EXPECT_GT(e.particleCount(), 50);
    EXPECT_LT(e.particleCount(), 150);
    // Makes 91 updates since birth, about 1.517 s, just past the longest life of 1.5 s.
    run(e, 31);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST(ParticleEmitter, GravityAcceleratesParticles) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.gravityX = 30;
    c.gravityY = -100;
    ParticleEmitter e;
    e.setConfig(c);
    // Launch speed is 0 in the base configuration, so all movement comes from gravity. In steps
    // the fall is 50.83, a little more than the 50 of the continuous formula.
    run(e, 61);  // birth, then one second of flight
    ASSERT_EQ(e.particleCount(), 1);
    const Particle& p = e.particles()[0];
    // Velocity grows by g dt before each move: y = -g dt^2 n(n+1)/2 for n = 60 steps.
    EXPECT_NEAR(p.pos.y, -100.0f * 60 * 61 / 2 / 3600, 0.01f);
    EXPECT_NEAR(p.pos.x, 30.0f * 60 * 61 / 2 / 3600, 0.01f);
    EXPECT_NEAR(p.velocity.y, -100.0f, 0.01f);
}

TEST(ParticleEmitter, AngleAndSpeedGiveTheDirectionOfFlight) {
    // Angles are in degrees, counter-clockwise from the positive x axis. At speed 60 one second
    // covers 60 units, so 270 ends near (0,-60). The tolerance covers sine and cosine values that
    // are not exactly zero.
    struct Case {
        float angle;
        Vec2 direction;
    } cases[] = {{90, {0, 1}}, {0, {1, 0}}, {180, {-1, 0}}, {270, {0, -1}}};
    for (const Case& k : cases) {
        ParticleConfig c = still();
        c.totalParticles = 1;
        c.angle = k.angle;
        c.speed = 60;
        ParticleEmitter e;
        e.setConfig(c);
        run(e, 61);
        const Particle& p = e.particles()[0];
        EXPECT_NEAR(p.pos.x, 60 * k.direction.x, 0.01f) << "angle " << k.angle;
        EXPECT_NEAR(p.pos.y, 60 * k.direction.y, 0.01f) << "angle " << k.angle;
    }
}

TEST(ParticleEmitter, RadialPushesOutwardTangentialTurnsCounterClockwise) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.posVarX = 10;  // born somewhere on the x axis, off the origin
    c.radialAccel = 100;
    ParticleEmitter e;
    e.setConfig(c);
    e.update(kDt, {});
    float x0 = e.particles()[0].pos.x;
    // At the origin itself "outward" has no direction, and the sign comparison below would be
    // meaningless.
    ASSERT_NE(x0, 0);
    run(e, 30);
    float x1 = e.particles()[0].pos.x;
    EXPECT_GT(std::fabs(x1), std::fabs(x0));
    EXPECT_GT(x1 * x0, 0);  // same side, further out

    c.radialAccel = 0;
    c.tangentialAccel = 100;
    // A new emitter, so the particle already pushed outward does not carry its velocity into the
    // second half.
    ParticleEmitter t;
    t.setConfig(c);
    t.update(kDt, {});
    float tx = t.particles()[0].pos.x;
    // Kept to ten frames: the particle has barely left its starting line, so the sign of y still
    // shows the first direction of the turn.
    run(t, 10);
    // A quarter turn ccw of (x, 0) is (0, x): y takes the sign of x.
    EXPECT_GT(t.particles()[0].pos.y * tx, 0);
}

TEST(ParticleEmitter, SizeColourAndSpinMoveFromStartToEndOverTheLife) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.life = 1;
    c.startSize = 10;
    c.endSize = 30;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    c.startSpin = 0;
    c.endSpin = 90;
    ParticleEmitter e;
    e.setConfig(c);
    // One update for the birth and 30 of the 60 frames of life. Values change linearly, so size is
    // 10 + (30 - 10) / 2 = 20 and rotation 45.
    run(e, 31);  // half the life
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.size, 20, 0.01f);
    EXPECT_NEAR(p.color.r, 0.5f, 0.001f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.001f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.001f);
    EXPECT_NEAR(p.rotation, 45, 0.01f);
}

TEST(ParticleEmitter, EndSizeMinusOneKeepsTheStartSize) {
    ParticleConfig c = still();
    c.totalParticles = 1;
    c.startSize = 12;
    c.endSize = ParticleConfig::kSameAsStart;
    // Set on purpose: the variance must not be added to the marker value, or it would turn into an
    // ordinary end size and the particle would change.
    c.endSizeVar = 5;
    ParticleEmitter e;
    e.setConfig(c);
    run(e, 50);
    EXPECT_FLOAT_EQ(e.particles()[0].size, 12);
}

TEST(ParticleEmitter, ParticlesRememberTheirEmissionOrigin) {
    ParticleConfig c = still();
    ParticleEmitter e;
    e.setConfig(c);
    e.update(kDt, {5, 5});
    // A later origin applies to the particle born in that update and leaves the earlier one's
    // untouched. With no deaths yet, the list is in order of birth.
    e.update(kDt, {100, 200});
    ASSERT_EQ(e.particleCount(), 2);
    EXPECT_EQ(e.particles()[0].origin, Vec2(5, 5));
    EXPECT_EQ(e.particles()[1].origin, Vec2(100, 200));
}

TEST(ParticleEmitter, SameSeedSameParticlesOtherSeedOthers) {
    ParticleConfig c = still();
    c.speed = 50;
    c.speedVar = 40;
    c.angleVar = 180;
    c.posVarX = c.posVarY = 20;
    // Lives range from 50 to 150 s, far beyond the 90 frames run here. Nothing dies, so the same
    // index means the same birth in all three emitters.
    c.lifeVar = 50;
    auto make = [&](uint64_t seed) {
        ParticleEmitter e;
        e.setSeed(seed);
        e.setConfig(c);
        run(e, 90);
        return e;
    };
    ParticleEmitter a = make(7), b = make(7), other = make(8);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool differs = false;
    for (int i = 0; i < a.particleCount(); ++i) {
        // Compared exactly, without tolerance: the same seed must lead to the same draws and the
        // same arithmetic.
        EXPECT_EQ(a.particles()[i].pos, b.particles()[i].pos);
        EXPECT_EQ(a.particles()[i].timeToLive, b.particles()[i].timeToLive);
        differs = differs || !(a.particles()[i].pos == other.particles()[i].pos);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleEmitter, ResetClearsAndEmitsAgain) {
    ParticleConfig c = still();
    c.duration = 0.1f;
    ParticleEmitter e;
    e.setConfig(c);
    run(e, 20);
    EXPECT_FALSE(e.isActive());
    // The run ended after 0.1 s, about 6 frames, but its particles live 100 s and are still there.
    // Resetting has to clear them as well as the clock.
    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_EQ(e.elapsed(), 0);
    // Exactly three births in three frames, so no part of a birth is carried over from before the
    // reset.
    run(e, 3);
    EXPECT_EQ(e.particleCount(), 3);
}

TEST(ParticleEmitter, LoweringTheTotalDropsTheSurplus) {
    ParticleConfig c = still();
    ParticleEmitter e;
    e.setConfig(c);
    run(e, 20);
    c.totalParticles = 5;
    e.setConfig(c);
    // The surplus of 15 goes inside setConfig() itself, with no update needed.
    EXPECT_EQ(e.particleCount(), 5);
    c.totalParticles = -3;  // nonsense total behaves like an empty system
    e.setConfig(c);
    // Also checks that a negative total does not let births through on later updates.
    run(e, 5);
    EXPECT_EQ(e.particleCount(), 0);
}

}  // namespace
}  // namespace engine
