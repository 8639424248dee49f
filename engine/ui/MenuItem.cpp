#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return createWith<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item (or its whole screen) or replace itself.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = callback_;
    callback(this);
}

}  // namespace engine
