#pragma once
// A picture widget. Its size is the picture's unless a size is set, which stretches it.
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
  public:
    ENGINE_STATIC_CREATE(ImageView)

    // Replaces the picture (a missing one logs once and shows nothing).
    void loadTexture(const std::string& path);
    Sprite* getRenderer() const { return picture_.get(); }
    const std::string& getTexturePath() const { return path_; }

    void draw(RenderBackend& backend, const RenderState& state) override;

  protected:
    void onSizeChanged() override { fitPicture(picture_.get()); }

  private:
    RefPtr<Sprite> picture_;
    std::string path_;
};

}  // namespace engine::ui
