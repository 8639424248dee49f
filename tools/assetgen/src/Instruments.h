// Instruments for the generated music and jingles: each renders one note into a track.
#pragma once

#include "Synth.h"

namespace assetgen::synth {

enum class Instr { Pad, Pluck, Bass, Lead, Stab, Bell, Kick, Snare, Hat, OpenHat, Crash, Tom };

// Adds one note starting at `start` seconds, held `dur` seconds (plus the instrument's release),
// at `midi` pitch (ignored by the drums), velocity 0..1, pan -1 (left) .. 1 (right).
void note(Track& t, Instr ins, double start, double dur, double midi, double vel = 1.0, double pan = 0.0,
          uint64_t seed = 1);

}  // namespace assetgen::synth
