// The loudness measurement itself against signals whose loudness the standard fixes: the
// K-weighting stages at 48 kHz, a 1 kHz sine, the gates, true peak between samples.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/audiomeasure/Loudness.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> sine(double hz, double amplitude, double seconds, int channels, double rate,
                        double phase = 0) {
    std::vector<float> out;
    size_t frames = size_t(seconds * rate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(float(amplitude * std::sin(2 * kPi * hz * double(i) / rate + phase)));
    return out;
}

TEST(LoudnessMeasure, KWeightingAt48kHzHasTheStandardsCoefficients) {
    audiomeasure::Biquad shelf = audiomeasure::kWeightingShelf(48000),
                         hp = audiomeasure::kWeightingHighPass(48000);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-6);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-6);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-6);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-6);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-6);
    EXPECT_NEAR(hp.a1, -1.99004745483398, 1e-6);
    EXPECT_NEAR(hp.a2, 0.99007225036621, 1e-6);
}

TEST(LoudnessMeasure, ASineAtOneKilohertzReadsAsTheStandardSays) {
    struct Case {
        double dbfs;
        int channels;
        double rate, lufs;
    };
    // A full-scale 1 kHz sine in one channel is -3.01 LUFS; each channel adds its power.
    for (Case c : {Case{0, 1, 48000, -3.01}, Case{-20, 1, 44100, -23.01}, Case{-23, 2, 48000, -23.0},
                   Case{-30, 2, 44100, -30.0}}) {
        auto s = sine(1000, std::pow(10.0, c.dbfs / 20), 5, c.channels, c.rate);
        EXPECT_NEAR(audiomeasure::integratedLoudness(s, c.channels, c.rate), c.lufs, 0.1)
            << c.dbfs << " dBFS, " << c.channels << " channels at " << c.rate;
    }
}

TEST(LoudnessMeasure, TheGatesLeaveOutSilenceAndTheQuietPassages) {
    const double rate = 48000;
    auto loud = sine(1000, std::pow(10.0, -20 / 20.0), 4, 1, rate);
    std::vector<float> withSilence = loud;
    withSilence.resize(loud.size() * 3, 0.0f);  // 8 s of silence after: below -70 LUFS
    // Only the three blocks over the tone's end count beside the tone's own.
    EXPECT_NEAR(audiomeasure::integratedLoudness(withSilence, 1, rate),
                audiomeasure::integratedLoudness(loud, 1, rate), 0.25);
    EXPECT_GT(audiomeasure::integratedLoudness(withSilence, 1, rate), -23.3);
    auto quiet = sine(1000, std::pow(10.0, -45 / 20.0), 8, 1, rate);  // 25 LU under: relative gate
    std::vector<float> mixed = loud;
    mixed.insert(mixed.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(audiomeasure::integratedLoudness(mixed, 1, rate), -23.0, 0.2);
    std::vector<float> silence(size_t(rate), 0.0f);
    EXPECT_LT(audiomeasure::integratedLoudness(silence, 1, rate), -100);
}

TEST(LoudnessMeasure, TruePeakFindsThePeakBetweenSamples) {
    // A sine at a quarter of the rate sampled 45 degrees off its crests: every sample is at
    // 0.707, the wave itself reaches 1.
    auto s = sine(11025, 1.0, 1, 1, 44100, kPi / 4);
    float samplePeak = 0;
    for (float v : s) samplePeak = std::max(samplePeak, std::fabs(v));
    EXPECT_NEAR(samplePeak, 0.7071, 0.001);
    EXPECT_NEAR(audiomeasure::truePeak(s, 1), 1.0, 0.05);
}

TEST(LoudnessMeasure, LowAndHighSharesSplitTheEnergy) {
    auto low = sine(60, 0.5, 2, 1, 44100), high = sine(4000, 0.5, 2, 1, 44100);
    EXPECT_GT(audiomeasure::lowFrequencyShare(low, 1, 44100), 0.95);
    EXPECT_LT(audiomeasure::lowFrequencyShare(high, 1, 44100), 0.01);
    EXPECT_GT(audiomeasure::highFrequencyShare(high, 1, 44100, 2000), 0.95);
    EXPECT_LT(audiomeasure::highFrequencyShare(low, 1, 44100, 2000), 0.01);
}

}  // namespace
