#pragma once
// The summed output of the effect channels and the music, kept in float without clipping and
// brought under a ceiling by a look-ahead peak limiter before it reaches the device.
//
// Each effect channel adds its samples (already scaled by its gain) with addChannel; a channel
// may add several pieces per buffer (a looping sound wraps), each continuing where the last
// one ended. finish adds the sum to the music already in the device buffer, limits the result
// and starts the next buffer. All of it runs on the audio thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved stereo peak limiter: delays the signal by a short look-ahead so the gain is
// already down when a peak arrives; the gain recovers slowly afterwards. No output sample
// exceeds the ceiling.
class PeakLimiter {
  public:
    PeakLimiter(float ceiling, int rate);
    void process(float* samples, size_t frames);
    float ceiling() const { return ceiling_; }
    float gain() const { return gain_; }

  private:
    float ceiling_, gain_ = 1, attack_, release_;
    std::vector<float> delay_;     // look-ahead frames, interleaved stereo
    std::vector<float> required_;  // gain each delayed frame needs
    size_t pos_ = 0;
};

struct MixStatistics {
    uint64_t samples = 0;          // output samples (both channels)
    uint64_t fullScaleInput = 0;   // samples of the unlimited sum at or above full scale
    uint64_t fullScaleOutput = 0;  // output samples at or above full scale (0 unless broken)
    float inputPeak = 0, outputPeak = 0, lowestGain = 1;
};

class MixBus {
  public:
    static constexpr float kCeiling = 0.891f;  // -1 dBFS

    MixBus(int rate, int channels);
    void addChannel(int channel, const float* samples, size_t count, float gain);
    // stream holds the music for this buffer; the effects are added, the sum limited.
    void finish(float* stream, size_t count);
    const MixStatistics& statistics() const { return stats_; }
    void resetStatistics() { stats_ = {}; }

  private:
    PeakLimiter limiter_;
    std::vector<float> sum_;
    std::vector<size_t> cursor_;  // next sample each channel adds at
    MixStatistics stats_;
};

}  // namespace engine
