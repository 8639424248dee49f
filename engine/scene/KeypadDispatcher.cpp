/*
 * Hands back and menu presses to registered delegates, using a list whose size stays fixed while
 * dispatchKeypad() walks it. During the walk addDelegate() fills pending_ and the remove methods
 * flag entries; compact() then erases the flagged ones and appends the waiting ones when no
 * dispatch is left. Delegates are not owned, so their destructor unregisters them through
 * dispatcher_.
 */
#include "engine/scene/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}
void KeypadDelegate::keyBackClicked() {}
void KeypadDelegate::keyMenuClicked() {}

KeypadDispatcher::KeypadDispatcher() = default;

KeypadDispatcher::~KeypadDispatcher() {
    for (auto* list : {&delegates_, &pending_})
        for (Entry& e : *list)
            if (!e.removed) e.delegate->dispatcher_ = nullptr;
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    for (auto* list : {&delegates_, &pending_})
        for (const Entry& e : *list)
            if (!e.removed && e.delegate == delegate) return true;
    return false;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // hasDelegate() skips flagged entries, so a delegate removed and added again during one
    // dispatch gets a fresh entry in pending_.
    if (!delegate || hasDelegate(delegate)) return;
    delegate->dispatcher_ = this;
    Entry e{delegate, dynamic_cast<Ref*>(delegate)};
    if (dispatching_ > 0) {
        pending_.push_back(e);
    } else {
        delegates_.push_back(e);
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    for (auto* list : {&delegates_, &pending_})
        for (Entry& e : *list)
            if (e.delegate == delegate) e.removed = true;
    if (delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    if (dispatching_ == 0) compact();
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto* list : {&delegates_, &pending_}) {
        for (Entry& e : *list) {
            if (!e.removed && e.delegate->dispatcher_ == this) e.delegate->dispatcher_ = nullptr;
            e.removed = true;
        }
    }
    if (dispatching_ == 0) compact();
}

void KeypadDispatcher::compact() {
    auto gone = [](const Entry& e) { return e.removed; };
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), gone), delegates_.end());
    for (const Entry& e : pending_)
        if (!e.removed) delegates_.push_back(e);
    pending_.clear();
}

bool KeypadDispatcher::dispatchKeypad(KeypadKey key) {
    bool heard = false;
    ++dispatching_;
    // With three entries i runs 2, 1, 0; with none the test 0 > 0 fails at once.
    for (std::size_t i = delegates_.size(); i-- > 0;) {
        if (delegates_[i].removed) continue;
        RefPtr<Ref> keep(delegates_[i].ref);
        KeypadDelegate* d = delegates_[i].delegate;
        heard = true;
        if (key == KeypadKey::Back) {
            d->keyBackClicked();
        } else {
            d->keyMenuClicked();
        }
    }
    // A hook that dispatches another key raises the count to 2; the inner call ends at 1 and
    // leaves compacting to the outer one.
    if (--dispatching_ == 0) compact();
    return heard;
}

}  // namespace engine
