/*
 * Loads a picture, takes its size as the widget's natural size, and fits the picture to the widget
 * before drawing it.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Picture.h"

namespace engine::ui {

void ImageView::loadTexture(const std::string& path) {
    path_ = path;
    picture_ = loadPicture(path);
    setNaturalSize(picture_ ? picture_->getContentSize() : Size());
    fitPicture(picture_.get());
}

void ImageView::draw(RenderBackend& backend, const RenderState& state) {
    drawPicture(picture_.get(), backend, state);
}

}  // namespace engine::ui
