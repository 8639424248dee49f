/*
 * A menu item with up to three pictures, one of which is chosen anew at each draw from the enabled
 * and selected state. Changing that state therefore needs no update of the pictures.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/ui/CreateWith.h"
#include "engine/ui/Picture.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const MenuCallback& callback) {
    return create(normalPath, selectedPath, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, const MenuCallback& callback) {
    return ui::createWith<MenuItemImage>(&MenuItemImage::initWithFiles, normalPath, selectedPath,
                                         disabledPath, callback);
}

bool MenuItemImage::initWithFiles(const std::string& normalPath, const std::string& selectedPath,
                                  const std::string& disabledPath, const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normalPath);
    setSelectedImage(selectedPath);
    setDisabledImage(disabledPath);
    return true;
}

void MenuItemImage::setNormalImage(const std::string& path) {
    normalImage_ = ui::loadPicture(path);
    // The normal picture alone sets the item's size, so the size stays put while another picture
    // is shown. Without a normal picture the item gets a default Size.
    setContentSize(normalImage_ ? normalImage_->getContentSize() : Size());
}

void MenuItemImage::setSelectedImage(const std::string& path) {
    selectedImage_ = ui::loadPicture(path);
}

void MenuItemImage::setDisabledImage(const std::string& path) {
    disabledImage_ = ui::loadPicture(path);
}

// A missing special picture falls back to the normal one. An item disabled while selected does not
// show its selected picture, and the result is null when no fitting picture is loaded.
Sprite* MenuItemImage::currentImage() const {
    if (!enabled_ && disabledImage_) return disabledImage_.get();
    if (enabled_ && selectedImage_ && isSelected()) return selectedImage_.get();
    return normalImage_.get();
}

void MenuItemImage::draw(RenderBackend& backend, const RenderState& state) {
    if (Sprite* image = currentImage()) image->visit(backend, state);
}

}  // namespace engine
