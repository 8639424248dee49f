#pragma once
// One support unit at its current level, built by ContentTables::getSupportUnit.
#include <string>

struct SupportUnitRecord {
    std::string picture;  // shop picture, "GameItem/pN1.png"
    int level = 0;        // current level, from "shmoN_nowLv"
    int maxLevel = 0;     // 7 for every unit
    int attackMode = 0;   // gun pattern of the unit
    int unitNumber = 0;   // 1..4
    int owned = 0;        // 1 when owned ("shmoN"; unit 3 always)
    int priceColumn = 0;  // column of the shop's price table: unitNumber - 1

    bool operator==(const SupportUnitRecord&) const = default;
};
