/*
 * Keeps a tree of retained children, moves it in and out of the running state, and turns each
 * node's settings into the transform, opacity and colour it draws with. Setters mark a cached
 * local transform dirty, and it is rebuilt on the next read. addChild() and removeChild() drive
 * onEnter() and onExit() when the parent runs, and these resume or pause the node's timers and
 * actions in the director's scheduler and action manager. visit() passes a RenderState down the
 * tree, relying on the children being sorted.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Multiplies two values taken as fractions of 255 and rounds to nearest: 128 and 129 give (16512 +
// 127) / 255 = 65. With 255 the other value comes back unchanged.
uint8_t mul8(uint8_t a, uint8_t b) {
    return uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}

bool childBefore(const Node* a, const Node* b) {
    if (a->getZOrder() != b->getZOrder()) return a->getZOrder() < b->getZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

// Both managers are fetched once and used without null checks; ~Node() calls them too, so they
// must outlive the node.
Node::Node()
    : scheduler_(Director::shared()->getScheduler()),
      actionManager_(Director::shared()->getActionManager()) {}

Node::~Node() {
    // Timers and actions must not outlive their target.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    // A child retained elsewhere survives this node, so its parent_ must not be left dangling.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setPositionAtCorner(bool ignore) {
    positionAtCorner_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    size_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

float Node::getScale() const {
    ENGINE_ASSERT(scaleX_ == scaleY_, "getScale with different x and y scales");
    return scaleX_;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
    uint8_t o = opacity_;
    // The walk stops at the first parent that does not cascade. A node at 200 under a cascading
    // parent at 128 gives (25600 + 127) / 255 = 100.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = mul8(o, p->opacity_);
    return o;
}

Rgb Node::getDisplayedColor() const {
    Rgb c = color_;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_)
        c = {mul8(c.r, p->color_.r), mul8(c.g, p->color_.g), mul8(c.b, p->color_.b)};
    return c;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kNodeTagInvalid);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(child, "adding a null child");
    if (!child) return;
    ENGINE_ASSERT(!child->parent_, "child already has a parent");
    ENGINE_ASSERT(child != this, "adding a node to itself");
    if (child->parent_ || child == this) return;
    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    // Z-order and arrival are the sort key, so they must be set before insertChild().
    child->orderOfArrival_ = nextArrival();
    child->parent_ = this;
    insertChild(child);
    if (running_) {
        child->onEnter();
        child->transitionFinished();
    }
}

void Node::insertChild(Node* child) {
    // Needs children_ sorted already. The newest arrival lands after its equals: z-orders 0, 0, 2
    // plus a new 0 insert at index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, childBefore);
    children_.insert(pos, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive through its exit and cleanup hooks.
    RefPtr<Node> keep(child);
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // The hooks may have changed the list; find the child again.
    it = std::find(children_.begin(), children_.end(), child);
    // A hook may have removed the child itself; going on would release the reference from
    // addChild() twice.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Repeats until the list is empty, so children added by exit or cleanup hooks go too. Taking the
// last one avoids shifting the rest.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    ENGINE_ASSERT(it != children_.end(), "reorderChild of a node that is not a child");
    if (it == children_.end()) return;
    // Taken out before its z-order changes, as insertChild() searches a list that must be in
    // order. No enter or exit hooks run, and the parent's reference stays.
    children_.erase(it);
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival();
    insertChild(child);
}

void Node::setZOrder(int zOrder) {
    // Goes through the parent, since changing zOrder_ in place would leave its list unsorted.
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

// --- life cycle ---------------------------------------------------------------------------

namespace {
// Calls hook on every child whose running state differs from `running`. A hook may add or
// remove children: after a change the walk starts again, skipping the children already done.
template <typename Hook>
void forChildrenNotYet(const std::vector<Node*>& children, bool running, Hook hook) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node* c = children[i];
        if (c->isRunning() == running) continue;
        const std::size_t count = children.size();
        hook(c);
        // Setting i to the largest size_t makes ++i wrap to 0. Comparing the child as well as the
        // count catches a hook that swaps children. The skip after a restart relies on hooks
        // flipping isRunning(), so an override that leaves out the base call could be called
        // again.
        if (children.size() != count || children[i] != c) i = std::size_t(-1);
    }
}
}  // namespace

void Node::onEnter() {
    // Set before the walk, so a child added by a hook enters through addChild() and is then
    // skipped here. The node's own timers resume after its children have entered.
    running_ = true;
    forChildrenNotYet(children_, true, [](Node* c) { c->onEnter(); });
    resumeTimersAndActions();
}

void Node::transitionFinished() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->transitionFinished();
}

void Node::onExit() {
    pauseTimersAndActions();
    // Cleared before the children exit, so a child that an exit hook adds here is not entered.
    running_ = false;
    forChildrenNotYet(children_, false, [](Node* c) { c->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action, "running a null action");
    if (!action) return nullptr;
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, const_cast<Node*>(this));
}
int Node::numberOfRunningActions() const {
    return int(actionManager_->numberOfRunningActionsInTarget(const_cast<Node*>(this)));
}

// --- timers -------------------------------------------------------------------------------

void Node::schedule(const SchedulerFunc& func, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    ENGINE_ASSERT(func, "scheduling an empty callback");
    if (!func) return;
    // The node stays alive through its own callback, which may remove it from its parent.
    scheduler_->schedule(
        [this, func](float dt) {
            // The captured this is not retained, so a waiting timer does not keep the node alive;
            // ~Node() unschedules it instead.
            RefPtr<Node> keep(this);
            func(dt);
        },
        this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const SchedulerFunc& func, const std::string& key, float delay) {
    // A repeat of 0 means one call, made after delay.
    schedule(func, key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(this, key);
}

void Node::scheduleUpdate(int priority) {
    scheduler_->scheduleUpdate(
        [this](float dt) {
            RefPtr<Node> keep(this);
            update(dt);
        },
        this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::unscheduleAll() {
    scheduler_->unscheduleAllForTarget(this);
}

void Node::pauseTimersAndActions() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resumeTimersAndActions() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

// --- coordinates --------------------------------------------------------------------------

const AffineTransform& Node::localToParentTransform() const {
    if (transformDirty_) {
        // local -> minus anchor -> scale -> rotate (clockwise) -> translate to position.
        Vec2 ap = getAnchorPointInPoints();
        Vec2 pos = position_;
        // For an unscaled, unrotated 100 x 50 node with anchor (0.5, 0.5) at (200, 100), the
        // corner lands at (150, 75); with positionAtCorner_ the pivot moves to (250, 125) and the
        // corner lands at (200, 100).
        if (positionAtCorner_) pos += ap;
        AffineTransform t = AffineTransform::translation(-ap.x, -ap.y);
        if (scaleX_ != 1 || scaleY_ != 1) t = t.then(AffineTransform::scaling(scaleX_, scaleY_));
        // The stored angle is clockwise, hence the sign: 90 becomes -pi/2.
        if (rotation_ != 0) t = t.then(AffineTransform::rotation(-rotation_ * float(M_PI) / 180.0f));
        transform_ = t.then(AffineTransform::translation(pos.x, pos.y));
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::localToWorldTransform() const {
    AffineTransform t = localToParentTransform();
    // Caches are relative to the parent, so moving a parent dirties no child; the chain is joined
    // afresh on each call, innermost first.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToLocalTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return localToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor offset is in local units, so it is added before the transform.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return localToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

// --- drawing ------------------------------------------------------------------------------

RenderState Node::stateFor(const RenderState& parent) const {
    RenderState s;
    s.transform = localToParentTransform().then(parent.transform);
    s.opacity = mul8(opacity_, parent.opacity);
    s.color = {mul8(color_.r, parent.color.r), mul8(color_.g, parent.color.g),
               mul8(color_.b, parent.color.b)};
    return s;
}

RenderState Node::childStateFor(const RenderState& own) const {
    RenderState s;
    s.transform = own.transform;
    // 255 and white leave a child's values unchanged under mul8(), which also cuts off what came
    // from further up.
    s.opacity = cascadeOpacity_ ? own.opacity : 255;
    s.color = cascadeColor_ ? own.color : Rgb{};
    return s;
}

void Node::visit(RenderBackend& backend, const RenderState& parent) {
    if (!visible_) return;
    // A draw may remove this node or its children from their parents: each lives to the end
    // of its own visit.
    RefPtr<Node> keep(this);
    // Both states are fixed before the first child is visited, so changes to this node's transform
    // or colour made during the visit show at the next one.
    const RenderState own = stateFor(parent);
    const RenderState forChildren = childStateFor(own);
    std::size_t i = 0;
    // i carries over to the second loop: z-orders -1, 0, 3 stop it at 1, draw() runs, then
    // children 1 and 2 follow. The size is read again each time because a draw may shrink the
    // list.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(backend, forChildren);
    draw(backend, own);
    for (; i < children_.size(); ++i) children_[i]->visit(backend, forChildren);
}

void Node::draw(RenderBackend&, const RenderState&) {}

}  // namespace engine
