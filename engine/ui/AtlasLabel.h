#pragma once
// A text widget drawn from a strip of equal glyphs (digits), by a CharMapLabel: character c
// shows glyph c - startChar. Its size is always the glyphs' (characters x glyph size).
#include <string>

#include "engine/text/CharMapLabel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class AtlasLabel : public Widget {
  public:
    ENGINE_STATIC_CREATE(AtlasLabel)

    void setProperty(const std::string& text, const std::string& atlasPath, int glyphWidth, int glyphHeight,
                     char startChar);
    // Needs setProperty first; until then the text is kept and shown once it is called.
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    CharMapLabel* getRenderer() const { return renderer_.get(); }

    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    void refresh();

    RefPtr<CharMapLabel> renderer_;
    std::string text_;
};

}  // namespace engine::ui
