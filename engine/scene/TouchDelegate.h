#pragma once
// Receives touches from the TouchDispatcher. Targeted delegates get one touch at a time and
// claim it by returning true from touchBegan; standard delegates get every touch that no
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
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);

    // Standard.
    virtual void touchListBegan(const TouchList& touches);
    virtual void touchListMoved(const TouchList& touches);
    virtual void touchListEnded(const TouchList& touches);
    virtual void touchListCancelled(const TouchList& touches);

  private:
    friend class TouchDispatcher;
    TouchDispatcher* dispatcher_ = nullptr;  // the dispatcher it is registered with
};

}  // namespace engine
