// Sound effects: interface cues, pickups, explosions, the boss warning and the pilots' voice
// cues (formant-synthesised syllables, one voice per plane).
#include <algorithm>
#include <stdexcept>

#include "Decode.h"
#include "Instruments.h"
#include "Loudness.h"
#include "LoudnessTargets.h"
#include "SoundOut.h"

namespace assetgen {

using namespace synth;

namespace {

Track mono(double seconds) {
    return Track(size_t(seconds * kRate), false);
}
// Adds the same sample to left and right, and adds rather than overwrites, so layers can be laid
// over each other in any order. speak() relies on the two sides being equal when it filters only
// the left one.
void put(Track& t, size_t i, double s) {
    t.add(i, s, s);
}

// ------------------------------------------------------------- interface and pickups

Track click() {
    Track t = mono(0.1);
    Osc o;
    Rng rng(10);
    for (size_t i = 0; i < t.frames(); ++i) {
        double tt = double(i) / kRate;
        // Pitch drops from 1950 Hz towards 850 Hz with a 10 ms time constant. The noise lasts only
        // the first 3 ms and gives the attack its edge.
        double f = 850 + 1100 * std::exp(-tt / 0.01);
        put(t, i, o.sine(f) * std::exp(-tt / 0.022) * 0.8 + (tt < 0.003 ? rng.signedUnit() * 0.4 : 0));
    }
    return t;
}

Track coin() {
    Track t = mono(0.5);
    note(t, Instr::Bell, 0.0, 0.06, 95, 0.8);
    note(t, Instr::Bell, 0.06, 0.3, 100, 1.0);
    Osc o;
    for (size_t i = 0; i < size_t(0.12 * kRate); ++i) {
        double tt = double(i) / kRate;
        // 2637 Hz is the equal-tempered pitch of MIDI note 100, the number the second bell is
        // given. The offset of 0.06 s starts the square wave together with that bell, so retuning
        // or moving one means changing the other.
        put(t, i + size_t(0.06 * kRate), o.square(2637, 0.25) * std::exp(-tt / 0.04) * 0.08);
    }
    return t;
}

Track addCoins() {
    Track t = mono(0.7);
    const double notes[] = {84, 88, 91, 96, 100};
    // Onsets are 45 ms apart, the last at 0.18 s, each slightly louder than the one before. The
    // pluck doubles each bell 12 semitones lower.
    for (int i = 0; i < 5; ++i) {
        note(t, Instr::Bell, i * 0.045, 0.1, notes[i], 0.8 + 0.05 * i);
        note(t, Instr::Pluck, i * 0.045, 0.05, notes[i] - 12, 0.5);
    }
    return t;
}

Track powerUp() {
    Track t = mono(0.8);
    Osc a, b;
    Biquad lp;
    for (size_t i = 0; i < size_t(0.4 * kRate); ++i) {
        double tt = double(i) / kRate;
        // Coefficients are refreshed every 32 samples, which is often enough for a slow sweep and
        // saves recomputing them per sample.
        if ((i & 31) == 0) lp.set(Biquad::LowPass, 400 + 5000 * tt / 0.4, 2.0);
        // Exponential sweep over two octaves, 300 Hz to 1200 Hz in 0.4 s. The second saw runs 1%
        // sharp, so the pair beats at 3 Hz at the start and 12 Hz at the end.
        double f = 300 * std::pow(4.0, tt / 0.4);
        put(t, i, lp.process(a.saw(f) + b.saw(f * 1.01)) * 0.25 * std::min(1.0, (0.4 - tt) / 0.1));
    }
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) note(t, Instr::Pluck, 0.05 + i * 0.06, 0.08, notes[i], 0.9);
    note(t, Instr::Bell, 0.36, 0.3, 96, 0.7);
    note(t, Instr::Bell, 0.36, 0.3, 100, 0.5);
    // Reverb runs on what the track already holds, so it has to follow the last note. The track is
    // twice as long as the sweep to leave room for the tail.
    t.reverb(0.25, 0.6, 0.4);
    return t;
}

Track warningSiren() {
    Track t = mono(1.9);
    Osc o;
    Biquad lp;
    lp.set(Biquad::LowPass, 2600, 0.9);
    for (size_t i = 0; i < size_t(1.5 * kRate); ++i) {
        double tt = double(i) / kRate;
        // Each half-second cycle holds 880 Hz and then 660 Hz for 0.25 s, and 1.5 s gives three
        // whole cycles. The toms below land on the cycle starts, so the 0.5 appears in both
        // places.
        double phase = std::fmod(tt, 0.5);
        double f = phase < 0.25 ? 880 : 660;
        // The level restarts from zero at every pitch change and climbs back in 10 ms: at phase
        // 0.255 it is 0.5, at 0.26 it is 1. The second factor fades out the last 50 ms.
        double env = std::min(1.0, phase < 0.25 ? phase / 0.01 : (phase - 0.25) / 0.01) *
                     std::min(1.0, (1.5 - tt) / 0.05);
        put(t, i, lp.process(std::tanh(o.square(f) * 1.5)) * 0.35 * env);
    }
    for (int k = 0; k < 3; ++k) note(t, Instr::Tom, k * 0.5, 0.2, 40, 0.8);
    return t;
}

// Noise burst through a closing low-pass, a falling sub thump and crackles.
void boom(Track& t, double start, double length, double size, uint64_t seed, double sub = 1.0) {
    // The seed fixes the noise, so a rebuild gives the same samples. Booms layered in one track
    // take different seeds, otherwise their noise would match. The caller sizes the track to hold
    // start + length.
    Rng rng(seed);
    Biquad lp, lp2;
    Osc thumpOsc;
    size_t first = size_t(start * kRate), n = size_t(length * kRate);
    // Decay scales with length: at the end the envelope is down to exp(-1 / 0.32), about 4%,
    // whatever the length.
    double tau = length * 0.32;
    for (size_t i = 0; i < n; ++i) {
        double tt = double(i) / kRate;
        if ((i & 31) == 0) {
            // A larger size opens the filter wider, for a brighter blast. This cutoff closes
            // faster than the envelope fades, so the tail turns dull before it turns quiet.
            lp.set(Biquad::LowPass, 180 + 3800 * size * std::exp(-tt / (tau * 0.6)), 0.8);
            lp2.set(Biquad::LowPass, 120 + 900 * std::exp(-tt / tau), 0.7);
        }
        double env = std::min(1.0, tt / 0.003) * std::exp(-tt / tau);
        double body = lp.process(rng.signedUnit()) * 1.4 + lp2.process(rng.signedUnit()) * 1.2;
        // The thump falls from 30 + 90 * size Hz towards 30 Hz: 120 Hz at size 1, 66 Hz at size
        // 0.4. sub scales this part alone and leaves the noise as it is.
        double thump = thumpOsc.sine(30 + 90 * size * std::exp(-tt / 0.06)) *
                       std::exp(-tt / (0.12 + 0.2 * size)) * 1.2 * sub;
        // Crackles are tested per sample after the first 50 ms and stay outside env, decaying with
        // the full length instead of tau, so they are still heard once the body has faded.
        double crackle =
            (tt > 0.05 && rng.uniform() < 0.0015) ? rng.signedUnit() * 0.9 * std::exp(-tt / length) : 0;
        put(t, first + i, (body + thump) * env + crackle);
    }
}

// The snap at the start of a kill: band-limited noise in the speech band (where a phone's
// speaker carries it) with a quick pitch drop, over a short mid-range body.
void crack(Track& t, double start, double hz, double length, uint64_t seed, double bodyHz = 700) {
    Rng rng(seed);
    Biquad band, body;
    Osc tone;
    size_t first = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        double tt = double(i) / kRate;
        // Refreshed twice as often as in boom(), because the snap's centre frequency falls with a
        // time constant of only 15 ms.
        if ((i & 15) == 0) {
            // The centre starts at 1.8 times hz and settles at hz, so 1900 gives a drop from 3420
            // Hz. The ping below likewise falls from hz to half of it.
            band.set(Biquad::BandPass, hz * (1 + 0.8 * std::exp(-tt / 0.015)), 1.4);
            body.set(Biquad::BandPass, bodyHz * (1 + 1.3 * std::exp(-tt / 0.04)), 0.9);
        }
        double snap = band.process(rng.signedUnit()) * 3.2 * std::exp(-tt / 0.022);
        // length stretches only this mid-range part. Snap and ping have fixed decays, so a longer
        // crack keeps the same attack.
        double mid = body.process(rng.signedUnit()) * 2.4 * std::exp(-tt / (length * 0.35));
        double ping = tone.triangle(hz * 0.5 * (1 + std::exp(-tt / 0.01))) * 0.25 * std::exp(-tt / 0.03);
        put(t, first + i, (snap + mid + ping) * std::min(1.0, tt / 0.0015));
    }
}

