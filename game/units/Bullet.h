#pragma once
// A projectile of either side. It steps along its angle once per battle tick (the battle
// layer calls update), or, when aimed, flies a 2 s move action toward the player's plane. It
// leaves play when it hits something (with a spark) or when it leaves the play field (without).
#include <string>

#include "engine/base/Geometry.h"
#include "game/units/UnitSprite.h"

namespace engine {
class Node;
}

class Bullet : public UnitSprite {
  public:
    // Seconds an aimed bullet takes to reach its target.
    static constexpr float kAimedFlightSeconds = 2.0f;
    // Seconds one frame of a bullet animation is shown.
    static constexpr float kFrameSeconds = 0.05f;
    // Local z-order of the hit spark in the bullet's parent.
    static constexpr int kSparkZOrder = 4999;  // above the planes, under the heads-up display

    // A bullet of the record `key` (an unknown key gets the first record) at position (battle
    // layer coordinates), flying at angle degrees; autoreleased. The launcher scales it and
    // puts it into the layer and into its global list.
    static Bullet* create(const std::string& key, const engine::Vec2& position, float angle, bool isEnemy,
                          bool aimed);
    bool init(const std::string& key, const engine::Vec2& position, float angle, bool isEnemy, bool aimed);

    // One battle tick: the step along the angle (not when aimed), then the life and field checks.
    // dt is not used: bullets move per tick.
    void update(float dt) override;
    // While active the scaled content rectangle centred on the position; else (0, 0, 1, 1).
    engine::Rect collideRect() const override;
    bool isActive() const override { return active; }
    // The bullet struck a target (the battle layer has applied `damage`): ends it with a spark.
    void hurt() override;
    // Out of play: hidden, stopped, a spark when hp is used up, out of both bullet lists and
    // out of the scene.
    void destroy() override;
    // Starts the aimed flight toward the battle layer's player plane. Nothing happens when the
    // parent is not a battle layer or it has no plane.
    void startAimedFlight();
    // End of the aimed flight: a bullet that stopped outside the screen leaves, like one that
    // left the play field.
    void flightEnded();
    // End of the spark's fade: takes the spark out of its parent.
    void removeSpark(engine::Node* node);

    // The flight target of an aimed bullet at `from` toward a plane at `plane`: the point where
    // the line through both has climbed or fallen 1080 × sy, its height fixed at 1080 × sy
    // above or −120 × sy below. A plane exactly level with the bullet gives straight down.
    static engine::Vec2 aimedTarget(const engine::Vec2& from, const engine::Vec2& plane, float sy);

    float angle = 0;          // direction of flight, degrees counter-clockwise from +x
    float speed = 0;          // design units per tick, from the record
    int damage = 0;           // taken from the target on a hit, from the record; read by the battle layer
    std::string picture;      // picture path, from the record
    int animKind = 0;         // animation kind 0..5, from the record
    int hp = 1;               // 1 at creation, 0 after a hit
    bool active = true;       // in play; cleared by destroy() and by the update when hp <= 0
    bool isEnemy = false;     // fired by the enemy side (decides the rotation)
    bool aimed = false;       // moved by the aimed flight instead of the per-tick step
    bool outOfField = false;  // has left the play field (removed once)

  private:
    void startAnimation();
    void showSpark();

    bool destroyed_ = false;  // destroy() has run
};
