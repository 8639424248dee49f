/*
 * Follows one touch across the menu's items and activates the item it ends on. tracking_ says that
 * a touch is claimed, and selectedItem_ says which item it is on; the latter may be null while
 * tracking, because the finger can slide off an item and back on.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Log.h"
#include "engine/scene/Touch.h"
#include "engine/ui/TouchHitTest.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) addChild(items[i], int(i));
    }
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(dynamic_cast<MenuItem*>(child) != nullptr, "a menu holds menu items only");
    Layer::addChild(child, zOrder, tag);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 p = touch->getLocation();
    // Goes backwards, so of overlapping items the one later in children_ wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && ui::isTouchableAt(item, p)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Without this check every small move would unselect and reselect the same item.
    if (selectedItem_.get() == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::stopTracking() {
    select(nullptr);
    tracking_ = false;
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !ui::isVisibleInTree(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (tracking_) select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    // This reference keeps the item alive once stopTracking has dropped the menu's own. Tracking
    // ends before activation, so the call-back finds the menu ready for a new touch.
    RefPtr<MenuItem> item = selectedItem_;
    bool fire = item && enabled_ && ui::isVisibleInTree(this) && itemForTouch(touch) == item.get();
    stopTracking();
    if (fire) item->activate();
}

void Menu::touchCancelled(Touch*) {
    stopTracking();
}

}  // namespace engine
