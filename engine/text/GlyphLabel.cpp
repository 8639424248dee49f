/*
 * Draws a label as one sprite per glyph and decodes UTF-8 text into code points. A changed string
 * goes to the subclass's layout(), which refills glyphs_; draw() reads that list without laying
 * anything out.
 */
#include "engine/text/GlyphLabel.h"

#include "engine/render/RenderBackend.h"

namespace engine {

void GlyphLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void GlyphLabel::draw(RenderBackend& backend, const RenderState& state) {
    if (state.opacity == 0) return;
    const AffineTransform& m = state.transform;
    // Colour and blend hold for the whole label, so they are set once before the loop.
    SpriteQuad q;
    q.color = {state.color.r, state.color.g, state.color.b, state.opacity};
    q.blend = blend_;
    for (const Glyph& g : glyphs_) {
        q.texture = g.texture;
        q.texRect = g.texRect;
        q.size = g.local.size;
        // translation(local origin) followed by the label's transform
        q.transform = {m.a,
                       m.b,
                       m.c,
                       m.d,
                       g.local.origin.x * m.a + g.local.origin.y * m.c + m.tx,
                       g.local.origin.x * m.b + g.local.origin.y * m.d + m.ty};
        backend.drawSprite(q);
    }
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
        // The last continuation byte must lie inside the text: 0xC3 as the final byte has extra 1
        // and fails here.
        bool ok = i + std::size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            // For C3 A9 the lead byte leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            cp = (cp << 6) | (n & 0x3Fu);
        }
        // Consumes one byte only, so a valid character right after a broken sequence is still
        // decoded.
        if (!ok || (c >= 0x80 && c < 0xC0)) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

}  // namespace engine
