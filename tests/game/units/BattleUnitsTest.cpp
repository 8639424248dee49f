/*
 * Checks that BattleUnits creates its six lists empty, that they hold references to their entries,
 * and that they give these up when cleared or destroyed. A RefArray serves as the probe entry,
 * since its reference count shows how many lists hold it. Those counts also include the pool's
 * reference from create() and the test's own handle, so 2 means that no list holds the probe.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "game/units/BattleUnits.h"
#include "tests/support/AppFixture.h"

using BattleUnitsTest = AppFixture;

TEST_F(BattleUnitsTest, CreatesSixEmptyRetainingLists) {
    BattleUnits units;
    RefArray* lists[] = {units.playerBullets, units.enemyBullets,  units.enemyPlanes,
                         units.pickups,       units.groundTargets, units.bossList};
    for (RefArray* l : lists) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->empty());
    }
    engine::RefPtr<RefArray> probe = RefArray::create();
    units.pickups->addObject(probe.get());
    EXPECT_EQ(probe->getReferenceCount(), 3);  // pool, handle, list
    EXPECT_TRUE(units.pickups->removeObject(probe.get()));
    EXPECT_EQ(probe->getReferenceCount(), 2);
}

TEST_F(BattleUnitsTest, ClearingKeepsTheBossesUnlessAllAreCleared) {
    BattleUnits units;
    engine::RefPtr<RefArray> probe = RefArray::create();
    RefArray* lists[] = {units.playerBullets, units.enemyBullets,  units.enemyPlanes,
                         units.pickups,       units.groundTargets, units.bossList};
    for (RefArray* l : lists) l->addObject(probe.get());
    units.clearAllButBosses();
    for (RefArray* l : lists) EXPECT_EQ(l->count(), l == units.bossList ? 1u : 0u);
    units.clearAll();
    EXPECT_TRUE(units.bossList->empty());
}

TEST_F(BattleUnitsTest, ReleasesWhatItHoldsWhenItGoes) {
    engine::RefPtr<RefArray> probe = RefArray::create();
    {
        // The inner block ends the life of units before the last count: the two list references
        // go, and 4 falls to 2.
        BattleUnits units;
        units.enemyBullets->addObject(probe.get());
        units.bossList->addObject(probe.get());
        EXPECT_EQ(probe->getReferenceCount(), 4);  // pool, handle, two lists
    }
    EXPECT_EQ(probe->getReferenceCount(), 2);
}
