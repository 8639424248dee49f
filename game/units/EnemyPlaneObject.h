#pragma once
// An enemy plane of the battle, built from a roster record. The wave spawner places it, moves
// it and attaches its guns; the battle layer applies damage through takeDamage. Shot down, it awards
// its score once, drops what its drop rule yields and explodes; leaving the play field alive it
// simply goes, without score or drops.
//
// Its hit-point bar (a background and a red bar above the plane) is hidden until the first hit
// the plane survives, then shows its remaining share of hit points.
#include <string>

#include "engine/base/Geometry.h"
#include "game/content/EnemyPlaneData.h"
#include "game/units/EnemyUnit.h"

class EnemyPlaneObject : public EnemyUnit {
  public:
    static constexpr int kHpBarBackTag = 101;
    static constexpr int kHpBarRedTag = 102;
    static constexpr float kHpBarWidth = 256;  // texture units of a full red bar
    static constexpr float kHpBarHeight = 9;
    static constexpr float kSparkScale = 1.2f;
    static constexpr float kSparkSeconds = 0.7f;

    // A plane of record; autoreleased. Null (with a log line) when its picture cannot be loaded
    // or the number drawn from its pick range is outside 1..9.
    static EnemyPlaneObject* create(const EnemyPlaneData& record);
    bool enemyInit(const EnemyPlaneData& record);

    // Detach the guns (their timers wait) and attach them again (their timers go on).
    void stopFiring();
    void startFiring();
    // Damage from a player bullet, a ram or the bomb; ignored during the spawn guard.
    void takeDamage(int damage);

    // Used up hit points end `active`; an active plane whose rectangle has left the play field
    // goes without award. Driven by the scheduler and by the battle layer; a second run in a
    // frame changes nothing.
    void update(float dt) override;
    // While active the hit box (half sizes × screen factors) around the position in the battle
    // layer; when inactive (0, 0, 1, 1).
    engine::Rect collideRect() const override;
    // Runs once: out of play; when shot down also the score, the drops, the explosion and the
    // sound; then out of the scene with every gun and action of the plane.
    void destroy() override;

    int kind = 0;          // enemy kind: animation set and scale
    std::string picture;   // picture of the plane
    int hitHalfWidth = 0;  // half size of the hit box, design units
    int hitHalfHeight = 0;
    bool outOfField = false;    // has left the play field
    bool hpBarTouched = false;  // a hit has been survived (the bar shows since)

  protected:
    // The falling curve of a plane's drop: 2 s, sideways by up to 100 units.
    void scatter(Pickup* pickup) override;

  private:
    void showHpBar();
};
