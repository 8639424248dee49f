#pragma once
// The UI layer every menu screen puts its layout in: anchored at (0, 0), scaled by the screen
// factors, added to the screen.
#include <string>

namespace engine {
class Node;
namespace ui {
class Layout;
class WidgetLayer;
}  // namespace ui
}  // namespace engine

struct ScreenLayer {
    engine::ui::WidgetLayer* layer = nullptr;  // owned by the screen
    engine::ui::Layout* root = nullptr;        // the loaded layout (an empty one when the file is bad)
};

// Creates the layer (with a per-frame update when asked), adds it to screen at zOrder and loads
// the layout file into it.
ScreenLayer addScreenLayer(engine::Node* screen, const std::string& layoutFile, int zOrder,
                           bool perFrameUpdate);
