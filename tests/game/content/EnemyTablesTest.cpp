/*
 * Checks the enemy, level and boss tables and the bullet lookup against numbers written out by
 * hand. Kind records are the starting point: fillEnemyStats writes the level-dependent fields over
 * such a record, and getLevel is expected to combine the two into a roster of 14 and to add the
 * boss record. The parameterised suites take one row per case, so a changed table value fails
 * under its own case. The bullet tests replace the loaded bulletTable with a small one of their
 * own, which the fixture's reset discards afterwards.
 */
#include "tests/game/content/ContentFixture.h"

namespace {

// Rows of kinds 6 and 10 share this rule and rows of kinds 5 and 8 share kTriple. The rules are
// compared as whole texts, so a different comma or semicolon is a mismatch.
constexpr const char* kHeavy = "1,1_1:40,2:70,3:100;2:20,3:40";
constexpr const char* kTriple = "1,1,1_1:40,2:70,3:100";

struct StatsCase {
    int kind;
    int level;
    int hp;
    int moveTime;
    int attackMode;
    const char* dropRule;
    int score;
};

// ContentTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EnemyPlaneStatsTest : public ContentTest, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(EnemyPlaneStatsTest, WritesTheFiveFieldsOfKindAndLevel) {
    const StatsCase& c = GetParam();
    // The record must come from the kind table first: fillEnemyStats is passed just the record and
    // the level, so the kind can reach it only through the record.
    EnemyPlaneData d = ContentTables::enemyKindRecord(c.kind);
    const EnemyPlaneData before = d;
    data().fillEnemyStats(d, c.level);
    EXPECT_EQ(d.hp, c.hp);
    EXPECT_EQ(d.moveTime, c.moveTime);
    EXPECT_EQ(d.attackMode, c.attackMode);
    EXPECT_EQ(d.dropRule, c.dropRule);
    EXPECT_EQ(d.score, c.score);
    // Everything else is the level builder's and stays.
    d.hp = before.hp, d.moveTime = before.moveTime, d.attackMode = before.attackMode;
    // With the five filled fields put back to their old values, one comparison of the whole record
    // shows that no other field was touched.
    d.dropRule = before.dropRule, d.score = before.score;
    EXPECT_EQ(d, before);
}

// Several rows sit on either side of a change between levels. Kind 3 has the rule "2" at level 9
// and "3" at level 10, and kind 14 drops from 1800 hp at level 8 to 900 at level 9, so hp can't be
// assumed to rise with the level.
INSTANTIATE_TEST_SUITE_P(
    KindsAndLevels, EnemyPlaneStatsTest,
    ::testing::Values(StatsCase{6, 8, 1200, 5, 97, kHeavy, 100}, StatsCase{6, 1, 400, 8, 0, kHeavy, 100},
                      StatsCase{1, 1, 100, 6, 0, "1,0_5:5", 10}, StatsCase{1, 10, 500, 3, 0, "1,0_5:5", 10},
                      StatsCase{2, 2, 180, 6, 89, "0_2:45", 15}, StatsCase{2, 3, 210, 5, 89, "0_1:45", 15},
                      StatsCase{3, 4, 260, 5, 98, "1,1,1,1", 30},
                      StatsCase{3, 6, 330, 4, 99, "1,1,1,1,6", 30}, StatsCase{3, 9, 480, 3, 99, "2", 30},
                      StatsCase{3, 10, 580, 3, 99, "3", 30}, StatsCase{4, 5, 250, 1, 0, "1,1,1,1,5", 45},
                      StatsCase{4, 10, 550, 2, 0, "3,3,3,2,2,2,1,5", 45},
                      StatsCase{5, 3, 400, 5, 98, "1,1,1,1,1", 45}, StatsCase{5, 4, 450, 5, 98, "1,1,1", 45},
                      StatsCase{5, 5, 500, 4, 98, kTriple, 45},
                      StatsCase{7, 7, 1100, 8, 0, "1,1,1_1:40,2:70,3:100;2:20,3:40", 50},
                      StatsCase{8, 2, 350, 6, 92, "1,1", 100}, StatsCase{8, 10, 1500, 3, 96, kTriple, 100},
                      StatsCase{9, 1, 10000, 0, 0, "", 50}, StatsCase{9, 3, 10000, 1, 0, "", 50},
                      StatsCase{10, 1, 800, 8, 92, kHeavy, 200}, StatsCase{10, 5, 1500, 8, 97, kHeavy, 200},
                      StatsCase{14, 8, 1800, 3, 99, "0_4:20,5:40,6:60,7:70,8:90,9:100", 45},
                      StatsCase{14, 9, 900, 3, 99, "0_4:20,5:40,6:60,7:70,8:90,9:100", 45}));

