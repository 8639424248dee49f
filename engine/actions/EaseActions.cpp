/*
 * Bends the timing of an inner action without changing its length. The ease keeps the clock
 * itself: each update passes the time fraction through the class's curve and hands the result to
 * the inner action, which is driven by update() and not stepped from here. Starting, stopping and
 * early stopping are passed on, so the inner action must be started through its ease. Clones and
 * reverses wrap a fresh copy or reverse of the inner action.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/PortableMath.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

template <typename T>
T* makeEase(ActionInterval* inner) {
    return createAutoreleased<T>(inner);
}
template <typename T>
T* makeRateEase(ActionInterval* inner, float rate) {
    return createAutoreleased<T>(inner, rate);
}
}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    ENGINE_ASSERT(inner, "ease of a null action");
    if (!inner) return false;
    inner_ = inner;
    // The duration is taken once, here; changing the inner action's duration later does not alter
    // the ease's.
    return initTimed(inner->getDuration());
}

void ActionEase::startOn(Node* target) {
    ActionInterval::startOn(target);
    inner_->startOn(target);
}

void ActionEase::startAgainOn(Node* target) {
    // Calls the plain startOn() of the base to reset only this clock; the inner action gets
    // startAgainOn(), so a relative move keeps its origin and round count.
    ActionInterval::startOn(target);
    inner_->startAgainOn(target);
}

void ActionEase::stoppedEarly() {
    inner_->stoppedEarly();
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The back curves leave 0..1, so the inner action must accept fractions slightly below 0 or
    // above 1.
    inner_->update(ease(t));
}

bool EaseRateAction::init(ActionInterval* inner, float rate) {
    // The rate must not be 0: EaseOut and two of the reverses divide by it.
    rate_ = rate;
    return ActionEase::init(inner);
}

// --- rate curves --------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return makeRateEase<EaseIn>(inner, rate);
}
float EaseIn::ease(float t) const {
    return portablePow(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
EaseIn* EaseIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    // The class stays and the rate is inverted: rate 2 reverses to t^0.5. An inner action without
    // a reverse gives null.
    return r ? create(r, 1 / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return makeRateEase<EaseOut>(inner, rate);
}
float EaseOut::ease(float t) const {
    return portablePow(t, 1 / rate_);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
EaseOut* EaseOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r, 1 / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return makeRateEase<EaseInOut>(inner, rate);
}
float EaseInOut::ease(float t) const {
    // Each half is a scaled power curve, meeting at 0.5. With rate 2, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875; this symmetry is why reverse() keeps the rate.
    t *= 2;
    if (t < 1) return 0.5f * portablePow(t, rate_);
    return 1.0f - 0.5f * portablePow(2 - t, rate_);
}
EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r, rate_) : nullptr;
}

// --- fixed curves -------------------------------------------------------------------------

#define ENGINE_EASE_IMPL(Name, Reverse)                                    \
    Name* Name::create(ActionInterval* inner) {                            \
        return makeEase<Name>(inner);                                      \
    }                                                                      \
    Name* Name::clone() const {                                            \
        return create(inner_->clone());                                    \
    }                                                                      \
    ActionEase* Name::reverse() const {                                    \
        ActionInterval* r = inner_->reverse();                             \
        return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr; \
    }
// The second name is the curve used by reverse(); in-out curves are symmetric and name themselves.
ENGINE_EASE_IMPL(EaseSineIn, EaseSineOut)
ENGINE_EASE_IMPL(EaseSineOut, EaseSineIn)
ENGINE_EASE_IMPL(EaseSineInOut, EaseSineInOut)
ENGINE_EASE_IMPL(EaseExponentialIn, EaseExponentialOut)
ENGINE_EASE_IMPL(EaseExponentialOut, EaseExponentialIn)
ENGINE_EASE_IMPL(EaseExponentialInOut, EaseExponentialInOut)
ENGINE_EASE_IMPL(EaseBackIn, EaseBackOut)
ENGINE_EASE_IMPL(EaseBackOut, EaseBackIn)
ENGINE_EASE_IMPL(EaseBackInOut, EaseBackInOut)
#undef ENGINE_EASE_IMPL

float EaseSineIn::ease(float t) const {
    return t >= 1 ? 1 : 1 - portableCos(t * kPi / 2);
}
float EaseSineOut::ease(float t) const {
    return portableSin(t * kPi / 2);
}
float EaseSineInOut::ease(float t) const {
    return t >= 1 ? 1 : -0.5f * (portableCos(kPi * t) - 1);
}

float EaseExponentialIn::ease(float t) const {
    // Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0 : t >= 1 ? 1 : portablePow(2.0f, 10 * (t - 1));
}
float EaseExponentialOut::ease(float t) const {
    return t >= 1 ? 1 : 1 - portablePow(2.0f, -10 * t);
}
float EaseExponentialInOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    t *= 2;
    if (t < 1) return 0.5f * portablePow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - portablePow(2.0f, -10 * (t - 1)));
}

float EaseBackIn::ease(float t) const {
    if (t >= 1) return 1;
    // Negative until t = o / (o + 1), about 0.63; t = 0.5 gives about -0.088.
    const float o = kBackOvershoot;
    return t * t * ((o + 1) * t - o);
}
float EaseBackOut::ease(float t) const {
    if (t >= 1) return 1;
    const float o = kBackOvershoot;
    t -= 1;
    return t * t * ((o + 1) * t + o) + 1;
}
float EaseBackInOut::ease(float t) const {
    if (t >= 1) return 1;
    // Each half is halved in size, so the larger constant keeps the overshoot near 10%.
    const float o = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

}  // namespace engine
