#pragma once
// Eases: run an inner action with its time fraction t reshaped by a curve (f(0) = 0, f(1) = 1).
#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    bool init(ActionInterval* inner);
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void stop() override;
    void stoppedEarly() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve.
    virtual float ease(float t) const = 0;

  protected:
    RefPtr<ActionInterval> inner_;
};

// Curves with a rate: in t^rate, out t^(1/rate), in-out both halves.
class EaseRateAction : public ActionEase {
  public:
    bool init(ActionInterval* inner, float rate);
    float getRate() const { return rate_; }

  protected:
    float rate_ = 2;
};

#define ENGINE_EASE_RATE(Name)                                  \
    class Name : public EaseRateAction {                        \
      public:                                                   \
        static Name* create(ActionInterval* inner, float rate); \
        float ease(float t) const override;                     \
        Name* clone() const override;                           \
        Name* reverse() const override;                         \
    };
ENGINE_EASE_RATE(EaseIn)
ENGINE_EASE_RATE(EaseOut)
ENGINE_EASE_RATE(EaseInOut)
#undef ENGINE_EASE_RATE

#define ENGINE_EASE(Name, Reverse)                  \
    class Name : public ActionEase {                \
      public:                                       \
        static Name* create(ActionInterval* inner); \
        float ease(float t) const override;         \
        Name* clone() const override;               \
        ActionEase* reverse() const override;       \
    };
ENGINE_EASE(EaseSineIn, EaseSineOut)
ENGINE_EASE(EaseSineOut, EaseSineIn)
ENGINE_EASE(EaseSineInOut, EaseSineInOut)
ENGINE_EASE(EaseExponentialIn, EaseExponentialOut)
ENGINE_EASE(EaseExponentialOut, EaseExponentialIn)
ENGINE_EASE(EaseExponentialInOut, EaseExponentialInOut)
// Back: overshoots (goes a little past the start / end) and comes back.
ENGINE_EASE(EaseBackIn, EaseBackOut)
ENGINE_EASE(EaseBackOut, EaseBackIn)
ENGINE_EASE(EaseBackInOut, EaseBackInOut)
#undef ENGINE_EASE

}  // namespace engine
