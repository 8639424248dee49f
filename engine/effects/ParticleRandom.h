#pragma once
// The particle systems' own generator (splitmix64). Each system seeds its own, so effects never
// draw from the game's lrand48 stream and a replay with the same frames looks the same.
#include <cstdint>

namespace engine {

class ParticleRandom {
  public:
    static constexpr uint64_t kDefaultSeed = 0x5eed5eed12345678ull;

    explicit ParticleRandom(uint64_t seed = kDefaultSeed) : state_(seed) {}
    void seed(uint64_t s) { state_ = s; }

    uint32_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return uint32_t((z ^ (z >> 31)) >> 32);
    }
    // Uniform in [-1, 1): the factor every variance is multiplied by.
    float minus1To1() { return float(double(next()) / 2147483648.0 - 1.0); }

  private:
    uint64_t state_;
};

}  // namespace engine
