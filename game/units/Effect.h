#pragma once
// Plays the two destruction effects of the battle on a parent node: the frame-animated
// explosion and the additive spark flash. The effect sprites remove themselves when their
// animation ends; the Effect object is never placed in the scene.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/content/ExplosionSheet.h"

namespace engine {
class Sprite;
}

class Effect : public engine::Node {
  public:
    ENGINE_STATIC_CREATE(Effect)

    static constexpr float kExplosionFrameSeconds = 0.04f;
    static constexpr int kSparkZOrder = 5000;  // above the planes, under the heads-up display

    // Loads "explosion.plist" and caches its 14 frames as the animation "Explosion". The
    // battle layer calls it once before any unit can explode.
    static void sharedExplosion();

    // The explosion animation at point on parent (0.56 s, then the sprite removes itself).
    void explode(engine::Node* parent, const engine::Vec2& point);
    // Three additive flashes at point on parent, scaled to scale, turning, growing threefold
    // and fading out over duration seconds.
    void spark(const engine::Vec2& point, engine::Node* parent, float scale, float duration);
    // Removes node from its parent (the end of both effects).
    void removeSprite(engine::Node* node);

    // A random turn in degrees, 0 up to 360: lrand48() × 2^−31 × 360.
    static float randomAngle();
    // A sprite of picture drawn with additive blending, placed at point, scaled to scale and
    // added to parent at zOrder (the flashes of sparks and bullet hits).
    static engine::Sprite* addFlash(const char* picture, engine::Node* parent, const engine::Vec2& point,
                                    int zOrder, float scale);
};
