/*
 * Loads the level timelines and the bullet list from fixture files and checks what survives
 * damaged, missing or odd input. The tables read their files when they are first created, so a
 * test that needs another asset root sets it before calling data(). Level values pass through two
 * stages: LevelFileParser turns an array into texts and groups them by six, then the loader drops
 * entries whose tick, position or roster index is out of range and logs each one. Some tests call
 * the parser directly to see what it yields before the loader filters it.
 */
#include "engine/io/PlistReader.h"
#include "game/content/LevelFileParser.h"
#include "tests/game/content/ContentFixture.h"

namespace {

using LevelFilesTest = ContentTest;

// Returns a reference into the tables, valid until they are reset. ASSERT macros can't be used in
// a function that returns a value, so a missing name records a failure and the caller goes on with
// an empty timeline. The static RefPtr holds a reference to that timeline, so draining the pool
// after one test doesn't free it for the next.
const LevelTimeline& level(ContentTables& g, const char* name) {
    LevelTimeline* l = g.getTimeline(name);
    EXPECT_NE(l, nullptr) << name;
    static engine::RefPtr<LevelTimeline> none = LevelTimeline::create("none");
    return l ? *l : *none;
}

TEST_F(LevelFilesTest, LoadsTwentyTimelinesInOrderEvenWhenFilesAreMissing) {
    // The second series runs from c2 to c11; there is no c1.
    const char* names[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",   "10",
                           "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11"};
    ContentTables& g = data();
    ASSERT_EQ(g.timelines.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        // A missing file still takes its place in the list, with its name and data key but no
        // entries, so the positions of the others don't shift.
        EXPECT_EQ(g.timelines[i]->name, names[i]);
        EXPECT_EQ(g.timelines[i]->dataKey, "Instancesn001");
    }
    EXPECT_TRUE(level(g, "5").entries.empty());
    EXPECT_TRUE(engine::Log::contains("missing asset: plane/gamelevel/5.xml"));
    EXPECT_TRUE(engine::Log::contains("missing asset: plane/gamelevel/c11.xml"));
}

// Six values make an entry, in the order tick, posX, value3, value4, rosterIndex, moveType. 13
// values give two entries, and the one left over is ignored.
TEST_F(LevelFilesTest, ThirteenValuesGiveTwoEntries) {
    const LevelTimeline& l = level(data(), "1");
    ASSERT_EQ(l.entries.size(), 2u);
    const SpawnEntry& a = *l.entries[0];
    EXPECT_EQ(a.tick, 3);
    EXPECT_FLOAT_EQ(a.posX, 120.5f);
    EXPECT_FLOAT_EQ(a.value3, 7);
    EXPECT_FLOAT_EQ(a.value4, 8);
    EXPECT_EQ(a.rosterIndex, 2);
    EXPECT_EQ(a.moveType, 0);
    const SpawnEntry& b = *l.entries[1];  // typed plist values read like their texts
    EXPECT_EQ(b.tick, 4);
    EXPECT_FLOAT_EQ(b.posX, 250);
    EXPECT_EQ(b.rosterIndex, 14);
    EXPECT_EQ(b.moveType, 200);
}

TEST_F(LevelFilesTest, FileWithoutEntryArrayGivesEmptyListAndOneLine) {
    EXPECT_TRUE(level(data(), "2").entries.empty());
    EXPECT_TRUE(engine::Log::contains("plane/gamelevel/2.xml: no \"Instancesn001\" array"));
}

TEST_F(LevelFilesTest, DamagedFileGivesEmptyList) {
    EXPECT_TRUE(level(data(), "4").entries.empty());
    EXPECT_TRUE(engine::Log::contains("plane/gamelevel/4.xml"));
}

TEST_F(LevelFilesTest, TextThatIsNotANumberReadsAsZero) {
    // The parser keeps every group; the loader then leaves this one out for its tick of 0.
    EXPECT_TRUE(level(data(), "3").entries.empty());
    // Reads the same file again without the loader, so the group with tick 0 can be inspected.
    const engine::Value root = engine::readPlistFile(ContentTables::levelFilePath("3"));
    engine::RefPtr<LevelTimeline> l = LevelTimeline::create("3");
    LevelFileParser::appendEntries(LevelFileParser::scalarTexts(root.get(LevelTimeline::kDataKey)), *l);
    // Fatal, because the next line dereferences the first entry.
    ASSERT_EQ(l->entries.size(), 1u);
    const SpawnEntry& e = *l->entries[0];
    EXPECT_EQ(e.tick, 0);          // "abc"
    EXPECT_FLOAT_EQ(e.posX, 12);   // "12abc": the leading number counts
    EXPECT_FLOAT_EQ(e.value3, 0);  // ""
    EXPECT_FLOAT_EQ(e.value4, 0);  // "x1"
    EXPECT_EQ(e.rosterIndex, 3);   // "3.7"
    EXPECT_EQ(e.moveType, 0);      // "-"
}

// One unclean number element used to fail the whole file: the level lost every entry and
// never sent its boss (roster index 14).
TEST_F(LevelFilesTest, UncleanNumberElementKeepsTheOtherEntriesAndLogsTheKey) {
    const LevelTimeline& l = level(data(), "8");
    ASSERT_EQ(l.entries.size(), 3u);
    EXPECT_FLOAT_EQ(l.entries[1]->posX, 12);   // "12px"
    EXPECT_EQ(l.entries[1]->moveType, 0);      // "abc"
    EXPECT_EQ(l.entries[2]->rosterIndex, 14);  // the boss still comes
    // The index in the key counts values from 0 across the whole array: 11 = 1 * 6 + 5 is the
    // sixth value of the second entry, its moveType. In the same way 7 = 1 * 6 + 1 is that entry's
    // posX.
    EXPECT_TRUE(engine::Log::contains(
        "property list plane/gamelevel/8.xml: key 'Instancesn001[11]': integer 'abc' read as 0"));
    EXPECT_TRUE(engine::Log::contains(
        "property list plane/gamelevel/8.xml: key 'Instancesn001[7]': real '12px' read as 12"));
    EXPECT_FALSE(engine::Log::contains("damaged property list: plane/gamelevel/8.xml"));
}

// Roster indices run from 1 to 14, so 0 and 15 are the nearest values on the outside. The log
// numbers entries by their place in the file, counting skipped ones, while the surviving entries
// close up in the list: the one with tick 8 ends at index 1.
TEST_F(LevelFilesTest, EntriesOutsideTheRosterAreRejectedWithALine) {
    const LevelTimeline& l = level(data(), "6");
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[0]->rosterIndex, 3);
    EXPECT_EQ(l.entries[1]->rosterIndex, 14);
    EXPECT_EQ(l.entries[1]->tick, 8);
    EXPECT_TRUE(engine::Log::contains(
        "level file plane/gamelevel/6.xml: entry 2 (tick 6) names roster index 0, outside 1..14; skipped"));
    EXPECT_TRUE(engine::Log::contains("entry 3 (tick 7) names roster index 15"));
}