struct UnchangedCase {
    int kind;
    int level;
};

class EnemyPlaneUnchangedTest : public ContentTest, public ::testing::WithParamInterface<UnchangedCase> {};

// The fields hold arbitrary marker values, so a reset to defaults would show up just as a wrongly
// chosen row would. The cases cover levels 0, 11 and -3 for kinds that do have rows, and kinds
// without a row at level 5, which is a valid level.
TEST_P(EnemyPlaneUnchangedTest, KindOrLevelWithoutRowLeavesRecord) {
    EnemyPlaneData d;
    d.picture = "keep.png";
    d.kind = GetParam().kind;
    d.hp = 77;
    d.moveTime = 9;
    d.attackMode = 5;
    d.dropRule = "keep";
    d.score = 3;
    const EnemyPlaneData before = d;
    data().fillEnemyStats(d, GetParam().level);
    EXPECT_EQ(d, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyPlaneUnchangedTest,
                         ::testing::Values(UnchangedCase{6, 0}, UnchangedCase{6, 11}, UnchangedCase{1, -3},
                                           UnchangedCase{0, 5}, UnchangedCase{11, 5}, UnchangedCase{13, 5},
                                           UnchangedCase{15, 5}, UnchangedCase{-1, 5}));

TEST_F(ContentTest, KindRecordsCarryFixedValues) {
    const EnemyPlaneData k3 = ContentTables::enemyKindRecord(3);
    EXPECT_EQ(k3.picture, "plane/enemy/plane_enemy_3.png");
    EXPECT_EQ(k3.pickupPicture, "plane/item/item5.png");
    EXPECT_EQ(k3.hitHalfWidth, 160);
    EXPECT_EQ(k3.hitHalfHeight, 97);
    const EnemyPlaneData k9 = ContentTables::enemyKindRecord(9);
    EXPECT_EQ(k9.startBandLow, 100);
    EXPECT_EQ(k9.endBandHigh, 220);
    EXPECT_EQ(ContentTables::enemyKindRecord(7).pickHigh, 3);
    const EnemyPlaneData k14 = ContentTables::enemyKindRecord(14);
    EXPECT_EQ(k14.picture, "plane/enemy/plane_enemy_5.png");  // kind 14 flies kind 5's picture
    EXPECT_EQ(k14.kind, 14);
    // A kind without a record gives a default-constructed one, not an error, so a caller has to
    // notice the empty fields itself.
    EXPECT_EQ(ContentTables::enemyKindRecord(12), EnemyPlaneData{});
}

struct LevelCase {
    int level;
    int quota;
    const char* ground;
};

class GetLevelTest : public ContentTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GetLevelTest, BuildsRosterAndBoss) {
    const LevelCase& c = GetParam();
    const LevelRecord r = data().getLevel(c.level);
    EXPECT_EQ(r.levelNumber, c.level);
    EXPECT_EQ(r.enemyQuotaBase, c.quota);
    EXPECT_EQ(r.groundPicture, c.ground);
    // This has to be a fatal check: the loop below indexes 14 positions and would read past the
    // end of a shorter roster.
    ASSERT_EQ(r.roster.size(), 14u);
    // Positions count from 1 and the vector from 0. Positions 1 to 10 hold the kind of the same
    // number, 11 to 13 hold pickups of kind 0, and 14 holds kind 14.
    static const int kinds[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 14};
    for (int pos = 1; pos <= 14; ++pos) {
        SCOPED_TRACE(pos);
        const EnemyPlaneData& e = r.roster[pos - 1];
        EXPECT_EQ(e.kind, kinds[pos - 1]);
        // Pickup entries don't come from the kind table; InterludeRecordTest checks their fields.
        if (e.kind == 0) continue;
        EnemyPlaneData expected = ContentTables::enemyKindRecord(e.kind);
        data().fillEnemyStats(expected, c.level);
        EXPECT_EQ(e, expected);
    }
    EXPECT_EQ(r.boss, ContentTables::bossRecord(c.level));
    EXPECT_EQ(r.boss.bossType, c.level);
    // Level 3, for example, gives a score of 1000 * 3 + 2000 = 5000 and, on the next line, attack
    // mode 107 + 3 = 110.
    EXPECT_EQ(r.boss.score, 1000 * c.level + 2000);
    EXPECT_EQ(r.boss.attackMode, 107 + c.level);
}

