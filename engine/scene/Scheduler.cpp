/*
 * Runs timed callbacks and per-frame updates from update(), timers first. The vectors own the
 * entries, while the two maps hold raw pointers to the live ones for lookup by target.
 * Unscheduling drops an entry from its map at once and marks it removed; compact() frees it later,
 * so a callback can unschedule anything, itself included, while the loops run. Updates added
 * during a tick wait in pendingUpdates_ and are merged by priority at its end. The ticking_ flag
 * decides which of these paths is taken.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

struct Scheduler::Timer {
    const void* target;
    std::string key;
    SchedulerFunc func;
    float interval;
    float delay;
    // Calls still allowed after the first one: 0 means a single call.
    unsigned repeat;
    unsigned timesExecuted = 0;
    double elapsed = 0;  // double: float sums of 1/60 fall a frame behind within seconds
    // True until the first call when a delay was given; after that the interval applies.
    bool useDelay;
    bool paused;
    bool removed = false;
};

// A per-frame callback. The increasing order value breaks ties between equal priorities, so
// sorting keeps the order of scheduling.
struct Scheduler::UpdateEntry {
    const void* target;
    int priority;
    uint64_t order;
    SchedulerFunc func;
    bool paused;
    bool removed = false;
};

// Constructor and destructor are defined here because destroying the unique_ptr vectors needs the
// complete Timer and UpdateEntry types, which the header only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Searches only live timers, since removal takes a timer out of its target's list. A key is
// therefore free for reuse while its old Timer still waits in timers_ to be freed.
Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    auto it = timersByTarget_.find(target);
    if (it == timersByTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(const SchedulerFunc& func, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    ENGINE_ASSERT(func, "scheduling an empty callback");
    if (!func) return;
    // A negative interval acts like 0 and fires on every tick.
    if (interval < 0) interval = 0;
    if (Timer* t = findTimer(target, key)) {
        t->interval = interval;
        return;
    }
    auto t =
        std::make_unique<Timer>(Timer{target, key, func, interval, delay, repeat, 0, 0, delay > 0, paused});
    timersByTarget_[target].push_back(t.get());
    timers_.push_back(std::move(t));
}

void Scheduler::removeTimer(Timer* t) {
    t->removed = true;
    dirty_ = true;
    auto it = timersByTarget_.find(t->target);
    if (it == timersByTarget_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
    // Dropping empty lists keeps the map from collecting targets that no longer have timers.
    if (list.empty()) timersByTarget_.erase(it);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) removeTimer(t);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(const SchedulerFunc& func, const void* target, int priority, bool paused) {
    ENGINE_ASSERT(func, "scheduling an empty update");
    if (!func || updateByTarget_.count(target)) return;
    auto e = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, nextOrder_++, func, paused});
    updateByTarget_[target] = e.get();
    // Inserting into updates_ now would shift entries under the loop in update(), which could then
    // run one twice.
    if (ticking_) {
        pendingUpdates_.push_back(std::move(e));
    } else {
        auto pos = std::upper_bound(updates_.begin(), updates_.end(), e, updateBefore);
        updates_.insert(pos, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = updateByTarget_.find(target);
    if (it == updateByTarget_.end()) return;
    it->second->removed = true;
    // Erasing the map entry right away lets the target schedule a new update even before the
    // marked one is freed.
    updateByTarget_.erase(it);
    dirty_ = true;
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return updateByTarget_.count(target) != 0;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end()) {
        // Marks the timers directly, because removeTimer() would erase from the list being walked.
        for (Timer* t : it->second) t->removed = true;
        timersByTarget_.erase(it);
        dirty_ = true;
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->removed = true;
    timersByTarget_.clear();
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            // Entries already removed are skipped because their target may have a newer update in
            // the map, and erasing by target would drop that one.
            if (e->priority >= kPrioritySystem || e->removed) continue;
            e->removed = true;
            updateByTarget_.erase(e->target);
        }
    }
    dirty_ = true;
    // Outside a tick the callbacks and whatever they captured are released immediately; during
    // one, the compact() at the end of update() does it.
    if (!ticking_) compact();
}

void Scheduler::setTargetPaused(const void* target, bool paused) {
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end())
        for (Timer* t : it->second) t->paused = paused;
    auto u = updateByTarget_.find(target);
    if (u != updateByTarget_.end()) u->second->paused = paused;
}

void Scheduler::pauseTarget(const void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setTargetPaused(target, false);
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = timersByTarget_.find(target);
    // The target's oldest live timer answers for it; the update is consulted only when there are
    // no timers.
    if (it != timersByTarget_.end() && !it->second.empty()) return it->second.front()->paused;
    auto u = updateByTarget_.find(target);
    return u != updateByTarget_.end() && u->second->paused;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& [target, list] : timersByTarget_) n += list.size();
    return n;
}

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& e) { return e->removed; }),
                   updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(),
                                         [](const auto& e) { return e->removed; }),
                          pendingUpdates_.end());
}

void Scheduler::update(float dt) {
    ENGINE_ASSERT(!ticking_, "scheduler ticked from inside a tick");
    if (ticking_) return;
    // Frees what was unscheduled between ticks before the loop bounds are taken.
    compact();
    ++tickIndex_;
    ticking_ = true;

    // Timers scheduled during this tick land past `count` and wait for the next one.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The raw pointer stays valid if the callback schedules a timer and timers_ reallocates,
        // because each Timer is a separate heap object.
        Timer* t = timers_[i].get();
        if (t->removed || t->paused) continue;
        t->elapsed += dt;
        const double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) continue;
        const auto elapsed = float(t->elapsed);
        // Any overshoot is dropped, not carried over. With dt = 1/60 and an interval of 0.03, the
        // timer fires every second tick, receives about 0.0333 and starts again from 0.
        t->elapsed = 0;
        t->useDelay = false;
        // With repeat = 2 the count reaches 3 on the third call, which exceeds repeat, so that
        // call is the last.
        ++t->timesExecuted;
        // A finished timer leaves before its last call, so that call may schedule its key
        // afresh. Entries are freed only by compact(), after the tick, so the callback may
        // unschedule its own timer safely.
        if (t->repeat != kRepeatEndless && t->timesExecuted > t->repeat) removeTimer(t);
        t->func(elapsed);
    }

    // Updates added during the tick sit in pendingUpdates_ until it ends.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* e = updates_[i].get();
        if (e->removed || e->paused) continue;
        e->func(dt);
    }

    ticking_ = false;
    // Forces the compact() below to scan, so pendingUpdates_ holds no removed entries when it is
    // merged.
    dirty_ = true;
    compact();
    for (auto& e : pendingUpdates_) {
        auto pos = std::upper_bound(updates_.begin(), updates_.end(), e, updateBefore);
        updates_.insert(pos, std::move(e));
    }
    pendingUpdates_.clear();
}

// Lower priority values run first. Each order value is handed out once, so no two entries compare
// equal and the merge position is unambiguous.
bool Scheduler::updateBefore(const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->order < b->order;
}

}  // namespace engine
