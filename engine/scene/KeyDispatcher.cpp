/*
 * Passes back and menu key presses to registered delegates and copes with delegates that come, go
 * or die while a press is being handed out. Additions made during a dispatch wait in pending_,
 * removals just set a flag, and compact() settles both once the outermost dispatch ends. A back
 * pointer in the delegate lets whichever side is destroyed first detach from the other.
 */
#include "engine/scene/KeyDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

KeyDelegate::~KeyDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}
void KeyDelegate::backKeyPressed() {}
void KeyDelegate::menuKeyPressed() {}

KeyDispatcher::KeyDispatcher() = default;

KeyDispatcher::~KeyDispatcher() {
    for (auto* list : {&delegates_, &pending_})
        for (Entry& e : *list)
            if (!e.removed) e.delegate->dispatcher_ = nullptr;
}

bool KeyDispatcher::hasDelegate(const KeyDelegate* delegate) const {
    for (auto* list : {&delegates_, &pending_})
        for (const Entry& e : *list)
            if (!e.removed && e.delegate == delegate) return true;
    return false;
}

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
    if (!delegate || hasDelegate(delegate)) return;
    delegate->dispatcher_ = this;
    // The cast yields null for a delegate that is not a Ref; dispatchKey() then has nothing to
    // retain.
    Entry e{delegate, dynamic_cast<Ref*>(delegate)};
    if (dispatching_ > 0) {
        pending_.push_back(e);
    } else {
        delegates_.push_back(e);
    }
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
    if (!delegate) return;
    // Flagging instead of erasing keeps the indexes of a running dispatchKey() valid.
    for (auto* list : {&delegates_, &pending_})
        for (Entry& e : *list)
            if (e.delegate == delegate) e.removed = true;
    if (delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    if (dispatching_ == 0) compact();
}

void KeyDispatcher::removeAllDelegates() {
    for (auto* list : {&delegates_, &pending_}) {
        for (Entry& e : *list) {
            // removed is tested first because a flagged entry may point to a delegate already
            // destroyed.
            if (!e.removed && e.delegate->dispatcher_ == this) e.delegate->dispatcher_ = nullptr;
            e.removed = true;
        }
    }
    if (dispatching_ == 0) compact();
}

void KeyDispatcher::compact() {
    auto gone = [](const Entry& e) { return e.removed; };
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), gone), delegates_.end());
    for (const Entry& e : pending_)
        if (!e.removed) delegates_.push_back(e);
    pending_.clear();
}

bool KeyDispatcher::dispatchKey(HostKey key) {
    bool heard = false;
    ++dispatching_;
    for (std::size_t i = delegates_.size(); i-- > 0;) {
        if (delegates_[i].removed) continue;
        // Holds a Ref delegate until its hook returns, even if the hook drops the last other
        // reference.
        RefPtr<Ref> keep(delegates_[i].ref);
        KeyDelegate* d = delegates_[i].delegate;
        heard = true;
        if (key == HostKey::Back) {
            d->backKeyPressed();
        } else {
            d->menuKeyPressed();
        }
    }
    if (--dispatching_ == 0) compact();
    return heard;
}

}  // namespace engine
