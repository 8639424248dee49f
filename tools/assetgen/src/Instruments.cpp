/*
 * Renders one note of a chosen instrument sample by sample and mixes it into a stereo track. A
 * small table gives the instrument's release and gain, which set how many samples are made and how
 * loud each side is. Oscillators, filters and the noise generator are local to the call, so notes
 * share only the track. A filter has to be set before its first sample: fixed ones are set ahead
 * of the loop, moving ones on its first pass.
 */
#include "Instruments.h"

namespace assetgen::synth {

namespace {

struct Voice {
    double release = 0.1;  // seconds rendered after the held length
    double gain = 1.0;
};

// Tom has no case and takes the default row, as would an instrument added to the enum without one.
Voice voiceOf(Instr ins) {
    switch (ins) {
        case Instr::Pad:
            return {0.9, 0.10};
        case Instr::Pluck:
            return {0.25, 0.16};
        case Instr::Bass:
            return {0.08, 0.22};
        case Instr::Lead:
            return {0.2, 0.2};
        case Instr::Stab:
            return {0.15, 0.10};
        case Instr::Bell:
            return {1.2, 0.14};
        case Instr::Kick:
            return {0.35, 0.5};
        case Instr::Snare:
            return {0.25, 0.42};
        case Instr::Hat:
            return {0.06, 0.12};
        case Instr::OpenHat:
            return {0.3, 0.10};
        case Instr::Crash:
            return {1.6, 0.22};
        default:
            return {0.4, 0.5};
    }
}

}  // namespace

void note(Track& t, Instr ins, double start, double dur, double midi, double vel, double pan, uint64_t seed) {
    Voice v = voiceOf(ins);
    size_t first = size_t(std::lround(start * kRate));
    size_t count = size_t((dur + v.release) * kRate);
    double hz = midiHz(midi);
    // Equal-power pan: the squares of the two gains add up to the same sum at every position. Pan
    // -1 gives 1 and 0, the centre about 0.707 on each side.
    double gl = std::cos((pan + 1) * kPi / 4) * v.gain * vel,
           gr = std::sin((pan + 1) * kPi / 4) * v.gain * vel;
    Osc o1, o2, o3, o4;
    o2.phase = 0.33;
    o3.phase = 0.66;
    Biquad f1, f2;
    // The seed comes only from the arguments, so a note renders the same on every run.
    Rng rng(seed * 7919 + uint64_t(midi * 100) + uint64_t(ins) * 131);
    auto noise = [&] { return rng.signedUnit(); };
    switch (ins) {
        case Instr::Snare:
            f1.set(Biquad::BandPass, 1900, 0.7);
            break;
        case Instr::Hat:
        case Instr::OpenHat:
            f1.set(Biquad::HighPass, 7000, 0.7);
            break;
        case Instr::Crash:
            f1.set(Biquad::HighPass, 4000, 0.6);
            f2.set(Biquad::BandPass, 6500, 0.5);
            break;
        case Instr::Pad:
            f1.set(Biquad::LowPass, 1500, 0.7);
            break;
        default:
            break;
    }
    for (size_t i = 0; i < count; ++i) {
        double tt = double(i) / kRate, s = 0;
        switch (ins) {
            case Instr::Pad: {
                double e = adsr(tt, dur, 0.35, 0.6, 0.8, v.release);
                s = (o1.saw(hz * 0.996) + o2.saw(hz * 1.004) + 0.6 * o3.saw(hz * 2.002)) * e;
                s = f1.process(s);
                break;
            }
            case Instr::Pluck: {
                double e = adsr(tt, dur, 0.003, 0.25, 0.0, v.release) * std::exp(-tt * 3);
                // The cutoff falls from 5350 Hz towards 350 Hz. Updating it once per 32 samples
                // saves work, and i = 0 passes the test, so the filter is set before its first
                // use.
                if ((i & 31) == 0) f1.set(Biquad::LowPass, 350 + 5000 * std::exp(-tt / 0.07), 1.2);
                s = f1.process(o1.square(hz, 0.3) * 0.7 + o2.saw(hz * 1.003) * 0.5) * e;
                break;
            }
            case Instr::Bass: {
                double e = adsr(tt, dur, 0.004, 0.12, 0.75, v.release);
                if ((i & 31) == 0) f1.set(Biquad::LowPass, 500 + 1400 * std::exp(-tt / 0.06), 1.1);
                s = (f1.process(o1.saw(hz)) + 0.15 * o2.sine(hz * 0.5)) * e;
                break;
            }
            case Instr::Lead: {
                double e = adsr(tt, dur, 0.012, 0.2, 0.72, v.release);
                // Vibrato waits 0.15 s, so quick notes stay steady; 1.2 percent is about a fifth
                // of a semitone either way.
                double vib = tt > 0.15 ? 1 + 0.012 * std::sin(2 * kPi * 5.5 * tt) : 1.0;
                if ((i & 31) == 0) f1.set(Biquad::LowPass, 2600 + 2600 * std::exp(-tt / 0.25), 1.3);
                s = f1.process(o1.saw(hz * vib * 0.997) * 0.6 + o2.saw(hz * vib * 1.003) * 0.6 +
                               o3.square(hz * vib * 0.5, 0.5) * 0.35) *
                    e;
                break;
            }
            case Instr::Stab: {
                double e = adsr(tt, dur, 0.004, 0.18, 0.35, v.release);
                // Root, tempered fifth (2^(7/12) = 1.4983) and octave but no third, so one stab
                // fits major and minor chords.
                double raw = o1.saw(hz) + o2.saw(hz * 1.4983) + o3.saw(hz * 2.0) + o4.saw(hz * 0.998);
                if ((i & 31) == 0) f1.set(Biquad::LowPass, 900 + 2500 * std::exp(-tt / 0.1), 1.0);
                s = f1.process(std::tanh(raw * 0.8)) * e;
                break;
            }
            case Instr::Bell: {
                // The fade ignores dur, which only extends the rendering. The upper partials decay
                // faster, at 6.8 and 10.8 per second in total against 2.8.
                double e = std::exp(-tt * 2.8) * std::min(1.0, tt / 0.002);
                s = (o1.sine(hz) + 0.45 * o2.sine(hz * 2.76) * std::exp(-tt * 4) +
                     0.2 * o3.sine(hz * 5.4) * std::exp(-tt * 8)) *
                    e;
                break;
            }
            case Instr::Kick: {
                // a shorter tail and a click on top: the beat reads without the sub-bass
                double f = 50 + 110 * std::exp(-tt / 0.03);
                s = o1.sine(f) * std::exp(-tt / 0.14) + (tt < 0.006 ? noise() * 0.6 : 0);
                break;
            }
            case Instr::Snare: {
                s = f1.process(noise()) * std::exp(-tt / 0.11) * 1.6 +
                    o1.sine(190) * std::exp(-tt / 0.045) * 0.6;
                break;
            }
            case Instr::Hat:
                s = f1.process(noise()) * std::exp(-tt / 0.028);
                break;
            case Instr::OpenHat:
                s = f1.process(noise()) * std::exp(-tt / 0.16);
                break;
            case Instr::Crash:
                s = (f1.process(noise()) + 0.6 * f2.process(noise())) * std::exp(-tt / 0.7);
                break;
            case Instr::Tom: {
                // Unlike the other drums, the tom takes its pitch from midi: it starts at 1.6
                // times hz and settles on hz.
                double f = hz * (1 + 0.6 * std::exp(-tt / 0.05));
                s = o1.sine(f) * std::exp(-tt / 0.2);
                break;
            }
        }
        // No range check here: first + i can pass the track's end, and add() has to deal with it.
        t.add(first + i, s * gl, s * gr);
    }
}

}  // namespace assetgen::synth
