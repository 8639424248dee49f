#pragma once
// Statistics of one player plane at its current upgrade level, built by ContentTables::getPlane.
#include <string>

// A mount point of a support unit on a plane, design units relative to the plane.
struct MountOffset {
    int x = 0;
    int y = 0;
    bool operator==(const MountOffset&) const = default;
};

struct PlaneRecord {
    std::string picture;  // plane picture, "plane/fighter/pN.png"
    int maxLevel = 0;     // highest upgrade level
    int planeLevel = 0;   // current upgrade level, from "perN_nowLv"
    int attackMode = 0;   // main gun pattern: planeLevel + the plane's mode base
    int hitWidth = 0;     // hit box, design units
    int hitHeight = 0;
    int baseHp = 0;            // hit points at this level (hangar's SM value)
    int hpStep = 0;            // hit points per extra hit-point level
    int hpLevel = 0;           // extra hit-point level, from "perN_m_blood_level"
    int hpShownMax = 0;        // hangar's SM maximum, also the highest accepted hpLevel
    int attackSpeedShown = 0;  // hangar's GS value (display only)
    int attackShown = 0;       // hangar's GJ value at this level (display only)
    int attackShownMax = 0;    // hangar's GJ maximum (display only)
    int bombLevel = 0;         // bomb level, from "perN_m_jinshu_level", at most 10
    int bombDamageStep = 0;    // a bomb hurts a boss by bombDamageStep * bombLevel + bombBaseDamage
    int bombBaseDamage = 0;
    std::string supportPicture;      // support-unit mounts shown on this plane
    MountOffset supportOffsetLeft;   // left support unit mount
    MountOffset supportOffsetRight;  // right support unit mount

    bool operator==(const PlaneRecord&) const = default;
};
