/*
 * Sums the effect channels in float, adds them to the music and limits the result. During a buffer
 * addChannel fills sum_, with cursor_ holding each channel's write position; finish then mixes,
 * limits, measures and clears both for the next buffer. The limiter's delay line and gain carry on
 * from buffer to buffer.
 */
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kLookAheadSeconds = 0.0015, kAttackSeconds = 0.0003, kReleaseSeconds = 0.15;
// Share of the remaining gap closed per frame, so that about 63% is closed after the given time.
// At 44100 Hz the attack spans 13.23 frames, which gives about 0.073.
float coefficient(double seconds, int rate) {
    return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * rate)));
}
}  // namespace

PeakLimiter::PeakLimiter(float ceiling, int rate)
    : ceiling_(ceiling),
      attack_(coefficient(kAttackSeconds, rate)),
      release_(coefficient(kReleaseSeconds, rate)) {
    // 44100 Hz gives 66 frames, about five attack times. At least one frame is kept because
    // process takes a modulo by this size and a minimum over it.
    size_t frames = std::max<size_t>(1, static_cast<size_t>(kLookAheadSeconds * rate));
    delay_.assign(frames * 2, 0.0f);
    required_.assign(frames, 1.0f);
}

void PeakLimiter::process(float* samples, size_t frames) {
    const size_t window = required_.size();
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * 2;
        float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        // With a ceiling of 0.891, a peak of 1.782 needs gain 0.5. Both sides share one gain,
        // which keeps the stereo balance.
        float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // The frame leaving the delay line is replaced by the incoming one.
        float outL = delay_[pos_ * 2], outR = delay_[pos_ * 2 + 1];
        delay_[pos_ * 2] = frame[0];
        delay_[pos_ * 2 + 1] = frame[1];
        required_[pos_] = need;
        pos_ = (pos_ + 1) % window;
        float target = *std::min_element(required_.begin(), required_.end());
        gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
        outL *= gain_;
        outR *= gain_;
        // What the attack has not caught yet is held at the ceiling.
        frame[0] = std::clamp(outL, -ceiling_, ceiling_);
        frame[1] = std::clamp(outR, -ceiling_, ceiling_);
    }
}

MixBus::MixBus(int rate, int channels) : limiter_(kCeiling, rate), cursor_(size_t(channels), 0) {
    sum_.reserve(8192);
}

void MixBus::addChannel(int channel, const float* samples, size_t count, float gain) {
    if (channel < 0 || size_t(channel) >= cursor_.size()) return;
    size_t& at = cursor_[size_t(channel)];
    // Pieces of one channel follow each other while channels overlap: after 600 samples, a
    // channel's next piece starts at 600, but another channel still starts at 0.
    if (sum_.size() < at + count) sum_.resize(at + count, 0.0f);
    for (size_t i = 0; i < count; ++i) sum_[at + i] += samples[i] * gain;
    at += count;
}

void MixBus::finish(float* stream, size_t count) {
    size_t n = std::min(count, sum_.size());
    for (size_t i = 0; i < n; ++i) stream[i] += sum_[i];
    for (size_t i = 0; i < count; ++i) {
        float a = std::fabs(stream[i]);
        stats_.inputPeak = std::max(stats_.inputPeak, a);
        stats_.fullScaleInput += a >= 1.0f;
    }
    limiter_.process(stream, count / 2);
    for (size_t i = 0; i < count; ++i) {
        float a = std::fabs(stream[i]);
        stats_.outputPeak = std::max(stats_.outputPeak, a);
        stats_.fullScaleOutput += a >= 1.0f;
    }
    stats_.samples += count;
    // Read once per buffer, after its last frame.
    stats_.lowestGain = std::min(stats_.lowestGain, limiter_.gain());
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    std::fill(cursor_.begin(), cursor_.end(), 0);
}

}  // namespace engine
