#pragma once
// The UI layer every menu screen puts its layout in: anchored at (0, 0), scaled by the screen
// factors, added to the screen.
#include <string>

namespace engine {
class Node;
namespace ui {
class FocusRing;
class Layout;
class Widget;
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

// The focus of keys and controllers over every button below buttons, added to screen above
// everything else and put on the button named mainButton (the screen's main action).
engine::ui::FocusRing* addFocusRing(engine::Node* screen, engine::ui::Widget* buttons,
                                    const char* mainButton);
