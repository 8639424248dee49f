/*
 * Shows short-lived destruction effects as sprites on a parent the caller names. sharedExplosion
 * fills the animation cache, and explode later looks the animation up there by name, so it has to
 * run first. Both explode and spark end each sprite with a call-back to removeSprite, which holds
 * a counted reference to the effect because no scene node owns it. Neither does anything without a
 * parent.
 */
#include "game/units/Effect.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/io/AnimationCache.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

constexpr const char* kExplosionAnimation = "Explosion";
constexpr const char* kSparkPictures[] = {"explode1.jpg", "explode2.jpg", "explode3.jpg"};
constexpr float kSparkTurn = 45.0f;
constexpr float kSparkGrowth = 3.0f;

}  // namespace

void Effect::sharedExplosion() {
    auto& frames = engine::SpriteFrameCache::shared();
    frames.addFramesFromFile(kExplosionSheet);  // logs once when missing
    std::vector<engine::SpriteFrame*> shown;
    for (int i = 1; i <= kExplosionFrames; ++i)
        if (engine::SpriteFrame* frame = frames.spriteFrameByName(explosionFrameName(i)))
            shown.push_back(frame);
    // A short count is only logged; the frames that were found are still cached, and the explosion
    // then plays faster than its full 14 × 0.04 s.
    if (int(shown.size()) != kExplosionFrames)
        engine::log("Effect: %s has %d of the %d explosion frames", kExplosionSheet, int(shown.size()),
                    kExplosionFrames);
    engine::AnimationCache::shared().addAnimation(
        engine::Animation::createWithSpriteFrames(shown, kExplosionFrameSeconds), kExplosionAnimation);
}

void Effect::explode(engine::Node* parent, const engine::Vec2& point) {
    if (parent == nullptr) return;
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(explosionFrameName(1));
    parent->addChild(sprite);
    sprite->setPosition(point);
    engine::Animation* animation = engine::AnimationCache::shared().animationByName(kExplosionAnimation);
    // The call-back holds this effect until it has run.
    engine::RefPtr<Effect> self(this);
    auto* end = engine::NodeCallback::create([self](engine::Node* n) { self->removeSprite(n); });
    // Without the animation the end call-back runs by itself, so the sprite is still removed and
    // does not stay on the parent.
    if (animation == nullptr) {
        engine::log("Effect: no \"%s\" animation; Effect::sharedExplosion() was not run",
                    kExplosionAnimation);
        sprite->runAction(end);
        return;
    }
    sprite->runAction(engine::Sequence::create(engine::Animate::create(animation), end));
}

void Effect::spark(const engine::Vec2& point, engine::Node* parent, float scale, float duration) {
    if (parent == nullptr) return;
    engine::Sprite* flashes[3];
    for (int i = 0; i < 3; ++i) flashes[i] = addFlash(kSparkPictures[i], parent, point, kSparkZOrder, scale);
    // The third flash keeps this random angle and only grows and fades, while the first two turn
    // 45 degrees in opposite directions.
    flashes[2]->setRotation(randomAngle());
    flashes[0]->runAction(engine::RotateBy::create(duration, -kSparkTurn));
    flashes[1]->runAction(engine::RotateBy::create(duration, kSparkTurn));
    // Each of the three call-backs copies this reference, so the effect lives until the last flash
    // has been removed.
    engine::RefPtr<Effect> self(this);
    for (engine::Sprite* flash : flashes) {
        // Growth runs beside the fade and takes equally long, so a flash is at three times its
        // starting scale when it vanishes: 0.5 ends at 1.5. Removal is sequenced after the fade
        // and cannot cut it short.
        flash->runAction(engine::ScaleBy::create(duration, kSparkGrowth));
        flash->runAction(engine::Sequence::create(
            engine::FadeOut::create(duration),
            engine::NodeCallback::create([self](engine::Node* n) { self->removeSprite(n); })));
    }
}

void Effect::removeSprite(engine::Node* node) {
    if (node != nullptr) node->removeFromParent(true);
}

float Effect::randomAngle() {
    // lrand48 stays below 2^31, so the quotient stays below 1; a draw of 1073741824 gives 180
    // degrees.
    return static_cast<float>(double(lrand48()) / 2147483648.0 * 360.0);
}

engine::Sprite* Effect::addFlash(const char* picture, engine::Node* parent, const engine::Vec2& point,
                                 int zOrder, float scale) {
    engine::Sprite* flash = engine::Sprite::create(picture);
    flash->setBlend(engine::Blend::additive());
    flash->setPosition(point);
    flash->setScale(scale);
    parent->addChild(flash, zOrder);
    return flash;
}