// High-pass over a whole track: what sits under `hz` only muddies a small speaker.
void thinOut(Track& t, double hz) {
    // Two second-order sections in series per channel give a steeper cut than one. Filters carry
    // state from sample to sample, so left and right need their own pair.
    Biquad l1, l2, r1, r2;
    for (Biquad* b : {&l1, &l2, &r1, &r2}) b->set(Biquad::HighPass, hz, 0.7071);
    for (size_t i = 0; i < t.frames(); ++i) {
        t.left()[i] = l2.process(l1.process(t.left()[i]));
        t.right()[i] = r2.process(r1.process(t.right()[i]));
    }
}

// A kill: crack, a short boom with little sub. The kill that drops a pickup has a higher,
// brighter crack and a rising three-note sparkle after it, so the drop is heard.
Track killSound(bool drops) {
    // The longer track makes room for the bells, whose last onset is at 0.17 s, and for their
    // ring.
    Track t = mono(drops ? 0.75 : 0.5);
    if (drops) {
        crack(t, 0, 3800, 0.2, 41, 1500);
        boom(t, 0.0, 0.3, 0.4, 141, 0.2);
        const double notes[] = {88, 92, 95};
        for (int i = 0; i < 3; ++i) note(t, Instr::Bell, 0.06 + i * 0.055, 0.08, notes[i], 1.6 - 0.15 * i);
    } else {
        crack(t, 0, 1900, 0.3, 42, 550);
        boom(t, 0.0, 0.42, 0.55, 142, 0.3);
    }
    // The booms' thumps start at 66 and 80 Hz, below this corner, so the filter reduces them
    // further on top of the low sub values.
    thinOut(t, 140);
    return t;
}

