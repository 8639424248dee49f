#pragma once
// Frame animations by name. The cache retains what it holds.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Animation;

class AnimationCache {
  public:
    static AnimationCache& shared();

    void addAnimation(Animation* animation, const std::string& name);  // retains; replaces
    Animation* animationByName(const std::string& name) const;         // null when unknown
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    std::size_t animationCount() const { return animations_.size(); }

  private:
    std::unordered_map<std::string, RefPtr<Ref>> animations_;  // Animation objects
};

}  // namespace engine
