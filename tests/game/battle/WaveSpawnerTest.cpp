// The wave spawner on spawn lists of our own, in a running battle on a narrow window (the
// horizontal factor sx is not 1, the vertical one is): the quota rule, file order, each move
// type's path and placement, formations, the boss, interludes and bad roster indices.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/profile/ScreenMetrics.h"
#include "game/units/BulletLauncher.h"
#include "game/units/Pickup.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Ticks of our entries: far beyond what the wave clock reaches in a test, so only the direct
// calls spawn them.
constexpr int kTick = 1000;

// One spawn list row in plain form, so that a test can write its list in braces. useEntries copies
// the rows into real SpawnEntry objects. rosterIndex counts from 1: index 1 means
// spawner()->roster[0].
struct Entry {
    int tick;
    float posX;
    int rosterIndex;
    int moveType;
};

// The tests call spawnTick with ticks of their own instead of waiting for the wave clock, then
// read the unit lists or step the battle to watch the flights. Expected places are written in
// design units and multiplied by sx and sy.
class WaveSpawnerTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        enterLevel(540, 960);
        // A fatal failure inside enterLevel returns from that function only, so it has to be asked
        // for here. Otherwise the lines below would work on a battle that was never entered.
        ASSERT_FALSE(HasFatalFailure());
        sx = ScreenMetrics::shared()->sx;
        sy = ScreenMetrics::shared()->sy;
        // With equal factors a plane placed with sx where sy belongs would still pass.
        ASSERT_NE(sx, sy) << "the window should make the two factors differ";
        // The plane holds its fire and stands aside, so nothing we spawn is shot down.
        plane()->stopAllGuns();
        // Design x 40 is also what the magnet test relies on: a pickup at x 300 has the plane on
        // its left.
        plane()->setPosition({40 * sx, 60 * sy});
        makePlaneTough();
    }
    // Replaces the current timeline's entries by ours.
    void useEntries(const std::vector<Entry>& entries) {
        // The list is emptied and refilled inside the timeline the battle already holds, so the
        // next spawnTick reads our rows. Rows keep the order given, and an empty list leaves
        // nothing to spawn.
        auto& list = probe(battle()).map()->timeline->entries;
        list.clear();
        for (const Entry& e : entries) {
            engine::RefPtr<SpawnEntry> info(SpawnEntry::create());
            info->tick = e.tick;
            info->posX = e.posX;
            info->rosterIndex = e.rosterIndex;
            info->moveType = e.moveType;
            list.push_back(info);
        }
    }
    // A snapshot in list order, which is the order of spawning. The pointers are plain, so a test
    // that steps past the moment a plane leaves must hold a RefPtr of its own.
    std::vector<EnemyPlaneObject*> enemies() const {
        std::vector<EnemyPlaneObject*> out;
        for (std::size_t i = 0; i < units()->enemyPlanes->count(); ++i)
            out.push_back(units()->enemyPlanes->objectAtIndexAs<EnemyPlaneObject>(i));
        return out;
    }
    // Launchers are recognised by type and not by tag, so other children of the unit do not
    // disturb the count.
    static int gunsOf(engine::Node* unit) {
        int n = 0;
        for (engine::Node* c : unit->getChildren())
            if (dynamic_cast<BulletLauncher*>(c)) ++n;
        return n;
    }

    float sx = 0, sy = 0;
};

// The quota is compared once, when a tick begins, and not before each entry. 49 is below 50, so
// all three entries of the tick spawn and the count runs over the quota to 49 + 3 = 52.
TEST_F(WaveSpawnerTest, TickThatBeginsBelowTheQuotaSpawnsAllItsEntriesThenTheBossComes) {
    useEntries({{kTick, 100, 1, 0}, {kTick, 300, 1, 0}, {kTick, 500, 1, 0}, {kTick + 1, 200, 1, 0}});
    spawner()->quota = 50;
    spawner()->spawned = 49;
    const int quota = config()->enemyQuota;
    spawner()->spawnTick(kTick);
    EXPECT_EQ(spawner()->spawned, 52);
    EXPECT_EQ(units()->enemyPlanes->count(), 3u);
    EXPECT_FALSE(spawner()->bossSpawned);

    // This tick begins at 52, at or above 50, so the boss comes in place of the tick's own entry.
    // The count and the list of planes therefore stay as they were.
    spawner()->spawnTick(kTick + 1);
    EXPECT_TRUE(spawner()->bossSpawned);
    EXPECT_EQ(spawner()->spawned, 52);
    EXPECT_EQ(units()->enemyPlanes->count(), 3u) << "entries of the boss's tick were spawned";
    EXPECT_EQ(config()->enemyQuota, quota + 1);
    EXPECT_EQ(config()->scrollSpeed, 1);
    // The quota is still reached on this call, so only the memory that the boss has come keeps a
    // second one out of the list.
    spawner()->spawnTick(kTick + 1);
    EXPECT_EQ(units()->bossList->count(), 1u) << "a second boss";
}

