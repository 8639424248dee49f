/*
 * Stores and looks up animations by name in a shared map.
 */
#include "engine/io/AnimationCache.h"

#include "engine/scene/Animation.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation is ignored and leaves an earlier entry of that name in place.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    // The cast holds because addAnimation alone fills the map, and it takes only Animation
    // pointers.
    return it == animations_.end() ? nullptr : static_cast<Animation*>(it->second.get());
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
    animations_.clear();
}

}  // namespace engine
