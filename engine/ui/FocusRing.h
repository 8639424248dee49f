#pragma once
// Keyboard and controller focus over the buttons of a screen or a panel. A FocusRing is a node
// added to the screen; it holds the targets it moves between (layout buttons or menu items),
// draws a glowing frame around the focused one, moves by direction to the nearest usable
// target that way and presses the focused one as a tap on it would.
//
// The ring that entered the running tree last and is visible with its ancestors takes the keys
// (a panel over a screen brings its own ring). A touch anywhere hides the frame of every ring
// until the next move or press, which first only shows it again.
#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {
class MenuItem;
}

namespace engine::ui {

class Widget;

enum class FocusDirection { Up, Down, Left, Right };

class FocusRing : public Node, public TouchDelegate {
  public:
    ENGINE_STATIC_CREATE(FocusRing)
    ~FocusRing() override;

    // A layout button: pressed with the phases a tap gives, usable while touchable.
    void addButton(Widget* button);
    // Every Button below root, in tree order (hidden ones are skipped while hidden).
    void addButtonsIn(Node* root);
    // A menu item: activated, usable while enabled and visible with its menu.
    void addMenuItem(MenuItem* item);
    // Puts the focus on target (one of the targets), e.g. the screen's main action.
    void focusOn(Node* target);
    // The focused target, or null while none is usable.
    Node* focused();
    // A direction the screen answers itself (the hangar's left and right browse its planes):
    // when the handler returns true, the focus does not move.
    void setDirectionHandler(std::function<bool(FocusDirection)> handler) { directionHandler_ = handler; }

    // True when the key did something (showing the hidden frame counts).
    bool move(FocusDirection direction);
    bool press();

    // The ring that takes the keys now, or null.
    static FocusRing* active();
    static bool isFrameHidden();
    static void setFrameHidden(bool hidden);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(Touch* touch) override;
    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    struct Target {
        RefPtr<Node> node;
        std::function<bool()> usable;
        std::function<void()> press;
    };
    // Targets taken off the running tree (a rebuilt list's old rows) are let go.
    void forgetDetached();
    Target* find(Node* node);
    // The focused target when usable, else the usable one nearest to where the focus was put.
    Target* current();
    Target* nearestTo(Vec2 point);
    static Rect worldRect(const Node* node);

    std::vector<Target> targets_;
    RefPtr<Node> focused_;
    Vec2 lastCentre_;  // where focused_ stood when the focus was put on it
    std::function<bool(FocusDirection)> directionHandler_;
    int pulse_ = 0;  // frames drawn, for the frame's glow
};

}  // namespace engine::ui
