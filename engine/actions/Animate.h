#pragma once
// Plays an Animation on a sprite: frame i of a loop shows from i × delay on; the last frame
// stays when the action ends, unless the animation restores the original frame, in which case
// the frame shown before the action started comes back when it ends.
#include "engine/actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;
class Sprite;

class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startOn(Node* target) override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;  // index of the frame last shown
};

}  // namespace engine
