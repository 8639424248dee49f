#pragma once
// Receives touches from the TouchDispatcher. Targeted delegates get one touch at a time and
// claim it by returning true from ccTouchBegan; standard delegates get every touch that no
// swallowing targeted delegate claimed. A delegate that is destroyed unregisters itself.
#include <vector>

namespace engine {

class Touch;
class TouchDispatcher;

using TouchList = std::vector<Touch*>;

class TouchDelegate {
  public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = delete;
    TouchDelegate& operator=(const TouchDelegate&) = delete;
    virtual ~TouchDelegate();

    // Targeted.
    virtual bool ccTouchBegan(Touch* touch);
    virtual void ccTouchMoved(Touch* touch);
    virtual void ccTouchEnded(Touch* touch);
    virtual void ccTouchCancelled(Touch* touch);

    // Standard.
    virtual void ccTouchesBegan(const TouchList& touches);
    virtual void ccTouchesMoved(const TouchList& touches);
    virtual void ccTouchesEnded(const TouchList& touches);
    virtual void ccTouchesCancelled(const TouchList& touches);

  private:
    friend class TouchDispatcher;
    TouchDispatcher* dispatcher_ = nullptr;  // the dispatcher it is registered with
};

}  // namespace engine
