// Purchases in the hangar and the shop survive a kill at any point: the process is forked,
// the child presses the button and is killed (SIGKILL) at its n-th change of the profile,
// and the file it leaves must hold the whole purchase or none of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <ostream>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

using Profile = std::map<std::string, int>;

struct PurchaseCase {
    const char* name;
    Profile before;      // stored before the screen opens
    bool shop;           // the shop (else the hangar)
    const char* button;  // pressed in the child
    Profile after;       // the whole purchase
    int changes;         // changes of the profile the purchase makes
    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

const PurchaseCase kPurchases[] = {
    {"HangarLevelUp", {{"gl_xx", 700}}, false, "Button_LvUp", {{"gl_xx", 500}, {"per1_nowLv", 2}}, 2},
    {"HangarUnlock",
     {{"gl_xx", 20300}, {"planeType", 2}},
     false,
     "Button_BuyPlane",
     {{"gl_xx", 300}, {"pay2", 1}},
     2},
    {"ShopBuy", {{"gl_xx", 5100}}, true, "Buy_1", {{"gl_xx", 100}, {"shmo1", 1}, {"shmoType", 1}}, 3},
    {"ShopLevelUp", {{"gl_xx", 1500}, {"shmo1", 1}}, true, "LvUp_1", {{"gl_xx", 500}, {"shmo1_nowLv", 2}}, 2},
};

class PurchaseTest : public MenusFixture, public ::testing::WithParamInterface<PurchaseCase> {
  protected:
    // Values of the keys of `keys` as the file on disk holds them now.
    Profile onDisk(const Profile& keys) const {
        engine::KeyValueStore file((dataDir / engine::KeyValueStore::kFileName).string());
        Profile p;
        for (const auto& [key, value] : keys) p[key] = file.getIntegerForKey(key, -1000);
        return p;
    }
    // Presses the button in a forked child that is killed at its killAt-th change (never for
    // 0); true when the child was killed.
    bool pressInChild(const std::string& button, int killAt) {
        engine::Node* target = widget(button);
        EXPECT_NE(target, nullptr) << "no " << button;
        if (!target) return false;
        const engine::Vec2 at = worldCentre(target);
        const pid_t child = fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            int changes = 0;
            engine::KeyValueStore::setChangeHook([&](const std::string&) {
                if (++changes == killAt) raise(SIGKILL);
            });
            tap(at);
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        return WIFSIGNALED(status);
    }
};

TEST_P(PurchaseTest, KilledBetweenItsStepsLeavesTheOldOrTheNewProfile) {
    const PurchaseCase& c = GetParam();
    for (const auto& [key, value] : c.before) store().setIntegerForKey(key, value);
    if (c.shop)
        openShop();
    else
        openHangar();
    const Profile old = onDisk(c.after);  // -1000 for keys not stored yet

    for (int killAt = 1; killAt <= c.changes; ++killAt) {
        SCOPED_TRACE("killed at change " + std::to_string(killAt));
        ASSERT_TRUE(pressInChild(c.button, killAt)) << "the purchase made fewer changes than expected";
        EXPECT_EQ(onDisk(c.after), old);
    }
    ASSERT_FALSE(pressInChild(c.button, 0));
    EXPECT_EQ(onDisk(c.after), c.after);
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseTest, ::testing::ValuesIn(kPurchases),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
