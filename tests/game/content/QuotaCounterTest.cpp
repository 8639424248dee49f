// The quota count over damaged spawn lists.
#include <climits>
#include <cmath>
#include <limits>

#include "game/content/QuotaCounter.h"
#include "tests/game/content/ContentFixture.h"

namespace {

using QuotaCounterTest = ContentTest;

engine::RefPtr<LevelTimeline> levelOf(std::initializer_list<std::pair<int, float>> ticksAndPositions) {
    engine::RefPtr<LevelTimeline> level = LevelTimeline::create("t");
    for (const auto& [tick, position] : ticksAndPositions) {
        SpawnEntry* e = SpawnEntry::create();
        e->tick = tick;
        e->posX = position;
        e->rosterIndex = 1;
        e->moveType = QuotaCounter::kFormationMoveType;  // five planes each
        level->entries.emplace_back(e);
    }
    return level;
}

// The boss tick was computed as tick + 1, an int overflow for the last tick an int can count.
TEST_F(QuotaCounterTest, QuotaReachedOnTheLastCountableTickSendsNoBoss) {
    const QuotaCounter::Result r = QuotaCounter::play(*levelOf({{3, 100}, {INT_MAX, 100}}), 10);
    EXPECT_FALSE(r.bossTick.has_value());
    EXPECT_EQ(r.spawned, 10);
    EXPECT_EQ(r.lastTick, INT_MAX);
    EXPECT_EQ(QuotaCounter::play(*levelOf({{3, 100}, {INT_MAX - 1, 100}}), 10).bossTick, INT_MAX);
}

// The game leaves such entries out when it loads the file, so they count nothing here either.
TEST_F(QuotaCounterTest, EntriesWithADamagedPositionCountNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const QuotaCounter::Result r =
        QuotaCounter::play(*levelOf({{2, inf}, {3, std::nanf("")}, {4, 2e5f}, {5, -1e5f}}), 5);
    EXPECT_EQ(r.bossTick, 6);
    EXPECT_EQ(r.spawned, 5);
}

}  // namespace
