/*
 * Picks a picture from the enabled and selected state at each draw and draws it in the item's own
 * state. Creation runs through createWith(), so a failed init gives null instead of a half-built
 * item.
 */
#include "engine/ui/ImageMenuItem.h"

#include "engine/ui/Picture.h"

namespace engine {

ImageMenuItem* ImageMenuItem::create(const std::string& normalPath, const std::string& selectedPath,
                                     const MenuCallback& callback) {
    return create(normalPath, selectedPath, "", callback);
}

ImageMenuItem* ImageMenuItem::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, const MenuCallback& callback) {
    return createWith<ImageMenuItem>(&ImageMenuItem::initWithFiles, normalPath, selectedPath, disabledPath,
                                     callback);
}

bool ImageMenuItem::initWithFiles(const std::string& normalPath, const std::string& selectedPath,
                                  const std::string& disabledPath, const MenuCallback& callback) {
    // The base is set up first; if it refuses, no picture is loaded.
    if (!initWithCallback(callback)) return false;
    setNormalImage(normalPath);
    setSelectedImage(selectedPath);
    setDisabledImage(disabledPath);
    return true;
}

// Only this picture sets the item's size, which becomes zero without one; the selected and
// disabled pictures are not stretched to match it.
void ImageMenuItem::setNormalImage(const std::string& path) {
    normalImage_ = ui::loadPicture(path);
    setContentSize(normalImage_ ? normalImage_->getContentSize() : Size());
}

void ImageMenuItem::setSelectedImage(const std::string& path) {
    selectedImage_ = ui::loadPicture(path);
}

void ImageMenuItem::setDisabledImage(const std::string& path) {
    disabledImage_ = ui::loadPicture(path);
}

// A disabled item without a disabled picture shows the normal one, even if it is still selected.
Sprite* ImageMenuItem::currentImage() const {
    if (!enabled_ && disabledImage_) return disabledImage_.get();
    if (enabled_ && selectedImage_ && isSelected()) return selectedImage_.get();
    return normalImage_.get();
}

// With no picture to show, the item draws nothing.
void ImageMenuItem::draw(RenderBackend& backend, const RenderState& state) {
    if (Sprite* image = currentImage()) image->visit(backend, state);
}

}  // namespace engine
