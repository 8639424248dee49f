/*
 * Interpolates a timer's percentage linearly between two stored end points: startOn() looks the
 * timer up once, then update() writes to it at each step.
 */
#include "engine/ui/ProgressFromTo.h"

#include "engine/base/Log.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createWith<ProgressFromTo>(
        static_cast<bool (ProgressFromTo::*)(float, float, float)>(&ProgressFromTo::initTimed), duration,
        fromPercentage, toPercentage);
}

bool ProgressFromTo::initTimed(float duration, float fromPercentage, float toPercentage) {
    if (!ActionInterval::initTimed(duration)) return false;
    from_ = fromPercentage;
    to_ = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

void ProgressFromTo::startOn(Node* target) {
    ActionInterval::startOn(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) log("progress action run on a node that is not a progress timer");
}

void ProgressFromTo::update(float t) {
    // With from_ 20 and to_ 80, t = 0.5 sets 50. The target_ test matters because timer_ is a
    // plain pointer that only startOn() assigns.
    if (timer_ && target_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