// The boss's death is two files played together: the body (deep boom and a rumble) and the
// debris (bright cracks and crackle that starts a little later), so the two fill each other
// instead of doubling one sound.
Track bossDeathBody() {
    Track t = mono(2.5);
    boom(t, 0.0, 1.9, 1.0, 40, 0.8);
    boom(t, 0.3, 1.6, 0.7, 43, 0.5);
    crack(t, 0, 1600, 0.4, 44);
    t.reverb(0.3, 1.0, 0.5);
    // Filtering after the reverb also clears the lows from its tail. The corner is far lower than
    // for a normal kill, so the thump that starts at 120 Hz keeps its weight.
    thinOut(t, 45);
    return t;
}

Track bossDeathDebris() {
    Track t = mono(2.4);
    Rng rng(51);
    const double starts[] = {0.22, 0.48, 0.71, 1.05};
    // Each crack is 500 Hz higher than the last, from 2600 to 4100 Hz, and seeds 52 to 55 keep
    // their noise different. The first comes at 0.22 s, after the crack that opens the body.
    for (int k = 0; k < 4; ++k) crack(t, starts[k], 2600 + 500 * k, 0.25, 52 + uint64_t(k));
    Biquad hp;
    hp.set(Biquad::HighPass, 2500, 0.7);
    for (size_t i = size_t(0.2 * kRate); i < size_t(2.0 * kRate); ++i) {
        // Time counts from the start of the crackle at 0.2 s, so its decay begins at full level.
        double tt = double(i) / kRate - 0.2;
        double crackle = rng.uniform() < 0.004 ? rng.signedUnit() * 1.5 : 0;
        put(t, i, hp.process(crackle + rng.signedUnit() * 0.15) * std::exp(-tt / 0.6));
    }
    t.reverb(0.25, 0.8, 0.3);
    thinOut(t, 300);
    return t;
}

Track bomb() {
    Track t = mono(2.2);
    Rng rng(77);
    Biquad bp;
    for (size_t i = 0; i < size_t(0.35 * kRate); ++i) {
        double tt = double(i) / kRate;
        // The band rises tenfold, 300 Hz to 3000 Hz, while the level climbs linearly from zero.
        // The blast enters at 0.33 s, 20 ms before this riser stops, so no gap opens between them.
        if ((i & 31) == 0) bp.set(Biquad::BandPass, 300 * std::pow(10.0, tt / 0.35), 1.5);
        put(t, i, bp.process(rng.signedUnit()) * (tt / 0.35) * 1.5);
    }
    boom(t, 0.33, 1.8, 1.2, 78);
    note(t, Instr::Crash, 0.33, 0.5, 0, 0.8);
    t.reverb(0.3, 1.1, 0.4);
    return t;
}

