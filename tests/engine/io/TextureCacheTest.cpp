/*
 * Checks how pictures are decoded, cached, reloaded and let go by the shared texture cache, using
 * small files written for each test. Most tests save a picture, load it by its relative path and
 * compare single pixels or the log. Several then change or delete the file to see whether the same
 * texture object follows the change, keeps its old pixels or turns transparent. The switch for
 * keeping pixels in memory belongs to the shared cache, so tests set it before loading and the
 * fixture puts it back.
 */
#include "IoTestSupport.h"
#include "engine/io/TextureCache.h"

using engine::Texture;
using engine::TextureCache;
using iotest::logCount;
using iotest::savePicture;

namespace {

// Finds a pixel in tightly packed rows of four bytes: in a picture 6 wide, (5, 3) starts at byte
// (3 * 6 + 5) * 4 = 92. The coordinates must lie inside the picture, since nothing checks them.
// The call to rgba() may itself bring released pixels back from the file.
std::array<int, 4> pixel(const Texture* t, int x, int y) {
    const uint8_t* p = t->rgba().data() + (static_cast<std::size_t>(y) * t->pixelsWide() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class TextureCacheTest : public iotest::AssetRootTest {
  protected:
    void TearDown() override {
        TextureCache::shared().removeAllTextures();
        // Some tests switch this off; left that way, later tests would load textures without
        // pixels in memory.
        TextureCache::shared().setKeepsPixels(true);
        iotest::AssetRootTest::TearDown();
    }
    TextureCache& cache = TextureCache::shared();
};

TEST_F(TextureCacheTest, DecodesPngWithStraightAlphaInRgbaOrder) {
    savePicture(asset("ui/two.png"), 6, 4, {255, 0, 0, 255}, {0, 0, 255, 128}, false);
    Texture* t = cache.addImage("ui/two.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 6);
    EXPECT_EQ(t->pixelsHigh(), 4);
    EXPECT_EQ(t->rgba().size(), 6u * 4 * 4);
    EXPECT_EQ(pixel(t, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    // Premultiplied storage would show 128 for blue here, since 255 * 128 / 255 = 128.
    EXPECT_EQ(pixel(t, 5, 3), (std::array<int, 4>{0, 0, 255, 128}));  // not premultiplied
    EXPECT_EQ(t->sourcePath(), "ui/two.png");
    EXPECT_EQ(cache.addImage("ui/two.png"), t);  // cached
    EXPECT_EQ(cache.textureForKey("ui/two.png"), t);
}

TEST_F(TextureCacheTest, DecodesJpeg) {
    savePicture(asset("plane/bg/ground01.jpg"), 16, 8, {200, 40, 40, 255}, {30, 200, 60, 255}, true);
    Texture* t = cache.addImage("plane/bg/ground01.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 16);
    EXPECT_EQ(t->pixelsHigh(), 8);
    // JPEG is lossy, so each channel may be off by up to 12. The probes at x 1 and 14 stay near
    // the outer edges, away from the middle where the two colours would bleed into each other.
    auto near = [](std::array<int, 4> got, std::array<int, 4> want) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(got[i] - want[i]) > 12) return false;
        return true;
    };
    EXPECT_TRUE(near(pixel(t, 1, 4), {200, 40, 40, 255}));
    EXPECT_TRUE(near(pixel(t, 14, 4), {30, 200, 60, 255}));
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureLogsOncePerPath) {
    // The contents begin like a PNG signature but cannot be decoded. Such a file is logged with
    // the same "missing asset" wording as an absent one.
    writeAsset("ui/broken.png", "\x89PNG not really");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("ui/none.png"), nullptr);
        EXPECT_EQ(cache.addImage("ui/broken.png"), nullptr);
        EXPECT_EQ(cache.addImage("/abs.png"), nullptr);
    }
    EXPECT_EQ(logCount("missing asset: ui/none.png"), 1);
    EXPECT_EQ(logCount("missing asset: ui/broken.png"), 1);
    EXPECT_EQ(logCount("refused asset path: /abs.png"), 1);
    // Nine failed loads over three paths leave three lines, one for each path.
    EXPECT_EQ(engine::Log::lines().size(), 3u);
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovesUnusedAndKeepsRetainedTextures) {
    savePicture(asset("a.png"), 2, 2, {1, 2, 3, 255}, {1, 2, 3, 255}, false);
    savePicture(asset("b.png"), 2, 2, {4, 5, 6, 255}, {4, 5, 6, 255}, false);
    // This reference is what separates the two pictures: a.png has an owner outside the cache,
    // b.png has none.
    engine::RefPtr<Texture> held = cache.addImage("a.png");
    cache.addImage("b.png");
    // Pending references in the pool would make b.png look used, so they must go before unused
    // textures are removed.
    engine::AutoreleasePool::shared().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("a.png"), held.get());
    EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
    cache.removeTexture(held.get());
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1);  // the cache let go of its reference
}

TEST_F(TextureCacheTest, GeneratedTexturesAreCachedByKey) {
    Texture* t = Texture::createWithPixels(1, 1, {9, 9, 9, 9});
    cache.addTexture("gen:dot", t);
    EXPECT_EQ(cache.textureForKey("gen:dot"), t);
    cache.reloadAllTextures();  // a generated picture keeps its pixels
    EXPECT_EQ(pixel(t, 0, 0), (std::array<int, 4>{9, 9, 9, 9}));
    cache.removeTextureForKey("gen:dot");
    EXPECT_EQ(cache.textureForKey("gen:dot"), nullptr);
}

TEST_F(TextureCacheTest, ReloadDecodesAgainIntoTheSameTexture) {
    savePicture(asset("r.png"), 2, 2, {10, 20, 30, 255}, {10, 20, 30, 255}, false);
    Texture* t = cache.addImage("r.png");
    ASSERT_NE(t, nullptr);
    // Remembered to show later that the reload marked the texture as changed.
    const uint32_t version = t->version();
    // The new file differs in both width and colour, and (3, 1) exists only in the wider picture,
    // so stale pixels cannot pass.
    savePicture(asset("r.png"), 4, 2, {90, 80, 70, 255}, {90, 80, 70, 255}, false);
    cache.reloadAllTextures();
    // The pointer must stay the same, so that holders of the texture see the new picture without
    // looking it up again.
    EXPECT_EQ(cache.textureForKey("r.png"), t);
    EXPECT_EQ(t->pixelsWide(), 4);
    EXPECT_EQ(pixel(t, 3, 1), (std::array<int, 4>{90, 80, 70, 255}));
    EXPECT_NE(t->version(), version);

    std::filesystem::remove(asset("r.png"));
    cache.reloadAllTextures();  // the file went away: old pixels stay, one line
    EXPECT_EQ(t->pixelsWide(), 4);
    EXPECT_EQ(logCount("could not reload texture r.png"), 1);
}

TEST_F(TextureCacheTest, WithoutKeptPixelsAPictureHoldsItsSizeAndReadsItsPixelsWhenAsked) {
    savePicture(asset("k.png"), 6, 2, {10, 20, 30, 255}, {40, 50, 60, 128}, false);
    savePicture(asset("g.jpg"), 8, 8, {200, 40, 40, 255}, {30, 200, 60, 255}, true);
    // Must come before addImage, so that the picture is loaded with only its size held.
    cache.setKeepsPixels(false);
    Texture* t = cache.addImage("k.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 6);
    EXPECT_EQ(t->pixelsHigh(), 2);
    EXPECT_FALSE(t->hasPixelsInMemory());
    const uint32_t version = t->version();
    // Reading a pixel goes through rgba(), which decodes the file again on demand.
    EXPECT_EQ(pixel(t, 0, 1), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(pixel(t, 5, 0), (std::array<int, 4>{40, 50, 60, 128}));
    EXPECT_EQ(t->version(), version);  // the same pixels: nothing to upload again
    // Release succeeds because the file can supply the pixels again; compare the generated picture
    // further down, where it is refused.
    EXPECT_TRUE(t->releasePixels());
    EXPECT_FALSE(t->hasPixelsInMemory());

    Texture* jpeg = cache.addImage("g.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_FALSE(jpeg->hasPixelsInMemory());
    EXPECT_EQ(jpeg->rgba().size(), 8u * 8 * 4);

    // A broken picture is still refused when it is loaded, not when it is first drawn.
    writeAsset("ui/broken.png", "\x89PNG not really");
    EXPECT_EQ(cache.addImage("ui/broken.png"), nullptr);
    EXPECT_EQ(logCount("missing asset: ui/broken.png"), 1);

    // The size goes from 6 x 2 to 4 x 4, so the reload has to refresh the held size even though no
    // pixels stay in memory.
    savePicture(asset("k.png"), 4, 4, {90, 80, 70, 255}, {90, 80, 70, 255}, false);
    cache.reloadAllTextures();  // lost context: the new file's size, pixels let go again
    EXPECT_EQ(t->pixelsWide(), 4);
    EXPECT_FALSE(t->hasPixelsInMemory());
    EXPECT_EQ(pixel(t, 3, 3), (std::array<int, 4>{90, 80, 70, 255}));
}

TEST_F(TextureCacheTest, GeneratedPicturesKeepTheirPixels) {
    cache.setKeepsPixels(false);
    Texture* t = Texture::createWithPixels(1, 1, {9, 9, 9, 9});
    cache.addTexture("gen:dot", t);
    EXPECT_FALSE(t->releasePixels());  // nothing could give them back
    EXPECT_EQ(pixel(t, 0, 0), (std::array<int, 4>{9, 9, 9, 9}));
}

// A file that no longer gives the picture it gave first: transparent pixels of the old size,
// one line, and the file is not asked again.
TEST_F(TextureCacheTest, PictureWhoseFileChangedIsTransparentWithOneLine) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(const std::string& file);
        const char* line;
    };
    const Case cases[] = {
        {"removed", [](const std::string& file) { std::filesystem::remove(file); },
         "cannot read texture gone.png again (not found)"},
        {"resized",
         [](const std::string& file) {
             savePicture(file, 3, 3, {1, 1, 1, 255}, {1, 1, 1, 255}, false);
         },
         "texture gone.png is 3 x 3 now, was 2 x 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        // Both rounds use the same path; without this, the second addImage would return the first
        // round's texture.
        cache.removeAllTextures();
        cache.setKeepsPixels(false);
        savePicture(asset("gone.png"), 2, 2, {255, 255, 255, 255}, {255, 255, 255, 255}, false);
        Texture* t = cache.addImage("gone.png");
        ASSERT_NE(t, nullptr);
        // The file changes after its size was recorded but before its pixels are first read, which
        // is the moment under test.
        c.change(asset("gone.png"));
        // The result is 2 * 2 * 4 = 16 zero bytes even when the new file is 3 x 3, so callers
        // relying on the recorded size never read past the end.
        EXPECT_EQ(t->rgba(), std::vector<uint8_t>(2 * 2 * 4, 0));
        EXPECT_FALSE(t->releasePixels());  // kept: asking the file again would give no better
        // This second read must not add a line to the log checked below.
        EXPECT_EQ(t->rgba().size(), 2u * 2 * 4);
        EXPECT_EQ(logCount(c.line), 1);
        EXPECT_EQ(engine::Log::lines().size(), 1u);
    }
}

TEST_F(TextureCacheTest, RemoveAllForgetsMissingPictures) {
    EXPECT_EQ(cache.addImage("late.png"), nullptr);
    savePicture(asset("late.png"), 3, 3, {0, 0, 0, 255}, {0, 0, 0, 255}, false);
    EXPECT_EQ(cache.addImage("late.png"), nullptr);  // still remembered as missing
    // Clearing the cache also drops its memory of failed paths, so the file saved above is found
    // at last.
    cache.removeAllTextures();
    EXPECT_NE(cache.addImage("late.png"), nullptr);
}

}  // namespace
