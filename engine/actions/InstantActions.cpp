/*
 * Applies a single change to the target, or makes a single call, each time update() runs; the
 * fraction passed in is ignored. The create functions go through init() to store the arguments,
 * and clone() builds a fresh action from those same arguments. Actions that touch the node use
 * target_ without a check, so they must be started on a node before they are updated.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}
void Show::update(float) {
    target_->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
// Reversing gives the opposite fixed state, not the visibility the node had before.
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
void Hide::update(float) {
    target_->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
// Depends on the current state, so running it twice cancels out; that is why its reverse is simply
// a copy.
void ToggleVisibility::update(float) {
    target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::update(float) {
    target_->setPosition(position_);
}
Place* Place::clone() const {
    return create(position_);
}

FlipX* FlipX::create(bool flip) {
    return createAutoreleased<FlipX>(flip);
}
bool FlipX::init(bool flip) {
    flip_ = flip;
    return true;
}
void FlipX::update(float) {
    // The cast is made on each run and gives null for other node types, which are then left alone.
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipX(flip_);
}
FlipX* FlipX::clone() const {
    return create(flip_);
}
// Sets the opposite value whatever the sprite had before: the reverse of a flip to true is a flip
// to false, even if the sprite was already flipped at the start.
FlipX* FlipX::reverse() const {
    return create(!flip_);
}

FlipY* FlipY::create(bool flip) {
    return createAutoreleased<FlipY>(flip);
}
bool FlipY::init(bool flip) {
    flip_ = flip;
    return true;
}
void FlipY::update(float) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipY(flip_);
}
FlipY* FlipY::clone() const {
    return create(flip_);
}
FlipY* FlipY::reverse() const {
    return create(!flip_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}
// Removal may also drop the node's actions, this one among them, so nothing is done after this
// call.
void RemoveSelf::update(float) {
    target_->removeFromParent(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

Callback* Callback::create(const std::function<void()>& func) {
    return createAutoreleased<Callback>(func);
}
// An empty function trips the assertion, but init() still succeeds; where assertions do not stop
// the program, update() just skips the call.
bool Callback::init(const std::function<void()>& func) {
    ENGINE_ASSERT(func, "Callback without a function");
    func_ = func;
    return true;
}
void Callback::update(float) {
    if (func_) func_();
}
// The function object is copied with its captures, so pointers captured in it are shared by both
// actions.
Callback* Callback::clone() const {
    return create(func_);
}

NodeCallback* NodeCallback::create(const std::function<void(Node*)>& func) {
    return createAutoreleased<NodeCallback>(func);
}
bool NodeCallback::init(const std::function<void(Node*)>& func) {
    ENGINE_ASSERT(func, "NodeCallback without a function");
    func_ = func;
    return true;
}
// Passes the node the action runs on, so one function can serve clones running on different nodes.
void NodeCallback::update(float) {
    if (func_) func_(target_);
}
NodeCallback* NodeCallback::clone() const {
    return create(func_);
}

NodeDataCallback* NodeDataCallback::create(const std::function<void(Node*, void*)>& func, void* data) {
    return createAutoreleased<NodeDataCallback>(func, data);
}
// Only the pointer is stored, and clones get the same one, so the data must stay valid for as long
// as any of them can still run.
bool NodeDataCallback::init(const std::function<void(Node*, void*)>& func, void* data) {
    ENGINE_ASSERT(func, "NodeDataCallback without a function");
    func_ = func;
    data_ = data;
    return true;
}
void NodeDataCallback::update(float) {
    if (func_) func_(target_, data_);
}
NodeDataCallback* NodeDataCallback::clone() const {
    return create(func_, data_);
}

}  // namespace engine