Track resultsJingle() {
    Track t = mono(2.6);
    const double notes[] = {81, 77, 74, 69};
    for (int i = 0; i < 4; ++i) note(t, Instr::Bell, i * 0.22, 0.2, notes[i], 0.9);
    // The chord enters at 0.66 s, exactly with the fourth bell (3 * 0.22). A change to the bell
    // spacing has to move it too.
    for (double m : {57.0, 60.0, 64.0}) note(t, Instr::Pad, 0.66, 1.0, m, 0.8);
    t.reverb(0.35, 1.0, 0.4);
    return t;
}

// ------------------------------------------------------------- voices

struct Vowel {
    double f[4], bw[4], gain[4];
};

Vowel vowel(char v) {
    switch (v) {
        case 'a':
            return {{730, 1090, 2440, 3400}, {90, 110, 160, 250}, {1.0, 0.5, 0.55, 0.35}};
        case 'e':
            return {{530, 1840, 2480, 3400}, {70, 100, 150, 250}, {1.0, 0.5, 0.6, 0.35}};
        case 'i':
            return {{300, 2290, 3010, 3600}, {60, 100, 150, 250}, {1.0, 0.45, 0.55, 0.4}};
        case 'o':
            return {{570, 840, 2410, 3400}, {80, 90, 150, 250}, {1.0, 0.6, 0.4, 0.3}};
        default:
            return {{330, 870, 2240, 3400}, {70, 90, 150, 250}, {1.0, 0.45, 0.3, 0.25}};  // 'u'
    }
}

// dur covers the vowel only; an unvoiced consonant and the pause after the syllable come on top.
// Pitches are factors, so 1.2 is 20% above the speaker's own pitch.
struct Syllable {
    double dur;
    char from, to;          // vowel glide
    double pitch0, pitch1;  // relative to the speaker's pitch
    char consonant;         // 0, 's', 't', 'k', 'h', 'r', 'l', 'g', 'd', 'y'
    double amp;
};

struct Speaker {
    double pitch;    // Hz
    double formant;  // formant scale (larger = smaller, brighter voice)
    double breath;   // aspiration noise
    double vibrato;  // depth in semitones
};

