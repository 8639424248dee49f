/*
 * Keeps one Element per target with its list of actions, and steps them from a scheduler callback.
 * elements_ owns the Elements and fixes the stepping order, while byTarget_ finds the live one for
 * a node. Stepping can add or remove actions, so removal during update() only clears entries or
 * flags Elements and sets dirty_; compact() erases them before and after the pass.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine {

ActionManager::ActionManager(Scheduler* scheduler) : scheduler_(scheduler) {
    scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, Scheduler::kPriorityActions, false);
}

ActionManager::~ActionManager() {
    // The scheduled callback captures this, so it must go before the manager does.
    scheduler_->unscheduleUpdate(this);
    removeAllActions();
}

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

// The paused argument counts only when the target has no Element yet; otherwise the new action
// follows the Element's current pause state. The same action twice on one target is refused.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action && target, "action or target missing");
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>(Element{target, {}, paused}));
        e = elements_.back().get();
        byTarget_[target] = e;
    }
    for (const Entry& en : e->actions) {
        if (en.action == action) {
            ENGINE_ASSERT(false, "action already running on this target");
            return;
        }
    }
    // The tick stamp delays the first step: an action added in tick 8 is skipped while update()
    // runs tick 8 and steps in tick 9.
    e->actions.push_back(Entry{RefPtr<Action>(action), scheduler_->tickIndex()});
    action->startOn(target);
}

void ActionManager::removeElement(Element* e) {
    if (e->removed) return;
    e->removed = true;
    // Leaving the map at once lets a later addAction() give this target a new Element while the
    // flagged one waits for compact().
    byTarget_.erase(e->target);
    dirty_ = true;
    // Releasing may destroy actions (never the one stepping: update holds it). The list is
    // taken out first, so an action's stoppedEarly() sees the manager in a settled state.
    std::vector<Entry> doomed;
    doomed.swap(e->actions);
    for (Entry& en : doomed)
        if (en.action) en.action->stoppedEarly();
}

void ActionManager::removeEntry(Element* e, std::size_t index) {
    // This reference keeps the action alive for stoppedEarly(), which is called after the entry is
    // gone.
    RefPtr<Action> doomed = e->actions[index].action;
    if (updating_) {
        // Erasing here would shift the entries that update() is walking by index, so the slot is
        // emptied and stays until compact().
        e->actions[index].action.reset();
        dirty_ = true;
    } else {
        e->actions.erase(e->actions.begin() + long(index));
        if (e->actions.empty()) removeElement(e);
    }
    if (doomed) doomed->stoppedEarly();
}

void ActionManager::removeAllActions() {
    for (auto& e : elements_) removeElement(e.get());
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* e = find(target)) removeElement(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].action == action) {
            removeEntry(e, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action.get();
        if (a && a->getTag() == tag) {
            removeEntry(e, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const Entry& en : e->actions)
        if (en.action && en.action->getTag() == tag) return en.action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    // Slots emptied during the current update are still in the list and must not count.
    return std::size_t(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Entry& en) { return bool(en.action); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    for (auto& e : elements_) {
        if (e->removed) continue;
        auto& list = e->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& en) { return !en.action; }),
                   list.end());
        if (list.empty()) removeElement(e.get());
    }
    // removeElement() sets dirty_ again for each list found empty above; those Elements are erased
    // just below, so the flag is cleared a second time.
    dirty_ = false;
    elements_.erase(
        std::remove_if(elements_.begin(), elements_.end(), [](const auto& e) { return e->removed; }),
        elements_.end());
}

void ActionManager::update(float dt) {
    compact();
    updating_ = true;
    const uint64_t tick = scheduler_->tickIndex();
    // Targets that get their first action during this update land past `count`.
    const std::size_t count = elements_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The pointer stays good if elements_ grows during a step, because the vector holds
        // unique_ptrs and compact() does not run while updating_ is set.
        Element* e = elements_[i].get();
        if (e->removed || e->paused) continue;
        // Holds the node through its whole pass, as an action may drop the last other reference to
        // it.
        RefPtr<Node> keepTarget(e->target);
        for (std::size_t j = 0; j < e->actions.size(); ++j) {
            if (!e->actions[j].action || e->actions[j].addedTick >= tick) continue;
            RefPtr<Action> action = e->actions[j].action;
            action->step(dt);
            // removeElement() has emptied the list by now, so reading index j would be out of
            // range.
            if (e->removed) break;
            // The entry may have moved or gone while stepping; it can only sit at j or be null.
            if (e->actions[j].action == action.get() && action->isDone()) {
                action->stop();
                // stop() may itself have removed the action or the whole Element, so both the size
                // and the slot are checked again before clearing.
                if (j < e->actions.size() && e->actions[j].action == action.get()) {
                    e->actions[j].action.reset();
                    dirty_ = true;
                }
            }
            if (e->paused) break;  // an action paused its own target
        }
    }
    updating_ = false;
    compact();
}

}  // namespace engine
