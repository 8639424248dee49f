/*
 * Wraps sprite creation so that pictures are placed by their lower-left corner.
 */
#include "engine/ui/Picture.h"

namespace engine::ui {

RefPtr<Sprite> loadPicture(const std::string& path) {
    if (path.empty()) return {};
    Sprite* s = Sprite::create(path);
    if (s) s->setAnchorPoint({0, 0});
    return s;
}

}  // namespace engine::ui
