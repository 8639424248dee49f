#pragma once
// One finger (or the desktop's mouse button 1) in design points, y up.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    // Movement of the last event: location - previous location (zero for began).
    Vec2 getDelta() const { return location_ - previous_; }

    // The dispatcher moves the touch; the previous location becomes the old one.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
