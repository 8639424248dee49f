#pragma once
// Decodes an Ogg Vorbis (libvorbisfile) or MP3 (libmpg123, encoder delay and padding trimmed
// by its gapless support when the file carries the encoder's info tag) file to float samples.
#include <string>
#include <vector>

namespace audiomeasure {

struct Decoded {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // interleaved
    std::string error;           // empty on success
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

Decoded decodeFile(const std::string& path);

// True when the first MP3 frame is an info frame ("Info" or "Xing") carrying the encoder's
// delay and padding ("LAME" tag).
bool hasEncoderInfoTag(const std::string& path);

}  // namespace audiomeasure
