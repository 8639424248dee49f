/*
 * Cuts a texture into a grid of equal cells and emits one quad per character that has a cell.
 * Initialisation stores the picture, cell size and first character, then runs layout(), which
 * rebuilds the quads from that state and text_ alone.
 */
#include "engine/text/CharMapLabel.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/base/LoggedOnce.h"
#include "engine/io/TextureCache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& picturePath, int glyphWidth,
                                   int glyphHeight, char startChar) {
    auto* label = new CharMapLabel();
    label->initWithString(text, picturePath, glyphWidth, glyphHeight, startChar);
    label->autorelease();
    return label;
}

bool CharMapLabel::initWithString(const std::string& text, const std::string& picturePath, int glyphWidth,
                                  int glyphHeight, char startChar) {
    Node::init();
    pages_.clear();
    pages_.emplace_back(TextureCache::shared().addImage(picturePath));
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        log("digit atlas %s: bad glyph size %d x %d", picturePath.c_str(), glyphWidth, glyphHeight);
        // Zeroing both together lets the glyphW_ test in layout() also guard the division by
        // glyphH_.
        glyphWidth = glyphHeight = 0;
    }
    glyphW_ = glyphWidth;
    glyphH_ = glyphHeight;
    start_ = static_cast<unsigned char>(startChar);
    picturePath_ = picturePath;
    text_ = text;
    layout();
    return true;
}

void CharMapLabel::layout() {
    glyphs_.clear();
    // Set before the early return, so a label without its picture still takes up its space.
    setContentSize(Size(float(text_.size()) * float(glyphW_), text_.empty() ? 0.0f : float(glyphH_)));
    Texture* tex = pages_.empty() ? nullptr : pages_[0].get();
    if (!tex || glyphW_ <= 0) return;
    const int cols = tex->pixelsWide() / glyphW_, rows = tex->pixelsHigh() / glyphH_;
    // Shared by all labels, so each picture and character pair is logged once, not on every
    // layout.
    static LoggedOnce<std::pair<std::string, unsigned char>> reported;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const auto c = static_cast<unsigned char>(text_[i]);
        const int index = int(c) - int(start_);
        if (index < 0 || index >= cols * rows) {
            if (reported.firstTime({picturePath_, c}))
                log("digit atlas %s has no glyph for '%c'", picturePath_.c_str(), char(c));
            continue;
        }
        // The position uses i, so skipped characters leave a gap. With 10 columns, index 12 takes
        // column 2 of row 1.
        glyphs_.push_back({tex, Rect(float(i) * float(glyphW_), 0, float(glyphW_), float(glyphH_)),
                           Rect(float(index % cols * glyphW_), float(index / cols * glyphH_), float(glyphW_),
                                float(glyphH_))});
    }
}

}  // namespace engine
