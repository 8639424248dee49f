#pragma once
// A text widget in a system font (drawn by a TextLabel). Its colour is the widget's colour
// (setColor). Without a set size it is as big as its text; with one, the text wraps inside
// that box and is aligned in it.
#include <string>

#include "engine/text/TextLabel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Label : public Widget {
  public:
    ENGINE_STATIC_CREATE(Label)
    bool init() override;

    void setText(const std::string& text);
    const std::string& getText() const { return renderer_->getString(); }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setTextHorizontalAlignment(TextHAlignment a);
    void setTextVerticalAlignment(TextVAlignment a);
    TextLabel* getRenderer() const { return renderer_.get(); }

    void draw(RenderBackend& backend, const RenderState& state) override;

  protected:
    void onSizeChanged() override;

  private:
    void refresh();

    RefPtr<TextLabel> renderer_;
};

}  // namespace engine::ui
