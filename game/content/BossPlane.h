#pragma once
// The boss of one level.
#include <string>

struct BossPlane {
    std::string picture;   // boss picture
    int bossType = 0;      // boss number 1..10, selects the animation set
    int hp = 0;            // hit points
    std::string dropRule;  // what the boss drops
    int attackMode = 0;    // attack pattern number
    int score = 0;         // score for destroying the boss
    int hitX = 0;          // hit box: left edge offset from the position, width, height
    int hitWidth = 0;
    int hitHeight = 0;

    bool operator==(const BossPlane&) const = default;
};
