#pragma once
// Actions that happen at once (in the step they first run, see Action.h): visibility, place,
// flips, removal of the target, and call-backs.
//
// Call-back targets given as (object, member function) are not retained: the object must
// outlive the action. The usual case is safe: a node's actions go when the node does.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

  private:
    Vec2 position_;
};

// Sprite flips; on a target that is not a sprite they do nothing.
class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flip);
    bool init(bool flip);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

  private:
    bool flip_ = false;
};

class FlipY : public ActionInstant {
  public:
    static FlipY* create(bool flip);
    bool init(bool flip);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

  private:
    bool flip_ = false;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

  private:
    bool cleanup_ = true;
};

class Callback : public ActionInstant {
  public:
    static Callback* create(const std::function<void()>& func);
    template <typename T>
    static Callback* create(T* target, void (T::*fn)()) {
        return create([target, fn]() { (target->*fn)(); });
    }
    bool init(const std::function<void()>& func);
    void update(float t) override;
    Callback* clone() const override;

  private:
    std::function<void()> func_;
};

// Calls back with the action's target.
class NodeCallback : public ActionInstant {
  public:
    static NodeCallback* create(const std::function<void(Node*)>& func);
    template <typename T>
    static NodeCallback* create(T* target, void (T::*fn)(Node*)) {
        return create([target, fn](Node* n) { (target->*fn)(n); });
    }
    bool init(const std::function<void(Node*)>& func);
    void update(float t) override;
    NodeCallback* clone() const override;

  private:
    std::function<void(Node*)> func_;
};

// Calls back with the action's target and a pointer given at creation (not owned).
class NodeDataCallback : public ActionInstant {
  public:
    static NodeDataCallback* create(const std::function<void(Node*, void*)>& func, void* data);
    template <typename T>
    static NodeDataCallback* create(T* target, void (T::*fn)(Node*, void*), void* data) {
        return create([target, fn](Node* n, void* d) { (target->*fn)(n, d); }, data);
    }
    bool init(const std::function<void(Node*, void*)>& func, void* data);
    void update(float t) override;
    NodeDataCallback* clone() const override;

  private:
    std::function<void(Node*, void*)> func_;
    void* data_ = nullptr;
};

}  // namespace engine
