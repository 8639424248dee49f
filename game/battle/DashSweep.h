#pragma once
// The speed dash's push on an enemy plane. Each push moves the plane by its distance over its
// time; pushes overlap and add up, so a plane pushed every frame is swept down faster and
// faster. The sum is laid over whatever flight the plane has: a flight that places the plane
// anew each frame gets the whole offset on top, a plane nobody else moves gets the increase.
// One sweep per plane (tag kTag), kept until the plane goes.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

class DashSweep : public engine::Action {
  public:
    static constexpr int kTag = 10600;

    static DashSweep* create();
    bool init() { return true; }
    // The plane's sweep, created and run on it when it has none yet.
    static DashSweep* sweepOf(engine::Node* plane);

    // One more push of delta over seconds, starting now.
    void push(const engine::Vec2& delta, float seconds);
    // The offset laid over the plane's flight so far.
    engine::Vec2 offset() const { return applied_; }

    bool isDone() const override { return false; }
    void step(float dt) override;
    DashSweep* clone() const override;

  private:
    struct Push {
        engine::Vec2 delta;
        double seconds;
        double age;
    };
    std::vector<Push> pushes_;
    engine::Vec2 settled_;  // sum of the pushes that have run their course
    engine::Vec2 applied_;  // offset laid over the flight at the last step
    engine::Vec2 lastSet_;  // where the last step put the plane
    bool placed_ = false;   // a step has placed the plane
};