TEST_F(LevelFilesTest, EntriesBeforeTheFirstTickAreLeftOutWithALine) {
    // Such an entry never spawns; kept, it would hold an interlude open for good.
    const LevelTimeline& l = level(data(), "7");
    ASSERT_EQ(l.entries.size(), 2u);
    // The entry before this one has tick 100000, so the list keeps the file's order and isn't
    // sorted by tick.
    EXPECT_EQ(l.entries[1]->tick, 9);
    EXPECT_TRUE(engine::Log::contains(
        "level file plane/gamelevel/7.xml: entry 2 has tick 0, before the first tick 1; skipped"));
    EXPECT_TRUE(engine::Log::contains("entry 3 has tick -2, before the first tick 1; skipped"));
}

// A position of 1e39 read as infinity and reached the spawner's conversion to whole design
// units, which is undefined for it (as for NaN and for 3e9).
TEST_F(LevelFilesTest, EntriesWithAPositionNoScreenReachesAreLeftOutWithALine) {
    const LevelTimeline& l = level(data(), "9");
    ASSERT_EQ(l.entries.size(), 2u);
    // Compared exactly and not with a float tolerance, because the limit of 100000 is inclusive
    // and the value must arrive unchanged.
    EXPECT_EQ(l.entries[0]->posX, -100000.0f);  // the limit itself still loads
    EXPECT_EQ(l.entries[1]->posX, 320.5f);
    EXPECT_EQ(l.entries[1]->tick, 9);
    EXPECT_TRUE(
        engine::Log::contains("level file plane/gamelevel/9.xml: entry 2 (tick 6) has position inf, beyond "
                              "100000 design units; skipped"));
    // NaN compares false with any number, so a plain "greater than the limit" test would let it
    // through; the range check has to reject it as well.
    EXPECT_TRUE(
        engine::Log::contains("entry 3 (tick 7) has position nan, beyond 100000 design units; skipped"));
    EXPECT_TRUE(
        engine::Log::contains("entry 4 (tick 8) has position 3e+09, beyond 100000 design units; skipped"));
}

