/*
 * Builds the frame list an animation plays, from ready frames, picture files or texture
 * rectangles. All three routes end in addSpriteFrame, where null is dropped, so the stored list
 * holds no null frames.
 */
#include "engine/scene/Animation.h"

#include "engine/io/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // The list element is a RefPtr, so the animation shares ownership of the frame.
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& path) {
    Texture* tex = TextureCache::shared().addImage(path);
    if (tex) addSpriteFrameWithTexture(tex, Rect(0, 0, float(tex->pixelsWide()), float(tex->pixelsHigh())));
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::create(texture, rect));
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Copies references, not frames: both animations show the same SpriteFrame objects, but adding
    // to one list leaves the other alone.
    a->frames_ = frames_;
    a->delayPerUnit_ = delayPerUnit_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

}  // namespace engine
