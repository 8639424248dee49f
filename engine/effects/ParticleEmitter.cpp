/*
 * Moves a set of particles and gives birth to new ones at a steady rate. An update steps the
 * living, drops the expired, emits what the accumulated time pays for, then checks the duration. A
 * newborn draws its random values once and stores changes per second, so later steps draw nothing.
 * The draws share one seeded stream, so their order is part of the result.
 */
#include "engine/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/PortableMath.h"

namespace engine {

namespace {

// Same tolerance as the scheduler's, so a rate that divides the frame emits exactly.
constexpr float kEpsilon = 1e-6f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel takes one draw even when its variance is zero. Base 0.9 with variance 0.3 and a
// draw of 0.5 gives 1.05, clamped to 1.
RgbaF spread(const RgbaF& base, const RgbaF& var, ParticleRandom& rnd) {
    RgbaF c;
    c.r = clamp01(base.r + var.r * rnd.minus1To1());
    c.g = clamp01(base.g + var.g * rnd.minus1To1());
    c.b = clamp01(base.b + var.b * rnd.minus1To1());
    c.a = clamp01(base.a + var.a * rnd.minus1To1());
    return c;
}

}  // namespace

void ParticleEmitter::setConfig(const ParticleConfig& config) {
    config_ = config;
    config_.totalParticles = std::clamp(config_.totalParticles, 0, ParticleConfig::kMaxParticles);
    // Shrinking cuts from the back, where the newest particles sit.
    if (int(particles_.size()) > config_.totalParticles) particles_.resize(config_.totalParticles);
    particles_.reserve(config_.totalParticles);
}

void ParticleEmitter::reset() {
    particles_.clear();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    for (Particle& p : particles_) step(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= kEpsilon; });

    if (active_ && config_.emissionRate > 0) {
        const float interval = 1.0f / config_.emissionRate;
        if (particleCount() < config_.totalParticles) emitCounter_ += dt;
        // At 40 per second and 1/60 s frames the interval is 0.025: the first frame holds 0.0167
        // and emits nothing, the second holds 0.0333 and emits one, keeping 0.0083. The cap ends
        // the loop whatever the rate.
        while (particleCount() < config_.totalParticles && emitCounter_ >= interval - kEpsilon) {
            emit(origin);
            emitCounter_ -= interval;
        }
        // A full system does not save up births for later.
        if (particleCount() >= config_.totalParticles) emitCounter_ = 0;
    }
    if (active_) {
        elapsed_ += dt;
        // Checked after emission, so a duration of 0 still emits during one update.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - kEpsilon) stop();
    }
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleConfig& c = config_;
    ParticleRandom& r = random_;
    Particle p;
    p.origin = origin;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * r.minus1To1());
    // A particle without life still needs finite deltas; it is dropped this step anyway.
    const float life = std::max(p.timeToLive, kEpsilon);

    p.pos = {c.posVarX * r.minus1To1(), c.posVarY * r.minus1To1()};

    p.color = spread(c.startColor, c.startColorVar, r);
    RgbaF end = spread(c.endColor, c.endColorVar, r);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * r.minus1To1());
    // Keeping the start size skips a draw, which shifts the later values for the same seed.
    if (c.endSize != ParticleConfig::kSameAsStart) {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * r.minus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    p.rotation = c.startSpin + c.startSpinVar * r.minus1To1();
    float endSpin = c.endSpin + c.endSpinVar * r.minus1To1();
    p.deltaRotation = (endSpin - p.rotation) / life;

    float angle = (c.angle + c.angleVar * r.minus1To1()) * std::numbers::pi_v<float> / 180.0f;
    float speed = c.speed + c.speedVar * r.minus1To1();
    p.velocity = {portableCos(angle) * speed, portableSin(angle) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * r.minus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * r.minus1To1();

    particles_.push_back(p);
}

void ParticleEmitter::step(Particle& p, float dt) const {
    p.timeToLive -= dt;

    // Radial acceleration points away from the emission point, tangential a quarter turn ccw.
    Vec2 radial;
    float dist = p.pos.length();
    // Exactly on the emission point no direction exists, and the guard avoids a division by zero.
    if (dist > 0) radial = p.pos * (1.0f / dist);
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel =
        radial * p.radialAccel + tangential * p.tangentialAccel + Vec2{config_.gravityX, config_.gravityY};

    p.velocity += accel * dt;
    // Uses the velocity just updated: from (0, 100) with gravity (0, -60) and dt 0.5 it becomes
    // (0, 70), a move of 35.
    p.pos += p.velocity * dt;

    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
