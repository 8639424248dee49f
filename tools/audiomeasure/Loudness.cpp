/*
 * Turns interleaved float samples into loudness, peak and spectral figures. Loudness runs each
 * channel through two K-weighting biquads, sums the squared output over channels, averages it into
 * overlapping blocks and then gates or maximises those block powers. The energy shares and band
 * energies sum squared filter output directly, while the peak works on the unfiltered waveform.
 * Filter state lives inside each Biquad, so every channel gets freshly built filters. Functions
 * that take samples divide by the channel count, so it must be at least 1.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace audiomeasure {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlockSeconds = 0.4, kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70, kRelativeGate = -10;

// Mean square per block of the K-weighted signal, summed over channels (all weighted 1).
std::vector<double> blockPowers(const std::vector<float>& samples, int channels, double rate) {
    size_t frames = samples.size() / size_t(channels);
    // At 48000 Hz a block is 19200 frames and a step 4800, so one second of audio gives 7 blocks,
    // starting at frames 0 to 28800.
    size_t block = size_t(std::lround(kBlockSeconds * rate)), step = size_t(std::lround(kStepSeconds * rate));
    size_t padded = std::max(frames, block);
    std::vector<double> weighted(padded, 0.0);  // sum over channels of squared weighted samples
    for (int c = 0; c < channels; ++c) {
        // Built anew per channel because process() keeps the last two inputs and outputs; reusing
        // a filter would leak the end of one channel into the start of the next.
        Biquad shelf = kWeightingShelf(rate), highPass = kWeightingHighPass(rate);
        for (size_t i = 0; i < padded; ++i) {
            double x = i < frames ? samples[i * size_t(channels) + size_t(c)] : 0.0;
            double y = highPass.process(shelf.process(x));
            weighted[i] += y * y;
        }
    }
    // Running totals let each block's sum come from one subtraction, although neighbouring blocks
    // share most of their frames.
    std::vector<double> prefix(padded + 1, 0.0);
    for (size_t i = 0; i < padded; ++i) prefix[i + 1] = prefix[i] + weighted[i];
    std::vector<double> powers;
    // Only whole blocks count, so trailing frames that do not fill one are left out. The padding
    // above ensures at least one pass.
    for (size_t start = 0; start + block <= padded; start += step)
        powers.push_back((prefix[start + block] - prefix[start]) / double(block));
    return powers;
}

// Power 1 gives -0.691. Zero power has no logarithm, so it maps to -200, far enough below the
// absolute gate that silent blocks always drop out.
double loudnessOf(double power) {
    return power > 0 ? -0.691 + 10 * std::log10(power) : -200;
}

// All coefficients are divided by a0 because Biquad assumes a leading feedback coefficient of 1.
// The numerator sums to zero, which blocks a constant offset.
Biquad butterworthHighPass(double rate, double hz, double q) {
    double w = 2 * kPi * hz / rate, cs = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 + cs) / 2 / a0;
    f.b1 = -(1 + cs) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

// Gain is 1 at `hz` and falls to zero at 0 Hz and at half the sample rate; a larger q narrows the
// band.
Biquad bandPass(double rate, double hz, double q) {
    double w = 2 * kPi * hz / rate, cs = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    Biquad f;
    f.b0 = alpha / a0;
    f.b1 = 0;
    f.b2 = -alpha / a0;
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad butterworthLowPass(double rate, double hz, double q) {
    double w = 2 * kPi * hz / rate, cs = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 - cs) / 2 / a0;
    f.b1 = (1 - cs) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

}  // namespace

Biquad kWeightingShelf(double rate) {
    // High shelf of about +4 dB above 1.5 kHz (the head's acoustic effect).
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent compensates for the frequency warping of the bilinear transform, so the corner
    // stays at f0 for any rate. vh is the linear gain of the top of the shelf, about 1.585; at 0
    // Hz the gain is 1.
    double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20),
           vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

Biquad kWeightingHighPass(double rate) {
    // Second-order high-pass near 38 Hz (the revised low-frequency B curve).
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / rate), a0 = 1 + k / q + k * k;
    Biquad f;
    // Unlike in the other filters, the numerator is not divided by a0. The gain far above the
    // corner is therefore a0, about 1.005 at 48 kHz; dividing here would lower each loudness by
    // roughly 0.04 dB.
    f.b0 = 1;
    f.b1 = -2;
    f.b2 = 1;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// Averages powers, not decibel values, in two passes. With blocks at -20, -20 and -40, the first
// mean is about -21.7, so the gate lands at -31.7, the -40 block is dropped and the result is -20.
double integratedLoudness(const std::vector<float>& samples, int channels, double rate) {
    std::vector<double> powers = blockPowers(samples, channels, rate);
    double sum = 0;
    size_t n = 0;
    for (double p : powers)
        if (loudnessOf(p) > kAbsoluteGate) sum += p, ++n;
    if (n == 0) return -200;
    double gate = loudnessOf(sum / double(n)) + kRelativeGate;
    sum = 0;
    n = 0;
    // The absolute gate is tested again because the relative one can lie below it: a first mean of
    // -65 puts it at -75.
    for (double p : powers)
        if (loudnessOf(p) > kAbsoluteGate && loudnessOf(p) > gate) sum += p, ++n;
    return n ? loudnessOf(sum / double(n)) : -200;
}

// No gating here, so a quiet sound still reports its loudest block.
double maxMomentaryLoudness(const std::vector<float>& samples, int channels, double rate) {
    std::vector<double> powers = blockPowers(samples, channels, rate);
    double best = 0;
    for (double p : powers) best = std::max(best, p);
    return loudnessOf(best);
}

double truePeak(const std::vector<float>& samples, int channels) {
    // Four-times oversampling with a Hann-windowed sinc interpolator, 12 taps per phase.
    constexpr int kFactor = 4, kTaps = 12;
    double coeff[kFactor][kTaps];
    for (int p = 0; p < kFactor; ++p)
        for (int t = 0; t < kTaps; ++t) {
            // Taps cover offsets -5 to +6 around frame i, and phase p estimates the signal at i +
            // p/4. For p = 1 the distances run from -5.25 to 5.75.
            double x = double(t - kTaps / 2 + 1) - double(p) / kFactor;  // distance to the tap
            double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            // The window would reach zero at a distance of 7, just beyond the furthest tap, so
            // every tap keeps some weight.
            double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps / 2 + 1));
            coeff[p][t] = sinc * window;
        }
    size_t frames = samples.size() / size_t(channels);
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        // Reads as silence outside the signal, which lets the interpolator run over both ends
        // without special cases. The index is signed because it goes negative near the start.
        auto at = [&](long i) -> double {
            return i < 0 || size_t(i) >= frames ? 0.0 : samples[size_t(i) * size_t(channels) + size_t(c)];
        };
        for (size_t i = 0; i < frames; ++i) {
            peak = std::max(peak, std::fabs(at(long(i))));
            // Phase 0 falls exactly on a sample, which the line above has already taken
            // unfiltered.
            for (int p = 1; p < kFactor; ++p) {
                double v = 0;
                for (int t = 0; t < kTaps; ++t) v += coeff[p][t] * at(long(i) + t - kTaps / 2 + 1);
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return peak;
}

// Uses a factor of 20 because the input is an amplitude, where loudnessOf takes a power: 0.5 gives
// about -6.02.
double toDecibels(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -200;
}

namespace {

// Share of the energy that passes a fourth-order Butterworth filter: two biquads with the
// section Qs of that order, made by `section` (the low- or the high-pass).
double passedShare(const std::vector<float>& samples, int channels, double rate, double hz,
                   Biquad (*section)(double rate, double hz, double q)) {
    size_t frames = samples.size() / size_t(channels);
    double passed = 0, all = 0;
    for (int c = 0; c < channels; ++c) {
        // The two Qs multiply to about 0.707, so the cascade is 3 dB down at `hz`, where half the
        // power passes.
        Biquad a = section(rate, hz, 0.5411961), b = section(rate, hz, 1.3065630);
        for (size_t i = 0; i < frames; ++i) {
            double x = samples[i * size_t(channels) + size_t(c)];
            double y = b.process(a.process(x));
            passed += y * y;
            all += x * x;
        }
    }
    // The cap keeps rounding from lifting the share above 1, and silence yields 0 instead of a
    // division by zero.
    return all > 0 ? std::min(1.0, passed / all) : 0;
}

}  // namespace

double lowFrequencyShare(const std::vector<float>& samples, int channels, double rate, double split) {
    return passedShare(samples, channels, rate, split, butterworthLowPass);
}

std::vector<double> thirdOctaveEnergies(const std::vector<float>& samples, int channels, double rate) {
    std::vector<double> out;
    size_t frames = samples.size() / size_t(channels);
    for (int band = 0; band < 28; ++band) {
        // Three bands per octave: band 0 is centred on 25 Hz, band 3 on 50 Hz and band 27 on 12800
        // Hz.
        double hz = 25 * std::pow(2.0, band / 3.0);
        double e = 0;
        for (int c = 0; c < channels; ++c) {
            Biquad f = bandPass(rate, hz, 4.32);  // a third of an octave wide
            for (size_t i = 0; i < frames; ++i) {
                double y = f.process(samples[i * size_t(channels) + size_t(c)]);
                e += y * y;
            }
        }
        // This is a sum, not a mean, so it grows with the length of the sound as well as its
        // level.
        out.push_back(e);
    }
    return out;
}

double highFrequencyShare(const std::vector<float>& samples, int channels, double rate, double hz) {
    return passedShare(samples, channels, rate, hz, butterworthHighPass);
}

// Extra elements of the longer vector are ignored. Subtracting the means and dividing by the
// spreads removes offset and scale: {1,2,3} against {2,4,6} gives 4 / sqrt(2 * 8) = 1.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    size_t n = std::min(a.size(), b.size());
    if (n == 0) return 0;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
    ma /= double(n);
    mb /= double(n);
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    // A constant vector has no spread to divide by, so the result is 0.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

}  // namespace audiomeasure
