/*
 * Runs a timer from its current percentage to a fixed target, reusing the base class's
 * interpolation and replacing only the start value.
 */
#include "engine/ui/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createWith<ProgressTo>(static_cast<bool (ProgressTo::*)(float, float)>(&ProgressTo::initTimed),
                                  duration, percentage);
}

bool ProgressTo::initTimed(float duration, float percentage) {
    return ProgressFromTo::initTimed(duration, 0, percentage);
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

ProgressTo* ProgressTo::reverse() const {
    log("action has no reverse");
    return nullptr;
}

void ProgressTo::startOn(Node* target) {
    ProgressFromTo::startOn(target);
    // The base call must come first because it sets timer_. This overwrites the placeholder 0 from
    // initTimed() at every start.
    if (timer_) from_ = timer_->getPercentage();
}

}  // namespace engine
