#pragma once
// Runs a ProgressTimer's percentage from wherever it stands when the action starts to the
// given value over a duration.
#include "engine/ui/ProgressFromTo.h"

namespace engine {

class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float duration, float percentage);
    bool initTimed(float duration, float percentage);

    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;  // none: logs and returns null
    void startOn(Node* target) override;
};

}  // namespace engine
