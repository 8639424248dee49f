#include "engine/ui/AtlasLabel.h"

namespace engine::ui {

void AtlasLabel::setProperty(const std::string& text, const std::string& atlasPath, int glyphWidth,
                             int glyphHeight, char startChar) {
    text_ = text;
    renderer_ = CharMapLabel::create(text, atlasPath, glyphWidth, glyphHeight, startChar);
    if (renderer_) renderer_->setAnchorPoint({0, 0});
    refresh();
}

void AtlasLabel::setStringValue(const std::string& text) {
    text_ = text;
    if (renderer_) renderer_->setString(text);
    refresh();
}

void AtlasLabel::refresh() {
    // Always as big as the glyphs: a size from the layout does not apply.
    Node::setContentSize(renderer_ ? renderer_->getContentSize() : Size());
}

void AtlasLabel::draw(RenderBackend& backend, const RenderState& state) {
    if (renderer_) renderer_->visit(backend, state);
}

}  // namespace engine::ui
