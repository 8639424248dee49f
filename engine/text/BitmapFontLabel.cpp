/*
 * Turns UTF-8 text into glyph quads placed in the label's own space, y up. initWithString fetches
 * the font and one texture per page, then runs layout, which rebuilds the quads from the text; a
 * changed alignment runs it again. Layout sets lines flush left first, since a line's shift
 * depends on the widest one.
 */
#include "engine/text/BitmapFontLabel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/LoggedOnce.h"
#include "engine/io/TextureCache.h"

namespace engine {

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile) {
    auto* label = new BitmapFontLabel();
    label->initWithString(text, fntFile);
    label->autorelease();
    return label;
}

bool BitmapFontLabel::initWithString(const std::string& text, const std::string& fntFile) {
    Node::init();
    font_ = BitmapFontConfig::cached(fntFile);
    pages_.clear();
    if (font_) {
        for (std::size_t i = 0; i < font_->pages.size(); ++i) {
            // A page without a path still takes a null slot, so pages_ stays indexed by page id.
            std::string path = font_->pagePath(int(i));
            pages_.emplace_back(path.empty() ? nullptr : TextureCache::shared().addImage(path));
        }
    }
    text_ = text;
    layout();
    return true;
}

void BitmapFontLabel::setAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

void BitmapFontLabel::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    static LoggedOnce<std::pair<std::string, uint32_t>> reported;  // missing characters logged
    const std::vector<uint32_t> codes = decodeUtf8(text_);
    const int lineCount = 1 + int(std::count(codes.begin(), codes.end(), uint32_t('\n')));
    const float height = float(lineCount * font_->lineHeight);

    std::vector<float> lineWidths;
    std::vector<std::size_t> lineStarts{0};  // index into glyphs_ where each line begins
    int penX = 0, line = 0, lineWidth = 0;
    uint32_t prev = 0;
    for (uint32_t c : codes) {
        if (c == '\n') {
            lineWidths.push_back(float(lineWidth));
            lineStarts.push_back(glyphs_.size());
            penX = lineWidth = 0;
            prev = 0;
            ++line;
            continue;
        }
        const BMFontGlyph* g = font_->glyph(c);
        if (!g) {
            if (reported.firstTime({font_->path, c}))
                log("bitmap font %s has no character %u", font_->path.c_str(), unsigned(c));
            // prev and the pen stay put, so the characters on either side kern against each other.
            continue;
        }
        penX += font_->kerning(prev, c);
        prev = c;
        Texture* page = g->page >= 0 && std::size_t(g->page) < pages_.size()
                            ? pages_[std::size_t(g->page)].get()
                            : nullptr;
        // A glyph without a picture, such as a space, adds no quad but still advances the pen.
        if (page && g->width > 0 && g->height > 0) {
            // Offsets count down from the top, quads up from the bottom: on the second of two
            // 20-high lines, yoffset 3 gives top 40 - 23 = 17.
            const float top = height - float(line * font_->lineHeight + g->yoffset);
            glyphs_.push_back(
                {page,
                 Rect(float(penX + g->xoffset), top - float(g->height), float(g->width), float(g->height)),
                 Rect(float(g->x), float(g->y), float(g->width), float(g->height))});
        }
        penX += g->xadvance;
        // Negative kerning can pull the pen back, so the furthest position counts.
        lineWidth = std::max(lineWidth, penX);
    }
    lineWidths.push_back(float(lineWidth));

    const float widest = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    if (alignment_ != TextHAlignment::Left) {
        // End mark that gives the last line its lineStarts[l + 1].
        lineStarts.push_back(glyphs_.size());
        for (std::size_t l = 0; l < lineWidths.size(); ++l) {
            float shift = widest - lineWidths[l];
            // Cut to a whole number to keep quads on whole units: a gap of 51 shifts by 25.
            if (alignment_ == TextHAlignment::Center) shift = float(int(shift / 2));
            for (std::size_t i = lineStarts[l]; i < lineStarts[l + 1]; ++i)
                glyphs_[i].local.origin.x += shift;
        }
    }
    // Empty text counts as one line above but gets height 0.
    setContentSize(Size(widest, codes.empty() ? 0 : height));
}

}  // namespace engine