TEST_F(WaveSpawnerTest, EntriesOfATickSpawnInFileOrderAtTheTopEdge) {
    // The row for the following tick stands between the others, which shows that rows are picked
    // by tick and not by position in the list. 100.9 is cut to 100 before the scaling, hence 100 *
    // sx below.
    useEntries({{kTick, 500, 1, 0}, {kTick + 1, 50, 1, 0}, {kTick, 100.9f, 2, 0}, {kTick, 300, 1, 0}});
    spawner()->spawnTick(kTick);
    // No frame is stepped after the spawn, so these are the starting places, untouched by any
    // flight.
    const auto planes = enemies();
    ASSERT_EQ(planes.size(), 3u);
    const float xs[] = {500, 100, 300};  // posX truncated toward zero
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(planes[i]->getPositionX(), xs[i] * sx) << i;
        EXPECT_FLOAT_EQ(planes[i]->getPositionY(), 960 * sy) << i;
        EXPECT_EQ(planes[i]->getParent(), battle());
        EXPECT_EQ(planes[i]->getTag(), BattleScreen::kEnemyTag);
        EXPECT_EQ(planes[i]->getZOrder(), 2);
    }
    EXPECT_EQ(planes[1]->picture, spawner()->roster[1].picture) << "roster index 2 is the second record";
}

// Where a plane of each move type starts, where it is half-way through its flight, and
// whether it counted.
struct MovePath {
    // The start and end also give the half-way point: a flight from y 960 to y -120 must pass (960
    // - 120) / 2 = 420.
    int moveType;
    bool counts;
    engine::Vec2 start;  // design units; x × sx, y × sy
    engine::Vec2 end;
};

// Types 7 and 55 stand for values without a path of their own: they fly straight down as type 0
// does but add nothing to the quota count. Type 3 crosses the screen and uses posX as a height:
// with X = 150 it goes from (330, 550) to (-100, 250) and is at (115, 400) half-way.
TEST_F(WaveSpawnerTest, EachMoveTypeFliesItsPathAndCountsAsItShould) {
    // Roster record 1 with a short, even flight time and its crossing bands.
    EnemyPlaneData& record = spawner()->roster[0];
    // The record is a reference into the spawner's roster, so these changes reach the planes
    // spawned below. A copy would leave the spawner with the old flight time and bands.
    record.moveTime = 2;
    record.startBandLow = 400;
    record.endBandLow = 100;
    record.attackMode = 89;
    const float X = 150;
    const MovePath paths[] = {
        {0, true, {X, 960}, {X, -120}},
        {3, true, {330, X + 400}, {-100, X + 100}},
        {7, false, {X, 960}, {X, -120}},
        {55, false, {X, 960}, {X, -120}},
    };
    for (const MovePath& path : paths) {
        SCOPED_TRACE(path.moveType);
        // Without this the plane of the previous path would still be first in the list, and
        // enemies()[0] would measure the wrong one.
        units()->enemyPlanes->removeAllObjects();
        useEntries({{kTick, X, 1, path.moveType}});
        const int before = spawner()->spawned;
        spawner()->spawnTick(kTick);
        ASSERT_EQ(units()->enemyPlanes->count(), 1u);
        EnemyPlaneObject* p = enemies()[0];
        EXPECT_EQ(spawner()->spawned, before + (path.counts ? 1 : 0));
        EXPECT_NEAR(p->getPositionX(), path.start.x * sx, 0.01);
        EXPECT_NEAR(p->getPositionY(), path.start.y * sy, 0.01);
        // The start is compared within 0.01, the middle within a whole unit, since the flight
        // advances frame by frame.
        step(kSecond);  // half of the 2 s flight
        EXPECT_NEAR(p->getPositionX(), (path.start.x + path.end.x) / 2 * sx, 1.0);
        EXPECT_NEAR(p->getPositionY(), (path.start.y + path.end.y) / 2 * sy, 1.0);
        EXPECT_EQ(p->getTag(), BattleScreen::kEnemyTag);
        EXPECT_GT(gunsOf(p), 0) << "the guns of its mode";
    }
}

