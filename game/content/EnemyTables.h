#pragma once
// Fixed statistics of every enemy kind, the interlude pickup records and the bosses.
#include <span>

inline constexpr int kLevelCount = 10;  // levels 1..10

// Values the level builder writes for a kind, before fillEnemyStats completes the record.
struct EnemyKindRow {
    int kind;
    const char* picture;
    int pickLow;
    int pickHigh;  // exclusive
    int startBandLow;
    int startBandHigh;
    int endBandLow;
    int endBandHigh;
    const char* pickupPicture;
    int hitHalfWidth;
    int hitHalfHeight;
};

// Per-level values fillEnemyStats writes for a kind (index = level - 1), and its fixed score.
struct EnemyStatsRow {
    int kind;
    int score;
    int hp[kLevelCount];
    int moveTime[kLevelCount];
    int attackMode[kLevelCount];
    const char* dropRule[kLevelCount];
};

// The three pickup records at roster positions 11, 12 and 13.
struct InterludeRow {
    const char* dropRule;  // pickup kind
    const char* pickupPicture;
    int score;  // pickup value
};

// Fields shared by every interlude record.
struct InterludeCommon {
    const char* picture;
    int pickLow;
    int pickHigh;
    int bandLow;
    int bandHigh;
    int moveTime;
    int hpPerLevel;  // hp = hpPerLevel * level + hpBase
    int hpBase;
    int hitHalfWidth;
    int hitHalfHeight;
};

struct BossRow {
    int hp;
    int hitX;
    int hitWidth;
    int hitHeight;
    const char* dropRule;
};

// Kinds in roster order: positions 1..10 are kinds 1..10, position 14 is kind 14.
std::span<const EnemyKindRow> enemyKindRows();
const EnemyKindRow* enemyKindRow(int kind);
// Statistics of a kind, null for a kind without a row.
const EnemyStatsRow* enemyStatsRow(int kind);
std::span<const InterludeRow> interludeRows();
const InterludeCommon& interludeCommon();
// Boss of level 1..10, null otherwise.
const BossRow* bossRow(int level);
