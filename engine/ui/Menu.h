#pragma once
// A layer holding MenuItems. It takes touches as a targeted delegate at priority -128 that
// swallows what it claims, so menus win over layers at priority 0. A touch is claimed when it
// begins on a visible, enabled item of a visible menu; the item under the finger is selected
// while the finger moves; lifting the finger over the selected item activates it. Lifting it
// elsewhere, a cancelled touch, or an item that was disabled or hidden meanwhile activates
// nothing. The menu sits at (0, 0) by default; item positions are in its space.
#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
  public:
    static constexpr int kTouchPriority = -128;

    static Menu* create() { return createWithArray({}); }
    // Null items (a trailing nullptr) are skipped.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item the finger is on, if a touch is being tracked.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

  protected:
    // Lets the selected item go.
    void touchesDropped() override { stopTracking(); }
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

  private:
    void select(MenuItem* item);
    void stopTracking();

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