// A plane that has flown off must leave the list and the battle and be marked outOfField. If it
// stayed listed, a later bomb could still award its score.
TEST_F(WaveSpawnerTest, APlaneThatEndsItsFlightOutsideTheScreenLeavesWithoutScore) {
    EnemyPlaneData& record = spawner()->roster[0];
    record.moveTime = 2;
    record.attackMode = 89;
    record.startBandLow = 400;
    record.endBandLow = 100;
    const int moveTypes[] = {0, 1, 2, 3, 7};  // straight, aimed, dive, crossing, any other
    for (int moveType : moveTypes) {
        SCOPED_TRACE(moveType);
        units()->enemyPlanes->removeAllObjects();
        config()->resetScore();
        useEntries({{kTick, 150, 1, moveType}});
        // An aimed plane takes its direction from where the player's plane stands at the spawn.
        // With both at x 150 the line is vertical, so it ends below the screen like the straight
        // one.
        plane()->setPosition({150 * sx, 60 * sy});  // an aimed plane flies straight down
        spawner()->spawnTick(kTick);
        ASSERT_EQ(units()->enemyPlanes->count(), 1u);
        // The list and the battle let go of the plane during the steps below. This reference keeps
        // it alive so that its parent and flag can still be read.
        engine::RefPtr<EnemyPlaneObject> p(enemies()[0]);
        plane()->setPosition({500 * sx, 60 * sy});  // out of the way of the aimed one
        // The longest case is the dive: 1.5 s of warning and 2 s of flight make 3.5 s, within the
        // 4 s stepped.
        step(4 * kSecond);                          // the flight (and a dive's warning) is over
        EXPECT_EQ(units()->enemyPlanes->count(), 0u) << "still listed at " << p->getPositionY();
        EXPECT_EQ(p->getParent(), nullptr) << "still in the battle";
        EXPECT_TRUE(p->outOfField);
        battle()->bombBlast();  // a bomb finds nothing left to award
        step(kSecond);
        EXPECT_EQ(config()->getScore(), 0);
    }
}

TEST_F(WaveSpawnerTest, AFormationThatEndsBesideTheScreenLeaves) {
    useEntries({});  // no other planes
    // A copy this time: the record is handed straight to addEnemyPlanes, so the roster needs no
    // change and no spawn entry is involved.
    EnemyPlaneData record = spawner()->roster[0];
    record.moveTime = 2;
    spawner()->addEnemyPlanes(record);
    // The fifth plane starts 4 s after the first and flies for 2 s, so the last one is gone after
    // 6 s and one second is left over.
    step(7 * kSecond);  // five planes, 1 s apart, 2 s each
    EXPECT_EQ(units()->enemyPlanes->count(), 0u);
    // The list alone is not enough, since a plane could be dropped from it and still hang in the
    // battle as a child.
    EXPECT_TRUE(childrenOf<EnemyPlaneObject>().empty());
}

