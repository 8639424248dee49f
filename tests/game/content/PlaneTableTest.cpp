/*
 * Checks how the records of the player's planes and support units are built from fixed tables plus
 * the levels stored in the profile. Each case writes its keys into the key-value store, asks for
 * the record and compares it with one put together by hand. Plane cases start from the complete
 * level 1 record and change just the fields that the stored keys should affect, so an unexpected
 * change elsewhere also fails. The remaining tests cover the repair of stored levels, numbers
 * outside 1 to 4 and the fresh read of the profile on a later call.
 */
#include <functional>
#include <map>

#include "tests/game/content/ContentFixture.h"

namespace {

struct PlaneCase {
    const char* name;
    int plane;
    std::map<std::string, int> profile;        // stored before the record is built
    // Null means that the level 1 record is expected unchanged.
    std::function<void(PlaneRecord&)> expect;  // turns the level-1 defaults into the expected record
};

// The record of a plane at level 1 with an empty profile, written out field by field.
PlaneRecord levelOne(int plane) {
    // The rows are filled by position, so reordering these fields would shift numbers into the
    // wrong ones without a compile error. gs and gj end up in attackSpeedShown and attackShown
    // below.
    struct Row {
        const char* pic;
        const char* support;
        int maxLevel, mode, w, h, hp, hpStep, hpMax, gs, gj, gjMax, bombStep, bombBase;
        MountOffset left, right;
    };
    static const Row rows[] = {
        {"plane/fighter/p1.png",
         "plane/fighter/p11.png",
         10,
         1,
         16,
         36,
         110,
         20,
         200,
         110,
         100,
         300,
         7000,
         2000,
         {-29, 33},
         {29, 33}},
        {"plane/fighter/p2.png",
         "plane/fighter/p21.png",
         15,
         13,
         16,
         36,
         110,
         30,
         150,
         115,
         120,
         350,
         9000,
         3000,
         {-28, 35},
         {28, 35}},
        {"plane/fighter/p3.png",
         "plane/fighter/p31.png",
         15,
         30,
         16,
         36,
         160,
         30,
         300,
         100,
         160,
         530,
         8000,
         3500,
         {-22, 13},
         {22, 13}},
        {"plane/fighter/p4.png",
         "plane/fighter/p41.png",
         20,
         47,
         16,
         16,
         119,
         20,
         300,
         130,
         180,
         670,
         9500,
         4000,
         {-24, 68},
         {24, 68}},
    };
    // Valid for planes 1 to 4 only; nothing here checks the index.
    const Row& r = rows[plane - 1];
    PlaneRecord p;
    p.picture = r.pic;
    p.maxLevel = r.maxLevel;
    p.planeLevel = 1;
    p.attackMode = r.mode;
    p.hitWidth = r.w;
    p.hitHeight = r.h;
    p.baseHp = r.hp;
    p.hpStep = r.hpStep;
    p.hpLevel = 0;
    p.hpShownMax = r.hpMax;
    p.attackSpeedShown = r.gs;
    p.attackShown = r.gj;
    p.attackShownMax = r.gjMax;
    p.bombLevel = 0;
    p.bombDamageStep = r.bombStep;
    p.bombBaseDamage = r.bombBase;
    p.supportPicture = r.support;
    p.supportOffsetLeft = r.left;
    p.supportOffsetRight = r.right;
    return p;
}

class PlaneTableTest : public ContentTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneTableTest, BuildsRecordFromTableAndProfile) {
    const PlaneCase& c = GetParam();
    // The keys must be stored before getPlane runs, because the record is computed from the
    // profile at that moment.
    for (const auto& [key, value] : c.profile) stored(key, value);
    PlaneRecord expected = levelOne(c.plane);
    // A null expect becomes an empty std::function, and calling one throws, hence the test.
    if (c.expect) c.expect(expected);
    EXPECT_EQ(data().getPlane(c.plane), expected);
}

// Captures by value, because the returned function runs long after these parameters are gone. The
// attack mode rises by one per level from the plane's first: plane 4 starts at 47 and has 51 at
// level 5. The shown attack is not a straight line: plane 4 gains 20 per level in the lower rows,
// which would give 180 + 19 * 20 = 560 at level 20, yet the expected value there is its maximum,
// 670.
auto at(int level, int mode, int hp, int shown) {
    return [=](PlaneRecord& p) {
        p.planeLevel = level;
        p.attackMode = mode;
        p.baseHp = hp;
        p.attackShown = shown;
    };
}

