/*
 * Holds the shared defaults of actions and the clock of timed ones. A timed step() adds dt to
 * elapsed_ and hands the capped total to updateTime(), which turns it into a fraction for
 * update(); an instant goes straight to update(1). Overrides of startOn() must call their base,
 * which stores the target and resets the clock or done flag.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Action::~Action() = default;

Action* Action::reverse() const {
    log("action has no reverse");
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startOn(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    // originalTarget_ stays set, since the manager's removeAction() finds the action's list
    // through it.
    target_ = nullptr;
}

void Action::stoppedEarly() {}

void Action::startAgainOn(Node* target) {
    startOn(target);
}

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::updateTime(double seconds) {
    // A zero duration ends here too, so the division below is never 0 / 0.
    if (seconds + kTimeEpsilon >= duration_) {
        update(1);
        return;
    }
    update(std::clamp(float(seconds / duration_), 0.0f, 1.0f));
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("action has no reverse");
    return nullptr;
}

bool ActionInterval::initTimed(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    updateTime(std::min(elapsed_, double(duration_)));
}

void ActionInterval::startOn(Node* target) {
    FiniteTimeAction::startOn(target);
    elapsed_ = 0;
}

bool ActionInterval::continueRound(Node* target, bool atLastEnd, double& rounds) {
    if (!atLastEnd) return false;
    // The qualified call skips a derived startOn(), which would read the origin afresh and lose
    // the round count.
    ActionInterval::startOn(target);
    rounds += 1;
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    log("action has no reverse");
    return nullptr;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

void ActionInstant::startOn(Node* target) {
    FiniteTimeAction::startOn(target);
    done_ = false;
}

ActionInstant* ActionInstant::reverse() const {
    log("action has no reverse");
    return nullptr;
}

}  // namespace engine
