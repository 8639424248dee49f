#pragma once
// A layer filled with one colour (its opacity multiplies the colour's alpha).
#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
  public:
    static ColorLayer* create();  // transparent black, full screen
    static ColorLayer* create(const Rgba& color);
    static ColorLayer* create(const Rgba& color, float width, float height);
    bool init() override;
    bool initWithColor(const Rgba& color);
    bool initWithColor(const Rgba& color, float width, float height);

    void changeWidth(float w) { setContentSize({w, size_.height}); }
    void changeHeight(float h) { setContentSize({size_.width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }

    void setBlend(const Blend& blend) { blend_ = blend; }
    const Blend& getBlend() const { return blend_; }

    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    Blend blend_;
};

}  // namespace engine
