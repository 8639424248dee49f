// The generated sounds, decoded as the game decodes them and measured: loudness by class
// against the generator's targets, true peak, loop seams, the encoder tag of the MP3s, and
// what each sound must carry (kills on small speakers, distinct drop kills, complementary
// boss-death layers, voice presence, a music loop that does not wear out).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tools/assetgen/src/LoudnessTargets.h"
#include "tools/audiomeasure/Decode.h"
#include "tools/audiomeasure/Loudness.h"

namespace {

using audiomeasure::Decoded;

std::filesystem::path assetRoot() {
    const char* dir = std::getenv("SKYRAID_ASSETS");
    return dir ? dir : "assets";
}

// Every generated sound the manifest lists.
std::vector<std::string> generatedSounds() {
    std::ifstream in(assetRoot() / "assetgen-manifest.txt");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        std::string rel = line.substr(0, line.find('\t'));
        if (rel.rfind("Music/", 0) == 0) out.push_back(rel);
    }
    return out;
}

const Decoded& decoded(const std::string& rel) {
    static std::map<std::string, Decoded> cache;
    auto it = cache.find(rel);
    if (it == cache.end())
        it = cache.emplace(rel, audiomeasure::decodeFile((assetRoot() / rel).string())).first;
    return it->second;
}

double loudness(const Decoded& d) {
    return audiomeasure::integratedLoudness(d.samples, d.channels, d.rate);
}

const char* className(assetgen::SoundClass c) {
    switch (c) {
        case assetgen::SoundClass::Music:
            return "music";
        case assetgen::SoundClass::Battle:
            return "battle";
        case assetgen::SoundClass::Cue:
            return "cue";
        default:
            return "interface";
    }
}

TEST(SoundFiles, EveryFileMeetsItsClassLoudnessWithTruePeakUnderMinusOne) {
    std::vector<std::string> sounds = generatedSounds();
    ASSERT_GE(sounds.size(), 25u) << "the manifest lists the generated sounds";
    std::map<assetgen::SoundClass, std::pair<double, double>> range;  // lowest, highest per class
    for (const std::string& rel : sounds) {
        const Decoded& d = decoded(rel);
        ASSERT_TRUE(d.error.empty()) << rel << ": " << d.error;
        ASSERT_GT(d.frames(), 0u) << rel;
        assetgen::LoudnessTarget target = assetgen::loudnessTargetOf(assetgen::soundClassOf(rel));
        double lufs = loudness(d);
        double peak = audiomeasure::toDecibels(audiomeasure::truePeak(d.samples, d.channels));
        EXPECT_NEAR(lufs, target.lufs, 1.0) << rel << " (" << className(target.soundClass) << ")";
        EXPECT_LE(peak, -1.0) << rel << " true peak in dBTP";
        auto [it, fresh] = range.emplace(target.soundClass, std::pair{lufs, lufs});
        it->second.first = std::min(it->second.first, lufs);
        it->second.second = std::max(it->second.second, lufs);
    }
    for (auto& [c, r] : range)
        EXPECT_LE(r.second - r.first, 1.5) << className(c) << " files spread in loudness";
    // Music sits under the battle sounds, the cues above them, clicks quietest of the effects.
    EXPECT_LT(assetgen::loudnessTargetOf(assetgen::SoundClass::Music).lufs,
              assetgen::loudnessTargetOf(assetgen::SoundClass::Battle).lufs);
    EXPECT_LT(assetgen::loudnessTargetOf(assetgen::SoundClass::Battle).lufs,
              assetgen::loudnessTargetOf(assetgen::SoundClass::Cue).lufs);
}

// The jump from a loop's last sample to its first, against the sample-to-sample steps around
// the seam: a click stands far out of them.
TEST(SoundFiles, BothMusicLoopsJoinWithoutAClick) {
    for (const char* rel : {"Music/menubg.ogg", "Music/fightbg.ogg"}) {
        const Decoded& d = decoded(rel);
        ASSERT_TRUE(d.error.empty()) << rel;
        size_t frames = d.frames(), span = size_t(d.rate / 100);  // 10 ms each side
        ASSERT_GT(frames, 4 * span);
        for (int c = 0; c < d.channels; ++c) {
            auto at = [&](size_t i) {
                return double(d.samples[(i % frames) * size_t(d.channels) + size_t(c)]);
            };
            double sum = 0, biggest = 0;
            for (size_t i = frames - span; i < frames + span; ++i) {
                if (i == frames - 1) continue;  // the seam itself
                double step = std::fabs(at(i + 1) - at(i));
                sum += step * step;
                biggest = std::max(biggest, step);
            }
            double rms = std::sqrt(sum / double(2 * span - 1));
            double seam = std::fabs(at(0) - at(frames - 1));
            EXPECT_LE(seam, std::max(4 * rms, biggest)) << rel << " channel " << c;
        }
    }
}

