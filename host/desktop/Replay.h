#pragma once
// Replay files: an input file (see InputScript.h) whose comment lines also carry what a
// faithful replay needs and what it must reproduce:
//   # seed N                 the clock seed the run used
//   # window W H             the game's frame size in pixels (each side 64 to 8192)
//   # content HEX            fingerprint of the asset folder the run read
//   # profile LINE           the profile file as it was at the start, one line each
//   # state FRAME HEX        the game-state fingerprint after FRAME frames (every 300)
//   # end FRAME HEX          the last line: the frames the run stepped and its final state
// Plain input replays ignore the comments, so a recording still works with --input.
// A recording is whole only with its end line; every state line up to the end frame is there,
// events run in frame order up to the end frame, and a quit (if any) is the last event, at it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/InputScript.h"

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
    std::optional<State> end;
    std::vector<InputEvent> events;
};

// Fingerprint of every file below root (paths and bytes, in path order), as hex.
std::string contentHash(const std::string& root);

// The header lines of a recording.
std::string replayHeader(long seed, int width, int height, const std::string& content,
                         const std::string& profileText);
std::string stateLine(long frame, uint64_t hash);
std::string endLine(long frame, uint64_t hash);

// Reads a recording to verify it. False, with "line N: why" (or why alone for something
// missing), when the file is not a whole, untouched recording: a header value missing or out
// of range, a malformed, missing, misplaced or unreachable state line, events out of frame
// order or past the end, a shot line (recordings hold none), no end line, or a last line cut.
bool readRecording(const std::string& text, ReplayInfo& info, std::string& error);

}  // namespace host
