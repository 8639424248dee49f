#pragma once
// Actions made of actions. They work on the total elapsed time, so the time an inner action
// overshoots its end by is carried into the next one, and instant actions that fall on the
// same moment run in the same step (see Action.h).
#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// One after the other. An inner action starts (reads its target's state) when its turn comes.
class Sequence : public ActionInterval {
  public:
    // Null entries are skipped (so a trailing nullptr is harmless).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void stop() override;
    void stoppedEarly() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each inner action
    std::size_t current_ = 0;     // first inner action not finished
    bool currentStarted_ = false;
    bool again_ = false;  // a later round of a repeat: the parts start with startAgainOn()
};

// All at once; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void stop() override;
    void stoppedEarly() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// The inner action `times` times; each later round restarts it with startAgainOn().
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void stop() override;
    void stoppedEarly() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;  // finished rounds
    bool innerRunning_ = false;
};

// The inner action over and over until stopped; never done. Later rounds restart it with
// startAgainOn().
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    bool isDone() const override { return false; }
    void startOn(Node* target) override;
    void startAgainOn(Node* target) override;
    void step(float dt) override;
    void stop() override;
    void stoppedEarly() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
