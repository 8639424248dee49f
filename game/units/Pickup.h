#pragma once
// A pickup floating in the battle: coins, power-ups, health. Its producer places it, scales
// it, adds it to the battle layer and to the global list `items` and starts its first motion
// (the falling curve, a straight move, or the magnet flight). The battle layer collects it and
// calls destroy(); a pickup that leaves the play field destroys itself.
#include "engine/base/Geometry.h"
#include "game/units/PickupType.h"
#include "game/units/UnitSprite.h"

namespace engine {
class FiniteTimeAction;
}
class Ship;

class Pickup : public UnitSprite {
  public:
    static constexpr float kCoinFrameSeconds = 0.05f;    // spinning coin, kind 1
    static constexpr float kSpinDegreesPerSecond = 360;  // kinds 2 and 3
    static constexpr float kFallSeconds = 2.0f;          // the falling curve
    static constexpr float kFallEndY = -150;             // where the falling curve ends
    static constexpr float kFallRise = 100;              // second control point above the start
    static constexpr int kMoveActionTag = 4700;          // the action that carries the pickup

    // A pickup of type; autoreleased, null when init fails.
    static Pickup* create(const PickupType& type);
    bool initPickup(const PickupType& type);

    // The falling curve from the current position (x, y), design units, unscaled: a cubic
    // Bézier of 2 s through (x + dx, y) and (x + dx, y + rise) to (x + dx, -150).
    void startFalling(float dx, float rise = kFallRise);
    // Runs action as the pickup's motion, replacing the motion it had (producers use it for
    // their straight moves so the magnet can take over).
    void runMove(engine::FiniteTimeAction* action);

    // Starts the magnet flight: magnetFlightStep every frame, the current motion stopped.
    void startMagnetFlight();
    // One frame of the magnet flight toward the player's plane; when the plane is gone the
    // flight ends and the pickup falls off the screen.
    void magnetFlightStep(float dt);
    // The flight's step from (x, y) toward the plane at `plane`, dt seconds, screen factors
    // sx and sy. The step is proportional to the pickup's own coordinates; within 10 units
    // horizontally and 5 vertically it snaps to the plane.
    static engine::Vec2 magnetStep(const engine::Vec2& pickup, const engine::Vec2& plane, float dt, float sx,
                                   float sy);

    // Destroys the pickup once its rectangle has left the play field.
    void update(float dt) override;
    // Centred on the position, the unscaled picture size: a 40 x 40 picture collides as
    // 40 x 40 whatever its scale.
    engine::Rect collideRect() const override;
    bool isActive() const override { return active; }
    // Stops every timer and action, leaves `items` and the scene.
    void destroy() override;

    int kind = 1;             // pickup kind, from the PickupType
    int value = 100;          // score carried, from the PickupType; read by the battle layer
    bool active = true;       // in play until destroy()
    bool outOfField = false;  // has left the play field (destroyed once)

  private:
    void startAnimation();
};
