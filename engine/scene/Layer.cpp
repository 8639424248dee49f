/*
 * Ties a layer's touch and key registration to its time in the running tree. The setters store the
 * wish and act at once if the layer is running; otherwise onEnter() applies it, and onExit()
 * withdraws the registration but keeps the wish for the next entry. touchRegistered_ tracks
 * whether the layer is currently registered for touches, so that onEnter() does not register it
 * twice.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::Layer() {
    // Set directly, without the setter, since the transform starts out dirty.
    positionAtCorner_ = true;
}

// The delegate bases unregister themselves.
Layer::~Layer() = default;

bool Layer::init() {
    setContentSize(Director::shared()->getVisibleSize());
    return true;
}

void Layer::registerForTouches() {
    TouchDispatcher* d = Director::shared()->getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        d->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        d->addStandardDelegate(this, touchPriority_);
    }
}

void Layer::unregisterTouches() {
    Director::shared()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
    touchesDropped();
}

void Layer::reRegisterTouches() {
    if (!running_ || !touchEnabled_) return;
    // Mode, priority and swallowing are handed over at registration, so a change needs a fresh
    // one; touchesDropped() runs in between.
    unregisterTouches();
    registerForTouches();
    touchRegistered_ = true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerForTouches();
        touchRegistered_ = true;
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reRegisterTouches();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reRegisterTouches();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reRegisterTouches();
}

void Layer::setKeyInputEnabled(bool enabled) {
    if (keyInputEnabled_ == enabled) return;
    keyInputEnabled_ = enabled;
    if (!running_) return;
    KeyDispatcher* k = Director::shared()->getKeyDispatcher();
    if (enabled) {
        k->addDelegate(this);
    } else {
        k->removeDelegate(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_ && !touchRegistered_) {
        registerForTouches();
        touchRegistered_ = true;
    }
    // Registering before Node::onEnter() puts child layers that enter with this one later in the
    // key list, so they hear a key first.
    if (keyInputEnabled_) Director::shared()->getKeyDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // touchEnabled_ stays set, so the next onEnter() registers again.
    if (touchRegistered_) unregisterTouches();
    if (keyInputEnabled_) Director::shared()->getKeyDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
