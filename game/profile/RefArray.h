#pragma once
// An ordered array of reference-counted objects that retains what it holds: a battle's unit
// lists (BattleUnits). Removing an object drops the array's reference at once, so an object
// nothing else holds is destroyed right there; walk by index and copy the pointer first when
// that matters.
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

class RefArray : public engine::Ref {
  public:
    static RefArray* create() { return engine::createAutoreleased<RefArray>(); }
    bool init() { return true; }

    void addObject(engine::Ref* object) {
        if (object != nullptr) items_.emplace_back(object);
    }
    // Removes the first occurrence; false when the object is not held.
    bool removeObject(const engine::Ref* object) {
        const auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end()) return false;
        removeObjectAtIndex(static_cast<std::size_t>(it - items_.begin()));
        return true;
    }
    void removeObjectAtIndex(std::size_t index) {
        if (index >= items_.size()) return;
        // Release only after the slot is gone: a destructor may touch this array again.
        engine::RefPtr<engine::Ref> held = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void removeAllObjects() {
        std::vector<engine::RefPtr<engine::Ref>> held;
        held.swap(items_);
    }
    bool containsObject(const engine::Ref* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when out of range.
    engine::Ref* objectAtIndex(std::size_t index) const {
        return index < items_.size() ? items_[index].get() : nullptr;
    }
    // The object as a known type (the caller knows what the list holds).
    template <typename T>
    T* objectAtIndexAs(std::size_t index) const {
        return static_cast<T*>(objectAtIndex(index));
    }
    // Calls visit(entry) or visit(entry, index) with every entry as T, from the last to the
    // first. The entry is held while visit runs, so visit may take it (and others) out of the
    // array; an index the shrunken array no longer reaches is skipped. A visit that returns
    // bool stops the walk by returning true.
    template <typename T, typename Visit>
    void eachFromLast(Visit visit) {
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (i >= items_.size()) continue;
            engine::RefPtr<engine::Ref> held(items_[i].get());
            T* entry = static_cast<T*>(held.get());
            if constexpr (std::is_invocable_v<Visit, T*, std::size_t>) {
                if constexpr (std::is_same_v<std::invoke_result_t<Visit, T*, std::size_t>, bool>) {
                    if (visit(entry, i)) return;
                } else {
                    visit(entry, i);
                }
            } else if constexpr (std::is_same_v<std::invoke_result_t<Visit, T*>, bool>) {
                if (visit(entry)) return;
            } else {
                visit(entry);
            }
        }
    }
    // A snapshot that stays valid while the array changes (the objects are not retained).
    std::vector<engine::Ref*> snapshot() const {
        std::vector<engine::Ref*> out;
        out.reserve(items_.size());
        for (const auto& p : items_) out.push_back(p.get());
        return out;
    }

  private:
    std::vector<engine::RefPtr<engine::Ref>> items_;
};
