// The ground under the battle and the level timeline holder: leapfrogging ground pictures,
// the ground layer, the boss's scroll speed, the overlay, the cloud banks, and TimelinePlayer's
// selection of spawn lists and of a tick's entries.
#include <cmath>

#include "engine/io/TextureCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/content/ContentTables.h"
#include "game/profile/ScreenMetrics.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Builds a real battle, reads the layer's internals through the probe and steps whole frames, each
// of which scrolls the ground once. The scenery tests change the scroll speed or the boss flag
// before stepping, or put a sprite of their own into a slot that the layer scrolls. The timeline
// tests need no battle: they append small spawn lists to the shared content tables, have a fresh
// player select one by name and then collect the entries of a tick. Selecting comes first, because
// a tick's entries are taken from the selected list.
class BackgroundTest : public BattleFixture {};

TEST_F(BackgroundTest, GroundPicturesStartStackedAndLeapfrogEverySixtyFourFramesAtSpeedSixteen) {
    enterBattle();
    BattleScreen* layer = battle();
    const float sx = ScreenMetrics::shared()->sx, sy = ScreenMetrics::shared()->sy;
    // The 64 frames checked below rest on this: with sy at 1 the pictures lie 1024 apart, and 1024
    // / 16 is a whole 64.
    ASSERT_FLOAT_EQ(sy, 1);
    EXPECT_EQ(probe(layer).ground1()->getTexture()->sourcePath(), config()->groundPicture);
    EXPECT_EQ(probe(layer).ground1()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(probe(layer).ground1()->getScaleX(), sx);
    EXPECT_FLOAT_EQ(probe(layer).ground2()->getScaleY(), sy);
    // Built at x 160 sx; every frame's scroll puts them at 320 sx.
    EXPECT_FLOAT_EQ(probe(layer).ground1()->getPositionX(), 160 * sx);
    EXPECT_FLOAT_EQ(probe(layer).ground2()->getPositionY() - probe(layer).ground1()->getPositionY(),
                    1024 * sy);

    config()->scrollSpeed = 16;
    std::vector<int> leaps;
    float y1 = probe(layer).ground1()->getPositionY(), y2 = probe(layer).ground2()->getPositionY();
    for (int frame = 1; frame <= 400; ++frame) {
        step();
        const float n1 = probe(layer).ground1()->getPositionY(), n2 = probe(layer).ground2()->getPositionY();
        // Scrolling only lowers y, so a picture whose y rose in this frame has just leapt from
        // below to the top.
        if (n1 > y1 || n2 > y2) leaps.push_back(frame);
        // The absolute value is needed because the upper and the lower picture swap roles at every
        // leap.
        EXPECT_FLOAT_EQ(std::fabs(n1 - n2), 1024 * sy) << "seamless at frame " << frame;
        y1 = n1;
        y2 = n2;
    }
    // 400 frames hold at least six spans of 64, so five leaps are surely due; without this check
    // the loop below could pass on an empty list.
    ASSERT_GE(leaps.size(), 5u);
    // Only the gaps are compared, as the first leap depends on where the pictures stood when the
    // speed changed. Each picture jumps 2048 and so leaps every 128 frames; the two take turns, 64
    // frames apart.
    for (std::size_t i = 1; i < leaps.size(); ++i) EXPECT_EQ(leaps[i] - leaps[i - 1], 64) << i;
    EXPECT_FLOAT_EQ(probe(layer).ground1()->getPositionX(), 320 * sx) << "after a scroll";
}

TEST_F(BackgroundTest, NextLevelsGroundReplacesTheLastOnesInTheCache) {
    enterLevel();
    BattleScreen* layer = battle();
    const std::string first = config()->groundPicture;
    // Shows that the key is in the cache now, so that the null at the end proves a removal and not
    // a wrong key.
    ASSERT_NE(engine::TextureCache::shared().textureForKey(first), nullptr);
    // The number is set by hand and the end of the interlude called directly, which reaches the
    // change of ground without playing the level out.
    config()->levelNumber = 2;
    layer->interludeFinished();
    EXPECT_EQ(probe(layer).ground1()->getTexture()->sourcePath(), "plane/bg/ground02.jpg");
    EXPECT_EQ(probe(layer).ground2()->getTexture()->sourcePath(), "plane/bg/ground02.jpg");
    EXPECT_EQ(engine::TextureCache::shared().textureForKey(first), nullptr) << first << " is still decoded";
}

TEST_F(BackgroundTest, GroundLayerAndScrollDistanceFollowTheSpeed) {
    enterBattle();
    ASSERT_EQ(config()->scrollSpeed, 2);
    const float layerY = probe(battle()).groundLayer()->getPositionY();
    const float distance = config()->scrollDistance;
    // 60 frames at speed 2 make 120: the layer sinks by as much as the distance counter grows.
    step(60);
    EXPECT_FLOAT_EQ(probe(battle()).groundLayer()->getPositionY(), layerY - 120)
        << "120 design units a second";
    EXPECT_FLOAT_EQ(config()->scrollDistance, distance + 120);
}

TEST_F(BackgroundTest, BossOnTheFieldHoldsTheScrollAtTwoEvenDuringADash) {
    enterBattle();
    // The flag alone holds the speed; no boss object is needed on the field.
    spawner()->bossSpawned = true;
    config()->scrollSpeed = 16;
    const float y = probe(battle()).ground1()->getPositionY();
    step();
    EXPECT_EQ(config()->scrollSpeed, 2);
    // A move of 2 and not 16 shows that the speed is cut before the ground scrolls, within the
    // same frame.
    EXPECT_FLOAT_EQ(probe(battle()).ground1()->getPositionY(), y - 2);
}

TEST_F(BackgroundTest, OverlayScrollsAtDoubleSpeedAndWrapsBelowTheScreen) {
    enterBattle();
    engine::Sprite* overlay = engine::Sprite::create();
    // At speed 2 the overlay sinks 4 a frame: -1020 becomes -1024, which does not wrap yet, then
    // -1028, which wraps to 1020.
    overlay->setPosition({320, -1020});
    battle()->addChild(overlay, BattleScreen::kOverlayZOrder);
    probe(battle()).clearOverlay2() = overlay;
    step();
    EXPECT_FLOAT_EQ(overlay->getPositionY(), -1024) << "not below yet";
    step();
    EXPECT_FLOAT_EQ(overlay->getPositionY(), -1028 + 2048);
    // The slot is emptied before the sprite leaves the layer, so no later frame scrolls a sprite
    // that is gone.
    probe(battle()).clearOverlay2() = nullptr;
    overlay->removeFromParent();
}

// A cloud bank: where its clouds start, where the first move ends, when they are gone.
struct BankCase {
    // A member pointer, so one loop can check both banks.
    void (BattleScreen::*create)();
    float startY;
    float endY;  // × sx
    // Counted from the creation of the bank; in the last of these frames the clouds are gone.
    int lifeFrames;
};

TEST_F(BackgroundTest, CloudBanksSweepDownAndAreRemoved) {
    enterBattle(540, 960);
    const float sx = ScreenMetrics::shared()->sx, sy = ScreenMetrics::shared()->sy;
    const BankCase banks[] = {{&BattleScreen::createCloudDown, 1536, -32, 132},
                              {&BattleScreen::createCloudUp, 960, -544, 150}};
    const float xs[] = {0, 160, 320, 480, 640};
    for (const BankCase& bank : banks) {
        // Searches the layer anew at each call, because the clouds remove themselves. The pointers
        // in made are followed only up to frame 120, while both banks still exist.
        auto clouds = [&] {
            std::vector<engine::Sprite*> out;
            for (engine::Sprite* s : childrenOf<engine::Sprite>())
                if (s->getZOrder() == BattleScreen::kCloudZOrder) out.push_back(s);
            return out;
        };
        // In the second round this also shows that the first bank left nothing behind.
        ASSERT_TRUE(clouds().empty());
        (battle()->*bank.create)();
        auto made = clouds();
        ASSERT_EQ(made.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(made[i]->getPositionX(), xs[i] * sx);
            EXPECT_FLOAT_EQ(made[i]->getPositionY(), bank.startY * sy);
            EXPECT_FLOAT_EQ(made[i]->getScaleX(), sx);
            EXPECT_FLOAT_EQ(made[i]->getScaleY(), sx);
        }
        EXPECT_EQ(made[0]->getTexture()->sourcePath(), "plane/bg/groundCloud2.png");
        EXPECT_EQ(made[1]->getTexture()->sourcePath(), "plane/bg/groundCloud1.png");
        step(120);
        EXPECT_NEAR(made[2]->getPositionY(), bank.endY * sx, 0.01) << "the first move uses sx";
        // Stops one frame short of the end: 11 more frames for the bank of 132, 29 for the bank of
        // 150. The single step after it must remove all five.
        step(bank.lifeFrames - 120 - 1);
        EXPECT_EQ(clouds().size(), 5u);
        step(1);
        EXPECT_TRUE(clouds().empty());
    }
}

class TimelinePlayerTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        map = TimelinePlayer::create();
    }
    static engine::RefPtr<LevelTimeline> levelList(const std::string& name, const std::vector<int>& ticks) {
        engine::RefPtr<LevelTimeline> list(LevelTimeline::create(name));
        for (int t : ticks) {
            engine::RefPtr<SpawnEntry> e(SpawnEntry::create());
            e->tick = t;
            // The size is read before the entry is pushed, so posX is ten times the entry's index
            // and tells later which entry was collected.
            e->posX = float(10 * list->entries.size());
            list->entries.push_back(e);
        }
        return list;
    }
    engine::RefPtr<TimelinePlayer> map;
};

