#pragma once
// Scene-graph node: a transform (position, anchor, size, scale, rotation), visibility, opacity
// and colour, a z-ordered list of children, and access to timers and actions.
//
// Children are kept sorted by (zOrder, order of arrival): stable, a child added later with the
// same z sits after the earlier ones; reorderChild counts as a new arrival. getChildren() is a
// plain array: removing a child shifts every later child down one index, so a walk by index
// that removes the current child must not advance its index, and one that removes an earlier
// sibling sees the later children one slot earlier.
//
// Running state: a node attached to the running scene is running. Leaving the running tree
// (removed without cleanup) pauses its timers and actions; entering resumes them where they
// stood. Removing with cleanup stops its actions and unschedules its timers for good.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class RenderBackend;
class Touch;

constexpr int kNodeTagInvalid = -1;

// What a node draws with: its world transform and its displayed opacity and colour (its own,
// multiplied by its parent's where the parent cascades them).
struct RenderState {
    AffineTransform transform;
    uint8_t opacity = 255;
    Rgb color;
};

class Node : public Ref {
  public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- transform ----------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Fractions of the content size; (0.5, 0.5) by default.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the node's lower-left corner; rotation and scale still turn
    // around the anchor. Layers and scenes set it.
    void setPositionAtCorner(bool ignore);
    bool isPositionAtCorner() const { return positionAtCorner_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const;  // scaleX (an assertion line when x and y differ)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- appearance ---------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Rgb& color) { color_ = color; }
    const Rgb& getColor() const { return color_; }
    // Children multiply their opacity / colour by this node's displayed one. Off by default.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity and colour as drawn, after cascading from the parent chain.
    uint8_t getDisplayedOpacity() const;
    Rgb getDisplayedColor() const;

    // --- tree ---------------------------------------------------------------------------
    // The parent retains its children. Adding a child that already has a parent is refused
    // with an assertion line.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;  // first child with the tag
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    int getChildrenCount() const { return int(children_.size()); }
    Node* getParent() const { return parent_; }

    // cleanup: also stop the child's actions and timers (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    virtual void reorderChild(Node* child, int zOrder);

    // Changes the z-order; in a parent this reorders the child there.
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // --- life cycle ---------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Called when the node joins the running tree: resumes its timers and actions, then
    // enters the children. Overrides must call the base.
    virtual void onEnter();
    virtual void transitionFinished();
    // Called when the node leaves the running tree: pauses its timers and actions.
    virtual void onExit();
    // Stops every action and timer of this node and of its subtree.
    virtual void cleanup();

    // --- actions ------------------------------------------------------------------------
    // Runs the action on this node (paused until the node is running); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- timers -------------------------------------------------------------------------
    // Timer named key: func(elapsed) after delay (or interval), then every interval seconds,
    // (repeat + 1) times in all. Scheduling a key again only changes its period. Timers of a
    // node that is not running wait until it enters.
    void schedule(const SchedulerFunc& func, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatEndless, float delay = 0);
    void scheduleOnce(const SchedulerFunc& func, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Member-function forms: the function itself is the key. For a member void tick(float)
    // of the node's own class T: schedule(&T::tick, 1.0f) ... unschedule(&T::tick).
    template <typename T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatEndless,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, keyFor(fn), interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(keyFor(fn));
    }
    template <typename T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(keyFor(fn));
    }
    template <typename T>
    static std::string keyFor(void (T::*fn)(float)) {
        unsigned char bytes[sizeof(fn)];
        std::memcpy(bytes, &fn, sizeof(fn));
        std::string key = "fn:";
        static const char* hex = "0123456789abcdef";
        for (unsigned char b : bytes) {
            key += hex[b >> 4];
            key += hex[b & 15];
        }
        return key;
    }

    // Per-frame update(dt); lower priority runs first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers and the per-frame update.
    void unscheduleAll();

    void pauseTimersAndActions();
    void resumeTimersAndActions();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

    // --- coordinates --------------------------------------------------------------------
    // Local points (origin lower-left of the content) to the parent's space.
    const AffineTransform& localToParentTransform() const;
    AffineTransform parentToLocalTransform() const { return localToParentTransform().inverted(); }
    AffineTransform localToWorldTransform() const;
    AffineTransform worldToLocalTransform() const { return localToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- drawing ------------------------------------------------------------------------
    // Draws the subtree when visible: children with negative z, this node, then the rest.
    // parent: the parent's world transform and what it cascades (255 / white when it does not).
    virtual void visit(RenderBackend& backend, const RenderState& parent);
    void visit(RenderBackend& backend) { visit(backend, RenderState{}); }
    // Draws this node alone; state holds its world transform and displayed opacity/colour.
    virtual void draw(RenderBackend& backend, const RenderState& state);

  protected:
    // The state this node draws with, given the parent's.
    RenderState stateFor(const RenderState& parent) const;
    // What this node cascades to its children, given its own state.
    RenderState childStateFor(const RenderState& own) const;
    void markTransformDirty() { transformDirty_ = true; }
    void insertChild(Node* child);

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool positionAtCorner_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Rgb color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kNodeTagInvalid;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
    bool running_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;

  private:
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

// Declares `static T* create()` running T::init() (two-phase construction, autoreleased).
#define ENGINE_STATIC_CREATE(T)                   \
    static T* create() {                          \
        return ::engine::createAutoreleased<T>(); \
    }

}  // namespace engine
