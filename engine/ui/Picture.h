#pragma once
// Pictures that widgets and menu items draw themselves (kept out of the node tree).
#include <string>

#include "engine/scene/Sprite.h"

namespace engine::ui {

// a * b / 255, rounded: one colour or opacity channel multiplied by another.
inline uint8_t multiplyChannel(uint8_t a, uint8_t b) {
    return uint8_t((int(a) * int(b) + 127) / 255);
}

// Null for an empty path; an empty sprite (and one "missing asset" line) for a missing file.
RefPtr<Sprite> loadPicture(const std::string& path);

}  // namespace engine::ui
