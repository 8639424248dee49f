#pragma once
// A menu item shown by pictures: the normal one, the selected one while a finger is on it and
// the disabled one while disabled (each falls back to the normal picture when not given). The
// item is as big as its normal picture. A missing picture logs once (texture cache) and shows
// nothing. The pictures are drawn by the item, not kept as its children.
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class ImageMenuItem : public MenuItem {
  public:
    static ImageMenuItem* create(const std::string& normalPath, const std::string& selectedPath,
                                 const MenuCallback& callback);
    static ImageMenuItem* create(const std::string& normalPath, const std::string& selectedPath,
                                 const std::string& disabledPath, const MenuCallback& callback);
    // The call-back as a member function of target.
    template <typename T>
    static ImageMenuItem* create(const std::string& normalPath, const std::string& selectedPath, T* target,
                                 void (T::*handler)(Ref*)) {
        return create(normalPath, selectedPath,
                      [target, handler](Ref* sender) { (target->*handler)(sender); });
    }
    bool initWithFiles(const std::string& normalPath, const std::string& selectedPath,
                       const std::string& disabledPath, const MenuCallback& callback);

    // Empty path: no picture of that kind.
    void setNormalImage(const std::string& path);
    void setSelectedImage(const std::string& path);
    void setDisabledImage(const std::string& path);
    Sprite* getNormalImage() const { return normalImage_.get(); }
    Sprite* getSelectedImage() const { return selectedImage_.get(); }
    Sprite* getDisabledImage() const { return disabledImage_.get(); }

    // The picture drawn now.
    Sprite* currentImage() const;

    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    RefPtr<Sprite> normalImage_, selectedImage_, disabledImage_;
};

}  // namespace engine