TEST_F(LevelFilesTest, RealValuesReadAsTheirPlainDecimalText) {
    // 100000 and 0.00001 have shorter exponent forms ("1e+05", "1e-05") that atoi reads as 1.
    const LevelTimeline& l = level(data(), "7");
    ASSERT_FALSE(l.entries.empty());
    const SpawnEntry& e = *l.entries[0];
    // File 7 also serves the tick test above; changing its first entry affects both.
    EXPECT_EQ(e.tick, 100000);
    EXPECT_FLOAT_EQ(e.posX, 0.00001f);
    EXPECT_FLOAT_EQ(e.value3, 1e6f);
    EXPECT_EQ(e.rosterIndex, 14);
    EXPECT_EQ(e.moveType, 0);
}

struct RealTextCase {
    double value;
    const char* text;
};

// Each case wraps one real in an array, as scalarTexts takes the array and gives one text per
// scalar. Comparing with a one-element vector also catches an extra text.
class RealTextTest : public ContentTest, public ::testing::WithParamInterface<RealTextCase> {};

TEST_P(RealTextTest, RealsGiveDecimalTexts) {
    engine::Value array = engine::Value::array();
    array.push_back(engine::Value(GetParam().value));
    EXPECT_EQ(LevelFileParser::scalarTexts(array), std::vector<std::string>{GetParam().text});
}

INSTANTIATE_TEST_SUITE_P(Values, RealTextTest,
                         ::testing::Values(RealTextCase{250.0, "250"}, RealTextCase{120.5, "120.5"},
                                           RealTextCase{100000.0, "100000"}, RealTextCase{2e7, "20000000"},
                                           RealTextCase{0.00001, "0.00001"}, RealTextCase{-3.25, "-3.25"}));

struct GroupCase {
    std::size_t values;
    std::size_t entries;
};

class LevelGroupTest : public ContentTest, public ::testing::WithParamInterface<GroupCase> {};

// The values are the texts "1", "2", "3" and so on, so each value equals its place in the list.
// The parser itself applies no roster limit: with 18 values the third entry gets roster index 17
// and is still expected here, since the 1 to 14 check belongs to the loader.
TEST_P(LevelGroupTest, CompleteGroupsOfSixOnly) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < GetParam().values; ++i) values.push_back(std::to_string(i + 1));
    engine::RefPtr<LevelTimeline> l = LevelTimeline::create("t");
    LevelFileParser::appendEntries(values, *l);
    ASSERT_EQ(l->entries.size(), GetParam().entries);
    if (!l->entries.empty()) {
        // moveType is the last value of a group, so it shows where the last complete group ended.
        // 17 values give two entries and a moveType of 12; values 13 to 17 are dropped.
        EXPECT_EQ(l->entries.back()->moveType, int(GetParam().entries * 6));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelGroupTest,
                         ::testing::Values(GroupCase{0, 0}, GroupCase{5, 0}, GroupCase{6, 1},
                                           GroupCase{12, 2}, GroupCase{13, 2}, GroupCase{17, 2},
                                           GroupCase{18, 3}));

// A bullet record takes eight values. When a name's array holds two such groups, the name still
// gets one record, filled from the second group.
TEST_F(LevelFilesTest, BulletNameWithTwoGroupsKeepsTheSecond) {
    ContentTables& g = data();
    ASSERT_EQ(g.bulletTable.size(), 43u);
    const BulletRecord& b = g.bulletTable[0];
    EXPECT_EQ(b.key, "p1a");
    EXPECT_FLOAT_EQ(b.speed, 12.5f);
    EXPECT_EQ(b.unused3, 3);
    EXPECT_EQ(b.picture, "plane/bomb/second.png");
    EXPECT_FLOAT_EQ(b.unused5, 1.5f);
    EXPECT_EQ(b.damage, 40);
    EXPECT_EQ(b.unused7, 4);
    EXPECT_EQ(b.animKind, 2);
}

