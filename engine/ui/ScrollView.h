#pragma once
// A window of viewSize onto a larger container node that the finger drags. The content offset
// is the container's position in the view: (0, 0) shows the container's lower-left corner at
// the view's lower-left corner; the offset stays within [minContainerOffset, maxContainerOffset]
// except while bouncing. Dragging moves the content along the allowed directions; on release it
// glides on, slowing down (x 0.95 per frame), and when it ends up past an end it moves back
// within range in 0.15 s. Everything drawn by the container is clipped to the view rectangle,
// and touches outside that rectangle are not taken (menus and buttons inside it check it too).
//
// Touches: a targeted delegate at priority 0 that swallows what it claims; it claims one touch
// at a time that begins inside the view. setTouchEnabled(false) stops that.
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
  public:
    static constexpr float kBounceDuration = 0.15f;    // seconds to move back within range
    static constexpr float kDecelerationRate = 0.95f;  // per frame
    static constexpr float kStopSpeed = 1.0f;          // points per frame below which the glide ends
    static constexpr float kMoveThreshold = 7.0f;      // points a finger travels before it drags

    // container: null makes an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // The view rectangle in design points (bounding box when rotated).
    Rect getViewRectInWorld() const;

    Node* getContainer() const { return container_.get(); }
    void setContainer(Node* container);
    // The size of the scrolled content.
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Not bounceable: clamped into range. Animated: moves there in kBounceDuration.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // Lowest and highest offsets of the range. When the content is smaller than the view the
    // lowest offset is above the highest and wins: the content sits at the view's top/right.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // True while gliding, bouncing or animating.
    bool isMoving() const { return motion_ != Motion::None; }
    bool isDragging() const { return dragging_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void visit(RenderBackend& backend, const RenderState& parent) override;

  protected:
    // A drag in progress ends where it is and the content moves back within range.
    void touchesDropped() override;
    // Called after every change of the offset, before the delegate is told.
    virtual void onScrolled() {}
    // offset limited to the range.
    Vec2 clampOffset(const Vec2& offset) const;
    // Moves back within range, animated or at once.
    void relocateContainer(bool animated);
    // Whether a touch is claimed, and whether it has moved far enough to drag.
    bool isTrackingTouch() const { return tracking_; }
    bool touchMoved() const { return touchMoved_; }

  private:
    enum class Motion { None, Gliding, Animating };
    void applyOffset(const Vec2& offset);
    // Glides and animations step on a per-frame timer of the view while one runs.
    void startMotion(Motion motion);
    void stopMotion();
    void stepMotion(float dt);
    void forgetTouch();

    Size viewSize_;
    RefPtr<Node> container_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    bool tracking_ = false;  // a touch is claimed
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 velocity_;  // points per frame, from the last move

    Motion motion_ = Motion::None;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0, animDuration_ = 0;
};

}  // namespace engine
