/*
 * Finds the widget under a new touch and forwards the rest of that touch to it. touchBegan
 * searches the tree through widgetAt and keeps the result in touched_; later phases go there
 * without another search, so a finger sliding onto another widget stays with the first.
 */
#include "engine/ui/WidgetLayer.h"

#include "engine/scene/Touch.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchHitTest.h"

namespace engine::ui {

namespace {

// Walks the subtree in reverse drawing order (what is drawn last is found first).
Widget* topmostAt(Node* node, const Vec2& p) {
    if (!node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    auto it = children.rbegin();
    // Relies on the children being sorted by z-order. With z-orders -1, 0 and 2 this loop tries 2
    // and 0, then the node itself is tested, and the last loop continues from the same iterator
    // with -1.
    for (; it != children.rend() && (*it)->getZOrder() >= 0; ++it)
        if (Widget* w = topmostAt(*it, p)) return w;
    auto* self = dynamic_cast<Widget*>(node);
    // A widget that cannot take the touch does not block it: the search goes on to what is drawn
    // beneath.
    if (self && self->isTouchable() && self->hitTest(p)) return self;
    for (; it != children.rend(); ++it)
        if (Widget* w = topmostAt(*it, p)) return w;
    return nullptr;
}

}  // namespace

bool WidgetLayer::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void WidgetLayer::addWidget(Widget* widget) {
    if (widget) addChild(widget);
}

void WidgetLayer::removeWidget(Widget* widget) {
    if (widget && widget->getParent() == this) removeChild(widget, true);
}

void WidgetLayer::clear() {
    touched_.reset();
    removeAllChildren();
}

Layout* WidgetLayer::addLayoutFromFile(const std::string& path) {
    Layout* root = LayoutReader::loadLayoutFile(path);
    addWidget(root);
    return root;
}

Widget* WidgetLayer::getWidgetByName(const std::string& name) const {
    return findWidgetBelow(this, name);
}

Widget* WidgetLayer::widgetAt(const Vec2& worldPoint) const {
    // Spares the search when the layer or an ancestor is hidden; isTouchable would turn down every
    // widget anyway.
    if (!isVisibleInTree(this)) return nullptr;
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* w = topmostAt(*it, worldPoint)) return w;
    return nullptr;
}

bool WidgetLayer::touchBegan(Touch* touch) {
    if (touched_) return false;  // one touch at a time
    Widget* w = widgetAt(touch->getLocation());
    if (!w) return false;
    // The Began listener runs inside the next call and may remove the widget; this reference keeps
    // it alive until touched_ holds it.
    RefPtr<Widget> keep(w);
    if (!w->onTouchBegan(touch)) return false;
    touched_ = w;
    return true;
}

void WidgetLayer::touchMoved(Touch* touch) {
    if (RefPtr<Widget> w = touched_) w->onTouchMoved(touch);
}

void WidgetLayer::touchEnded(Touch* touch) {
    // touched_ is given up before the call, and the local reference keeps the widget alive if its
    // listener removes it.
    RefPtr<Widget> w = std::move(touched_);
    if (w) w->onTouchEnded(touch);
}

void WidgetLayer::touchCancelled(Touch* touch) {
    RefPtr<Widget> w = std::move(touched_);
    if (w) w->onTouchCancelled(touch);
}

void WidgetLayer::touchesDropped() {
    if (RefPtr<Widget> w = std::move(touched_)) w->releaseTouch();
}

}  // namespace engine::ui
