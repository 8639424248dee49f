#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::Layer() {
    ignoreAnchor_ = true;
}

// The delegate bases unregister themselves.
Layer::~Layer() = default;

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        d->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        d->addStandardDelegate(this, touchPriority_);
    }
}

void Layer::unregisterTouches() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
    touchesDropped();
}

void Layer::reRegisterTouches() {
    if (!running_ || !touchEnabled_) return;
    unregisterTouches();
    registerWithTouchDispatcher();
    touchRegistered_ = true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerWithTouchDispatcher();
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

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    KeypadDispatcher* k = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        k->addDelegate(this);
    } else {
        k->removeDelegate(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchRegistered_) unregisterTouches();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
