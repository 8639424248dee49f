// Writing synthesised sounds into the asset folder.
#pragma once

#include <string>

#include "Synth.h"

namespace assetgen {

// Ogg Vorbis file whose stream serial number is derived from its path (stable across runs).
void saveOgg(Output& out, const std::string& rel, const synth::Samples& samples, int channels, float quality);

}  // namespace assetgen
