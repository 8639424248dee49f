/*
 * Checks how frame sheets become named sprite frames on a cached texture, and how long the
 * sprite-frame and animation caches keep what they hold. Sheets are built in memory, written to an
 * asset folder as property lists and then loaded by path, so parsing, frame checks and picture
 * lookup run together. Broken sheets go through one parameterized test that demands a failed load,
 * no frames and a single log line even when the load is repeated. The caches are shared objects,
 * so the fixture purges them after each test.
 */
#include "IoTestSupport.h"
#include "engine/io/AnimationCache.h"
#include "engine/io/AssetCaches.h"
#include "engine/io/PlistReader.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"

using engine::Rect;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Value;
using iotest::logCount;

namespace {

// Builds a complete frame entry; the "missing w" row of the broken-sheet table starts from it and
// erases one key.
Value frame(int x, int y, int w, int h) {
    Value f = Value::dict();
    f.set("x", x);
    f.set("y", y);
    f.set("w", w);
    f.set("h", h);
    return f;
}

// A sheet of frames in our format, picture named relative to the sheet's folder.
std::string sheet(const std::vector<std::pair<std::string, Value>>& frames, const std::string& picture) {
    Value root = Value::dict();
    Value fs = Value::dict();
    for (const auto& [name, f] : frames) fs.set(name, f);
    root.set("frames", fs);
    Value meta = Value::dict();
    meta.set("textureFileName", picture);
    root.set("metadata", meta);
    return engine::writePlist(root);
}

class SpriteFrameCacheTest : public iotest::AssetRootTest {
  protected:
    void SetUp() override {
        iotest::AssetRootTest::SetUp();
        // The 64 x 32 size is what the sheets' rectangles are judged against: two 32 x 32 frames
        // fill it exactly, while one starting at x 40 would end at 72 and fall outside.
        iotest::savePicture(asset("effect/explosion.png"), 64, 32, {255, 0, 0, 255}, {0, 255, 0, 255}, false);
    }
    void TearDown() override {
        engine::purgeAssetCaches();
        iotest::AssetRootTest::TearDown();
    }
    SpriteFrameCache& cache = SpriteFrameCache::shared();
};

TEST_F(SpriteFrameCacheTest, ResolvesFramesOfASheet) {
    writeAsset("effect/explosion.plist",
               sheet({{"explosion_01.png", frame(0, 0, 32, 32)}, {"explosion_02.png", frame(32, 0, 32, 32)}},
                     "explosion.png"));
    ASSERT_TRUE(cache.addFramesFromFile("effect/explosion.plist"));
    SpriteFrame* f2 = cache.spriteFrameByName("explosion_02.png");
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->getName(), "explosion_02.png");
    EXPECT_EQ(f2->getRect().origin.x, 32);
    EXPECT_EQ(f2->getRect().size.width, 32);
    // The sheet names only "explosion.png"; the texture's key has the sheet's folder put in front,
    // giving "effect/explosion.png".
    EXPECT_EQ(f2->getTexture(), engine::TextureCache::shared().textureForKey("effect/explosion.png"));
    EXPECT_EQ(cache.spriteFrameByName("explosion_01.png")->getTexture(), f2->getTexture());
    // Asking for an unknown name gives null and, as the next check shows, logs nothing.
    EXPECT_EQ(cache.spriteFrameByName("explosion_03.png"), nullptr);
    EXPECT_TRUE(engine::Log::lines().empty());

    EXPECT_TRUE(cache.addFramesFromFile("effect/explosion.plist"));  // again: nothing new
    EXPECT_EQ(cache.spriteFrameByName("explosion_02.png"), f2);
    cache.removeSpriteFramesFromFile("effect/explosion.plist");
    EXPECT_EQ(cache.frameCount(), 0u);
}

struct BrokenSheet {
    // Labels the row in failure messages and, with spaces replaced, in the test's name.
    const char* what;
    std::string contents;
    // Text that must be counted exactly once in the log after two loads.
    const char* logged;
};

class BrokenSheetTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BrokenSheet> {};

TEST_P(BrokenSheetTest, LogsOnceAndAddsNothing) {
    writeAsset("effect/bad.plist", GetParam().contents);
    // The second load must fail like the first, yet add no further line.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(cache.addFramesFromFile("effect/bad.plist"));
    EXPECT_EQ(cache.frameCount(), 0u);
    EXPECT_EQ(logCount(GetParam().logged), 1) << GetParam().what;
    // The total catches an extra message with different wording, which the count above would miss.
    EXPECT_EQ(engine::Log::lines().size(), 1u) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSheetTest,
    ::testing::Values(
        BrokenSheet{"not xml", "<plist><dict>", "damaged property list: effect/bad.plist"},
        BrokenSheet{"no frames", engine::writePlist(Value::dict()), "broken frame sheet: effect/bad.plist"},
        BrokenSheet{"missing w",
                    sheet({{"a.png",
                            [] {
                                // Starting from a valid 1 x 1 frame leaves the absent width as the
                                // only fault.
                                Value f = frame(0, 0, 1, 1);
                                f.erase("w");
                                return f;
                            }()}},
                          "explosion.png"),
                    "frame a.png lacks integer \"w\""},
        BrokenSheet{"outside", sheet({{"a.png", frame(40, 0, 32, 32)}}, "explosion.png"), "lies outside"},
        BrokenSheet{"empty", sheet({{"a.png", frame(0, 0, 0, 32)}}, "explosion.png"), "empty rectangle"},
        BrokenSheet{"no picture name", sheet({{"a.png", frame(0, 0, 1, 1)}}, ""),
                    "no metadata textureFileName"},
        BrokenSheet{"picture missing", sheet({{"a.png", frame(0, 0, 1, 1)}}, "gone.png"),
                    "missing asset: effect/gone.png"}),
    [](const auto& info) {
        // GoogleTest parameter names may hold only letters, digits and underscores, so "no frames"
        // becomes "no_frames". Labels must also stay unique within the table.
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(SpriteFrameCacheTest, MissingSheetLogsOnce) {
    EXPECT_FALSE(cache.addFramesFromFile("effect/none.plist"));
    EXPECT_FALSE(cache.addFramesFromFile("effect/none.plist"));
    EXPECT_EQ(logCount("missing asset: effect/none.plist"), 1);
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandAreRetained) {
    engine::Texture* tex = engine::TextureCache::shared().addImage("effect/explosion.png");
    SpriteFrame* f = SpriteFrame::create(tex, Rect(0, 0, 8, 8));
    cache.addSpriteFrame(f, "hand.png");
    // Draining drops the reference left by create(), so the count of 1 below is the cache's own.
    // Without a retain in the cache, the frame would be gone here.
    engine::AutoreleasePool::shared().drain();
    ASSERT_EQ(cache.spriteFrameByName("hand.png"), f);
    EXPECT_EQ(f->getReferenceCount(), 1);
    cache.removeSpriteFrameByName("hand.png");
    EXPECT_EQ(cache.spriteFrameByName("hand.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AnimationCacheKeepsAnimationsByName) {
    engine::AnimationCache& anims = engine::AnimationCache::shared();
    engine::Animation* a = engine::Animation::create();
    anims.addAnimation(a, "boom");
    // As with frames, only the cache's reference may keep the animation alive past this point.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(anims.animationByName("boom"), a);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(anims.animationByName("other"), nullptr);
    anims.removeAnimationByName("boom");
    EXPECT_EQ(anims.animationCount(), 0u);
}

}  // namespace
