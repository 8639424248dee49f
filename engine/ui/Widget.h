#pragma once
// Base of the layout widgets. A widget is a node with a name (found anywhere below a root by
// findWidget), an enabled flag, a touch-enabled flag and a touch-event listener. A
// WidgetLayer hands a touch to the topmost widget under the finger that is touch-enabled, enabled
// and visible together with all its ancestors; that widget then gets the phases of the touch:
// BEGAN, MOVED for each move, and at the end ENDED when the finger is lifted over the widget,
// CANCELED otherwise (also when the system cancels the touch). A widget that becomes disabled,
// hidden or untouchable during the touch gets no further phases.
//
// Widgets draw their pictures and text themselves (not as children), so getChildren() holds
// only what was added to them. Opacity and colour cascade to their children.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

namespace engine::ui {

// Values are the phase numbers listeners compare with (ENDED is 2).
enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

using TouchEventListener = std::function<void(Ref* sender, TouchPhase type)>;

class Widget : public Node {
  public:
    ENGINE_STATIC_CREATE(Widget)
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // The look of a disabled widget without disabling it (bright is the normal look).
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // While a touch that began on the widget is over it.
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(const TouchEventListener& listener) { listener_ = listener; }
    template <typename T>
    void addTouchEventListener(T* target, void (T::*handler)(Ref*, TouchPhase)) {
        listener_ = [target, handler](Ref* sender, TouchPhase type) { (target->*handler)(sender, type); };
    }

    // Fixes the size; pictures are stretched to it. Without it, pictures and text decide.
    void setContentSize(const Size& size) override;
    bool hasCustomSize() const { return customSize_; }

    // The first widget below this one (depth first, in child order) with the name.
    Widget* getChildByName(const std::string& name) const;

    // Enabled, touch-enabled and visible with every ancestor.
    bool isTouchable() const;
    // worldPoint on the widget's content rectangle, not clipped away by a scroll view.
    bool hitTest(const Vec2& worldPoint) const;

    // Called by the WidgetLayer for the touch it gave this widget. onTouchBegan returns whether the
    // widget takes the touch.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // Drops the touch in progress without telling the listener.
    void releaseTouch();
    // The phases a tap on the widget gives its listener, BEGAN then ENDED, when it is touchable
    // (keys and controllers press buttons this way).
    void sendTap();

  protected:
    // Natural size from pictures or text; ignored while a custom size is set.
    void setNaturalSize(const Size& size);
    // After the content size changed.
    virtual void onSizeChanged() {}
    // After enabled, bright or highlighted changed.
    virtual void onStateChanged() {}
    // Scales a picture to fill the content size (natural size: scale 1).
    void fitPicture(Sprite* picture) const;
    void drawPicture(Sprite* picture, RenderBackend& backend, const RenderState& state) const;

  private:
    void setHighlighted(bool on);
    void send(TouchPhase type);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool customSize_ = false;
    TouchEventListener listener_;
};

// The first widget named name below node (depth first, in child order, also through plain
// nodes), or null.
Widget* findWidgetBelow(const Node* node, const std::string& name);
// The first widget named name at or below root, or null.
Widget* findWidget(Widget* root, const std::string& name);
// The same, of type T (null when the widget has another type).
template <typename T>
T* findWidgetAs(Widget* root, const std::string& name) {
    return dynamic_cast<T*>(findWidget(root, name));
}

}  // namespace engine::ui
