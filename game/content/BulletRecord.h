#pragma once
// One bullet kind, filled from an eight-value group of the bullet list file.
#include <string>

struct BulletRecord {
    std::string key;       // lookup key ("p1a" ... "e4"), text of group position 1
    float speed = 0.0f;    // design units per tick
    int unused3 = 0;       // group position 3, kept but unused
    std::string picture;   // picture file
    float unused5 = 0.0f;  // group position 5, kept but unused
    int damage = 0;        // hit points taken from a target
    int unused7 = 0;       // group position 7, kept but unused
    int animKind = 0;      // animation kind

    bool operator==(const BulletRecord&) const = default;
};