// The table has one slot per listed name, in the order of the list. A name with no usable group
// leaves a default record in its slot, so later indices don't move. getBullet searches by the key
// inside the record, which is why "p1b" isn't found although its slot is filled.
TEST_F(LevelFilesTest, BulletRecordsFollowTheNameListNotTheFile) {
    ContentTables& g = data();
    ASSERT_EQ(g.bulletTable.size(), 43u);
    EXPECT_EQ(g.bulletTable[1].key, "zzz");  // the key is the group's text, not the name
    EXPECT_EQ(g.getBullet("zzz").damage, 20);
    EXPECT_EQ(g.getBullet("p1b").key, "p1a");      // no record has key p1b: the first one
    EXPECT_EQ(g.bulletTable[2], BulletRecord{});   // fewer than eight values
    EXPECT_EQ(g.bulletTable[42], BulletRecord{});  // "e4" absent from the file
    EXPECT_TRUE(engine::Log::contains("\"p1c\" has no complete group"));
    EXPECT_EQ(g.bulletTable[3], BulletRecord{});  // "p1d" holds a dictionary, not an array
    EXPECT_TRUE(engine::Log::contains("\"p1d\" has no complete group"));
}

TEST_F(LevelFilesTest, PowerUpBulletIsReadAfterTheNamesWhenTheFileHoldsIt) {
    // The fixture holds no "p1e": the 43 names only, and "p1e" falls back to the first record.
    EXPECT_EQ(data().bulletTable.size(), 43u);
    EXPECT_EQ(data().getBullet("p1e").key, "p1a");
    // The shipped list holds it: plane 1's power-up modes fire their own cannon.
    ContentTables::resetForTests();
    const char* source = std::getenv("SKYRAID_SOURCE_DIR");
    // The order matters here: the old tables are reset, then the root changes, and the next data()
    // call loads from the new folder. References taken before the reset must not be used
    // afterwards.
    engine::FileUtils::shared().setAssetRoot(std::string(source ? source : ".") + "/assets");
    ContentTables& shipped = data();
    ASSERT_EQ(shipped.bulletTable.size(), 44u);
    EXPECT_EQ(shipped.bulletTable.back().key, "p1e");
    // Compares the two damages with each other and not with fixed numbers, so the shipped values
    // can be tuned as long as p1e stays the stronger.
    EXPECT_GT(shipped.getBullet("p1e").damage, shipped.getBullet("p1d").damage);
}

TEST_F(LevelFilesTest, MissingBulletListLeavesTableEmpty) {
    TempDir empty;
    // Set before the first data() call of this test; tables that were already loaded would keep
    // the fixture's bullets.
    engine::FileUtils::shared().setAssetRoot(empty.path());
    ContentTables& g = data();
    EXPECT_TRUE(g.bulletTable.empty());
    EXPECT_EQ(g.timelines.size(), 20u);
    EXPECT_TRUE(engine::Log::contains("missing asset: plane/gamebomb/bomblist.xml"));
    EXPECT_EQ(g.getBullet("p1a"), BulletRecord{});
}

TEST_F(LevelFilesTest, TimelineLookupTakesLastOfSameName) {
    ContentTables& g = data();
    // An unknown timeline name gives a null pointer, unlike getBullet, which falls back to a
    // record.
    EXPECT_EQ(g.getTimeline("11"), nullptr);
    EXPECT_EQ(g.getTimeline("c1"), nullptr);
    EXPECT_NE(g.getTimeline("c11"), nullptr);
    // A second timeline named "1" goes to the end of the list. Getting exactly this pointer back
    // shows that the last match wins, as with duplicate bullet keys.
    engine::RefPtr<LevelTimeline> later = LevelTimeline::create("1");
    g.timelines.push_back(later);
    EXPECT_EQ(g.getTimeline("1"), later.get());
}

}  // namespace
