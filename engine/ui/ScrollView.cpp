/*
 * Moves a container node under a fixed window, by finger, by glide or by timed animation. Touch
 * handlers turn finger movement into offsets and remember the last step as velocity, which the
 * glide uses after release. Glides and animations share one timer and one motion_ state, so
 * starting one replaces the other. Offset changes after setup go through applyOffset(), which
 * moves the container and then tells the subclass and the delegate.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/scene/Touch.h"
#include "engine/ui/TouchHitTest.h"

namespace engine {

namespace {
// How far past an end a glide may carry the content before it turns back, as a fraction of
// the view size.
constexpr float kBounceInset = 0.2f;
// startMotion() and stopMotion() must use the same key, or the timer could not be found again to
// stop it.
const char* const kMotionTimer = "ScrollView.motion";
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWith<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    // A container must exist from here on, since the size and offset methods use container_
    // without a null check.
    setContainer(container ? container : Node::create());
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    Layer::setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

Rect ScrollView::getViewRectInWorld() const {
    return localToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::setContainer(Node* container) {
    // Ignoring null keeps container_ set once it has been set.
    if (!container || container == container_.get()) return;
    if (container_) removeChild(container_.get(), true);
    container_ = container;
    container->setAnchorPoint({0, 0});
    container->setPositionAtCorner(false);
    // This resets the offset directly, so neither onScrolled() nor the delegate hears of it.
    container->setPosition(0, 0);
    addChild(container);
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
}

const Size& ScrollView::getContainerSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    const Size& c = container_->getContentSize();
    // A view 100 wide over content 300 wide at scale 1 gives -200: the content moves left by at
    // most that much.
    return {viewSize_.width - c.width * container_->getScaleX(),
            viewSize_.height - c.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // The lower bound is applied last so that it wins when the content is smaller than the view.
    // With a view of 100 and content of 60, lo is 40 and hi is 0, so the result is 40 whatever the
    // offset.
    return {std::max(std::min(offset.x, hi.x), lo.x), std::max(std::min(offset.y, hi.y), lo.y)};
}

void ScrollView::applyOffset(const Vec2& offset) {
    // The container moves first, so that both callbacks read the new offset.
    container_->setPosition(offset);
    onScrolled();
    if (delegate_) delegate_->viewScrolled(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    const Vec2 target = bounceable_ ? offset : clampOffset(offset);
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
        return;
    }
    // A glide or animation left running would move the content away again on its next step.
    stopMotion();
    applyOffset(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // Besides jumping at once, this keeps a zero duration out of the division in stepMotion().
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    animFrom_ = getContentOffset();
    animTo_ = offset;
    animElapsed_ = 0;
    animDuration_ = seconds;
    startMotion(Motion::Animating);
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 current = getContentOffset();
    const Vec2 target = clampOffset(current);
    if (target == current) {
        // Already in range: this is also how a glide that has slowed down comes to its end.
        stopMotion();
        return;
    }
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
    } else {
        setContentOffset(target, false);
    }
}

void ScrollView::startMotion(Motion motion) {
    motion_ = motion;
    // Scheduling the timer again while it runs changes nothing.
    schedule([this](float dt) { stepMotion(dt); }, kMotionTimer, 0);
}

void ScrollView::stopMotion() {
    motion_ = Motion::None;
    unschedule(kMotionTimer);
}

void ScrollView::stepMotion(float dt) {
    if (motion_ == Motion::Animating) {
        animElapsed_ += dt;
        // The last step uses exactly 1, so the content lands on animTo_ however uneven the frames
        // were.
        const bool done = animElapsed_ + kTimeEpsilon >= animDuration_;
        const float t = done ? 1.0f : animElapsed_ / animDuration_;
        // Stopping before the offset is applied lets a callback start a new motion without having
        // it cancelled here.
        if (done) stopMotion();
        applyOffset(animFrom_ + (animTo_ - animFrom_) * t);
    } else if (motion_ == Motion::Gliding) {
        // Velocity is in points per step, so dt plays no part in a glide.
        Vec2 next = getContentOffset() + velocity_;
        if (!bounceable_) next = clampOffset(next);
        // A speed of 10 drops to 9.5, then 9.025, and falls below kStopSpeed after 45 steps.
        velocity_ = velocity_ * kDecelerationRate;
        applyOffset(next);
        // This is the distance past the nearest end, zero while in range. In a view 200 high the
        // glide turns back once it is more than 40 points out.
        const Vec2 over = next - clampOffset(next);
        const bool slow = std::fabs(velocity_.x) <= kStopSpeed && std::fabs(velocity_.y) <= kStopSpeed;
        const bool farOut = std::fabs(over.x) > viewSize_.width * kBounceInset ||
                            std::fabs(over.y) > viewSize_.height * kBounceInset;
        if (slow || farOut) relocateContainer(true);
    }
}

void ScrollView::forgetTouch() {
    tracking_ = false;
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::touchesDropped() {
    if (!tracking_) return;
    forgetTouch();
    relocateContainer(true);
}

bool ScrollView::touchBegan(Touch* touch) {
    // Refusing a second finger keeps the drag tied to the first one.
    if (tracking_ || !ui::isVisibleInTree(this)) return false;
    const Vec2 p = touch->getLocation();
    const Vec2 local = convertToNodeSpace(p);
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
    if (!ui::isInsideClippingAncestors(this, p)) return false;
    // Touching moving content halts it under the finger. If that leaves it out of range, the end
    // of the touch sends it back.
    stopMotion();
    tracking_ = true;
    touchMoved_ = false;
    dragging_ = false;
    velocity_ = {};
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!tracking_) return;
    if (!touchMoved_) {
        // The threshold counts from where the touch began and is tested only until it is first
        // passed, so returning to the start does not turn a drag back into a tap.
        if (touch->getLocation().distance(touch->getStartLocation()) < kMoveThreshold) return;
        touchMoved_ = true;
        dragging_ = true;
    }
    // Both points are converted to local space, so the content keeps up with the finger when the
    // view is scaled or rotated.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == ScrollViewDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollViewDirection::Horizontal) delta.y = 0;
    // Taken after the blocked axis is zeroed, so the glide keeps to the allowed direction too.
    velocity_ = delta;
    Vec2 next = getContentOffset() + delta;
    if (!bounceable_) next = clampOffset(next);
    applyOffset(next);
}

void ScrollView::touchEnded(Touch*) {
    if (!tracking_) return;
    // Read this before forgetTouch() clears it.
    const bool moved = touchMoved_;
    forgetTouch();
    if (moved) {
        startMotion(Motion::Gliding);
    } else {
        relocateContainer(true);
    }
}

void ScrollView::touchCancelled(Touch*) {
    if (!tracking_) return;
    forgetTouch();
    relocateContainer(true);
}

void ScrollView::onExit() {
    // With tracking_ already false, touchesDropped() returns early if it is called while leaving,
    // and starts no motion.
    forgetTouch();  // leaving: no move back into range
    Layer::onExit();
}

void ScrollView::visit(RenderBackend& backend, const RenderState& parent) {
    if (!visible_) return;
    if (!clipping_) {
        Layer::visit(backend, parent);
        return;
    }
    // The clip needs this view's own transform, while Layer::visit() is still given the parent's
    // state. Each push must be matched by the pop after the visit.
    const RenderState own = stateFor(parent);
    backend.pushClip(own.transform.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(backend, parent);
    backend.popClip();
}

}  // namespace engine
