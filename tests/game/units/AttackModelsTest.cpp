// The attack-pattern table: every mode builds its launchers with the table's values, modes
// outside 1..117 build none, and a new build empties the list without touching attached guns.
#include <sstream>
#include <string>
#include <vector>

#include "game/units/AttackModels.h"
#include "game/units/AttackPatternTable.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

// The bullet keys of every mode in building order, written out from the design tables
// independently of AttackPatternTable.cpp ("±x" rows are two launchers).
struct ModeKeys {
    int mode;
    // Order matters as well as content: after split, word i is compared with launcher i and with
    // table row i of the mode. A repeated word is one more launcher, so "e2 e2 e2" means three.
    const char* keys;
};
// Modes run from 1 to 117 without a gap. Some lists are equal, such as those of modes 91 and 92,
// so the keys alone don't tell these modes apart.
constexpr ModeKeys kExpectedKeys[] = {
    {1, "p1c p1c"},
    {2, "p1c p1c p1a p1a"},
    {3, "p1c p1c p1b p1b p1b"},
    {4, "p1c p1c p1c p1a p1a"},
    {5, "p1c p1c p1c p1b p1b"},
    {6, "p1d p1c p1c p1a p1a"},
    {7, "p1d p1c p1c p1b p1b"},
    {8, "p1d p1d p1c p1a p1a p1a p1a"},
    {9, "p1d p1d p1c p1c p1a p1a"},
    {10, "p1d p1c p1c p1c p1c p1a p1a"},
    {11, "p1e p1e p1d p1d"},
    {12, "p1e p1e p1e p1c p1c"},
    {13, "p2c p2c p2a p2a"},
    {14, "p2c p2c p2a p2a p2a"},
    {15, "p2c p2c p2c"},
    {16, "p2c p2c p2c p2a p2a"},
    {17, "p2d p2c p2c p2a p2a"},
    {18, "p2d p2d p2c p2b p2b"},
    {19, "p2d p2d p2b p2b p2b p2a p2a"},
    {20, "p2d p2d p2c p2b p2b"},
    {21, "p2d p2d p2c p2c"},
    {22, "p2e p2e p2b p2b p2a p2a"},
    {23, "p2e p2e p2c p2a p2a"},
    {24, "p2e p2e p2c p2b p2b"},
    {25, "p2e p2e p2c p2c"},
    {26, "p2e p2e p2c p2c p2b"},
    {27, "p2e p2e p2c p2c p2b p2b p2a"},
    {28, "p2f p2f p2d p2d p2b"},
    {29, "p2f p2f p2e p2e p2c"},
    {30, "p3d p3c p3c"},
    {31, "p3d p3d p3d"},
    {32, "p3d p3d p3d p3a p3a"},
    {33, "p3d p3d p3d p3b p3b"},
    {34, "p3d p3d p3d p3c p3c"},
    {35, "p3e p3e p3e p3a p3a"},
    {36, "p3e p3e p3e p3b p3b"},
    {37, "p3e p3e p3e p3c p3c"},
    {38, "p3f p3f p3f p3a p3a"},
    {39, "p3f p3f p3f p3b p3b"},
    {40, "p3f p3f p3f p3c p3c"},
    {41, "p3f p3f p3f p3d p3d"},
    {42, "p3g p3g p3e p3e p3a"},
    {43, "p3g p3g p3e p3e p3c"},
    {44, "p3g p3g p3g p3c p3c"},
    {45, "p3g p3g p3g p3g"},
    {46, "p3g p3g p3g p3g p3g"},
    {47, "p4d p4d p4b p4b"},
    {48, "p4d p4d p4b p4b p4a p4a"},
    {49, "p4d p4d p4b p4b p4b p4b"},
    {50, "p4d p4d p4c p4c"},
    {51, "p4d p4d p4c p4c p4a p4a"},
    {52, "p4d p4d p4c p4c p4b p4b"},
    {53, "p4d p4d p4c p4c p4c p4a p4a"},
    {54, "p4d p4d p4c p4c p4c p4b p4b"},
    {55, "p4e p4e p4d p4d p4b"},
    {56, "p4e p4e p4d p4d p4c"},
    {57, "p4f p4f p4d p4d p4b"},
    {58, "p4f p4f p4d p4d p4c"},
    {59, "p4f p4f p4e p4e p4b"},
    {60, "p4f p4f p4e p4e p4c"},
    {61, "p4f p4f p4e p4e p4d"},
    {62, "p4g p4g p4d p4d p4c"},
    {63, "p4g p4g p4e p4e p4b"},
    {64, "p4g p4g p4e p4e p4c"},
    {65, "p4g p4g p4e p4e p4d"},
    {66, "p4g p4g p4f p4f p4c"},
    {67, "p4g p4g p4f p4f p4e"},
    {68, "p4g p4g p4g p4f p4f"},
    {69, "s1a"},
    {70, "s1b"},
    {71, "s1a s1a"},
    {72, "s1b s1b"},
    {73, "s1a s1a s1b"},
    {74, "s1a s1a s1c"},
    {75, "s1c s1c"},
    {76, "s2a"},
    {77, "s2a s2a"},
    {78, "s2a s2a s2a"},
    {79, "s2b s2a s2a"},
    {80, "s2b s2b s2b"},
    {81, "s2c s2b s2b"},
    {82, "s2c s2c s2c"},
    {83, "s3a"},
    {84, "s3b"},
    {85, "s3a s3a"},
    {86, "s3b s3b"},
    {87, "s3a s3a s3a"},
    {88, "s3a s3a s3b"},
    {89, "e1"},
    {90, "e1 e1"},
    {91, "e2 e2 e2"},
    {92, "e2 e2 e2"},
    {93, "e2 e2 e2 e2 e2"},
    {94, "e2 e2 e2 e2 e2"},
    {95, "e2 e2 e2 e2 e2 e2 e2"},
    {96, "e2 e2 e2 e2 e2 e2 e2"},
    {97, "e2 e2 e2 e2 e2 e2 e2 e4 e4"},
    {98, "e4"},
    {99, "e4"},
    {100, "s3b s3b s3b"},
    {101, "s4a"},
    {102, "s4b"},
    {103, "s4c"},
    {104, "s4d"},
    {105, "s4e"},
    {106, "s4f"},
    {107, "s4g"},
    {108, "e3 e3 e4 e4 e4 e4"},
    {109, "e3 e3 e4 e4 e4 e4 e4 e4 e4 e4 e4"},
    {110, "e3 e3 e4 e4 e4 e4 e4 e4 e4"},
    {111, "e3 e3 e4 e4 e4"},
    {112, "e3 e3 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4"},
    {113, "e3 e3 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4"},
    {114, "e3 e3 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4"},
    {115, "e3 e3 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4 e4"},
    {116, "e3 e3 e4 e4 e4 e4 e4 e4 e4"},
    {117, "e3 e3 e4 e4 e4 e4 e4 e4 e4 e4 e4"},
};

