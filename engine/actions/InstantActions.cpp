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
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipX(flip_);
}
FlipX* FlipX::clone() const {
    return create(flip_);
}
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
void RemoveSelf::update(float) {
    target_->removeFromParentAndCleanup(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

CallFunc* CallFunc::create(const std::function<void()>& func) {
    return createAutoreleased<CallFunc>(func);
}
bool CallFunc::init(const std::function<void()>& func) {
    ENGINE_ASSERT(func, "CallFunc without a function");
    func_ = func;
    return true;
}
void CallFunc::update(float) {
    if (func_) func_();
}
CallFunc* CallFunc::clone() const {
    return create(func_);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    return createAutoreleased<CallFuncN>(func);
}
bool CallFuncN::init(const std::function<void(Node*)>& func) {
    ENGINE_ASSERT(func, "CallFuncN without a function");
    func_ = func;
    return true;
}
void CallFuncN::update(float) {
    if (func_) func_(target_);
}
CallFuncN* CallFuncN::clone() const {
    return create(func_);
}

CallFuncND* CallFuncND::create(const std::function<void(Node*, void*)>& func, void* data) {
    return createAutoreleased<CallFuncND>(func, data);
}
bool CallFuncND::init(const std::function<void(Node*, void*)>& func, void* data) {
    ENGINE_ASSERT(func, "CallFuncND without a function");
    func_ = func;
    data_ = data;
    return true;
}
void CallFuncND::update(float) {
    if (func_) func_(target_, data_);
}
CallFuncND* CallFuncND::clone() const {
    return create(func_, data_);
}

}  // namespace engine
