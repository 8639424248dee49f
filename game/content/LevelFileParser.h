#pragma once
// Turns the scalar values of a level file's entry array and of a bullet list array into
// records. The values arrive as their texts, the way the property list holds them.
#include <string>
#include <vector>

#include "engine/io/Value.h"
#include "game/content/BulletRecord.h"
#include "game/content/LevelTimeline.h"

namespace LevelFileParser {

inline constexpr std::size_t kLevelGroup = 6;
inline constexpr std::size_t kBulletGroup = 8;

// Texts of the elements of an array value (numbers in decimal, containers as ""); a value that
// is not an array gives nothing.
std::vector<std::string> scalarTexts(const engine::Value& array);

// Appends one SpawnEntry per complete six-value group; an incomplete tail is ignored.
void appendEntries(const std::vector<std::string>& values, LevelTimeline& level);
// Reads every complete eight-value group into one record, so the last group counts. With no
// complete group the record keeps an empty key and picture and zero numbers.
BulletRecord readBullet(const std::vector<std::string>& values);

}  // namespace LevelFileParser
