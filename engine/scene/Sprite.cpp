/*
 * Shows a rectangle of a texture as a quad. The factories and init methods funnel into
 * initWithTexture(texture, rect), and rectangle changes go through setTextureRect(), which keeps
 * the content size equal to the rectangle's size. A missing texture leads to an empty rectangle,
 * which draw() skips. At draw time the sprite supplies texture, rectangle, flips and blend, while
 * transform, colour and opacity come from the render state.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
Rect wholeRect(const Texture* t) {
    return t ? Rect(0, 0, float(t->pixelsWide()), float(t->pixelsHigh())) : Rect();
}

// The result of init is not checked, so callers get a sprite, possibly an empty one, rather than
// null.
template <typename Init>
Sprite* makeSprite(Init init) {
    auto* s = new Sprite();
    init(s);
    s->autorelease();
    return s;
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { s->init(); });
}

Sprite* Sprite::create(const std::string& path) {
    return makeSprite([&](Sprite* s) { s->initWithFile(path); });
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    return makeSprite([&](Sprite* s) { s->initWithTexture(TextureCache::shared().addImage(path), rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return makeSprite([&](Sprite* s) { s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return makeSprite([&](Sprite* s) { s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) log("missing sprite frame: %s", name.c_str());
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture* texture) {
    return initWithTexture(texture, wholeRect(texture));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // Stored before the virtual setTextureRect() call, so an override already sees the new
    // texture.
    texture_ = texture;
    setTextureRect(texture ? rect : Rect());
    return true;
}

bool Sprite::initWithFile(const std::string& path) {
    return initWithTexture(TextureCache::shared().addImage(path));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return initWithTexture(nullptr, Rect());
    return initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture* texture) {
    // Read before anything changes, and judged by the rectangle, not the texture. An empty sprite
    // given a 64x32 texture shows all 64x32; one showing a 10x10 rectangle keeps it on the new
    // texture.
    const bool wasEmpty = rect_.size.width <= 0 && rect_.size.height <= 0;
    texture_ = texture;
    if (!texture) {
        setTextureRect(Rect());
    } else if (wasEmpty) {
        setTextureRect(wholeRect(texture));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setFrame(SpriteFrame* frame) {
    // A null frame leaves the current picture in place, unlike initWithSpriteFrame(), which makes
    // the sprite empty.
    if (!frame) {
        log("sprite given a null frame");
        return;
    }
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isShowingFrame(const SpriteFrame* frame) const {
    // Compares texture and rectangle by value, so a different frame object describing the same
    // picture also matches.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::create(texture_.get(), rect_);
}

void Sprite::draw(RenderBackend& backend, const RenderState& state) {
    if (!texture_ || state.opacity == 0 || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    SpriteQuad q;
    q.texture = texture_.get();
    q.texRect = rect_;
    q.size = rect_.size;
    q.transform = state.transform;
    // The state's opacity becomes the alpha of the quad's colour.
    q.color = {state.color.r, state.color.g, state.color.b, state.opacity};
    q.blend = blend_;
    q.flipX = flipX_;
    q.flipY = flipY_;
    backend.drawSprite(q);
}

}  // namespace engine
