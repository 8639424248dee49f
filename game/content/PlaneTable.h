#pragma once
// Fixed constants of the four player planes and the four support units. ContentTables combines
// them with the upgrade levels stored in the profile.
#include <span>

#include "game/content/PlaneRecord.h"

struct PlaneRow {
    const char* picture;
    const char* supportPicture;
    int maxLevel;
    int modeBase;  // attackMode = level + modeBase
    int hitWidth;
    int hitHeight;
    double hpBase;  // baseHp = hpBase + hpPerLevel * level, truncated toward zero
    double hpPerLevel;
    int hpStep;
    int hpShownMax;
    int attackSpeedShown;
    int attackShownMax;
    int bombDamageStep;
    int bombBaseDamage;
    MountOffset supportOffsetLeft;
    MountOffset supportOffsetRight;
    std::span<const int> attackShownByLevel;  // level 1 first
};

struct SupportUnitRow {
    const char* picture;
    bool alwaysOwned;   // unit 3 needs no purchase
    int modeBase;       // attackMode = level + modeBase
    int overrideLevel;  // at this level attackMode is overrideMode instead (0 = none)
    int overrideMode;
};

inline constexpr int kPlaneCount = 4;
inline constexpr int kSupportUnitCount = 4;
inline constexpr int kSupportUnitMaxLevel = 7;
inline constexpr int kBombLevelMax = 10;

// Row of plane 1..4, null for any other number.
const PlaneRow* planeRow(int plane);
// Row of support unit 1..4, null for any other number.
const SupportUnitRow* supportUnitRow(int unit);
