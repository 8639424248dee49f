#pragma once
// One gun: an invisible node attached to the unit that carries it. It follows its carrier
// every frame, waits its start delay, then fires bursts of bullets of one kind in one
// direction on two repeating timers, for as long as it stays attached.
//
// Timing: after the start delay startDelayOver starts the interval timer (intervalTick,
// every burstInterval) and the shot timer (shotTick, every shotSpacing). The shot timer
// stops itself after burstCount shots; each interval tick schedules it again, which re-arms
// an ended burst and only keeps the period of a running one. The first bullet therefore
// leaves startDelay + shotSpacing after construction, and a new burst starts at the first
// interval tick after the previous one ended.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/content/PlaneRecord.h"

class BulletLauncher : public engine::Node {
  public:
    // Which side a launcher serves.
    static constexpr int kOwnerPlayer = 0;  // the player's plane or a support unit
    static constexpr int kOwnerEnemy = 1;   // an enemy plane or a boss
    // Where a player-side launcher sits.
    static constexpr int kSidePlane = 0;  // on the plane itself (or on an enemy)
    static constexpr int kSideLeft = 1;   // on the left support unit
    static constexpr int kSideRight = 2;  // on the right support unit
    // Local z-order callers attach launchers at.
    static constexpr int kZOrder = 10;

    // intervalMs and spacingMs in milliseconds, startDelay in seconds, offsets in design
    // units (scaled by sx and sy here); autoreleased.
    static BulletLauncher* create(const engine::Vec2& origin, float offsetX, float offsetY, float angle,
                                  float intervalMs, float spacingMs, int count, const std::string& bulletKey,
                                  int ownerKind, bool aimAtPlayer, float startDelay, int side);
    bool init(const engine::Vec2& origin, float offsetX, float offsetY, float angle, float intervalMs,
              float spacingMs, int count, const std::string& bulletKey, int ownerKind, bool aimAtPlayer,
              float startDelay, int side);

    // Every frame: launchPoint from the carrier. Support-unit guns (sides 1, 2, while a support
    // unit is chosen) fire from the support-unit sprite the carrier shows (Ship's tags 50, 51),
    // or, on a carrier without one, from the plane's mount offset.
    void followCarrier(float dt);
    // The start delay has run out: starts the interval and the shot timers.
    void startDelayOver();
    // Interval timer: re-arms the shot timer.
    void intervalTick(float dt);
    // Shot timer: fires one bullet; stops itself at the end of the burst.
    void shotTick(float dt);

    engine::Vec2 launchPoint;  // where bullets start before the offset; refreshed every frame
    engine::Vec2 offset;       // muzzle offset from launchPoint, already scaled by sx, sy
    float fireAngle = 0;       // direction given to every bullet, degrees
    float burstInterval = 0;   // seconds between interval ticks
    float shotSpacing = 0;     // seconds between the shots of a burst
    int burstCount = 0;        // bullets per burst
    int shotsFired = 0;        // bullets fired in the current burst
    std::string bulletKey;     // key of the bullet record
    int ownerKind = 0;         // kOwnerPlayer or kOwnerEnemy
    bool aimAtPlayer = false;  // bullets fly the aimed flight toward the player's plane
    int side = 0;              // kSidePlane, kSideLeft or kSideRight

  private:
    void fireShot();

    // Support-unit mounts of the plane being flown, read when the launcher is built (the plane
    // cannot change during a battle).
    MountOffset mountLeft_;
    MountOffset mountRight_;
};
