// Effects: the explosion animation from the frame sheet and the spark flash, each removing
// its sprites when it ends, with the effect object kept alive only as long as it is needed.
#include <vector>

#include "engine/io/AnimationCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/units/Effect.h"
#include "tests/game/units/UnitsFixture.h"

namespace {

// Plays explosions and spark flashes under a parent node, counts frames up to the one in which
// they must vanish, and checks that nothing keeps the effect object afterwards. The sprites are
// found as direct children of the parent, so most cases use an empty node of their own. Reference
// counts show the lifetime: running actions hold the effect, and once they are gone the test's own
// handle is the last one.
class EffectTest : public UnitsFixture {
  protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        // Puts the "Explosion" animation in the cache before each case. One case below removes it,
        // so no case may rely on what another left there.
        Effect::sharedExplosion();
    }
    std::vector<engine::Sprite*> spritesIn(engine::Node* parent) const {
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : parent->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n)) out.push_back(s);
        return out;
    }
};

TEST_F(EffectTest, SharedExplosionCachesFourteenFramesAtFourHundredthsOfASecond) {
    engine::Animation* a = engine::AnimationCache::shared().animationByName("Explosion");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getFrameCount(), kExplosionFrames);
    EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.04f);
    // Fourteen frames of 0.04 s make 0.56 s, the length on which the frame counts in the next case
    // rest.
    EXPECT_NEAR(a->getDuration(), 0.56f, 1e-5);
    EXPECT_FALSE(logged("explosion frames"));
}

TEST_F(EffectTest, TwoExplosionsInOneFramePlayIndependentlyAndRemoveThemselves) {
    engine::Node* parent = engine::Node::create();
    layer()->addChild(parent);
    engine::RefPtr<Effect> effect = Effect::create();
    effect->explode(parent, {100, 200});
    // This effect has no handle in the test, so it has to survive on its own running action until
    // its sprite is done.
    Effect::create()->explode(parent, {400, 700});
    auto sprites = spritesIn(parent);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(sprites[1]->getPosition(), engine::Vec2(400, 700));
    EXPECT_EQ(sprites[0]->getZOrder(), 0);
    // The first frame of the sheet, then the frames advance.
    engine::SpriteFrame* first =
        engine::AnimationCache::shared().animationByName("Explosion")->getFrames()[0].get();
    EXPECT_TRUE(sprites[0]->isShowingFrame(first));
    // The call-backs keep the effects alive past the frame's pool drain.
    EXPECT_GT(effect->getReferenceCount(), 1);
    // 0.2 s is five frame delays, well past the first picture.
    run(12);
    EXPECT_FALSE(sprites[0]->isShowingFrame(first));
    run(33 - 12);  // 0.55 s: still playing
    EXPECT_EQ(spritesIn(parent).size(), 2u);
    run(1);  // 0.5667 s >= 0.56 s: both gone
    EXPECT_TRUE(spritesIn(parent).empty());
    // Back to this test's handle alone: the finished action has released its hold.
    EXPECT_EQ(effect->getReferenceCount(), 1);
}

TEST_F(EffectTest, SparkGrowsThreefoldTurnsAndFadesOverItsDuration) {
    engine::Node* parent = engine::Node::create();
    layer()->addChild(parent);
    Effect::create()->spark({320, 480}, parent, 1.2f, 0.7f);
    auto flashes = spritesIn(parent);
    ASSERT_EQ(flashes.size(), 3u);
    const char* pictures[] = {"explode1.jpg", "explode2.jpg", "explode3.jpg"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(flashes[i]->getTexture(), nullptr);
        EXPECT_EQ(flashes[i]->getTexture()->sourcePath(), pictures[i]);
        EXPECT_EQ(flashes[i]->getBlend(), engine::Blend::additive());
        EXPECT_EQ(flashes[i]->getZOrder(), Effect::kSparkZOrder);
        EXPECT_EQ(flashes[i]->getPosition(), engine::Vec2(320, 480));
        EXPECT_FLOAT_EQ(flashes[i]->getScaleX(), 1.2f);
    }
    EXPECT_FLOAT_EQ(flashes[0]->getRotation(), 0);
    EXPECT_FLOAT_EQ(flashes[1]->getRotation(), 0);
    // The third flash starts at a random angle and keeps it, while the first two start at 0 and
    // turn 45 degrees in opposite directions.
    const float third = flashes[2]->getRotation();
    EXPECT_GE(third, 0);
    EXPECT_LT(third, 360);
    run(41);  // one frame before 0.7 s
    ASSERT_EQ(spritesIn(parent).size(), 3u);
    // 0.7 s is 42 frames, so 41/42 of the way is done: the turns stand at about 43.9 degrees and
    // the scale at 1.2 * (1 + 2 * 41/42), about 3.54 of the final 3.6.
    const float t = 41.0f / 42;
    EXPECT_NEAR(flashes[0]->getRotation(), -45 * t, 1e-3);
    EXPECT_NEAR(flashes[1]->getRotation(), 45 * t, 1e-3);
    EXPECT_NEAR(flashes[2]->getRotation(), third, 1e-3);
    for (engine::Sprite* f : flashes) {
        EXPECT_NEAR(f->getScaleX(), 1.2f * (1 + 2 * t), 1e-3);
        // A linear fade from 255 leaves about 6 at this point, so 20 allows some slack but still
        // catches a flash that does not fade.
        EXPECT_LT(f->getOpacity(), 20);
    }
    run(1);
    EXPECT_TRUE(spritesIn(parent).empty());
}

TEST_F(EffectTest, ExplosionWithoutTheCachedAnimationLogsAndLeavesNothingBehind) {
    engine::AnimationCache::shared().removeAnimationByName("Explosion");
    Effect::create()->explode(layer(), {10, 10});
    // Counted after explode, so it includes the sprite already added. One frame later exactly that
    // sprite must be gone.
    const std::size_t children = layer()->getChildren().size();
    run(1);
    EXPECT_TRUE(logged("no \"Explosion\" animation"));
    EXPECT_EQ(layer()->getChildren().size(), children - 1);
}

TEST_F(EffectTest, ParentRemovedMidEffectFreesEverything) {
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    layer()->addChild(parent.get());
    engine::RefPtr<Effect> effect = Effect::create();
    effect->explode(parent.get(), {0, 0});
    effect->spark({0, 0}, parent.get(), 1.2f, 0.7f);
    run(5);
    parent->removeFromParent(true);
    // The test's handle keeps the parent alive after it leaves the layer, so its children would
    // stay with it. They are removed here explicitly to end their actions.
    parent->removeAllChildren(true);
    run(1);
    // Only this test's handle is left: no action holds the effect any more.
    EXPECT_EQ(effect->getReferenceCount(), 1);
}

}  // namespace
