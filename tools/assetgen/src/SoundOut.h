// Writing synthesised sounds into the asset folder.
#pragma once

#include <string>

#include "Synth.h"

namespace assetgen {

// Writes a sound at its class's loudness (LoudnessTargets.h) as Ogg Vorbis (stream serial
// derived from the path, stable across runs) or MP3 (mono, by the .mp3 ending). The written
// file is decoded and measured: when the encoder pushed its true peak over
// kDecodedPeakCeiling, it is made again with a lower ceiling.
void saveSound(Output& out, const std::string& rel, synth::Track& track, int channels, float oggQuality);

}  // namespace assetgen
