#pragma once
// A tappable entry of a Menu. The menu selects it while a finger is on it and activates it
// when the finger is lifted over it; activation calls the call-back with the item as sender.
// A disabled item is never selected or activated.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
  public:
    static MenuItem* create(const MenuCallback& callback = nullptr);
    bool initWithCallback(const MenuCallback& callback);

    void setCallback(const MenuCallback& callback) { callback_ = callback; }

    // Calls the call-back when the item is enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The content rectangle in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

  protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