// Support-unit modes: built with the side asked for.
bool isSupportMode(int mode) {
    // Two separate ranges, both ends included: 88 and 100 are support modes, while 89 and 99
    // between them belong to the enemy and so does 108.
    return (mode >= 69 && mode <= 88) || (mode >= 100 && mode <= 107);
}

// Reading with >> skips runs of blanks, so extra spaces never yield an empty word. An empty text
// gives an empty list, which the caller rejects.
std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

class AttackModelsTest : public UnitsFixture {};

// Compares three things for each mode: the keys written above, the launchers built, and the table
// rows. One AttackModels serves all the builds, so the size checks would also fail if a build
// added to the previous list instead of replacing it.
TEST_F(AttackModelsTest, EveryModeBuildsTheLaunchersOfItsRows) {
    // Neither coordinate is zero and the two differ, so a swapped or forgotten origin would show.
    const engine::Vec2 origin(123, 456);
    AttackModels models(origin);
    // Without this check a missing entry would only shorten the loop, and its mode would go
    // untested unnoticed.
    ASSERT_EQ(std::size(kExpectedKeys), 117u);
    for (const ModeKeys& expected : kExpectedKeys) {
        // Both sides are tried with every mode because the plane and enemy modes have to ignore
        // the argument, while the support modes have to pass it on.
        for (int side : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "mode " << expected.mode << " side " << side);
            const int built = models.buildLaunchers(expected.mode, side);
            const std::vector<std::string> keys = split(expected.keys);
            ASSERT_GE(keys.size(), 1u);
            // The return value is the number of launchers built. This and the next size checks are
            // ASSERTs because the loop below indexes all three lists with the same i.
            ASSERT_EQ(built, int(keys.size()));
            ASSERT_EQ(models.launchers.size(), keys.size());
            const auto rows = attackPatternsOf(expected.mode);
            ASSERT_EQ(rows.size(), keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                SCOPED_TRACE(i);
                const BulletLauncher* l = models.launchers[i].get();
                const AttackPattern& row = rows[i];
                EXPECT_EQ(l->bulletKey, keys[i]);
                // The launch point is the bare origin; the row's offset is kept apart in the
                // launcher and not yet added.
                EXPECT_EQ(l->launchPoint, origin);
                // Offsets are in design units and get the screen factors, x by sx and y by sy. The
                // angle below is taken over unscaled.
                EXPECT_FLOAT_EQ(l->offset.x, row.offsetX * sx());
                EXPECT_FLOAT_EQ(l->offset.y, row.offsetY * sy());
                EXPECT_FLOAT_EQ(l->fireAngle, row.angle);
                // The table holds milliseconds and the launcher seconds: the first row of mode 1
                // has 100 and 50, which become 0.1 and 0.05.
                EXPECT_FLOAT_EQ(l->burstInterval, row.intervalMs / 1000.0f);
                EXPECT_FLOAT_EQ(l->shotSpacing, row.spacingMs / 1000.0f);
                EXPECT_EQ(l->burstCount, row.count);
                EXPECT_EQ(l->shotsFired, 0);
                EXPECT_EQ(l->aimAtPlayer, row.aimed);
                // Owners by mode range: 89-99 and 108-117 are the enemy side.
                const bool enemyMode = (expected.mode >= 89 && expected.mode <= 99) || expected.mode >= 108;
                EXPECT_EQ(l->ownerKind,
                          enemyMode ? BulletLauncher::kOwnerEnemy : BulletLauncher::kOwnerPlayer);
                // Only support modes keep the side asked for; with any other mode, sides 1 and 2
                // must both end as kSidePlane.
                EXPECT_EQ(l->side, isSupportMode(expected.mode) ? side : BulletLauncher::kSidePlane);
                // Each bullet key belongs to its mode's family.
                const char family = expected.mode <= 68 ? 'p' : enemyMode ? 'e' : 's';
                // The first letter gives the family: p up to mode 68, e for the enemy ranges, s
                // for the rest.
                EXPECT_EQ(l->bulletKey[0], family);
            }
        }
    }
}

