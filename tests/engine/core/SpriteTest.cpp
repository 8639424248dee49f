// Sprites: size from the picture or rectangle, missing pictures, frames, and what is drawn.
#include <vector>

#include "CoreFixture.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;
using enginetest::CoreTest;
using enginetest::RecordingBackend;

namespace {

// Makes sprites from a 64 by 32 texture built in memory, so no picture file is needed, and checks
// their size, rectangle and frame. What reaches the screen is read from a RecordingBackend after
// one step. The fixture holds the texture in a RefPtr and hands out the raw pointer tex for the
// calls and comparisons.
class SpriteTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Four bytes a pixel, so the buffer is width * height * 4.
        texture = Texture::createWithPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 200));
        tex = texture.get();
    }
    RefPtr<Texture> texture;  // kept past the pool drain of the first frame
    Texture* tex = nullptr;
};

TEST_F(SpriteTest, SizeFollowsThePictureAndTheTextureRect) {
    Sprite* s = Sprite::createWithTexture(tex);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 64, 32));
    // A health bar shrinks by narrowing its rectangle.
    s->setTextureRect(Rect(0, 0, 16, 32));
    EXPECT_EQ(s->getContentSize(), Size(16, 32));
    Sprite* part = Sprite::createWithTexture(tex, Rect(8, 4, 10, 12));
    EXPECT_EQ(part->getContentSize(), Size(10, 12));
    EXPECT_EQ(part->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    Sprite* s = Sprite::create("nowhere/missing.png");
    // A failed load still returns a sprite, so callers can position and add it without a null
    // check.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_TRUE(Log::contains("missing asset: nowhere/missing.png"));

    Sprite* f = Sprite::createWithFrameName("no_such_frame.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getContentSize(), Size(0, 0));
    EXPECT_TRUE(Log::contains("missing sprite frame: no_such_frame.png"));

    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    runScene()->addChild(s);
    step(1);
    // The sprite is in the running scene and visible, but without a texture it hands nothing to
    // the backend.
    EXPECT_TRUE(backend.draws.empty());
}

TEST_F(SpriteTest, EmptySpriteGivenATextureShowsAllOfIt) {
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    // With no texture before, the sprite takes the whole picture as its rectangle, and its size
    // with it.
    s->setTexture(tex);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    Texture* other = Texture::createWithPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0));
    // A rectangle set explicitly, smaller than the 8 by 8 texture that follows, so that a reset to
    // full size would show.
    s->setTextureRect(Rect(0, 0, 4, 4));
    s->setTexture(other);  // the rectangle stays
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 4));
}

TEST_F(SpriteTest, FramesFromTheCacheAndDisplayFrame) {
    SpriteFrame* a = SpriteFrame::create(tex, Rect(0, 0, 32, 32));
    SpriteFrame* b = SpriteFrame::create(tex, Rect(32, 0, 32, 32));
    SpriteFrameCache::shared().addSpriteFrame(a, "core_test_a.png");
    Sprite* s = Sprite::createWithFrameName("core_test_a.png");
    EXPECT_TRUE(s->isShowingFrame(a));
    s->setFrame(b);
    // Both frames share one texture, so telling them apart depends on the rectangle.
    EXPECT_TRUE(s->isShowingFrame(b));
    EXPECT_FALSE(s->isShowingFrame(a));
    SpriteFrame* shown = s->displayFrame();
    // Compared by rectangle and texture, not by pointer: the sprite may describe what it shows
    // with a frame object of its own.
    EXPECT_EQ(shown->getRect(), b->getRect());
    EXPECT_EQ(shown->getTexture(), tex);
    // The cache is shared by the whole process, so the entry is taken out again to keep it from
    // other tests.
    SpriteFrameCache::shared().removeSpriteFrameByName("core_test_a.png");
}

TEST_F(SpriteTest, DrawHandsTheBackendEverythingAboutTheQuad) {
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    Scene* scene = runScene();
    Sprite* s = Sprite::createWithTexture(tex, Rect(4, 0, 20, 10));
    s->setPosition(100, 200);
    s->setFlipX(true);
    s->setBlend(Blend::additive());
    s->setColor({255, 128, 0});
    s->setOpacity(100);
    scene->addChild(s);
    step(1);
    ASSERT_EQ(backend.draws.size(), 1u);
    const auto& d = backend.draws[0];
    EXPECT_EQ(d.texture, tex);
    EXPECT_EQ(d.texRect, Rect(4, 0, 20, 10));
    EXPECT_EQ(d.size, Size(20, 10));
    // The anchor is the centre of the 20 by 10 quad, so the corner is (100 - 10, 200 - 5). The
    // flip is passed on as a flag and leaves the transform unmirrored.
    EXPECT_EQ(d.transform.apply(Vec2(0, 0)), Vec2(90, 195));  // lower-left corner
    EXPECT_TRUE(d.flipX);
    EXPECT_FALSE(d.flipY);
    EXPECT_EQ(d.blend, Blend::additive());
    // The opacity travels as the alpha of the colour.
    EXPECT_EQ(d.color, (Rgba{255, 128, 0, 100}));

    s->setOpacity(0);  // nothing to draw
    step(1);
    EXPECT_TRUE(backend.draws.empty());
}

}  // namespace
