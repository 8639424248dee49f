#pragma once
// A push button: the normal picture, the pressed picture while a finger holds it (and is over
// it), the disabled picture while disabled or not bright (each falls back to the normal one).
// An optional title is drawn centred on it. Touch-enabled by default. Its size is the normal
// picture's unless a size is set, which stretches the pictures.
#include <memory>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
  public:
    ENGINE_STATIC_CREATE(Button)
    bool init() override;

    // Empty paths leave no picture of that kind.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Rgb& color);
    const Rgb& getTitleColor() const { return titleColor_; }
    // The title label, null while there is no title.
    TextLabel* getTitleRenderer() const { return title_.get(); }

    // The picture drawn now.
    Sprite* currentPicture() const;

    void draw(RenderBackend& backend, const RenderState& state) override;

  protected:
    void onSizeChanged() override;

  private:
    void layoutTitle();

    RefPtr<Sprite> normal_, pressed_, disabled_;
    RefPtr<TextLabel> title_;
    std::string titleText_;
    std::string titleFont_ = "DejaVuSans";
    float titleSize_ = 24;
    Rgb titleColor_;
};

}  // namespace engine::ui