// The line falls 760 from the start to the plane while moving 220 sideways. Carried on to y -120
// it falls 1080 in all, so it moves 220 / 760 * 1080 = 312.6 sideways and ends at x 412.6.
TEST_F(WaveSpawnerTest, AimedPathContinuesTheLineThroughThePlane) {
    // sx = sy = 1: start x 100, plane at (320, 200).
    const engine::Vec2 end = WaveSpawner::aimedEnd({100, 960}, {320, 200}, 1);
    EXPECT_NEAR(end.x, 100 + 220.0 / 760.0 * 1080, 0.01);
    EXPECT_NEAR(end.x, 412.6, 0.05);
    EXPECT_FLOAT_EQ(end.y, -120);
    const float turn = WaveSpawner::aimedRotation({100, 960}, end, {320, 200}, 1);
    EXPECT_NEAR(turn, -std::atan(412.63 / 1080) * 360 / 6.28, 0.01)
        << "negated: the start is left of the plane";
    // The same end seen from a start to the right of the plane, 500 against 320, turns the other
    // way and gives a positive angle.
    EXPECT_GT(WaveSpawner::aimedRotation({500, 960}, end, {320, 200}, 1), 0);
    // Level with the start: straight down instead of a division by zero.
    EXPECT_EQ(WaveSpawner::aimedEnd({100, 960}, {320, 960}, 1), engine::Vec2(100, -120));

    // In the battle, against the plane where it stands.
    plane()->setPosition({320 * sx, 200 * sy});
    // The same functions now get screen coordinates and the real sy, and the spawned plane must
    // agree with them in its rotation and in the middle of its flight.
    useEntries({{kTick, 100, 1, 1}});
    const int before = spawner()->spawned;
    spawner()->spawnTick(kTick);
    ASSERT_EQ(units()->enemyPlanes->count(), 1u);
    EnemyPlaneObject* p = enemies()[0];
    const engine::Vec2 start{100 * sx, 960 * sy};
    const engine::Vec2 target = WaveSpawner::aimedEnd(start, {320 * sx, 200 * sy}, sy);
    EXPECT_FLOAT_EQ(p->getRotation(), WaveSpawner::aimedRotation(start, target, {320 * sx, 200 * sy}, sy));
    EXPECT_EQ(spawner()->spawned, before + 1);
    const int frames = spawner()->roster[0].moveTime * kSecond;
    step(frames / 2);
    EXPECT_NEAR(p->getPositionX(), (start.x + target.x) / 2, 1.5);
}

// A dive starts at 1060, 100 above the usual 960, and hangs there while the warning shows. Tags 1
// to 3 go with the warning, tag 4 stays on for the dive.
TEST_F(WaveSpawnerTest, DiveStartsHigherBehindAWarningThatGoesAfterOnePointFiveSeconds) {
    useEntries({{kTick, 200, 1, 2}});
    spawner()->spawnTick(kTick);
    ASSERT_EQ(units()->enemyPlanes->count(), 1u);
    EnemyPlaneObject* p = enemies()[0];
    EXPECT_FLOAT_EQ(p->getPositionY(), 1060 * sy);
    for (int tag : {1, 2, 3, 4}) EXPECT_NE(p->getChildByTag(tag), nullptr) << tag;
    // Two frames short of 1.5 s the warning must still be there. Three more frames lead just past
    // the limit, and another five give the dive time to show.
    step(kSecond + kSecond / 2 - 2);
    EXPECT_NE(p->getChildByTag(1), nullptr);
    EXPECT_FLOAT_EQ(p->getPositionY(), 1060 * sy) << "waits while warning";
    step(3);
    for (int tag : {1, 2, 3}) EXPECT_EQ(p->getChildByTag(tag), nullptr) << tag;
    EXPECT_NE(p->getChildByTag(4), nullptr) << "the trail stays";
    step(5);
    EXPECT_LT(p->getPositionY(), 1060 * sy) << "then dives";
}