// Blood and bomb levels are treated differently from the plane level. One above the limit isn't
// pulled back to it but counts as 0: blood level 150 is kept for plane 2 while 151 leaves hpLevel
// at 0, plane 1 has its limit at 200, and bomb level 11 gives 0 where 10 is kept. The function at
// the end names the cases; googletest requires unique names made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Planes, PlaneTableTest,
    ::testing::Values(
        PlaneCase{"Plane1Empty", 1, {}, nullptr}, PlaneCase{"Plane2Empty", 2, {}, nullptr},
        PlaneCase{"Plane3Empty", 3, {}, nullptr}, PlaneCase{"Plane4Empty", 4, {}, nullptr},
        PlaneCase{"Plane1Level10", 1, {{"per1_nowLv", 10}}, at(10, 10, 200, 300)},
        PlaneCase{"Plane3Level15", 3, {{"per3_nowLv", 15}}, at(15, 44, 300, 530)},
        // 110 + 9.5 x level, the fraction cut off.
        PlaneCase{"Plane4Level2", 4, {{"per4_nowLv", 2}}, at(2, 48, 129, 200)},
        PlaneCase{"Plane4Level3", 4, {{"per4_nowLv", 3}}, at(3, 49, 138, 220)},
        PlaneCase{"Plane4Level5", 4, {{"per4_nowLv", 5}}, at(5, 51, 157, 260)},
        PlaneCase{"Plane4Level20", 4, {{"per4_nowLv", 20}}, at(20, 66, 300, 670)},
        // A stored level outside 1..maxLevel (a damaged profile) reads as the nearest bound.
        PlaneCase{"Plane1Level11", 1, {{"per1_nowLv", 11}}, at(10, 10, 200, 300)},
        PlaneCase{"Plane2Level0", 2, {{"per2_nowLv", 0}}, nullptr},
        PlaneCase{"Plane3LevelNegative", 3, {{"per3_nowLv", -7}}, nullptr},
        PlaneCase{
            "Plane2Blood150", 2, {{"per2_m_blood_level", 150}}, [](PlaneRecord& p) { p.hpLevel = 150; }},
        PlaneCase{"Plane2Blood151", 2, {{"per2_m_blood_level", 151}}, nullptr},
        PlaneCase{
            "Plane1Blood200", 1, {{"per1_m_blood_level", 200}}, [](PlaneRecord& p) { p.hpLevel = 200; }},
        PlaneCase{"Plane1Blood201", 1, {{"per1_m_blood_level", 201}}, nullptr},
        PlaneCase{"Plane3Bomb10", 3, {{"per3_m_jinshu_level", 10}}, [](PlaneRecord& p) { p.bombLevel = 10; }},
        PlaneCase{"Plane3Bomb11", 3, {{"per3_m_jinshu_level", 11}}, nullptr},
        // Another plane's keys do not leak in.
        PlaneCase{"Plane1IgnoresPlane2Keys", 1, {{"per2_nowLv", 9}, {"per2_m_jinshu_level", 4}}, nullptr}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.name); });

// Negative stored levels reached the hangar's and the shop's digit labels.
TEST_F(ContentTest, StoredLevelsOutsideTheirRangeAreRepairedWithOneLine) {
    stored("per4_nowLv", -3);
    stored("shmo2_nowLv", 1000);
    stored("per4_m_blood_level", -5);  // other stored values stay as they are
    // Creates the tables now, so that lines logged while loading are cleared with the rest and the
    // count below sees just the repairs.
    data();
    engine::Log::clear();
    EXPECT_EQ(data().getPlane(4).planeLevel, 1);
    EXPECT_EQ(data().getSupportUnit(2).level, 7);
    EXPECT_EQ(data().getPlane(4).planeLevel, 1);  // stored back: no second line
    // The corrected level is written back to the profile, not just used in the returned record.
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("per4_nowLv"), 1);
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("shmo2_nowLv"), 7);
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("per4_m_blood_level"), -5);
    const auto& lines = engine::Log::lines();
    // Three lookups give two lines, one per repaired key; the negative blood level adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("profile key per4_nowLv holds -3, outside 1..20: using 1"), std::string::npos);
    EXPECT_NE(lines[1].find("profile key shmo2_nowLv holds 1000, outside 1..7: using 7"), std::string::npos);
}

