#pragma once
// A bar showing a percentage (0..100) of its picture. Direction Left keeps the bar's left
// part (it shrinks toward the left edge); Right keeps the right part. The shown part is cut
// with the picture's texture rectangle. The widget keeps the full size (the picture's, or a
// set one that stretches the picture).
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
  public:
    ENGINE_STATIC_CREATE(LoadingBar)

    void loadTexture(const std::string& path);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(BarDirection direction);
    BarDirection getDirection() const { return direction_; }
    Sprite* getRenderer() const { return bar_.get(); }

    void draw(RenderBackend& backend, const RenderState& state) override;

  protected:
    void onSizeChanged() override { layoutBar(); }

  private:
    void layoutBar();

    RefPtr<Sprite> bar_;
    float percent_ = 100;
    BarDirection direction_ = BarDirection::Left;
};

}  // namespace engine::ui
