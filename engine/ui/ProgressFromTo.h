#pragma once
// Runs a ProgressTimer's percentage from one value to another over a duration. On any other
// target it logs once when started and does nothing.
#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initTimed(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startOn(Node* target) override;
    void update(float t) override;

  protected:
    float from_ = 0, to_ = 0;
    ProgressTimer* timer_ = nullptr;  // the target as a timer, null otherwise
};

}  // namespace engine
