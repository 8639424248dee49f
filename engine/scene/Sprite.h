#pragma once
// A textured quad showing a rectangle of a texture. Its content size is the rectangle's size,
// so setTextureRect on a narrower rectangle shrinks the sprite (health bars). A sprite whose
// picture is missing is empty: no texture, size 0, draws nothing.
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

class Sprite : public Node {
  public:
    static Sprite* create();  // empty
    // The picture at path through the texture cache (empty sprite when missing).
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    // Whole texture, or rect of it (null texture: empty sprite).
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache (empty sprite and one log line when unknown).
    static Sprite* createWithFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithFile(const std::string& path);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // An empty sprite given a texture shows all of it; otherwise the rectangle stays.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Texture pixels, origin top-left; the content size follows.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFrame(SpriteFrame* frame);
    bool isShowingFrame(const SpriteFrame* frame) const;
    // The shown texture and rectangle as a new frame (autoreleased); null when empty.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }
    void setBlend(const Blend& blend) { blend_ = blend; }
    const Blend& getBlend() const { return blend_; }

    void draw(RenderBackend& backend, const RenderState& state) override;

  protected:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    Blend blend_;
};

}  // namespace engine
