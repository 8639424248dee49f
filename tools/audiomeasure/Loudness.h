#pragma once
// Loudness and peak measurement of interleaved float audio, written from the EBU R128 /
// ITU-R BS.1770 description: K-weighting (a high shelf and a high-pass), mean square over
// 400 ms blocks overlapping by 75 %, an absolute gate at -70 LUFS and a relative gate 10 LU
// under the ungated mean; true peak from 4x oversampling. A sound shorter than one block is
// measured as one block padded with silence.
#include <cstddef>
#include <vector>

namespace audiomeasure {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages for a sample rate.
Biquad kWeightingShelf(double rate);
Biquad kWeightingHighPass(double rate);

// Integrated loudness in LUFS (-inf as -200 when everything is gated out).
double integratedLoudness(const std::vector<float>& samples, int channels, double rate);
// Highest loudness of any 400 ms block (momentary maximum), in LUFS.
double maxMomentaryLoudness(const std::vector<float>& samples, int channels, double rate);
// True peak as a linear value (1.0 = full scale) and in dBTP.
double truePeak(const std::vector<float>& samples, int channels);
double toDecibels(double linear);
// Share (0..1) of the energy below 150 Hz (fourth-order Butterworth split).
double lowFrequencyShare(const std::vector<float>& samples, int channels, double rate, double split = 150);

// Energy of the signal in third-octave bands from 25 Hz to 16 kHz (one value per band, a
// second-order band-pass each), summed over channels.
std::vector<double> thirdOctaveEnergies(const std::vector<float>& samples, int channels, double rate);
// Share (0..1) of the energy above `hz` (fourth-order Butterworth split).
double highFrequencyShare(const std::vector<float>& samples, int channels, double rate, double hz);
// Pearson correlation of two equally long vectors.
double correlation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace audiomeasure
