#pragma once
// A layer filled with one colour (its opacity multiplies the colour's alpha).
#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
  public:
    static ColorLayer* create();  // transparent black, full screen
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w) { setContentSize({w, size_.height}); }
    void changeHeight(float h) { setContentSize({size_.width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    BlendFunc blend_;
};

}  // namespace engine
