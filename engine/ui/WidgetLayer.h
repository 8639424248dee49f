#pragma once
// Holds a widget tree on screen and routes touches to it. It is a targeted touch delegate
// (priority 0 by default, so menus at -128 come first) that claims a touch only when the touch
// begins on a touchable widget (see Widget); the topmost such widget, in drawing order, gets
// the touch and all its phases. Touches elsewhere pass on to lower delegates.
//
// The game anchors the layer at (0, 0) and scales it by its screen factors; widget positions
// stay in the layout's design points.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class WidgetLayer : public Layer {
  public:
    ENGINE_STATIC_CREATE(WidgetLayer)
    bool init() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void clear();
    // Loads a layout file (see LayoutReader) and adds it; never null.
    Layout* addLayoutFromFile(const std::string& path);
    // The first widget with the name anywhere in the layer, or null.
    Widget* getWidgetByName(const std::string& name) const;
    // The widget that has the touch in progress, if any.
    Widget* getTouchedWidget() const { return touched_.get(); }

    // The topmost touchable widget under worldPoint, or null.
    Widget* widgetAt(const Vec2& worldPoint) const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

  protected:
    // The screen may be going away: the touched widget is let go without calling its listener.
    void touchesDropped() override;

  private:
    RefPtr<Widget> touched_;
};

// The name other toolkits use for the same thing.

}  // namespace engine::ui