// Source-filter voice: a saw plus breath noise drives four parallel band-passes that glide between
// vowels. Oscillators and filters live outside the syllable loop, so their state carries over from
// one syllable to the next.
Track speak(const Speaker& sp, const std::vector<Syllable>& syllables, uint64_t seed) {
    double total = 0.1;
    // An 's' or 'h' syllable really takes dur + 0.10 s: 0.07 of noise and a 0.03 pause. The excess
    // comes out of the 0.32 s spare at the end, which also holds the reverb tail.
    for (auto& s : syllables) total += s.dur + 0.05;
    Track t = mono(total + 0.25);
    Rng rng(seed);
    Osc glottis, vib;
    Biquad formants[4], tilt, fric;
    tilt.set(Biquad::LowPass, 5200, 0.7);
    size_t pos = size_t(0.03 * kRate);
    for (auto& s : syllables) {
        // consonant onset
        if (s.consonant) {
            double cl = (s.consonant == 's' || s.consonant == 'h') ? 0.07 : 0.035;
            double fc =
                s.consonant == 's' ? 5500 : (s.consonant == 'h' ? 1600 : (s.consonant == 'k' ? 2500 : 3200));
            fric.set(s.consonant == 's' ? Biquad::HighPass : Biquad::BandPass, fc, 1.0);
            bool voiced = s.consonant == 'r' || s.consonant == 'l' || s.consonant == 'y' ||
                          s.consonant == 'g' || s.consonant == 'd';
            size_t n = size_t(cl * kRate);
            for (size_t i = 0; i < n; ++i) {
                double e = std::sin(kPi * double(i) / n);
                double v = voiced ? 0 : fric.process(rng.signedUnit()) * 0.35 * e * s.amp;
                put(t, pos + i, v);
            }
            // Only an unvoiced consonant moves the write position. After a voiced one, which adds
            // zeros, the vowel starts at the same sample as it would with no consonant.
            if (!voiced) pos += n;
        }
        Vowel a = vowel(s.from), b = vowel(s.to);
        size_t n = size_t(s.dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double k = double(i) / n;
            if ((i & 15) == 0)
                for (int f = 0; f < 4; ++f) {
                    double fr = (a.f[f] + (b.f[f] - a.f[f]) * k) * sp.formant;
                    // Q is centre over bandwidth, and only the centre is scaled by the speaker.
                    // For 'a' and plane 1 the first formant is 730 * 1.18 = 861 Hz with Q 861 /
                    // 90, about 9.6.
                    formants[f].set(Biquad::BandPass, fr, fr / (a.bw[f] + (b.bw[f] - a.bw[f]) * k));
                }
            // Vibrato is timed from the track position and not from the syllable, so its phase
            // runs on across syllables. The random part adds a slight roughness to the pitch.
            double semis =
                sp.vibrato * std::sin(2 * kPi * 5.2 * double(pos + i) / kRate) + 0.08 * rng.signedUnit();
            double f0 = sp.pitch * (s.pitch0 + (s.pitch1 - s.pitch0) * k) * std::pow(2.0, semis / 12);
            double src = tilt.process(glottis.saw(f0)) + sp.breath * rng.signedUnit();
            double out = 0;
            for (int f = 0; f < 4; ++f)
                out += formants[f].process(src) * (a.gain[f] + (b.gain[f] - a.gain[f]) * k);
            // Attack takes the first 12% of the vowel; the fade begins at about 76% and ends at 5%
            // of the level. Both scale with dur, so short syllables get quicker edges.
            double env = std::min({1.0, k / 0.12, (1 - k) / 0.25 + 0.05}) * s.amp;
            put(t, pos + i, out * env * 2.5);
        }
        pos += n + size_t(0.03 * kRate);
    }
    // Presence: a lift around 3 kHz keeps the line clear over the battle on small speakers.
    Biquad presence;
    presence.set(Biquad::BandPass, 3200, 0.8);
    for (size_t i = 0; i < t.frames(); ++i) {
        double v = t.left()[i];
        // Left can stand for both sides because put() wrote them equal. This has to come before
        // the reverb, which may treat the sides differently.
        t.left()[i] = t.right()[i] = v + 3.0 * presence.process(v);
    }
    thinOut(t, 110);
    t.reverb(0.12, 0.4, 0.5);
    return t;
}

// Values follow the field order of Speaker: pitch, formant, breath, vibrato. The row index is
// shared with kSpeakerFile and with the speaker argument of cue(), so the rows must stay in step.
const Speaker kSpeakers[] = {
    {255, 1.18, 0.05, 0.30},  // plane 1
    {305, 1.24, 0.04, 0.40},  // plane 2
    {122, 1.0, 0.06, 0.20},   // plane 3
    {225, 1.12, 0.07, 0.25},  // plane 4
};
const char* kSpeakerFile[] = {"girl01", "girl02", "boy", "girl03"};

// Cue texts as syllables: "let's go", a hit cry, "all clear", "roger".
std::vector<Syllable> cue(const std::string& kind, int speaker) {
    // Raises the peak pitch of the second speaker by 5%. Her "gj" cry starts at 305 * 1.3 * 1.05,
    // about 416 Hz, and falls to 238 Hz.
    double lift = speaker == 1 ? 1.05 : 1.0;
    if (kind == "cc")
        return {{0.13, 'e', 'e', 1.0, 1.04, 'l', 0.8},
                {0.05, 'e', 'e', 1.04, 1.04, 's', 0.3},
                {0.3, 'o', 'u', 1.2 * lift, 0.92, 'g', 1.0}};
    if (kind == "gj") return {{0.26, 'a', 'a', 1.3 * lift, 0.78, 'h', 1.0}};
    if (kind == "tg")
        return {{0.16, 'o', 'o', 1.0, 1.05, 0, 0.85},
                {0.14, 'i', 'e', 1.1, 1.18, 'k', 0.8},
                {0.3, 'e', 'a', 1.25 * lift, 1.0, 'l', 1.0}};
    return {{0.15, 'o', 'o', 1.0, 1.0, 'r', 0.9}, {0.22, 'e', 'u', 0.96, 0.86, 'd', 0.85}};  // "fh"
}

}  // namespace