TEST_F(TimelinePlayerTest, SelectsTheListOfTheExactNameTheLastOfTwoWins) {
    auto& lists = ContentTables::shared()->timelines;
    lists.push_back(levelList("zz", {1, 2}));
    // A different length from the first zz list, so the size alone tells which of the two was
    // selected.
    lists.push_back(levelList("zz", {5, 5, 5}));
    EXPECT_TRUE(map->timeline->entries.empty()) << "empty before a selection";
    map->selectTimeline("zz");
    EXPECT_EQ(map->timeline->name, "zz");
    ASSERT_EQ(map->timeline->entries.size(), 3u);
    EXPECT_EQ(map->timeline->entries[0].get(), lists.back()->entries[0].get()) << "the entries are shared";

    // A prefix of an existing name must not match, and a failed search must not clear the
    // selection.
    map->selectTimeline("z");
    EXPECT_EQ(map->timeline->name, "zz") << "no list named z: the selection stays";
    map->selectTimeline("1");
    EXPECT_EQ(map->timeline->name, "1");
    EXPECT_EQ(map->timeline->entries.size(), ContentTables::shared()->getTimeline("1")->entries.size());
    // With 1 and 10 both present, a comparison by prefix could pick the wrong level.
    map->selectTimeline("10");
    EXPECT_EQ(map->timeline->name, "10");
}

TEST_F(TimelinePlayerTest, EntriesOfATickInFileOrder) {
    ContentTables::shared()->timelines.push_back(levelList("t", {3, 1, 3, 2, 3}));
    map->selectTimeline("t");
    // Tick 3 stands at indexes 0, 2 and 4 of the list, hence the posX values 0, 20 and 40.
    map->collectTickEntries(3);
    ASSERT_EQ(map->tickEntries.size(), 3u);
    EXPECT_FLOAT_EQ(map->tickEntries[0]->posX, 0);
    EXPECT_FLOAT_EQ(map->tickEntries[1]->posX, 20);
    EXPECT_FLOAT_EQ(map->tickEntries[2]->posX, 40);
    // Each collection replaces the one before; entries left over from tick 3 would show here.
    map->collectTickEntries(4);
    EXPECT_TRUE(map->tickEntries.empty()) << "a tick without entries";
    map->collectTickEntries(1);
    ASSERT_EQ(map->tickEntries.size(), 1u);
}

}  // namespace
