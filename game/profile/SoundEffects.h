#pragma once
// The short sound effects by number, as Session::playSoundEffect plays them. Voice lines
// depend on the selected plane (1..4).
#include <string>
#include <vector>

namespace SoundEffects {

inline constexpr int kTypeCount = 11;  // types 0..10

// File of effect type for the plane, null when nothing plays (unknown type, or a voice line
// for a plane outside 1..4).
const char* file(int type, int planeType);
// Every file the table names, each once, in table order.
std::vector<std::string> allFiles();

}  // namespace SoundEffects
