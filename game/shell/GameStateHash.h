#pragma once
// A fingerprint of the game's state for replays: the screen shown, the running score and
// level, the random generator's state and, in battle, every unit of the global lists and the
// player's plane (positions, hit points). Two runs that agree frame for frame give the same
// value; any drift in a position or a hit point changes it.
#include <cstdint>

uint64_t gameStateHash();