TEST(SoundFiles, TheBattleLoopRunsNinetySecondsAndSoundsApartFromTheMenuLoop) {
    const Decoded& battle = decoded("Music/fightbg.ogg");
    const Decoded& menu = decoded("Music/menubg.ogg");
    ASSERT_TRUE(battle.error.empty() && menu.error.empty());
    EXPECT_GE(double(battle.frames()) / battle.rate, 90.0);
    // Its first and second halves are different music, not one part twice.
    size_t half = battle.samples.size() / 2;
    std::vector<float> first(battle.samples.begin(), battle.samples.begin() + long(half)),
        second(battle.samples.begin() + long(half), battle.samples.end());
    double same = 0, a2 = 0, b2 = 0;
    for (size_t i = 0; i < half; ++i)
        same += double(first[i]) * second[i], a2 += first[i] * first[i], b2 += second[i] * second[i];
    EXPECT_LT(std::fabs(same / std::sqrt(a2 * b2)), 0.5) << "the halves are not one repeat";
    // Its own sound: the two loops' spectra differ (they shared instruments and mix, 0.97).
    EXPECT_LT(audiomeasure::correlation(audiomeasure::thirdOctaveEnergies(battle.samples, 2, battle.rate),
                                        audiomeasure::thirdOctaveEnergies(menu.samples, 2, menu.rate)),
              0.92);
    // Less of the music's energy in the low bass than a kick-heavy mix.
    for (const Decoded* d : {&battle, &menu})
        EXPECT_LT(audiomeasure::lowFrequencyShare(d->samples, d->channels, d->rate), 0.6);
}

TEST(SoundFiles, KillSoundsCarryOnSmallSpeakersAndTheDropKillIsItsOwnSound) {
    const Decoded& drop = decoded("Music/efficet/guai1.ogg");
    const Decoded& plain = decoded("Music/efficet/guai2.ogg");
    ASSERT_TRUE(drop.error.empty() && plain.error.empty());
    for (const Decoded* d : {&drop, &plain}) {
        EXPECT_LT(audiomeasure::lowFrequencyShare(d->samples, 1, d->rate), 0.1) << "little sub-bass";
        EXPECT_GT(audiomeasure::highFrequencyShare(d->samples, 1, d->rate, 1000), 0.4)
            << "a crack in the speech band";
    }
    double alike = audiomeasure::correlation(audiomeasure::thirdOctaveEnergies(drop.samples, 1, drop.rate),
                                             audiomeasure::thirdOctaveEnergies(plain.samples, 1, plain.rate));
    EXPECT_LT(alike, 0.8) << "the two kill sounds' spectra (they were one sound, 0.999)";
}

// Onset: the first sample above a tenth of the file's peak.
double onsetSeconds(const Decoded& d) {
    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    for (size_t i = 0; i < d.samples.size(); ++i)
        if (std::fabs(d.samples[i]) > peak * 0.1f) return double(i / size_t(d.channels)) / d.rate;
    return 0;
}

TEST(SoundFiles, TheBossDeathLayersFillEachOtherAndAreOffset) {
    const Decoded& body = decoded("Music/efficet/effcet_sfx_dabaozha.ogg");
    const Decoded& debris = decoded("Music/explodeEffect.mp3");
    ASSERT_TRUE(body.error.empty() && debris.error.empty());
    double alike =
        audiomeasure::correlation(audiomeasure::thirdOctaveEnergies(body.samples, 1, body.rate),
                                  audiomeasure::thirdOctaveEnergies(debris.samples, 1, debris.rate));
    EXPECT_LT(alike, 0.5);
    EXPECT_GT(audiomeasure::lowFrequencyShare(body.samples, 1, body.rate),
              4 * audiomeasure::lowFrequencyShare(debris.samples, 1, debris.rate));
    EXPECT_GE(onsetSeconds(debris) - onsetSeconds(body), 0.15);
}

TEST(SoundFiles, VoiceLinesHavePresenceAboveTwoKilohertz) {
    for (const std::string& rel : generatedSounds()) {
        std::string name = std::filesystem::path(rel).filename().string();
        bool voice = name.find("_girl") != std::string::npos || name.find("_boy") != std::string::npos;
        if (!voice) continue;
        const Decoded& d = decoded(rel);
        ASSERT_TRUE(d.error.empty()) << rel;
        // The formant voices used to keep about 1 % of their energy above 2 kHz.
        EXPECT_GT(audiomeasure::highFrequencyShare(d.samples, 1, d.rate, 2000), 0.05) << rel;
    }
}

TEST(SoundFiles, MP3sCarryTheEncoderTagSoTheDelayIsTrimmed) {
    for (const char* rel : {"Music/efficet/effcet_ui_putongjiesuan.mp3", "Music/explodeEffect.mp3"}) {
        EXPECT_TRUE(audiomeasure::hasEncoderInfoTag((assetRoot() / rel).string())) << rel;
    }
    // The coin sound is 0.5 s long and starts at once: with the delay and padding trimmed the
    // decoded sound is that long and starts within a millisecond.
    const Decoded& coin = decoded("Music/efficet/effcet_ui_putongjiesuan.mp3");
    ASSERT_TRUE(coin.error.empty());
    EXPECT_NEAR(double(coin.frames()) / coin.rate, 0.5, 0.001);
    EXPECT_LT(onsetSeconds(coin), 0.001);
}

}  // namespace
