#pragma once
// A frame animation: sprite frames shown one after the other, each for delayPerUnit seconds,
// `loops` times. The Animate action plays it on a sprite.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;
class Texture;

class Animation : public Ref {
  public:
    static Animation* create();
    // Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture at path (through the texture cache); a missing picture adds nothing.
    void addSpriteFrameWithFileName(const std::string& path);
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rect);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    int getFrameCount() const { return int(frames_.size()); }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Animate puts back the frame shown before it started when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One loop: frame count × delay.
    float getDuration() const { return float(frames_.size()) * delayPerUnit_; }

    Animation* clone() const;

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
