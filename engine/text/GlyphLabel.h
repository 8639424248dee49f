#pragma once
// Base of the labels drawn from glyph pictures (bitmap fonts, digit atlases): a list of quads,
// each a rectangle of a page texture placed in the label's local space, drawn in order with
// the label's transform, colour and opacity.
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class GlyphLabel : public Node {
  public:
    struct Glyph {
        Texture* texture;  // one of pages_
        Rect local;        // in the label, points, y up
        Rect texRect;      // in the texture, pixels, origin top-left
    };

    void draw(RenderBackend& backend, const RenderState& state) override;

    // Lays the glyphs out again when the text changes.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setBlend(const Blend& blend) { blend_ = blend; }
    const Blend& getBlend() const { return blend_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }

  protected:
    // Rebuilds glyphs_ and the content size from text_.
    virtual void layout() = 0;

    std::string text_;
    std::vector<RefPtr<Texture>> pages_;
    std::vector<Glyph> glyphs_;
    Blend blend_;
};

// Code points of UTF-8 text; a malformed byte stands for itself.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
