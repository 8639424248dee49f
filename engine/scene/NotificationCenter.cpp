/*
 * Delivers named posts to registered callbacks held in one vector, in the order they were added.
 * Removal only marks an entry; compact() erases marked entries once no post is running, so indices
 * stay valid while callbacks add or remove observers. The posting_ depth ties these together.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    // Never destroyed: observers may unregister from destructors that run at exit.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     const NotificationFunc& callback) {
    if (!callback) return;
    // Marked entries don't count as duplicates, so a pair removed during a post can register again
    // at once.
    for (const Observer& o : observers_)
        if (!o.removed && o.target == target && o.name == name) return;
    observers_.push_back(Observer{target, name, callback});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (Observer& o : observers_) {
        if (!o.removed && o.target == target) {
            o.removed = true;
            ++n;
        }
    }
    compact();
    return n;
}

void NotificationCenter::removeEverything() {
    for (Observer& o : observers_) o.removed = true;
    compact();
}

int NotificationCenter::observerCount() const {
    return int(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::compact() {
    // Nested posts raise posting_ to 2 or more; only the outermost one, back at 0, erases.
    if (posting_ > 0) return;
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
        observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // The count is fixed here, so entries appended by callbacks lie beyond the loop.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // Copy: the callback may add observers, which can move the vector.
        NotificationFunc cb = observers_[i].callback;
        cb(object);
    }
    --posting_;
    compact();
}

}  // namespace engine
