/*
 * Answers lookups into constant tables built into the program, so nothing is loaded or freed and
 * the returned pointers and views stay valid until exit. Enemy data is split over two tables
 * joined by the kind number: one holds values that are the same at each level, the other arrays
 * indexed by level. Bosses are picked by level alone, and interlude records pair a short row with
 * one shared block.
 */
#include "game/content/EnemyTables.h"

#include <algorithm>

namespace {

constexpr const char* kStar = "plane/star/01.png";

// Values follow the field order of EnemyKindRow, and swapped integers would still compile. The
// upper draw bound is exclusive, so 1, 5 draws 1 to 4, while 1, 3 for kinds 7 and 8 draws 1 or 2.
// A kind added here needs a row in kStats too, or enemyStatsRow returns null for it.
constexpr EnemyKindRow kKinds[] = {
    {1, "plane/enemy/plane_enemy_1.png", 1, 5, 0, 320, 0, 320, "NO", 62, 90},
    {2, "plane/enemy/plane_enemy_2.png", 1, 5, 0, 320, 0, 320, kStar, 80, 95},
    {3, "plane/enemy/plane_enemy_3.png", 1, 5, 0, 320, 0, 320, "plane/item/item5.png", 160, 97},
    {4, "plane/enemy/plane_enemy_4.png", 1, 5, 0, 320, 0, 320, "NO", 79, 48},
    {5, "plane/enemy/plane_enemy_5.png", 1, 5, 0, 320, 0, 320, kStar, 80, 85},
    {6, "plane/enemy/plane_enemy_6.png", 1, 5, 0, 320, 0, 320, kStar, 80, 96},
    {7, "plane/enemy/plane_enemy_7.png", 1, 3, 0, 320, 0, 320, kStar, 120, 102},
    {8, "plane/enemy/plane_enemy_8.png", 1, 3, 0, 320, 0, 320, "NO", 107, 139},
    {9, "plane/enemy/plane_enemy_9.png", 1, 5, 100, 220, 100, 220, "NO", 80, 100},
    {10, "plane/enemy/plane_enemy_10.png", 1, 5, 0, 320, 0, 320, "NO", 107, 139},
    {14, "plane/enemy/plane_enemy_5.png", 1, 5, 0, 320, 0, 320, kStar, 80, 96},
};

// Drop rules that repeat across many levels.
constexpr const char* kD1 = "1,0_5:5";
constexpr const char* kD45 = "0_1:45";
constexpr const char* k4x1 = "1,1,1,1";
constexpr const char* k3x1 = "1,1,1";
constexpr const char* kTriple = "1,1,1_1:40,2:70,3:100";
// Shared by kinds 6 and 10 at every level, so an edit here changes both; kHeavy7 belongs to kind 7
// alone.
constexpr const char* kHeavy = "1,1_1:40,2:70,3:100;2:20,3:40";
constexpr const char* kHeavy7 = "1,1,1_1:40,2:70,3:100;2:20,3:40";
constexpr const char* kMix = "3,3,3,2,2,2,1,5";
constexpr const char* kPrize = "0_4:20,5:40,6:60,7:70,8:90,9:100";

// Each row gives kind, score, then hp, moveTime, attackMode and dropRule for levels 1 to 10. Kind
// 2 at level 3 reads index 2: hp 210, 5 seconds, attack mode 89, rule kD45. Keep ten values per
// array: a shorter list still compiles and fills the rest with 0, or with a null pointer for
// dropRule.
constexpr EnemyStatsRow kStats[] = {
    {1,
     10,
     {100, 120, 150, 180, 200, 250, 300, 350, 400, 500},
     {6, 6, 5, 5, 4, 4, 4, 3, 3, 3},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {kD1, kD1, kD1, kD1, kD1, kD1, kD1, kD1, kD1, kD1}},
    {2,
     15,
     {150, 180, 210, 240, 270, 300, 400, 500, 600, 700},
     {6, 6, 5, 5, 4, 4, 4, 3, 3, 3},
     {0, 89, 89, 90, 90, 90, 90, 90, 90, 90},
     {kD45, "0_2:45", kD45, kD45, kD45, kD45, kD45, kD45, kD45, kD45}},
    {3,
     30,
     {180, 200, 230, 260, 280, 330, 380, 430, 480, 580},
     {6, 6, 5, 5, 4, 4, 4, 3, 3, 3},
     {0, 0, 98, 98, 98, 99, 99, 99, 99, 99},
     {kD45, kD45, kD45, k4x1, "1,1,1,1,5", "1,1,1,1,6", "2,2,2,2", "2", "2", "3"}},
    {4,
     45,
     {150, 170, 200, 230, 250, 300, 350, 400, 450, 550},
     {2, 2, 2, 2, 1, 1, 1, 1, 1, 2},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {kD45, kD45, kD45, k4x1, "1,1,1,1,5", k4x1, k4x1, kMix, kMix, kMix}},
    {5,
     45,
     {300, 350, 400, 450, 500, 600, 700, 800, 900, 1000},
     {6, 6, 5, 5, 4, 4, 4, 3, 3, 3},
     {0, 0, 98, 98, 98, 99, 99, 99, 99, 99},
     {k4x1, k4x1, "1,1,1,1,1", k3x1, kTriple, kTriple, kTriple, kTriple, kTriple, kTriple}},
    {6,
     100,
     {400, 500, 600, 700, 800, 900, 1000, 1200, 1500, 2000},
     {8, 8, 7, 7, 6, 6, 6, 5, 5, 5},
     {0, 91, 92, 93, 94, 95, 96, 97, 97, 97},
     {kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy}},
    {7,
     50,
     {300, 450, 600, 750, 850, 900, 1100, 1300, 1500, 1800},
     {8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {kHeavy7, kHeavy7, kHeavy7, kHeavy7, kHeavy7, kHeavy7, kHeavy7, kHeavy7, kHeavy7, kHeavy7}},
    {8,
     100,
     {300, 350, 400, 450, 550, 600, 800, 1000, 1200, 1500},
     {6, 6, 5, 5, 4, 4, 4, 3, 3, 3},
     {0, 92, 92, 93, 93, 94, 94, 95, 95, 96},
     {"1,1", "1,1", k3x1, k3x1, kTriple, kTriple, kTriple, kTriple, kTriple, kTriple}},
    {9,
     50,
     {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000},
     {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {"", "", "", "", "", "", "", "", "", ""}},
    {10,
     200,
     {800, 900, 1000, 1200, 1500, 1800, 2000, 2200, 2400, 2600},
     {8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
     {92, 92, 94, 94, 97, 97, 97, 97, 97, 97},
     {kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy, kHeavy}},
    {14,
     45,
     {300, 400, 500, 800, 1000, 1200, 1500, 1800, 900, 1000},
     {6, 6, 5, 5, 4, 4, 4, 3, 3, 3},
     {0, 0, 98, 98, 98, 99, 99, 99, 99, 99},
     {kPrize, kPrize, kPrize, kPrize, kPrize, kPrize, kPrize, kPrize, kPrize, kPrize}},
};

constexpr InterludeRow kInterludes[] = {
    {"1", kStar, 40},
    {"2", "plane/item/item2.png", 200},
    {"3", "plane/item/item3.png", 400},
};

// Hit points grow by 20 per level from a base of 10, so a level 3 record gets 20 * 3 + 10 = 70.
constexpr InterludeCommon kInterludeCommon = {
    "plane/enemy/plane_enemy_1.png", 1, 5, 0, 320, 2, 20, 10, 40, 40};

// Row order is level order, since the table carries no level number. In each row hitX is roughly
// minus half of hitWidth, as with -217 and 435 at level 1, so resize the two together.
constexpr BossRow kBosses[kLevelCount] = {
    {20000, -217, 435, 70, "1,1,1,1,2,2,2,2,2,2,2,2,3,3,3,3_4:30,5:25,0:100"},
    {30000, -228, 458, 64, "1,1,1,1,2,2,2,2,2,2,3,3,3,3,3_4:30,5:25,0:100"},
    {40000, -195, 392, 76, "1,1,1,1,2,2,2,2,3,3,3,3,3,3_4:30,5:25,0:100"},
    {50000, -274, 544, 124, "1,1,1,2,2,2,2,2,3,3,3,3,3,3,3_4:30,5:25,0:100"},
    {70000, -253, 507, 67, "1,1,1,2,2,2,2,3,3,3,3,3,3,3,3_4:30,5:25,0:100"},
    {90000, -256, 507, 67, "1,1,1,1,2,2,2,2,2,2,3,3,3,3,3,3,3_4:30,5:25,0:100"},
    {100000, -195, 392, 76, "1,1,1,1,2,2,2,2,2,2,2,2,3,3,3,3,3,3_4:30,5:25,0:100"},
    {120000, -271, 554, 142, "1,1,1,1,1,1,2,2,2,2,2,2,3,3,3,3,3,3,3_4:30,5:25,0:100"},
    {150000, -217, 435, 70, "1,1,2,2,2,2,3,3,3,3,3,3,3,3_4:30,5:25,0:100"},
    {180000, -254, 507, 67, "1,1,2,2,3,3,3,3,3,3,3,3,3_4:30,5:25,0:100"},
};

template <typename Row>
const Row* findKind(std::span<const Row> rows, int kind) {
    // Searches by number because kind - 1 is not a row index throughout: kind 14 sits at index 10.
    // With duplicate kinds the first row would win. The span is only a view, so the result points
    // into the table itself and outlives this call.
    const auto it = std::find_if(rows.begin(), rows.end(), [kind](const Row& r) { return r.kind == kind; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

std::span<const EnemyKindRow> enemyKindRows() {
    return kKinds;
}
const EnemyKindRow* enemyKindRow(int kind) {
    // The row type is spelled out because a span parameter cannot be deduced from a plain array.
    return findKind<EnemyKindRow>(kKinds, kind);
}
const EnemyStatsRow* enemyStatsRow(int kind) {
    return findKind<EnemyStatsRow>(kStats, kind);
}
std::span<const InterludeRow> interludeRows() {
    return kInterludes;
}
const InterludeCommon& interludeCommon() {
    return kInterludeCommon;
}
const BossRow* bossRow(int level) {
    // The range test comes before the subtraction is used, so level 1 reads index 0, level 10
    // reads index 9, and 0 or 11 touches no row.
    return level >= 1 && level <= kLevelCount ? &kBosses[level - 1] : nullptr;
}
