#pragma once
// Timers and per-frame updates, ticked once per frame by the director with dt = 1/60 s.
//
// Timing rules (every game timing depends on them):
// - Durations are compared with a tolerance of kTimeEpsilon, so a 0.1 s delay is exactly six
//   frames of 1/60 s. Time is summed in double precision: float sums of 1/60 drift past the
//   tolerance within a few seconds.
// - A timer accumulates dt every frame and fires on the first frame at which at least its
//   period has accumulated since its last call; the accumulator is then reset to 0. Period 0
//   fires every frame. The callback receives the accumulated time.
// - With an initial delay, the first call comes once the delay has accumulated, the following
//   ones every period.
// - Something scheduled during a tick (from a timer, an update or an action) first runs in the
//   next tick; something scheduled between ticks (input handlers, set-up code) runs in the
//   next tick too.
// - Scheduling a key that is already scheduled for the same target only changes its period:
//   the accumulator, the callback, the repeat count and the delay stay as they were. During
//   its last call a timer with a repeat count is no longer scheduled, so that call may
//   schedule its key afresh.
// - Order within a tick: timers (in the order they were scheduled), then per-frame updates
//   by ascending priority (ties: first scheduled first). The action manager is an update with
//   priority kPriorityActions, so actions step after every other update.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

constexpr float kTimeEpsilon = 1e-6f;
constexpr unsigned kRepeatEndless = UINT_MAX;

using SchedulerFunc = std::function<void(float)>;

class Scheduler {
  public:
    // Updates at or above kPrioritySystem belong to the engine and survive unscheduleAll().
    static constexpr int kPrioritySystem = INT_MAX - 1;
    static constexpr int kPriorityActions = INT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls func (repeat + 1) times (kRepeatEndless: until unscheduled), first after delay
    // (or after interval when delay is 0), then every interval seconds. A target is any
    // address that identifies the owner; (target, key) identifies the timer.
    void schedule(const SchedulerFunc& func, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(const SchedulerFunc& func, const void* target, const std::string& key, float interval,
                  bool paused) {
        schedule(func, target, key, interval, kRepeatEndless, 0, paused);
    }
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    // One per-frame update per target: func(dt) every tick. Scheduling it again for the same
    // target keeps the first one.
    void scheduleUpdate(const SchedulerFunc& func, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timers and the update of target.
    void unscheduleAllForTarget(const void* target);
    // Every timer and every update below kPrioritySystem.
    void unscheduleAll();

    // Paused timers and updates keep their accumulated time.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs one tick.
    void update(float dt);

    // Number of ticks begun so far (the action manager uses it to defer new actions).
    uint64_t tickIndex() const { return tickIndex_; }
    bool isTicking() const { return ticking_; }
    std::size_t timerCount() const;

  private:
    struct Timer;
    struct UpdateEntry;
    Timer* findTimer(const void* target, const std::string& key) const;
    void removeTimer(Timer* t);
    void setTargetPaused(const void* target, bool paused);
    void compact();
    static bool updateBefore(const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b);

    std::vector<std::unique_ptr<Timer>> timers_;  // in order of scheduling
    std::unordered_map<const void*, std::vector<Timer*>> timersByTarget_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;         // sorted by (priority, order)
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // added during a tick
    std::unordered_map<const void*, UpdateEntry*> updateByTarget_;
    uint64_t tickIndex_ = 0;
    uint64_t nextOrder_ = 0;
    bool ticking_ = false;
    bool dirty_ = false;  // removed entries are freed at the next tick (or unscheduleAll)
};

}  // namespace engine
