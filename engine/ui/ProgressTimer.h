#pragma once
// Shows part of a sprite's picture by a percentage (0..100).
// - Radial: the shown part is a clockwise wipe around the centre starting at 12 o'clock; at
//   25 % the upper-right quarter is shown.
// - Bar: the shown part grows horizontally from the left edge.
// The picture is drawn as a triangle fan through RenderBackend::drawTriangles, with the
// sprite's texture rectangle, flip, colour and opacity (multiplied by the timer's own).
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // The content size follows the sprite's.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part as triangles in the timer's local space (three points per triangle).
    std::vector<Vec2> shownTriangles() const;

    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
};

}  // namespace engine
