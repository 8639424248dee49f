/*
 * Pairs a retained texture with a rectangle in autoreleased frames; the path overload and clone()
 * both go through the texture overload, whose null check therefore also covers a picture that
 * failed to load.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/io/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& path, const Rect& rect) {
    return create(TextureCache::shared().addImage(path), rect);
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = create(texture_.get(), rect_);
    if (f) f->name_ = name_;
    return f;
}

}  // namespace engine
