// The hangar and the shop opened on a damaged profile: values no screen can show are read
// through the profile's repair rules.
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

using DamagedProfileTest = MenusFixture;

// planeType 1000 opened the hangar on a plane that does not exist, and the right arrow then
// stored 1001 on start; negative levels reached the digit labels.
TEST_F(DamagedProfileTest, HangarOpensOnPlaneOneAndShowsRepairedLevels) {
    store().setIntegerForKey("planeType", 1000);
    store().setIntegerForKey("per1_nowLv", -4);
    store().setIntegerForKey("per2_nowLv", 99);
    openHangar();
    EXPECT_EQ(hangar()->selectedPlane, 1);
    EXPECT_EQ(digits("AtlasLabel_RoleLv"), "1");
    EXPECT_TRUE(logged("profile key planeType holds 1000, outside 1..4: using 1"));
    EXPECT_TRUE(logged("profile key per1_nowLv holds -4, outside 1..10: using 1"));
    tapWidget("Button_Right");
    EXPECT_EQ(hangar()->selectedPlane, 2);
    EXPECT_EQ(digits("AtlasLabel_RoleLv"), "15");  // plane 2's top level
    tapWidget("Button_Life");
    tapWidget("Button_GameStart");
    EXPECT_EQ(store().getIntegerForKey("planeType"), 1);
}

TEST_F(DamagedProfileTest, ShopShowsRepairedUnitLevels) {
    store().setIntegerForKey("shmo3_nowLv", -9);
    openShop();
    EXPECT_TRUE(logged("profile key shmo3_nowLv holds -9, outside 1..7: using 1"));
    EXPECT_EQ(store().getIntegerForKey("shmo3_nowLv"), 1);
    EXPECT_NE(widget("LvUp_3"), nullptr);
}

}  // namespace