// Levels 3 and 4 lie on the two sides of the quota's step from 50 to 100. The 0 in the picture
// name is fixed and not padding, so level 10 uses ground010.jpg.
INSTANTIATE_TEST_SUITE_P(Levels, GetLevelTest,
                         ::testing::Values(LevelCase{1, 50, "plane/bg/ground01.jpg"},
                                           LevelCase{3, 50, "plane/bg/ground03.jpg"},
                                           LevelCase{4, 100, "plane/bg/ground04.jpg"},
                                           LevelCase{10, 100, "plane/bg/ground010.jpg"}));

struct InterludeCase {
    int position;
    // Compared with the entry's dropRule, not with its kind, which is 0 for these entries.
    const char* kind;
    const char* picture;
    int value;
};

class InterludeRecordTest : public ContentTest, public ::testing::WithParamInterface<InterludeCase> {};

TEST_P(InterludeRecordTest, RosterPositionHoldsPickup) {
    const InterludeCase& c = GetParam();
    // Two levels show that the pickup fields stay the same while hp follows the level: 20 * 1 + 10
    // = 30 at level 1 and 20 * 7 + 10 = 150 at level 7.
    for (int level : {1, 7}) {
        const EnemyPlaneData e = data().getLevel(level).roster[c.position - 1];
        EXPECT_EQ(e.dropRule, c.kind);
        EXPECT_EQ(e.pickupPicture, c.picture);
        EXPECT_EQ(e.score, c.value);
        EXPECT_EQ(e.picture, "plane/enemy/plane_enemy_1.png");
        EXPECT_EQ(e.kind, 0);
        EXPECT_EQ(e.pickLow, 1);
        EXPECT_EQ(e.pickHigh, 5);
        EXPECT_EQ(e.startBandHigh, 320);
        EXPECT_EQ(e.endBandHigh, 320);
        EXPECT_EQ(e.moveTime, 2);
        EXPECT_EQ(e.hp, 20 * level + 10);
        EXPECT_EQ(e.hitHalfWidth, 40);
        EXPECT_EQ(e.hitHalfHeight, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, InterludeRecordTest,
                         ::testing::Values(InterludeCase{11, "1", "plane/star/01.png", 40},
                                           InterludeCase{12, "2", "plane/item/item2.png", 200},
                                           InterludeCase{13, "3", "plane/item/item3.png", 400}));

struct BossCase {
    int level;
    const char* picture;
    int hp;
    // In these rows hitX is negative and about half of hitWidth, such as -217 for a width of 435.
    int hitX, hitWidth, hitHeight;
};

class BossTableTest : public ContentTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossTableTest, BossOfLevel) {
    const BossCase& c = GetParam();
    const BossPlane b = ContentTables::bossRecord(c.level);
    EXPECT_EQ(b.picture, c.picture);
    EXPECT_EQ(b.hp, c.hp);
    EXPECT_EQ(b.hitX, c.hitX);
    EXPECT_EQ(b.hitWidth, c.hitWidth);
    EXPECT_EQ(b.hitHeight, c.hitHeight);
}

INSTANTIATE_TEST_SUITE_P(Levels, BossTableTest,
                         ::testing::Values(BossCase{1, "plane/boss/boss01.png", 20000, -217, 435, 70},
                                           BossCase{4, "plane/boss/boss04.png", 50000, -274, 544, 124},
                                           BossCase{8, "plane/boss/boss08.png", 120000, -271, 554, 142},
                                           BossCase{10, "plane/boss/boss010.png", 180000, -254, 507, 67}));

TEST_F(ContentTest, BossDropRulesOfFirstAndLastLevel) {
    EXPECT_EQ(ContentTables::bossRecord(1).dropRule, "1,1,1,1,2,2,2,2,2,2,2,2,3,3,3,3_4:30,5:25,0:100");
    EXPECT_EQ(ContentTables::bossRecord(10).dropRule, "1,1,2,2,3,3,3,3,3,3,3,3,3_4:30,5:25,0:100");
    // bossRecord doesn't clamp as getLevel does: level 0 gives an empty boss here, while
    // getLevel(0) gives the record of level 1.
    EXPECT_EQ(ContentTables::bossRecord(0), BossPlane{});
}

TEST_F(ContentTest, LevelOutsideRangeIsLoggedAndClamped) {
    const LevelRecord high = data().getLevel(11);
    EXPECT_EQ(high, data().getLevel(10));
    EXPECT_TRUE(engine::Log::contains("level 11 is outside 1..10"));
    EXPECT_EQ(data().getLevel(0), data().getLevel(1));
}

// --- bullet lookup -----------------------------------------------------------------------

BulletRecord bullet(const char* key, int damage) {
    // Damage tells the records apart in the lookup tests, since two of them share a key.
    BulletRecord b;
    b.key = key;
    b.damage = damage;
    b.picture = std::string("plane/bomb/") + key + ".png";
    return b;
}

TEST_F(ContentTest, BulletTakesLastOfDuplicatesAndFirstForMissing) {
    ContentTables& g = data();
    // Both "e1" records match, and the later one with damage 3 must win. An unknown key gives the
    // record at index 0, here "p1a" with damage 1.
    g.bulletTable = {bullet("p1a", 1), bullet("e1", 2), bullet("e1", 3), bullet("s1a", 4)};
    EXPECT_EQ(g.getBullet("e1").damage, 3);
    EXPECT_EQ(g.getBullet("s1a").damage, 4);
    EXPECT_EQ(g.getBullet("zz").damage, 1);
    EXPECT_EQ(g.getBullet("E1").damage, 1);  // keys compare byte for byte
    EXPECT_EQ(g.getBullet("").damage, 1);
}

TEST_F(ContentTest, EmptyBulletTableGivesDefaultRecordAndLogsOnce) {
    ContentTables& g = data();
    g.bulletTable.clear();
    // Loading the tables may have logged lines of its own, so the log is emptied after data() and
    // before the lookups.
    engine::Log::clear();
    EXPECT_EQ(g.getBullet("p1a"), BulletRecord{});
    EXPECT_EQ(g.getBullet("p1a"), BulletRecord{});
    // Log::contains would pass for two lines as well as for one, so the matches are counted. The
    // second lookup must give the same default record without logging again.
    int lines = 0;
    for (const std::string& l : engine::Log::lines())
        lines += l.find("bullet table is empty") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