// The launcher test takes its expected numbers from the table itself, so a wrong number there
// would pass. These rows are typed in by hand to pin the numbers.
TEST_F(AttackModelsTest, RowsCarryTheDesignValues) {
    // A few rows spelled out by hand: offsets, timing, aiming and delays of each family.
    struct Case {
        int mode;
        // Counts from 0 within the rows of the mode, not within the whole table: mode 97 has nine
        // rows, so index 8 is its last one, an e4.
        std::size_t index;
        AttackPattern row;
    } cases[] = {
        {1, 0, {1, -15, 47, 90, 100, 50, 1, "p1c", 0, false, 0.1f, false}},
        {1, 1, {1, 15, 47, 90, 100, 50, 1, "p1c", 0, false, 0.1f, false}},
        {13, 3, {13, 30, 47, 90, 1300, 200, 6, "p2a", 0, false, 0.1f, false}},
        {45, 2, {45, 0, 20, 20, 900, 200, 4, "p3g", 0, false, 0.1f, false}},
        {68, 2, {68, 0, 45, 90, 150, 100, 1, "p4g", 0, false, 0.1f, false}},
        {73, 2, {73, 0, 15, 90, 500, 100, 1, "s1b", 0, false, 0.1f, true}},
        {100, 1, {100, 0, 0, 87, 300, 100, 1, "s3b", 0, false, 0.1f, true}},
        {97, 8, {97, 0, 0, 0, 1000, 100, 1, "e4", 1, false, 0.1f, false}},
        {108, 1, {108, 0, 0, 0, 4000, 1000, 2, "e3", 1, true, 4.5f, false}},
        {112, 2, {112, -50, 134, 280, 3000, 1000, 3, "e4", 1, false, 3, false}},
        {112, 14, {112, 0, 0, 300, 8000, 300, 1, "e4", 1, false, 11.2f, false}},
        {115, 5, {115, -97, -15, 270, 2000, 100, 1, "e4", 1, true, 3, false}},
        {117, 10, {117, -52, -119, 270, 3000, 50, 40, "e4", 1, false, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.index);
        const auto rows = attackPatternsOf(c.mode);
        ASSERT_LT(c.index, rows.size());
        const AttackPattern& r = rows[c.index];
        EXPECT_EQ(r.mode, c.row.mode);
        EXPECT_FLOAT_EQ(r.offsetX, c.row.offsetX);
        EXPECT_FLOAT_EQ(r.offsetY, c.row.offsetY);
        EXPECT_FLOAT_EQ(r.angle, c.row.angle);
        EXPECT_EQ(r.intervalMs, c.row.intervalMs);
        EXPECT_EQ(r.spacingMs, c.row.spacingMs);
        EXPECT_EQ(r.count, c.row.count);
        // Both sides are C strings, so EXPECT_STREQ compares the text; EXPECT_EQ would compare the
        // pointers.
        EXPECT_STREQ(r.bulletKey, c.row.bulletKey);
        EXPECT_EQ(r.ownerKind, c.row.ownerKind);
        EXPECT_EQ(r.aimed, c.row.aimed);
        EXPECT_FLOAT_EQ(r.startDelay, c.row.startDelay);
        EXPECT_EQ(r.takesSide, c.row.takesSide);
    }
    // The whole table is sorted by mode and covers 1..117 and nothing else.
    int last = 0;
    // A mode with several launchers repeats its number, so the number may stay level from row to
    // row but must not fall.
    for (const AttackPattern& r : attackPatternTable()) {
        EXPECT_GE(r.mode, last);
        last = r.mode;
    }
    // The two ends alone would allow gaps; those are ruled out by the launcher test, which needs
    // at least one row for each mode.
    EXPECT_EQ(attackPatternTable().front().mode, 1);
    EXPECT_EQ(attackPatternTable().back().mode, 117);
}

TEST_F(AttackModelsTest, ModesOutsideTheTableBuildNothing) {
    AttackModels models({0, 0});
    // 0 and 118 are the direct neighbours of the valid range; -1 and 1000 lie further out.
    for (int mode : {0, 118, -1, 1000}) {
        SCOPED_TRACE(mode);
        // Mode 5 fills the list again in every pass. Otherwise it would already be empty and the
        // last check would prove nothing.
        models.buildLaunchers(5, 0);
        ASSERT_FALSE(models.launchers.empty());
        EXPECT_EQ(models.buildLaunchers(mode, 0), 0);
        EXPECT_TRUE(models.launchers.empty());
    }
}

TEST_F(AttackModelsTest, BuildingAgainEmptiesTheListButLeavesAttachedLaunchersFiring) {
    UnitSprite* carrier = addCarrier({320, 300});
    AttackModels models(carrier->getPosition());
    models.buildLaunchers(1, 0);
    // The copy holds references of its own, so the launchers of mode 1 can still be reached after
    // the next build has emptied the list.
    std::vector<engine::RefPtr<BulletLauncher>> attached(models.launchers.begin(), models.launchers.end());
    for (std::size_t i = 0; i < attached.size(); ++i)
        carrier->addChild(attached[i].get(), BulletLauncher::kZOrder, 1000 + int(i));
    models.buildLaunchers(3, 0);
    EXPECT_EQ(models.launchers.size(), 5u);
    // Emptying the list drops its references but doesn't detach anything: the carrier is still the
    // parent.
    for (const auto& l : attached) EXPECT_EQ(l->getParent(), carrier);
    // Half a second is enough: mode 1 first fires after 0.1 s delay plus 0.05 s spacing, then
    // every 0.1 s.
    run(kSecond / 2);
    // Only the two attached launchers of mode 1 fire: the mode 3 ones were never attached.
    ASSERT_FALSE(layer()->arrivals.empty());
    // Mode 3 has p1c guns too, but also three p1b guns, so a p1b here would give away a launcher
    // that was never attached.
    for (const BulletArrival& a : layer()->arrivals) EXPECT_EQ(a.key, "p1c");
    // Both guns of mode 1 share delay, spacing and interval, so their shots come in pairs.
    EXPECT_EQ(layer()->arrivals.size() % 2, 0u);
}

}  // namespace