// Type 100 puts the unit on the ground layer, where x is cut to a whole number but not scaled. The
// scroll distance at the moment of spawning is added to the height, so it has to be set before
// spawnTick.
TEST_F(WaveSpawnerTest, GroundTargetRidesOnTheGroundLayer) {
    config()->scrollDistance = 250;
    useEntries({{kTick, 140.7f, 9, 100}});
    spawner()->spawnTick(kTick);
    ASSERT_EQ(units()->enemyPlanes->count(), 1u);
    EnemyPlaneObject* p = enemies()[0];
    EXPECT_EQ(p->getParent(), probe(battle()).groundLayer());
    EXPECT_EQ(p->getZOrder(), 10);
    EXPECT_EQ(p->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(p->getPositionX(), 140) << "not multiplied by sx";
    EXPECT_FLOAT_EQ(p->getPositionY(), 500 * sy + 250);
    // The place in the world sinks by scrollSpeed each frame while the place within the layer
    // stays the same, which proves that the layer does the moving.
    const float worldY = p->convertToWorldSpace({0, 0}).y;
    step(10);
    EXPECT_NEAR(p->convertToWorldSpace({0, 0}).y, worldY - 10 * config()->scrollSpeed, 0.01);
    EXPECT_FLOAT_EQ(p->getPositionY(), 500 * sy + 250) << "it does not move by itself";
}

TEST_F(WaveSpawnerTest, FormationIsFivePlanesOneSecondApartOnOnePathWithoutGunsOrDrops) {
    useEntries({{kTick, 320, 1, 200}});
    const int before = spawner()->spawned;
    spawner()->spawnTick(kTick);
    // All five planes are counted at once with the tick, although only the first is in the list
    // yet.
    EXPECT_EQ(spawner()->spawned, before + 5);
    std::vector<int> arrivals{0};  // frames after the tick
    // The check for one plane comes before indexing because this initialiser runs ahead of the
    // assertion below; an empty list must not be read.
    std::vector<engine::Vec2> starts{units()->enemyPlanes->count() == 1 ? enemies()[0]->getPosition()
                                                                        : engine::Vec2()};
    ASSERT_EQ(units()->enemyPlanes->count(), 1u) << "the first plane comes with the tick";
    // The limit of 5 s ends the loop when a plane fails to come, and the assertion after it then
    // reports the missing arrival.
    for (int frame = 1; frame <= 5 * kSecond && arrivals.size() < 5; ++frame) {
        const std::size_t had = units()->enemyPlanes->count();
        step();
        if (units()->enemyPlanes->count() > had) {
            arrivals.push_back(frame);
            starts.push_back(enemies().back()->getPosition());
        }
    }
    ASSERT_EQ(arrivals.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(arrivals[i], int(i) * kSecond) << i;
    for (EnemyPlaneObject* p : enemies()) {
        EXPECT_EQ(gunsOf(p), 0);
        EXPECT_TRUE(p->dropRule.empty());
        EXPECT_EQ(p->getParent(), battle());
    }
    // The formation may enter from either side, 50 design units beyond the edge, with x cut to a
    // whole number. The test accepts both sides but wants the same start for all five.
    const float x = starts[0].x;
    EXPECT_TRUE(x == int(-50 * sx) || x == int(ScreenMetrics::shared()->winWidth + 50 * sx)) << x;
    for (const engine::Vec2& s : starts) EXPECT_EQ(s, starts[0]) << "one path";
}

TEST_F(WaveSpawnerTest, RosterIndexOutsideTheRosterIsRejectedWithALogLine) {
    // 0 and 15 lie just outside the two ends of the range, and 14 is the last valid index. A bad
    // entry is skipped without stopping the valid one after it.
    useEntries({{kTick, 100, 0, 0}, {kTick, 200, 15, 0}, {kTick, 300, 14, 0}});
    const int before = spawner()->spawned;
    spawner()->spawnTick(kTick);
    EXPECT_EQ(spawner()->spawned, before + 1) << "only the valid entry";
    EXPECT_EQ(units()->enemyPlanes->count(), 1u);
    EXPECT_EQ(engine::Log::count("roster index 0 is outside the roster (1..14)"), 1);
    EXPECT_EQ(engine::Log::count("roster index 15 is outside the roster (1..14)"), 1);
}

TEST_F(WaveSpawnerTest, EntriesAreLostWhileThereIsNoPlane) {
    useEntries({{kTick, 100, 1, 0}});
    Ship* keep = probe(battle()).ship();
    // The probe hands out a reference to the battle's own pointer, so the ship can be taken away
    // for one call. It is put back before anything else uses the battle.
    probe(battle()).ship() = nullptr;
    const int before = spawner()->spawned;
    spawner()->spawnTick(kTick);
    probe(battle()).ship() = keep;
    EXPECT_EQ(spawner()->spawned, before);
    EXPECT_EQ(units()->enemyPlanes->count(), 0u);
}

// During an interlude roster index 11 yields a pickup instead of a plane: its kind is the number
// read from the record's dropRule, its value the record's score. The twelve pickups do count as
// spawned.
TEST_F(WaveSpawnerTest, InterludeSpawnsPickupsAndEndsOnTheTickAfterItsLastEntry) {
    std::vector<Entry> list;
    for (int i = 0; i < 12; ++i) list.push_back({kTick + i, 100.0f + 30 * float(i), 11, 0});
    useEntries(list);
    config()->interludeRunning = true;
    spawner()->spawned = 0;
    for (int i = 0; i < 12; ++i) spawner()->spawnTick(kTick + i);
    EXPECT_EQ(spawner()->spawned, 12);
    EXPECT_EQ(units()->pickups->count(), 12u);
    EXPECT_EQ(units()->enemyPlanes->count(), 0u);
    auto* first = units()->pickups->objectAtIndexAs<Pickup>(0);
    const EnemyPlaneData& record = spawner()->roster[10];
    EXPECT_EQ(first->kind, std::atoi(record.dropRule.c_str()));
    EXPECT_EQ(first->value, record.score);
    EXPECT_FLOAT_EQ(first->getScaleX(), sx);
    EXPECT_FLOAT_EQ(first->getPositionX(), 100 * sx);

    // Set by hand so that its reset can be seen. The last entry belongs to kTick + 11; the next
    // tick finds all twelve spawned, ends the interlude and clears both the count and this flag.
    spawner()->bossSpawned = true;
    spawner()->spawnTick(kTick + 12);
    EXPECT_EQ(spawner()->spawned, 0) << "the interlude is over";
    EXPECT_FALSE(spawner()->bossSpawned);
}

// The first pickup is checked before the magnet is switched on, the second is spawned after it, so
// the two show both ways of moving from the same start.
TEST_F(WaveSpawnerTest, InterludePickupFallsOrHeadsForThePlaneWithTheMagnet) {
    useEntries({{kTick, 300, 11, 0}, {kTick + 1, 300, 11, 0}});
    config()->interludeRunning = true;
    spawner()->spawned = 0;
    spawner()->spawnTick(kTick);
    ASSERT_EQ(units()->pickups->count(), 1u);
    Pickup* falling = units()->pickups->objectAtIndexAs<Pickup>(0);
    step(10);
    EXPECT_FLOAT_EQ(falling->getPositionX(), 300 * sx) << "straight down";
    EXPECT_LT(falling->getPositionY(), 960 * sy);

    probe(battle()).magnetRunning() = true;
    spawner()->spawnTick(kTick + 1);
    ASSERT_EQ(units()->pickups->count(), 2u);
    Pickup* pulled = units()->pickups->objectAtIndexAs<Pickup>(1);
    step(10);
    EXPECT_LT(pulled->getPositionX(), 300 * sx) << "toward the plane on the left";
}

TEST_F(WaveSpawnerTest, BossEntersAboveTheScreenWarnsAndDescends) {
    spawner()->addBoss(config()->bossPlane);
    EXPECT_TRUE(spawner()->bossSpawned);
    ASSERT_EQ(units()->bossList->count(), 1u);
    auto* boss = units()->bossList->objectAtIndexAs<BossObject>(0);
    EXPECT_FLOAT_EQ(boss->getPositionX(), 320 * sx);
    EXPECT_FLOAT_EQ(boss->getPositionY(), 1360 * sy);
    EXPECT_EQ(boss->getTag(), BattleScreen::kBossTag);
    // A couple of frames let the battle react to the boss and switch the speed button off.
    step(2);
    ASSERT_NE(probe(battle()).speedButton(), nullptr);
    EXPECT_FALSE(probe(battle()).speedButton()->isEnabled()) << "no dash once the boss is announced";
    step(4 * kSecond);
    EXPECT_NEAR(boss->getPositionY(), 760 * sy, 1.0) << "descended by 600";
}

// The boss follows the plane until its own picture or one of its bars touches the screen's edge.
// Both extremes of the plane's position are tried with the boss record of each of the ten levels.
TEST_F(WaveSpawnerTest, EveryBossSwaysAfterThePlaneOnlyAsFarAsItAndItsBarStayOnTheScreen) {
    const float width = ScreenMetrics::shared()->winWidth;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        config()->setLevel(level);
        // A copy, because config()->bossPlane changes with the level. The level goes back to 1 at
        // once, so the running battle keeps its own settings.
        const BossPlane record = config()->bossPlane;
        config()->setLevel(1);
        BossObject* boss = BossObject::create(record);
        ASSERT_NE(boss, nullptr);
        engine::RefPtr<BossObject> keep(boss);
        ScreenMetrics::shared()->placeNode(boss, 320, 760, 0);
        battle()->addChild(boss, boss->getZOrder(), BattleScreen::kBossTag);
        for (float playerX : {0.0f, width}) {
            SCOPED_TRACE(playerX);
            plane()->setPosition({playerX, 60 * sy});  // the battle follows it in playerPosition
            // The sway toward the previous position must end first, or two movements would pull at
            // the boss together.
            boss->stopAllActions();
            spawner()->startBossSway(boss);
            step(8 * kSecond);  // the pause and the whole move
            // The boss and its bars, in the battle's coordinates.
            float minX = boss->getBoundingBox().getMinX(), maxX = boss->getBoundingBox().getMaxX();
            for (engine::Node* child : boss->getChildren()) {
                if (dynamic_cast<engine::Sprite*>(child) == nullptr) continue;
                // A child's box is given in the boss's coordinates, so it is carried over to the
                // battle's before it is compared with the boss's own box.
                const engine::Rect bar = boss->localToParentTransform().applyToRect(child->getBoundingBox());
                minX = std::min(minX, bar.getMinX());
                maxX = std::max(maxX, bar.getMaxX());
            }
            if (maxX - minX < width) {
                EXPECT_GE(minX, -0.5f);
                EXPECT_LE(maxX, width + 0.5f);
                // As far toward the plane as that allows: at the screen's edge on its side.
                EXPECT_NEAR(playerX == 0 ? minX : maxX, playerX, 0.5f);
            } else {
                // Equal overhang on both sides makes the two edges add up to the width: from -30
                // to 570 on a screen 540 wide gives 540.
                EXPECT_NEAR(minX + maxX, width, 0.5f) << "wider than the screen: centred";
            }
        }
        boss->removeFromParent(true);
    }
}

// The dash is started by a real pickup and asserted first, so that the later checks show it ending
// and not merely absent.
TEST_F(WaveSpawnerTest, BossWarningEndsARunningDash) {
    Pickup* dash = Pickup::create(PickupType::ofKind(7, 0, 0, 0));
    dash->setPosition(plane()->getPosition());
    battle()->addChild(dash);
    units()->pickups->addObject(dash);
    step(2);
    ASSERT_TRUE(probe(battle()).speedDash()) << "the speed pickup started the dash";
    ASSERT_TRUE(plane()->dashing);
    spawner()->addBoss(config()->bossPlane);
    step(2);
    EXPECT_FALSE(probe(battle()).speedDash());
    EXPECT_FALSE(plane()->dashing);
    // Clearing the two dash flags is not enough: the length of a tick and the scroll speed must be
    // back at these values too.
    EXPECT_EQ(probe(battle()).framesPerTick(), 30);
    EXPECT_EQ(config()->scrollSpeed, 2);
}

}  // namespace

namespace {

// Runs on the bare application without entering a level, so there is no battle for a spawner to
// use.
class WaveSpawnerWithoutScreenTest : public AppFixture {};

TEST_F(WaveSpawnerWithoutScreenTest, AssertsAndThenSpawnsNothing) {
    launch();
    WaveSpawner spawner(nullptr);
    EXPECT_TRUE(logged("assertion failed: game layer must be non-null"));
    // Marks a battle as running, so that the null layer and not an idle session is what the three
    // calls below have to cope with.
    Session::shared()->battleRunning = true;
    spawner.spawnTick(1);
    spawner.addEnemyPlanes(EnemyPlaneData{});
    spawner.addBoss(BossPlane{});
    EXPECT_FALSE(spawner.bossSpawned);
    EXPECT_EQ(spawner.spawned, 0) << "a spawner without a battle lists no unit";
}

}  // namespace
