#pragma once
// A full-screen node that can take touches and the device keys. It sits at (0, 0) with its
// lower-left corner (position ignores the anchor) and is as big as the visible area.
//
// Touches: setTouchEnabled(true) registers the layer with the director's touch dispatcher
// while it is running, through registerWithTouchDispatcher(): by default as a standard
// delegate (ccTouchesBegan/...), or as a targeted one (ccTouchBegan/...) in TouchMode::OneByOne
// with setTouchPriority / setSwallowsTouches. Override registerWithTouchDispatcher() to choose
// freely. Keys: setKeypadEnabled(true) makes keyBackClicked() / keyMenuClicked() heard.
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
  public:
    static Layer* create();
    Layer();
    ~Layer() override;
    bool init() override;

    virtual void registerWithTouchDispatcher();
    // Subclasses that track a touch override it to drop the touch when touches stop.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

  private:
    void reRegisterTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
};

}  // namespace engine
