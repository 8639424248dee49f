/*
 * Shows the frames of an animation on a sprite as time passes. startOn() looks up the sprite and,
 * if the animation asks for it, keeps the frame on display; updateTime() then picks a frame from
 * the elapsed seconds, and stop() puts the kept frame back. update() only turns a fraction into
 * seconds, so both entry points share one frame choice.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    ENGINE_ASSERT(animation, "Animate of a null animation");
    if (!animation) return false;
    animation_ = animation;
    return initTimed(animation->getDuration() * float(animation->getLoops()));
}

void Animate::startOn(Node* target) {
    ActionInterval::startOn(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate runs on a node that is not a sprite");
    originalFrame_.reset();
    if (sprite_ && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite_->displayFrame();
    // Matches no frame, so the first update sets one even when it is frame 0.
    shown_ = -1;
}

void Animate::update(float t) {
    updateTime(t >= 1 ? double(duration_) : double(t) * duration_);
}

// The index runs over all loops and its remainder picks the frame: with 3 frames, 2 loops, a delay
// of 0.1 and a duration of 0.6, 0.35 s gives index 3, which is frame 0 again. At the end, or
// without a positive delay, the last frame shows.
void Animate::updateTime(double seconds) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const long count = long(frames.size());
    const long total = count * long(animation_->getLoops());
    const double delay = animation_->getDelayPerUnit();
    long index = total - 1;
    if (seconds + kTimeEpsilon < duration_ && delay > 0) {
        // Frames passed so far, with the usual tolerance at each frame boundary.
        index = std::min(total - 1, long(std::floor((seconds + kTimeEpsilon) / delay)));
    }
    const long frame = index % count;
    if (frame != shown_) {
        sprite_->setFrame(frames[std::size_t(frame)].get());
        shown_ = frame;
    }
}

void Animate::stop() {
    // Must come before sprite_ is cleared.
    if (sprite_ && originalFrame_) sprite_->setFrame(originalFrame_.get());
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    const Animation* a = animation_.get();
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* r = Animation::createWithSpriteFrames(frames, a->getDelayPerUnit(), a->getLoops());
    r->setRestoreOriginalFrame(a->getRestoreOriginalFrame());
    return create(r);
}

}  // namespace engine
