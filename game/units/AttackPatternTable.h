#pragma once
// The attack-pattern table: one row per launcher, grouped by mode (1..117) in building order.
//   1-12 plane 1, 13-29 plane 2, 30-46 plane 3, 47-68 plane 4 (mode = plane level + base),
//   69-75, 76-82, 83-88 and 100, 101-107 support units 1 to 4 (built once per side),
//   89-99 enemy planes, 108-117 bosses.
#include <span>

struct AttackPattern {
    int mode;
    float offsetX, offsetY;  // muzzle offset from the launch point, design units
    float angle;             // degrees counter-clockwise from +x
    int intervalMs;          // between interval ticks
    int spacingMs;           // between the shots of a burst
    int count;               // shots per burst
    const char* bulletKey;   // bullet record
    int ownerKind;           // BulletLauncher::kOwnerPlayer or kOwnerEnemy
    bool aimed;              // bullets aimed at the player's plane (the angle only turns them)
    float startDelay;        // seconds before the first burst is armed
    bool takesSide;          // a support-unit row: built with the side asked for
};

// Every row, sorted by mode.
std::span<const AttackPattern> attackPatternTable();
// The rows of one mode (empty outside 1..117).
std::span<const AttackPattern> attackPatternsOf(int mode);
