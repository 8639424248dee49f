#pragma once
// Replay files: an input file (see InputScript.h) whose comment lines also carry what a
// faithful replay needs and what it must reproduce:
//   # seed N                 the clock seed the run used
//   # window W H             the game's frame size in pixels
//   # content HEX            fingerprint of the asset folder the run read
//   # profile LINE           the profile file as it was at the start, one line each
//   # state FRAME HEX        the game-state fingerprint after FRAME frames (every 300)
// Plain input replays ignore the comments, so a recording still works with --input.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

constexpr long kStateInterval = 300;  // frames between two state lines

struct ReplayInfo {
    std::optional<long> seed;
    int width = 0, height = 0;
    std::string content;
    std::vector<std::string> profileLines;
    struct State {
        long frame;
        std::string hash;
    };
    std::vector<State> states;
};

// Fingerprint of every file below root (paths and bytes, in path order), as hex.
std::string contentHash(const std::string& root);

// The header lines of a recording.
std::string replayHeader(long seed, int width, int height, const std::string& content,
                         const std::string& profileText);
std::string stateLine(long frame, uint64_t hash);

// Reads the comment lines of a replay; unknown comments are ignored.
ReplayInfo readReplayInfo(const std::string& text);

}  // namespace host
