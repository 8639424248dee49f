/*
 * Keeps touch handlers in two priority-sorted lists and runs each touch event through the targeted
 * one first, then through the standard one unless a claimer swallowed it. The four host calls lead
 * to dispatch(), which finds or creates the Touch for the id and records claims as touch ids in
 * the handlers. While a dispatch runs, the lists keep their shape: removal only flags a handler,
 * additions wait in pending_, and applyPending() settles both when the outermost dispatch ends.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

// One registration. A delegate has at most one handler that isn't flagged removed. A flagged
// handler can outlive its delegate until applyPending() frees it, so check removed before
// following delegate or ref.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate;
    Ref* ref;  // the delegate as a Ref (kept alive while it is called), or null
    int priority;
    bool targeted;
    bool swallows;
    bool removed = false;
    std::set<int> claimed;  // ids of the touches this targeted delegate claimed
};

// --- TouchDelegate ------------------------------------------------------------------------

TouchDelegate::~TouchDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}
bool TouchDelegate::touchBegan(Touch*) {
    return false;
}
void TouchDelegate::touchMoved(Touch*) {}
void TouchDelegate::touchEnded(Touch*) {}
void TouchDelegate::touchCancelled(Touch*) {}
void TouchDelegate::touchListBegan(const TouchList&) {}
void TouchDelegate::touchListMoved(const TouchList&) {}
void TouchDelegate::touchListEnded(const TouchList&) {}
void TouchDelegate::touchListCancelled(const TouchList&) {}

// --- TouchDispatcher ----------------------------------------------------------------------

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    // Delegates may outlive the dispatcher, and their destructor would call into it through this
    // pointer. The delegate of a removed handler may be gone already, so it is left alone.
    for (auto* list : {&targeted_, &standard_, &pending_})
        for (auto& h : *list)
            if (!h->removed) h->delegate->dispatcher_ = nullptr;
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (auto* list : {&targeted_, &standard_, &pending_})
        for (auto& h : *list)
            if (!h->removed && h->delegate == delegate) return true;
    return false;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(delegate, priority, false, false);
}

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool targeted, bool swallows) {
    ENGINE_ASSERT(delegate, "adding a null touch delegate");
    if (!delegate) return;
    // Flagged handlers don't count as present, so a delegate can be removed and added again within
    // one dispatch.
    if (hasDelegate(delegate)) {
        ENGINE_ASSERT(false, "touch delegate added twice");
        return;
    }
    ENGINE_ASSERT(!delegate->dispatcher_ || delegate->dispatcher_ == this,
                  "touch delegate registered with another dispatcher");
    delegate->dispatcher_ = this;
    auto h = std::make_unique<Handler>(
        Handler{delegate, dynamic_cast<Ref*>(delegate), priority, targeted, swallows, false, {}});
    // dispatch() walks the lists by index; an insertion before that index would shift the current
    // handler and have it called twice.
    if (dispatching_ > 0) {
        pending_.push_back(std::move(h));
    } else {
        insertHandler(std::move(h));
    }
}

// With priorities -128, 0 and 5 in the list, a new 0 lands at index 1, ahead of the old 0.
void TouchDispatcher::insertHandler(std::unique_ptr<Handler> h) {
    auto& list = h->targeted ? targeted_ : standard_;
    // Before the first handler of the same or a higher priority: the latest added goes first.
    auto pos =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o->priority >= h->priority; });
    list.insert(pos, std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    // Flagging keeps the Handler object in place, because a running dispatch still holds a pointer
    // to it and uses its fields after the delegate's call returns.
    for (auto* list : {&targeted_, &standard_, &pending_})
        for (auto& h : *list)
            if (h->delegate == delegate) h->removed = true;
    if (delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&targeted_, &standard_, &pending_}) {
        for (auto& h : *list) {
            if (!h->removed && h->delegate->dispatcher_ == this) h->delegate->dispatcher_ = nullptr;
            h->removed = true;
        }
    }
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_, &pending_}) {
        for (auto& h : *list) {
            if (h->removed || h->delegate != delegate) continue;
            // Re-add with the new priority, keeping the claims.
            auto copy = std::make_unique<Handler>(*h);
            copy->priority = priority;
            // The old entry is retired and the copy sorted in afresh; during a dispatch the
            // delegate therefore gets no further calls from that event.
            h->removed = true;
            h->delegate->dispatcher_ = this;
            pending_.push_back(std::move(copy));
            if (dispatching_ == 0) applyPending();
            // Leave at once: the push or applyPending() may have invalidated the loop's iterators
            // and h.
            return;
        }
    }
}

void TouchDispatcher::applyPending() {
    auto gone = [](const auto& h) { return h->removed; };
    targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), gone), targeted_.end());
    standard_.erase(std::remove_if(standard_.begin(), standard_.end(), gone), standard_.end());
    std::vector<std::unique_ptr<Handler>> pending;
    // Taken out first so pending_ is empty again; inserting in the order of adding puts the latest
    // of equal priorities in front.
    pending.swap(pending_);
    for (auto& h : pending)
        if (!h->removed) insertHandler(std::move(h));
}

void TouchDispatcher::touchesBegan(int id, const Vec2& location) {
    dispatch(Phase::Began, id, location);
}
void TouchDispatcher::touchesMoved(int id, const Vec2& location) {
    dispatch(Phase::Moved, id, location);
}
void TouchDispatcher::touchesEnded(int id, const Vec2& location) {
    dispatch(Phase::Ended, id, location);
}
void TouchDispatcher::touchesCancelled(int id, const Vec2& location) {
    dispatch(Phase::Cancelled, id, location);
}

void TouchDispatcher::cancelAllTouches() {
    // Collected first because dispatch() erases from touches_, which would break an iteration over
    // the map. An id that a delegate has ended meanwhile is ignored.
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, touch] : touches_) active.emplace_back(id, touch->getLocation());
    for (const auto& [id, loc] : active) dispatch(Phase::Cancelled, id, loc);
}

void TouchDispatcher::dispatch(Phase phase, int id, const Vec2& location) {
    if (!dispatchEvents_) return;
    RefPtr<Touch> touch;
    if (phase == Phase::Began) {
        if (touches_.count(id)) {
            // A began without an end: the old touch is forgotten.
            log("touch %d began twice", id);
            // Otherwise a delegate that turns the new touch down would still get its moves through
            // the old claim.
            for (auto* list : {&targeted_, &standard_})
                for (auto& h : *list) h->claimed.erase(id);
        }
        Touch* t = new Touch(id, location);
        // The RefPtr takes its own reference, so the one from new is given up. It also keeps the
        // touch alive if a delegate calls forgetTouches().
        touch = t;
        t->release();
        touches_[id] = touch;
    } else {
        auto it = touches_.find(id);
        if (it == touches_.end()) return;  // never began (or dropped)
        touch = it->second;
        touch->moveTo(location);
    }

    ++dispatching_;
    bool swallowed = false;
    for (std::size_t i = 0; i < targeted_.size(); ++i) {
        Handler* h = targeted_[i].get();
        if (h->removed) continue;
        RefPtr<Ref> keep(h->ref);
        TouchDelegate* d = h->delegate;
        if (phase == Phase::Began) {
            if (d->touchBegan(touch.get())) {
                h->claimed.insert(id);
                if (h->swallows) swallowed = true;
            }
        } else if (h->claimed.count(id)) {
            if (phase == Phase::Moved) {
                d->touchMoved(touch.get());
            } else {
                // Dropped before the call so that a setPriority() inside it doesn't copy a claim
                // on a finished touch.
                h->claimed.erase(id);
                if (phase == Phase::Ended) {
                    d->touchEnded(touch.get());
                } else {
                    d->touchCancelled(touch.get());
                }
            }
            // Swallowing is applied again for each later event, which hides the rest of the touch
            // from the delegates behind, not just its start.
            if (h->swallows) swallowed = true;
        }
        if (swallowed) break;
    }
    if (!swallowed) {
        const TouchList list{touch.get()};
        for (std::size_t i = 0; i < standard_.size(); ++i) {
            Handler* h = standard_[i].get();
            if (h->removed) continue;
            RefPtr<Ref> keep(h->ref);
            switch (phase) {
                case Phase::Began:
                    h->delegate->touchListBegan(list);
                    break;
                case Phase::Moved:
                    h->delegate->touchListMoved(list);
                    break;
                case Phase::Ended:
                    h->delegate->touchListEnded(list);
                    break;
                case Phase::Cancelled:
                    h->delegate->touchListCancelled(list);
                    break;
            }
        }
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) touches_.erase(id);
    if (--dispatching_ == 0) applyPending();
}

}  // namespace engine
