#pragma once
// A panel widget: a container with an optional background colour (filling its size) and an
// optional background picture (stretched to its size when a size is set, otherwise giving
// the size). Anchor (0, 0) by default. Not touch-enabled by default, so touches fall through
// to what lies beneath.
#include <optional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
  public:
    ENGINE_STATIC_CREATE(Layout)
    bool init() override;

    void setBackGroundImage(const std::string& path);
    Sprite* getBackGroundImage() const { return background_.get(); }
    // The colour's alpha multiplies the panel's opacity.
    void setBackGroundColor(const Rgba& color) { backgroundColor_ = color; }
    void removeBackGroundColor() { backgroundColor_.reset(); }
    const std::optional<Rgba>& getBackGroundColor() const { return backgroundColor_; }

    void draw(RenderBackend& backend, const RenderState& state) override;

  protected:
    void onSizeChanged() override;

  private:
    RefPtr<Sprite> background_;
    std::optional<Rgba> backgroundColor_;
};

}  // namespace engine::ui
