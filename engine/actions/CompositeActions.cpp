/*
 * Runs inner actions in a row, side by side or in rounds, by telling each one how much of its own
 * time has passed. In the three timed classes update() turns a fraction into seconds and
 * updateTime() does the work; RepeatForever has no duration and drives its inner action through
 * step(). An inner action that reaches its end is first updated to its exact duration and then
 * stopped, and flags or indexes record this so that stop() reaches only what is still running.
 * startAgainOn() mirrors startOn() but passes the "again" start down to the inner actions.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Elapsed seconds for a fraction t of a duration (exact at the end).
double timeAt(float t, float duration) {
    return t >= 1 ? double(duration) : double(t) * duration;
}

// The tolerance keeps a rounding error just below an end from delaying that end to the next step.
bool reached(double now, double end) {
    return now + kTimeEpsilon >= end;
}

}  // namespace

// --- Sequence -----------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// starts_ grows in step with actions_, so one index serves both. Durations 1, 0 and 2 give starts
// 0, 1 and 1 and a total of 3.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initTimed(float(total));
}

void Sequence::startOn(Node* target) {
    ActionInterval::startOn(target);
    current_ = 0;
    currentStarted_ = false;
    again_ = false;
}

void Sequence::startAgainOn(Node* target) {
    startOn(target);
    // Set after startOn(), which clears it.
    again_ = true;
}

void Sequence::update(float t) {
    updateTime(timeAt(t, duration_));
}

// One call may pass several parts. With durations 0.5, 0 and 1, a first call at 0.7 s runs the
// first two to their ends, then starts the third and gives it 0.2 s. Once all are finished,
// current_ equals the size and further calls do nothing.
void Sequence::updateTime(double now) {
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            if (again_)
                a->startAgainOn(target_);
            else
                a->startOn(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        if (reached(now, start + a->getDuration())) {
            // The part gets its exact duration, not the overshoot, so it lands on its end state
            // before the next part starts and reads the target.
            a->updateTime(a->getDuration());
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->updateTime(now - start);
        break;
    }
}

void Sequence::stop() {
    // Parts before current_ were stopped as they finished and later ones have not started, so at
    // most one needs stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Reaches the running part only while currentStarted_ is set, so it has no effect once stop() has
// run.
void Sequence::stoppedEarly() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stoppedEarly();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // Without this check init() would skip the null and build a shorter sequence, so one part
        // that cannot be reversed makes the whole reverse null.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// --- Spawn --------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

// Durations 1, 3 and 2 give 3; with no actions the duration is 0.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initTimed(longest);
}

void Spawn::startOn(Node* target) {
    ActionInterval::startOn(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startOn(target);
}

void Spawn::startAgainOn(Node* target) {
    // Calls the base start, not Spawn::startOn(), which would give the inner actions a first-time
    // start.
    ActionInterval::startOn(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startAgainOn(target);
}

void Spawn::update(float t) {
    updateTime(timeAt(t, duration_));
}

// Each action sees the same elapsed time. One that is shorter than the spawn is stopped at its own
// end, and its finished_ flag keeps later calls from touching it again.
void Spawn::updateTime(double now) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        if (reached(now, a->getDuration())) {
            a->updateTime(a->getDuration());
            a->stop();
            finished_[i] = true;
        } else {
            a->updateTime(now);
        }
    }
}

// finished_ is empty until the first start, hence the size check. Marking everything finished
// afterwards means that a second stop() does not reach the inner actions.
void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::stoppedEarly() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stoppedEarly();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// --- Repeat -------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

// Zero times is allowed: the duration is 0 and the inner action is never started.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    ENGINE_ASSERT(action, "Repeat of a null action");
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initTimed(float(double(action->getDuration()) * times));
}

void Repeat::startOn(Node* target) {
    ActionInterval::startOn(target);
    done_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startOn(target);
}

void Repeat::startAgainOn(Node* target) {
    ActionInterval::startOn(target);
    done_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startAgainOn(target);
}

void Repeat::update(float t) {
    updateTime(timeAt(t, duration_));
}

// With rounds of 0.5 s and 3 times, a first call at 1.2 s finishes the rounds ending at 0.5 and
// 1.0, restarts the inner action and gives it the remaining 0.2 s. Round ends are multiplied out
// from done_ rather than summed, so rounding errors do not build up over many rounds.
void Repeat::updateTime(double now) {
    if (!innerRunning_) return;
    const double round = inner_->getDuration();
    // At the end of the whole repeat, very short rounds must all finish in this call instead of
    // one per step.
    const bool atEnd = reached(now, duration_);
    // Finish every round that the elapsed time has passed; the rest carries into the next.
    while (done_ < times_ && (round <= kTimeEpsilon || reached(now, double(done_ + 1) * round))) {
        inner_->updateTime(round);
        inner_->stop();
        ++done_;
        innerRunning_ = done_ < times_;
        // After the last round the inner action stays stopped; a restart here could disturb the
        // end state it has just set.
        if (!innerRunning_) return;
        inner_->startAgainOn(target_);
        if (round <= kTimeEpsilon && !atEnd) return;  // zero-length rounds: one per step
    }
    inner_->updateTime(now - double(done_) * round);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::stoppedEarly() {
    if (innerRunning_) inner_->stoppedEarly();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

// The order of equal rounds does not matter, so reversing the inner action is enough.
Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// --- RepeatForever ------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    ENGINE_ASSERT(action, "RepeatForever of a null action");
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startOn(Node* target) {
    Action::startOn(target);
    inner_->startOn(target);
}

void RepeatForever::startAgainOn(Node* target) {
    Action::startOn(target);
    inner_->startAgainOn(target);
}

// A long step can finish several rounds, hence the loop. If a 0.4 s round has 0.5 s elapsed, the
// inner action restarts and is stepped by the 0.1 s left over.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    const float round = inner_->getDuration();
    while (inner_->isDone()) {
        // Read before the restart, while the elapsed time still belongs to the finished round.
        const double overflow = inner_->getElapsed() - round;
        inner_->stop();
        inner_->startAgainOn(target_);
        // A zero-length round runs once per step; otherwise the overshoot starts the next one.
        if (round <= kTimeEpsilon) break;
        inner_->step(float(std::max(overflow, 0.0)));
    }
}

// The inner action runs from startOn() on, since step() restarts it after each round, so no
// running flag is needed.
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::stoppedEarly() {
    inner_->stoppedEarly();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
