#include "engine/ui/Widget.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/ui/TouchHitTest.h"

namespace engine::ui {

bool Widget::init() {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onStateChanged();
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onStateChanged();
}

void Widget::setContentSize(const Size& size) {
    // Set before onSizeChanged runs, so a natural size offered from that hook is already ignored.
    // The flag is never cleared again.
    customSize_ = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::setNaturalSize(const Size& size) {
    if (customSize_) return;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::fitPicture(Sprite* picture) const {
    if (!picture) return;
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    const Size& p = picture->getContentSize();
    // A 100 x 100 picture on a 200 x 50 widget gets scales 2 and 0.5. The size checks keep an
    // empty picture from causing a division by zero.
    if (customSize_ && p.width > 0 && p.height > 0) {
        picture->setScale(size_.width / p.width, size_.height / p.height);
    } else {
        picture->setScale(1);
    }
}

void Widget::drawPicture(Sprite* picture, RenderBackend& backend, const RenderState& state) const {
    if (picture) picture->visit(backend, state);
}

Widget* findWidgetBelow(const Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (w && w->getName() == name) return w;
        // A child's subtree is searched before its next sibling, so a match deep inside the first
        // child wins over a second child of the same name.
        if (Widget* found = findWidgetBelow(child, name)) return found;
    }
    return nullptr;
}

Widget* Widget::getChildByName(const std::string& name) const {
    return findWidgetBelow(this, name);
}

Widget* findWidget(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    return root->getChildByName(name);
}

bool Widget::isTouchable() const {
    return enabled_ && touchEnabled_ && isRunning() && isVisibleInTree(this);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return containsWorldPoint(this, worldPoint) && isInsideClippingAncestors(this, worldPoint);
}

void Widget::send(TouchPhase type) {
    if (!listener_) return;
    // The listener may remove this widget or replace the listener.
    RefPtr<Widget> keep(this);
    // Calls a copy: replacing listener_ during the call would otherwise destroy the function that
    // is running.
    TouchEventListener listener = listener_;
    listener(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (tracking_ || !isTouchable() || !hitTest(touch->getLocation())) return false;
    tracking_ = true;
    setHighlighted(true);
    send(TouchPhase::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    // Checked on every move, since the widget may have been disabled, hidden or taken off the
    // scene since the touch began.
    if (!isTouchable()) {
        tracking_ = false;
        setHighlighted(false);
        return;
    }
    // Sliding off the widget only removes the highlight; the touch stays tracked, and sliding back
    // restores it.
    setHighlighted(hitTest(touch->getLocation()));
    send(TouchPhase::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // Cleared before the listener is called, so the widget can already accept a new touch from
    // there.
    tracking_ = false;
    setHighlighted(false);
    if (!isTouchable()) return;
    send(hitTest(touch->getLocation()) ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Widget::sendTap() {
    if (tracking_ || !isTouchable()) return;
    RefPtr<Widget> keep(this);
    send(TouchPhase::Began);
    if (isTouchable()) send(TouchPhase::Ended);
}

void Widget::releaseTouch() {
    tracking_ = false;
    setHighlighted(false);
}

void Widget::onTouchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    if (isTouchable()) send(TouchPhase::Cancelled);
}

}  // namespace engine::ui
