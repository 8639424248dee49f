#pragma once
// Base classes of timed actions. An action runs on one target node; the action manager steps
// it once per frame with dt = 1/60 s.
//
// Timing model (the game's timings depend on it):
// - An action run during frame k (from a timer, an update, another action) takes its first
//   step in frame k+1; one run between frames (input handlers, set-up code) takes its first
//   step in the next frame. Each step adds dt to the elapsed time, so a 0.1 s action run
//   before frame n finishes in frame n+5, its sixth step.
// - Durations are compared with a tolerance of kTimeEpsilon (1e-6 s). Elapsed time is summed
//   in double precision and composites hand their parts exact seconds (updateTime), so long
//   actions stay frame-exact.
// - Sequences, repeats and spawns work on the total elapsed time, so the time one action
//   overshoots its end by is carried into the next one; instant actions placed at the same
//   moment fire in the same step.
// - When an action ends, update(1) has been called and then stop(); a stopped action (stopAction,
//   cleanup) is not finished: its stop() is not called and the target stays as it was, except
//   that stoppedEarly() lets an action undo a temporary change (a blink shows its node again).
// - Repeat and RepeatForever start the second and later rounds with startAgainOn(); relative
//   moves and turns then continue from their own origin and round count, so round k ends at
//   the nearest float to start + k x delta instead of drifting by a rounding error per round.
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
  public:
    ~Action() override;

    // A fresh, not started copy (autoreleased).
    virtual Action* clone() const = 0;
    // The reversed action (autoreleased); null with a log line where there is none.
    virtual Action* reverse() const;

    virtual bool isDone() const;
    // Called when the action is run on target; restarts the action's clock.
    virtual void startOn(Node* target);
    // Called once after the last update(1); the target is forgotten.
    virtual void stop();
    // Called when the action is removed before it ended (stopAction, stopAllActions, cleanup);
    // composites pass it to their running parts. The default does nothing.
    virtual void stoppedEarly();
    // Starts the next round of a repeat on the same target. The default is startOn().
    virtual void startAgainOn(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt);
    // t in 0..1: the fraction of the duration that has passed.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

// An action with a known duration (0 for instants).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // Brings the action to `seconds` after its start (clamped to the duration). Composites and
    // frame animations work on these exact seconds; the rest get update(fraction).
    virtual void updateTime(double seconds);
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

  protected:
    float duration_ = 0;
};

// Base of every action that runs over time: derive it and implement update(t), t in 0..1.
// startOn() is the place to read the target's starting state (call the base first).
class ActionInterval : public FiniteTimeAction {
  public:
    bool initTimed(float duration);
    bool isDone() const override;
    void step(float dt) override;
    void startOn(Node* target) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

  protected:
    // For relative actions starting a later round of a repeat: while the target still stands
    // where the last round ended (atLastEnd), restarts the clock, counts the round and gives
    // true; otherwise false, and the caller starts afresh from where the target is.
    bool continueRound(Node* target, bool atLastEnd, double& rounds);

    double elapsed_ = 0;
};

// Happens at once: the first step calls update(1) and the action is done.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void startOn(Node* target) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

  private:
    bool done_ = false;
};

}  // namespace engine
