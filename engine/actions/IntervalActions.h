#pragma once
// Actions over time on a node's position, rotation, scale, opacity, colour and visibility.
// Each reads the target's starting state when it starts (see Action.h for the timing model).
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Types.h"

namespace engine {

// Relative moves and turns keep the position where they started and the rounds a repeat has
// finished since (startAgainOn continues them while nothing else moved the node), so round k
// of a repeat ends at the nearest float to start + k x delta.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    // start + (rounds + t) x delta, summed in double precision.
    Vec2 positionAt(float t) const;

    Vec2 delta_, start_;
    double rounds_ = 0;  // rounds of a repeat finished since start_
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override { startOn(target); }
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

  private:
    Vec2 end_;
};

// Cubic Bézier: from the start through control points 1 and 2 to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Points relative to the starting position.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

  protected:
    Vec2 positionAt(float t) const;

    BezierConfig config_;  // relative while running
    Vec2 start_;
    double rounds_ = 0;  // rounds of a repeat finished since start_
};

// Points in the parent's space.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override { startOn(target); }
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

  private:
    BezierConfig absolute_;
};

// Degrees, clockwise. RotateTo turns the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void startOn(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

  private:
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float delta);
    bool init(float duration, float delta);
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float angleAt(float t) const;

    float delta_ = 0, start_ = 0;
    double rounds_ = 0;  // rounds of a repeat finished since start_
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startOn(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

  protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the starting scale.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startOn(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Opacity from 0 up to 255, whatever it was before.
class FadeIn : public ActionInterval {
  public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initTimed(duration); }
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
};

// Opacity from 255 down to 0, whatever it was before.
class FadeOut : public ActionInterval {
  public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initTimed(duration); }
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
};

// Opacity from the current value to the given one.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startOn(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

  private:
    uint8_t to_ = 255, from_ = 255;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, Rgb color);
    void startOn(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

  private:
    Rgb to_, from_;
};

class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startOn(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Rgb from_;
};

// Hides and shows the target `times` times over the duration (each blink: hidden for the
// first half of its slice, shown for the second); ends with the visibility it started with.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, unsigned times);
    bool init(float duration, unsigned times);
    void startOn(Node* target) override;
    void update(float t) override;
    void stop() override;
    // A blink stopped in its hidden phase shows its node again.
    void stoppedEarly() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

  private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initTimed(duration); }
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

}  // namespace engine
