#pragma once
// Everything that describes one gravity-mode particle emitter, in the units of the effect
// files: seconds, points, points per second (squared for accelerations), degrees and colour
// components 0..1. Each "...Var" is the half-width of a uniform spread around its value.
#include <string>

#include "engine/base/Types.h"

namespace engine {

enum class ParticlePositionType {
    Free,      // particles stay where they were emitted when the emitter moves
    Relative,  // particles move along with the emitter
};

struct ParticleConfig {
    static constexpr float kDurationInfinity = -1;  // duration: emit until stopped
    static constexpr float kSameAsStart = -1;       // endSize: keep the start size

    // More than this many particles alive at once is refused: a file asking for 2e9 would
    // exhaust memory on the first reservation. The loader caps with a log line.
    static constexpr int kMaxParticles = 10000;

    int totalParticles = 200;  // most particles alive at once, 0..kMaxParticles
    float duration = kDurationInfinity;
    float emissionRate = 60;  // particles per second
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;  // direction of flight, degrees ccw, 90 = up
    float speed = 100, speedVar = 0;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVar = 0;          // away from the emission point
    float tangentialAccel = 0, tangentialAccelVar = 0;  // ccw around the emission point
    float startSize = 32, startSizeVar = 0;
    float endSize = kSameAsStart, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;  // degrees, clockwise like node rotation
    float endSpin = 0, endSpinVar = 0;
    RgbaF startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    RgbaF endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float posVarX = 0, posVarY = 0;  // emission point spread
    ParticlePositionType positionType = ParticlePositionType::Free;
    bool additive = true;  // blend source-alpha/one, else normal blending
    std::string texture;   // asset path; empty or missing draws plain coloured squares
};

}  // namespace engine
