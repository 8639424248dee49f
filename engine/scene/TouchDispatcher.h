#pragma once
// Hands touches to delegates.
// - Targeted delegates are asked in priority order (lower number first; menus use -128; equal
//   priorities: the one added last first). The first that returns true from touchBegan claims
//   the touch: moved / ended / cancelled of that touch then go to claimers only. A claimer that
//   swallows touches hides the touch from every delegate after it (targeted or standard).
// - Standard delegates (priority order too) then get every touch no swallower claimed.
// - Adding or removing delegates during a dispatch takes effect when the dispatch ends; a
//   delegate removed during a dispatch receives nothing more from it.
// The host calls touchesBegan/Moved/Ended/Cancelled with design points (y up).
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Touch.h"

namespace engine {

class TouchDelegate;

class TouchDispatcher {
  public:
    static constexpr int kMenuPriority = -128;

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // When off, touches are dropped.
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Host entry points: touch id and location in design points.
    void touchesBegan(int id, const Vec2& location);
    void touchesMoved(int id, const Vec2& location);
    void touchesEnded(int id, const Vec2& location);
    void touchesCancelled(int id, const Vec2& location);
    // Cancels every touch in progress (e.g. when the application goes to the background).
    void cancelAllTouches();
    // Drops the touches in progress without telling anybody (reset for tests).
    void forgetTouches() { touches_.clear(); }

    int activeTouchCount() const { return int(touches_.size()); }

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    void add(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    void insertHandler(std::unique_ptr<Handler> h);
    void dispatch(Phase phase, int id, const Vec2& location);
    void applyPending();

    std::vector<std::unique_ptr<Handler>> targeted_;
    std::vector<std::unique_ptr<Handler>> standard_;
    std::vector<std::unique_ptr<Handler>> pending_;  // added during a dispatch
    std::map<int, RefPtr<Touch>> touches_;           // touches in progress by id
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