void saveSound(Output& out, const std::string& rel, Track& track, int channels, float oggQuality) {
    // The length test keeps size() - 4 from wrapping round on a shorter path.
    const bool mp3 = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".mp3") == 0;
    if (mp3) channels = 1;
    // Mixed down once; every round fits this same signal again, so gains and limiting do not pile
    // up over retries.
    const Samples dry = track.mixdown(channels);
    double ceiling = kTruePeakCeiling;
    for (int round = 0; round < 4; ++round) {
        Samples fitted = fitLoudness(dry, channels, loudnessTargetFor(rel), ceiling);
        out.writeBytes(rel,
                       mp3 ? encodeMp3(fitted, 96)
                           : encodeOgg(fitted, channels, oggQuality, int(Rng::hashName(rel) & 0x7fffffff)));
        // Reads back the file just written, since lossy coding can raise peaks above those of the
        // samples that went in.
        audiomeasure::Decoded decoded = audiomeasure::decodeFile(out.root() / rel);
        if (!decoded.error.empty()) throw std::runtime_error(rel + ": " + decoded.error);
        double peak = audiomeasure::toDecibels(audiomeasure::truePeak(decoded.samples, decoded.channels));
        if (peak <= kDecodedPeakCeiling) return;
        // Lowers the ceiling by the overshoot plus 0.2 dB of margin: a peak 0.5 dB over the limit
        // takes it down by 0.7 dB. There are at most four encodes, and each one overwrites the
        // last.
        ceiling -= peak - kDecodedPeakCeiling + 0.2;
    }
}

void addSoundJobs(Jobs& jobs) {
    struct Effect {
        // std::function lets plain makers sit beside the lambdas that fix killSound()'s argument.
        std::string rel;
        std::function<Track()> make;
    };
    std::vector<Effect> effects = {
        {"Music/efficet/anniu.ogg", click},
        {"Music/efficet/daoju.ogg", powerUp},
        {"Music/efficet/add_xx.ogg", addCoins},
        {"Music/efficet/effcet_sfx_yujing.ogg", warningSiren},
        {"Music/efficet/effcet_sfx_dabaozha.ogg", bossDeathBody},
        {"Music/efficet/effcet_ui_jiesuan.ogg", resultsJingle},
        {"Music/efficet/guai1.ogg", [] { return killSound(true); }},  // the kill drops a pickup
        {"Music/efficet/guai2.ogg", [] { return killSound(false); }},
        {"Music/efficet/bx.ogg", bomb},
    };
    std::vector<std::string> paths;
    for (auto& e : effects) paths.push_back(e.rel);
    // The job captures effects by value, because the local vector is gone once this function
    // returns. The declared paths come from the same table, so the two lists cannot drift apart.
    jobs.push_back({"effects", paths,
                    [effects](Output& out) {
                        for (auto& e : effects) {
                            Track t = e.make();
                            saveSound(out, e.rel, t, 1, 0.4f);
                        }
                    },
                    3});
    jobs.push_back({"mp3",
                    {"Music/efficet/effcet_ui_putongjiesuan.mp3", "Music/explodeEffect.mp3"},
                    [](Output& out) {
                        using Maker = Track (*)();
                        // These paths repeat the job's declared list above, so a change has to be
                        // made in both. The quality of 0 passed below has no effect, as the MP3
                        // branch does not read it.
                        const std::pair<const char*, Maker> files[] = {
                            {"Music/efficet/effcet_ui_putongjiesuan.mp3", coin},
                            {"Music/explodeEffect.mp3", bossDeathDebris}};
                        for (auto [rel, make] : files) {
                            Track t = make();
                            saveSound(out, rel, t, 1, 0);
                        }
                    },
                    2});
    std::vector<std::string> voicePaths;
    for (const char* kind : {"cc", "gj", "tg", "fh"})
        for (const char* who : kSpeakerFile)
            voicePaths.push_back(std::string("Music/efficet/") + kind + "_" + who + ".ogg");
    jobs.push_back({"voices", voicePaths,
                    [](Output& out) {
                        for (const char* kind : {"cc", "gj", "tg", "fh"})
                            for (int s = 0; s < 4; ++s) {
                                std::string rel =
                                    std::string("Music/efficet/") + kind + "_" + kSpeakerFile[s] + ".ogg";
                                // Seeding from the path gives each cue its own breath noise, the
                                // same on each run. Renaming a file therefore changes its sound
                                // slightly. The path must be built just as in voicePaths above.
                                Track t = speak(kSpeakers[s], cue(kind, s), Rng::hashName(rel));
                                saveSound(out, rel, t, 1, 0.4f);
                            }
                    },
                    3});
}

}  // namespace assetgen
