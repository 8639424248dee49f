#pragma once
// The simulation of a gravity-mode emitter, free of any node: ParticleSystem feeds it the
// frame's dt and the emission origin and draws what it holds.
//
// One step (update):
//  1. Every particle ages by dt and moves; those whose life is used up are dropped.
//  2. While emitting and below totalParticles, the emission accumulator gains dt and one
//     particle is born for every 1/emissionRate it holds (so 60/s at 1/60 s per frame is one a
//     frame, exactly). Newborns show at their emission point first and start moving in the
//     next step, so a particle with a life of 0.5 s is seen for exactly 30 frames.
//  3. The elapsed time gains dt; once it reaches a finite duration, emission stops.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Types.h"
#include "engine/effects/ParticleConfig.h"
#include "engine/effects/ParticleRandom.h"

namespace engine {

struct Particle {
    Vec2 origin;  // emission point, in the space the caller passed to update()
    Vec2 pos;     // offset from origin
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    RgbaF color, deltaColor;  // delta per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees clockwise
    float timeToLive = 0;
};

class ParticleEmitter {
  public:
    void setConfig(const ParticleConfig& config);
    const ParticleConfig& config() const { return config_; }
    void setSeed(uint64_t seed) { random_.seed(seed); }

    void update(float dt, Vec2 origin);
    // Drops every particle and starts emitting again from elapsed time 0.
    void reset();
    // Ends emission; living particles play out.
    void stop();

    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    double elapsed() const { return elapsed_; }

  private:
    void emit(Vec2 origin);
    void step(Particle& p, float dt) const;

    ParticleConfig config_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    double elapsed_ = 0;
    bool active_ = true;
};

}  // namespace engine
