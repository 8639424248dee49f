// The shipped timelines under assets/plane/gamelevel, played through the wave spawner's
// counting rule: every level must send its boss.
#include <cstdio>

#include "game/content/ContentChecker.h"
#include "game/content/QuotaCounter.h"
#include "tests/game/content/ContentFixture.h"

namespace {

std::string shippedAssets() {
    const char* src = std::getenv("SKYRAID_SOURCE_DIR");
    return std::string(src ? src : ".") + "/assets";
}

class CampaignTimelineTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::FileUtils::shared().setAssetRoot(shippedAssets());
    }
};

TEST_F(CampaignTimelineTest, EveryLevelReachesItsQuota) {
    ContentTables& g = data();
    constexpr int kFramesPerTick = 30;
    constexpr double kFramesPerSecond = 60;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        const LevelTimeline* timeline = g.getTimeline(std::to_string(level));
        ASSERT_NE(timeline, nullptr);
        ASSERT_FALSE(timeline->entries.empty());
        const int quota = g.getLevel(level).enemyQuotaBase;
        const QuotaCounter::Result r = QuotaCounter::play(*timeline, quota);
        ASSERT_TRUE(r.bossTick.has_value()) << "spawns " << r.spawned << " of " << quota;
        EXPECT_GE(r.spawned, quota);
        const double minutes = *r.bossTick * kFramesPerTick / kFramesPerSecond / 60.0;
        std::printf(
            "level %2d: quota %3d reached with %3d planes, boss at tick %4d (%.2f min at %d frames per "
            "tick)\n",
            level, quota, r.spawned, *r.bossTick, minutes, kFramesPerTick);
    }
}

TEST_F(CampaignTimelineTest, InterludesHoldPickupsOnly) {
    ContentTables& g = data();
    for (int level = 2; level <= 11; ++level) {
        const std::string name = "c" + std::to_string(level);
        SCOPED_TRACE(name);
        const LevelTimeline* timeline = g.getTimeline(name);
        ASSERT_NE(timeline, nullptr);
        for (const auto& e : timeline->entries) {
            EXPECT_GE(e->rosterIndex, 11);
            EXPECT_LE(e->rosterIndex, 13);
        }
    }
}

TEST_F(CampaignTimelineTest, ShippedTimelinesAndBulletListPassTheChecker) {
    // Pictures and sounds are generated into the build's asset folder, so only the authored
    // files themselves are judged here.
    std::vector<std::string> problems;
    ContentChecker::run(shippedAssets(), problems);
    // An entry under a name outside the load list is dead data (never read) rather than a
    // broken file; the checker still lists it for the content's author.
    const std::string unread = "is not a bullet name the game loads";
    for (const std::string& p : problems) {
        EXPECT_NE(p.rfind("plane/gamelevel/", 0), 0u) << p;
        if (p.find(unread) == std::string::npos) {
            EXPECT_NE(p.rfind("plane/gamebomb/bomblist.xml:", 0), 0u) << p;
        }
        EXPECT_NE(p.rfind("strings.xml:", 0), 0u) << p;
    }
}

}  // namespace
