#pragma once
// A full-screen node that can take touches and the device keys. It sits at (0, 0) with its
// lower-left corner (position ignores the anchor) and is as big as the visible area.
//
// Touches: setTouchEnabled(true) registers the layer with the director's touch dispatcher
// while it is running, through registerForTouches(): by default as a standard
// delegate (touchListBegan/...), or as a targeted one (touchBegan/...) in TouchMode::OneByOne
// with setTouchPriority / setSwallowsTouches. Override registerForTouches() to choose
// freely. Keys: setKeyInputEnabled(true) makes backKeyPressed() / menuKeyPressed() heard.
//
// Whenever the layer leaves the dispatcher (touches turned off, leaving the running tree, a new
// mode, priority or swallowing that registers it anew) the dispatcher forgets the touches the
// layer claimed, and touchesDropped() is called: a layer that tracks a touch lets it go there.
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public KeyDelegate {
  public:
    static Layer* create();
    Layer();
    ~Layer() override;
    bool init() override;

    virtual void registerForTouches();
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeyInputEnabled(bool enabled);
    bool isKeyInputEnabled() const { return keyInputEnabled_; }

    void onEnter() override;
    void onExit() override;

  protected:
    // The layer no longer hears the touches it claimed (see above).
    virtual void touchesDropped() {}

  private:
    void reRegisterTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keyInputEnabled_ = false;
    bool touchRegistered_ = false;
};

}  // namespace engine
