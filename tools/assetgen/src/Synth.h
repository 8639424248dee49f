// Small synthesiser toolkit for the generated sounds: oscillators, envelopes, filters, a
// reverb, a note renderer and the Ogg Vorbis / MP3 encoders.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Common.h"

namespace assetgen::synth {

constexpr int kRate = 44100;
// True peak every file is first brought under before encoding, in dBTP; where the encoder's
// overshoot still passes kDecodedPeakCeiling, the file is made again with a lower ceiling.
constexpr double kTruePeakCeiling = -1.6, kDecodedPeakCeiling = -1.1;
using Samples = std::vector<float>;

inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Band-limited step correction for saw and square oscillators.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase-accumulating oscillator; phase in [0, 1).
struct Osc {
    double phase = 0;
    double saw(double hz) {
        double dt = hz / kRate, v = 2 * phase - 1 - polyBlep(phase, dt);
        advance(dt);
        return v;
    }
    double square(double hz, double width = 0.5) {
        double dt = hz / kRate;
        double v = phase < width ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        v -= polyBlep(std::fmod(phase + 1 - width, 1.0), dt);
        advance(dt);
        return v;
    }
    double sine(double hz) {
        double v = std::sin(2 * kPi * phase);
        advance(hz / kRate);
        return v;
    }
    double triangle(double hz) {
        double v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        advance(hz / kRate);
        return v;
    }
    void advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// RBJ biquad.
class Biquad {
  public:
    enum Type { LowPass, HighPass, BandPass };
    void set(Type type, double hz, double q) {
        hz = std::clamp(hz, 10.0, kRate * 0.45);
        double w = 2 * kPi * hz / kRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
        switch (type) {
            case LowPass:
                b0 = (1 - cs) / 2;
                b1 = 1 - cs;
                b2 = (1 - cs) / 2;
                break;
            case HighPass:
                b0 = (1 + cs) / 2;
                b1 = -(1 + cs);
                b2 = (1 + cs) / 2;
                break;
            default:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    double process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack / decay / sustain / release envelope over a note of given length (seconds).
inline double adsr(double t, double len, double a, double d, double s, double r) {
    if (t < 0) return 0;
    double v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1 - (1 - s) * (t - a) / d;
    else
        v = s;
    if (t > len) v *= std::max(0.0, 1 - (t - len) / r);
    return v;
}

// Simple stereo-capable reverb (Schroeder: four combs and two all-passes).
class Reverb {
  public:
    explicit Reverb(double size = 1.0, double damp = 0.3, int spread = 0);
    double process(double x);

  private:
    struct Line {
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0;
    };
    Line combs_[4], allpass_[2];
    double feedback_, damp_;
};

// Sound built by adding into a buffer; when looping, writes past the end wrap to the start so
// the loop joins seamlessly.
class Track {
  public:
    Track(size_t frames, bool loop) : l_(frames, 0.0), r_(frames, 0.0), loop_(loop) {}
    size_t frames() const { return l_.size(); }
    void add(size_t frame, double left, double right) {
        if (frame >= l_.size()) {
            if (!loop_) return;
            frame %= l_.size();
        }
        l_[frame] += left;
        r_[frame] += right;
    }
    std::vector<double>& left() { return l_; }
    std::vector<double>& right() { return r_; }
    bool loops() const { return loop_; }
    // Wet reverb send mixed back in; a looping track runs the reverb round twice so the tail of
    // the end lands at the start.
    void reverb(double wet, double size, double damp);
    // DC-free interleaved samples (1 or 2 channels) for fitLoudness.
    Samples mixdown(int channels);

  private:
    std::vector<double> l_, r_;
    bool loop_;
};

// Scales a sound to an integrated loudness (LUFS) with its true peak at most ceilingDb (a
// soft knee takes what sticks out).
Samples fitLoudness(const Samples& dry, int channels, double targetLufs, double ceilingDb = kTruePeakCeiling);

std::vector<uint8_t> encodeOgg(const Samples& interleaved, int channels, float quality, int serial);
std::vector<uint8_t> encodeMp3(const Samples& mono, int kbps);

}  // namespace assetgen::synth