TEST_F(ContentTest, PlaneNumbersOutsideOneToFourGiveEmptyRecords) {
    EXPECT_EQ(data().getPlane(0), PlaneRecord{});
    EXPECT_EQ(data().getPlane(5), PlaneRecord{});
    EXPECT_EQ(data().getPlane(-1), PlaneRecord{});
}

TEST_F(ContentTest, PlaneRecordReadsProfileAfreshOnEveryCall) {
    EXPECT_EQ(data().getPlane2().planeLevel, 1);
    stored("per2_nowLv", 6);
    EXPECT_EQ(data().getPlane2().planeLevel, 6);
    // Level 6 gives attack mode 13 + 5 = 18, and getPlane(2) sees the same stored level as
    // getPlane2().
    EXPECT_EQ(data().getPlane(2).attackMode, 18);
}

struct SupportUnitCase {
    int unit;
    std::map<std::string, int> profile;
    int level;
    int attackMode;
    int owned;
};

class SupportUnitTableTest : public ContentTest, public ::testing::WithParamInterface<SupportUnitCase> {};

TEST_P(SupportUnitTableTest, BuildsUnitRecord) {
    const SupportUnitCase& c = GetParam();
    for (const auto& [key, value] : c.profile) stored(key, value);
    const SupportUnitRecord r = data().getSupportUnit(c.unit);
    static const char* pictures[] = {"GameItem/p11.png", "GameItem/p21.png", "GameItem/p31.png",
                                     "GameItem/p41.png"};
    EXPECT_EQ(r.picture, pictures[c.unit - 1]);
    EXPECT_EQ(r.unitNumber, c.unit);
    EXPECT_EQ(r.maxLevel, 7);
    // The price column counts from 0 while unit numbers count from 1.
    EXPECT_EQ(r.priceColumn, c.unit - 1);
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.attackMode, c.attackMode);
    EXPECT_EQ(r.owned, c.owned);
}

// Attack modes mostly follow the level: unit 1 goes from 69 at level 1 to 75 at level 7. Unit 3
// breaks the pattern, with 88 at level 6 but 100 at level 7, not 89. Ownership is separate from
// the level: unit 4 at level 7 without its "shmo4" key is still not owned, and unit 3 counts as
// owned even when 0 is stored for it.
INSTANTIATE_TEST_SUITE_P(
    Units, SupportUnitTableTest,
    ::testing::Values(SupportUnitCase{1, {}, 1, 69, 0}, SupportUnitCase{2, {}, 1, 76, 0},
                      SupportUnitCase{3, {}, 1, 83, 1}, SupportUnitCase{4, {}, 1, 101, 0},
                      SupportUnitCase{3, {{"shmo3_nowLv", 6}}, 6, 88, 1},
                      SupportUnitCase{3, {{"shmo3_nowLv", 7}}, 7, 100, 1},
                      SupportUnitCase{3, {{"shmo3_nowLv", 8}}, 7, 100, 1},  // clamped
                      SupportUnitCase{3, {{"shmo3_nowLv", -2}}, 1, 83, 1},
                      SupportUnitCase{1, {{"shmo1_nowLv", 7}, {"shmo1", 1}}, 7, 75, 1},
                      SupportUnitCase{2, {{"shmo2", 1}}, 1, 76, 1},
                      SupportUnitCase{4, {{"shmo4_nowLv", 3}, {"shmo4", 1}}, 3, 103, 1},
                      SupportUnitCase{4, {{"shmo4_nowLv", 7}}, 7, 107, 0},
                      SupportUnitCase{3, {{"shmo3", 0}}, 1, 83, 1}));  // unit 3 has no key

// Numbers next to the valid range give a default record, with no clamping to the nearest unit as
// is done for stored levels.
TEST_F(ContentTest, UnitNumbersOutsideOneToFourGiveEmptyRecords) {
    EXPECT_EQ(data().getSupportUnit(0), SupportUnitRecord{});
    EXPECT_EQ(data().getSupportUnit(5), SupportUnitRecord{});
}

}  // namespace
