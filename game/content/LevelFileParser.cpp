/*
 * Turns property list arrays into spawn entries and bullet records in two steps. scalarTexts first
 * flattens an array into one text per element, then appendEntries or readBullet walks those texts
 * in fixed-size groups and converts each by its position. Fields have no names here, so a value's
 * offset within its group alone decides its meaning.
 */
#include "game/content/LevelFileParser.h"

#include <charconv>

#include "game/content/ContentText.h"

namespace LevelFileParser {

namespace {

// A real in plain decimal notation: the shortest form may switch to an exponent ("1e+05"),
// which atoi would read as 1.
std::string realText(double v) {
    char buf[400];  // room for the longest fixed-notation double
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string();
}

}  // namespace

std::vector<std::string> scalarTexts(const engine::Value& array) {
    std::vector<std::string> texts;
    if (!array.isArray()) return texts;
    texts.reserve(array.size());
    // Each element gives exactly one text, even one without a usable scalar, because a skipped
    // element would shift all later values into the wrong fields.
    for (const engine::Value& v : array.arrayItems())
        texts.push_back(v.isReal() ? realText(v.asDouble()) : v.asString());
    return texts;
}

void appendEntries(const std::vector<std::string>& values, LevelTimeline& level) {
    using ContentText::toFloat;
    using ContentText::toInt;
    // The bound admits only whole groups: 14 values give entries from offsets 0 and 6, and the
    // last two are left. Entries are added to those already in the level, and roster index and
    // position are not checked here.
    for (std::size_t i = 0; i + kLevelGroup <= values.size(); i += kLevelGroup) {
        engine::RefPtr<SpawnEntry> info = SpawnEntry::create();
        info->tick = toInt(values[i]);
        info->posX = toFloat(values[i + 1]);
        info->value3 = toFloat(values[i + 2]);
        info->value4 = toFloat(values[i + 3]);
        info->rosterIndex = toInt(values[i + 4]);
        info->moveType = toInt(values[i + 5]);
        level.entries.push_back(std::move(info));
    }
}

BulletRecord readBullet(const std::vector<std::string>& values) {
    using ContentText::toFloat;
    using ContentText::toInt;
    BulletRecord b;
    // Every pass overwrites the same record: with 16 values, the group at offset 8 replaces the
    // one at offset 0.
    for (std::size_t i = 0; i + kBulletGroup <= values.size(); i += kBulletGroup) {
        b.key = values[i];
        b.speed = toFloat(values[i + 1]);
        b.unused3 = toInt(values[i + 2]);
        b.picture = values[i + 3];
        b.unused5 = toFloat(values[i + 4]);
        b.damage = toInt(values[i + 5]);
        b.unused7 = toInt(values[i + 6]);
        b.animKind = toInt(values[i + 7]);
    }
    return b;
}

}  // namespace LevelFileParser
