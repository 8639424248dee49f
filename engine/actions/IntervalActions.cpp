/*
 * Turns a progress value t into node properties for timed actions. init keeps the parameters and
 * passes the duration to initTimed; startOn lets the base class attach the target first, then
 * captures whatever starting state the action needs. update computes the property from that state
 * and t, never from the value of the frame before, so skipped or uneven frames don't change the
 * result. The relative move, curve and turn also count finished rounds, which lets a repeat go on
 * from its first start without adding up rounding errors.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to the nearest step and clamps before narrowing, so a t outside 0..1 saturates instead of
// wrapping round: 0 to 255 at t = 0.5 gives 127.5, rounded to 128, and at t = 2 gives 510, held at
// 255.
uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::clamp(std::lround(lerp(float(a), float(b), t)), 0L, 255L));
}

// Clamps the sum and not the delta: base 200 with delta 100 is 250 at t = 0.5 and stays at 255
// from about t = 0.55 on.
uint8_t add8(uint8_t base, int16_t delta, float t) {
    return uint8_t(std::clamp(std::lround(float(base) + float(delta) * t), 0L, 255L));
}

// The four weights add up to 1. At t = 0 only a is left and at t = 1 only d, so a curve meets its
// end points; at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

// --- move ---------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}
bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initTimed(duration);
}
void MoveBy::startOn(Node* target) {
    ActionInterval::startOn(target);
    start_ = target->getPosition();
    rounds_ = 0;
}
void MoveBy::startAgainOn(Node* target) {
    // positionAt(1) is the same expression the round's last update wrote, so a difference means
    // something else moved the node. When continueRound declines, startOn captures a new start and
    // sets the rounds back to zero.
    if (!continueRound(target, target->getPosition() == positionAt(1), rounds_)) startOn(target);
}
Vec2 MoveBy::positionAt(float t) const {
    // k is a double, so the sum is narrowed to float just once, at the end. With start x 10, delta
    // x 5, two finished rounds and t = 0.5, k is 2.5 and x is 22.5.
    const double k = rounds_ + t;
    return Vec2(float(start_.x + k * delta_.x), float(start_.y + k * delta_.y));
}
void MoveBy::update(float t) {
    target_->setPosition(positionAt(t));
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}
bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initTimed(duration);
}
void MoveTo::startOn(Node* target) {
    MoveBy::startOn(target);
    // Needs the start_ that MoveBy::startOn has just captured. From x 10 to x 4 the delta is -6,
    // and the inherited update does the rest. Each repeat comes through here again, so a round
    // that begins at the end position has a zero delta.
    delta_ = end_ - start_;
}
MoveTo* MoveTo::clone() const {
    // Built from end_, because delta_ depends on where the last run started.
    return create(duration_, end_);
}
MoveTo* MoveTo::reverse() const {
    // The result of the base call is dropped and callers get null, so they must check before using
    // it. Where an absolute move would have to return to is known only once it has started.
    ActionInterval::reverse();
    return nullptr;
}

// --- Bézier -------------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}
bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initTimed(duration);
}
void BezierBy::startOn(Node* target) {
    ActionInterval::startOn(target);
    start_ = target->getPosition();
    rounds_ = 0;
}
void BezierBy::startAgainOn(Node* target) {
    if (!continueRound(target, target->getPosition() == positionAt(1), rounds_)) startOn(target);
}
// The curve is evaluated from 0 because its points are offsets, and each finished round shifts it
// by the whole endPosition. With an end x of 100 and two finished rounds, the third runs from
// start + 200 to start + 300.
Vec2 BezierBy::positionAt(float t) const {
    const BezierConfig& c = config_;
    const double x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    const double y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    return Vec2(float(start_.x + rounds_ * c.endPosition.x + x),
                float(start_.y + rounds_ * c.endPosition.y + y));
}
void BezierBy::update(float t) {
    target_->setPosition(positionAt(t));
}
BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}
BezierBy* BezierBy::reverse() const {
    // The same curve walked back from its end: relative to the end point.
    const BezierConfig& c = config_;
    // The control points swap places because the way back meets them in the opposite order. On one
    // axis, end 10 with points 2 and 7 becomes end -10 with points -3 and -8. The braces follow
    // the field order of BezierConfig: end point first.
    BezierConfig r{-c.endPosition, c.controlPoint_2 - c.endPosition, c.controlPoint_1 - c.endPosition};
    return create(duration_, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}
bool BezierTo::init(float duration, const BezierConfig& config) {
    // The given points are kept apart because startOn overwrites config_ with relative ones. Until
    // then config_ holds the absolute points.
    absolute_ = config;
    return BezierBy::init(duration, config);
}
void BezierTo::startOn(Node* target) {
    BezierBy::startOn(target);
    // Always derived from absolute_, so starting again from another place doesn't subtract a start
    // twice. An end x of 50 with the node at 20 becomes 30.
    config_ = {absolute_.endPosition - start_, absolute_.controlPoint_1 - start_,
               absolute_.controlPoint_2 - start_};
}
BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}
BezierTo* BezierTo::reverse() const {
    ActionInterval::reverse();
    return nullptr;
}

// --- rotate -------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    return createAutoreleased<RotateTo>(duration, angle);
}
bool RotateTo::init(float duration, float angle) {
    end_ = angle;
    return initTimed(duration);
}
void RotateTo::startOn(Node* target) {
    ActionInterval::startOn(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // The result is not wrapped back into one turn: from 350 to 10 the difference is -340,
    // corrected to 20, so the node ends at 370, which faces the same way as 10. A difference of
    // exactly 180 or -180 is left alone and keeps its direction.
    diff_ = std::fmod(end_, 360.0f) - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    target_->setRotation(start_ + diff_ * t);
}
RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

RotateBy* RotateBy::create(float duration, float delta) {
    return createAutoreleased<RotateBy>(duration, delta);
}
bool RotateBy::init(float duration, float delta) {
    delta_ = delta;
    return initTimed(duration);
}
void RotateBy::startOn(Node* target) {
    ActionInterval::startOn(target);
    start_ = target->getRotation();
    rounds_ = 0;
}
void RotateBy::startAgainOn(Node* target) {
    if (!continueRound(target, target->getRotation() == angleAt(1), rounds_)) startOn(target);
}
float RotateBy::angleAt(float t) const {
    // Whole turns are kept, not reduced: start 0, delta 90, four finished rounds and t = 0.5 give
    // 405. startAgainOn compares the node's rotation with this unwrapped value.
    return float(start_ + (rounds_ + t) * delta_);
}
void RotateBy::update(float t) {
    target_->setRotation(angleAt(t));
}
RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

// --- scale --------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initTimed(duration);
}
void ScaleTo::startOn(Node* target) {
    ActionInterval::startOn(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
    target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}
void ScaleBy::startOn(Node* target) {
    // Skips ScaleTo::startOn on purpose, since endX_ and endY_ are factors here and not final
    // scales. A start of 2 with factor 3 gives a delta of 2 * 3 - 2 = 4, and the inherited update
    // ends at 6.
    ActionInterval::startOn(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}
ScaleBy* ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}
ScaleBy* ScaleBy::reverse() const {
    // The reciprocal undoes the factor, 4 by 0.25, which requires both factors to be non-zero.
    return create(duration_, 1 / endX_, 1 / endY_);
}

// --- opacity and colour -------------------------------------------------------------------

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}
void FadeIn::update(float t) {
    target_->setOpacity(lerp8(0, 255, t));
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}
void FadeOut::update(float t) {
    target_->setOpacity(lerp8(255, 0, t));
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}
bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initTimed(duration);
}
void FadeTo::startOn(Node* target) {
    ActionInterval::startOn(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    target_->setOpacity(lerp8(from_, to_, t));
}
FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createAutoreleased<TintTo>(duration, Rgb{r, g, b});
}
bool TintTo::init(float duration, Rgb color) {
    to_ = color;
    return initTimed(duration);
}
void TintTo::startOn(Node* target) {
    ActionInterval::startOn(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    target_->setColor({lerp8(from_.r, to_.r, t), lerp8(from_.g, to_.g, t), lerp8(from_.b, to_.b, t)});
}
TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}
bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initTimed(duration);
}
void TintBy::startOn(Node* target) {
    ActionInterval::startOn(target);
    from_ = target->getColor();
}
void TintBy::update(float t) {
    // Channels clamp separately, so one that reaches its limit stays there while the others go on
    // changing.
    target_->setColor({add8(from_.r, dr_, t), add8(from_.g, dg_, t), add8(from_.b, db_, t)});
}
TintBy* TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}
TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts. Clamping is not undone: 200 + 100 stops
    // at 255, and the reverse then leads to 155.
    return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

// --- blink and delay ----------------------------------------------------------------------

Blink* Blink::create(float duration, unsigned times) {
    return createAutoreleased<Blink>(duration, times);
}
bool Blink::init(float duration, unsigned times) {
    times_ = times;
    return initTimed(duration);
}
void Blink::startOn(Node* target) {
    ActionInterval::startOn(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    // Handles the end explicitly, as the phase test below could leave the node hidden there. The
    // zero test also guards the division.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.0f / float(times_);
    // With two blinks a slice is 0.5: t = 0.6 leaves m at 0.1, below 0.25, so the node is hidden;
    // t = 0.8 leaves 0.3, so it is shown.
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}
void Blink::stop() {
    // Runs before the base class stops the action, because restoring the visibility needs target_.
    stoppedEarly();
    ActionInterval::stop();
}
void Blink::stoppedEarly() {
    // Without a target nothing was started, and originalVisible_ holds no captured state.
    if (target_) target_->setVisible(originalVisible_);
}
Blink* Blink::clone() const {
    return create(duration_, times_);
}

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
