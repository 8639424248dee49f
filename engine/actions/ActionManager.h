#pragma once
// Runs the actions of every target node. It is an update of the scheduler with priority
// Scheduler::kPriorityActions, so actions step after timers and the other updates of a frame.
// Targets are not retained: a node removes its actions when it is destroyed. While a target's
// actions step, the target and the stepping action are kept alive, so an action may remove
// its own node (RemoveSelf) or stop every action of it.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;
class Scheduler;

class ActionManager {
  public:
    explicit ActionManager(Scheduler* scheduler);
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on target. paused is used only when the target has no
    // actions yet (otherwise the target's current paused state holds).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;

    // A paused target's actions keep their elapsed time.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

    Scheduler* getScheduler() const { return scheduler_; }

  private:
    struct Entry {
        RefPtr<Action> action;  // null once removed during an update
        uint64_t addedTick;     // scheduler tick index when added
    };
    struct Element {
        Node* target;
        std::vector<Entry> actions;
        bool paused;
        bool removed = false;
    };
    Element* find(Node* target) const;
    void removeElement(Element* e);
    void removeEntry(Element* e, std::size_t index);
    void compact();

    Scheduler* scheduler_;
    std::vector<std::unique_ptr<Element>> elements_;  // in order of the first action added
    std::unordered_map<Node*, Element*> byTarget_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
