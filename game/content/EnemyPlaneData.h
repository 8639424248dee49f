#pragma once
// One enemy plane kind at one level; a level's roster is a list of these. Interlude records
// (kind 0) describe pickups instead of planes.
#include <string>

struct EnemyPlaneData {
    std::string picture;  // plane picture
    int pickLow = 0;      // random draw range at plane creation, upper bound exclusive
    int pickHigh = 0;
    int hp = 0;            // hit points
    int moveTime = 0;      // seconds to cross the screen; fall time of an interlude pickup
    int startBandLow = 0;  // height band where a formation starts, design units
    int startBandHigh = 0;
    int endBandLow = 0;  // height band where a formation ends, design units
    int endBandHigh = 0;
    int kind = 0;               // enemy kind 1..10, 14; 0 for interlude records
    std::string dropRule;       // drop rule text; for interlude records the decimal pickup kind
    std::string pickupPicture;  // pickup picture in an interlude, or "NO"
    int score = 0;              // score when shot down; for interlude records the pickup value
    int hitHalfWidth = 0;       // half size of the hit box, design units
    int hitHalfHeight = 0;
    int attackMode = 0;  // attack pattern number, 0 = no guns

    bool operator==(const EnemyPlaneData&) const = default;
};
