#pragma once
// The boss that ends a level, built from the level's boss record. The wave spawner slides it in
// and keeps it swaying; the battle layer applies player bullets and bombs through takeDamage. Its
// red hit-point bar shows from the start. The fatal hit raises the profile's level-over flag at
// once, drops what the boss's rule yields and plays the big explosion; the boss node leaves the
// scene 1 s later. It stays in `bossList`, inactive, until the battle layer empties the list.
#include <string>

#include "engine/base/Geometry.h"
#include "game/content/BossPlane.h"
#include "game/units/EnemyUnit.h"

namespace engine {
class Sprite;
}

class BossObject : public EnemyUnit {
  public:
    static constexpr float kHpBarWidth = 462;  // texture units of a full red bar
    static constexpr float kHpBarHeight = 60;
    static constexpr float kRemovalDelay = 1.0f;  // seconds from the fatal hit to the removal
    static constexpr int kExplosionEffect = 4;    // sound effect of the fatal hit

    // A boss of record; autoreleased, null when the sprite cannot be initialised. A missing
    // picture leaves an empty sprite (the hit box comes from the record all the same).
    static BossObject* create(const BossPlane& record);
    bool enemyInit(const BossPlane& record);

    // Damage from a player bullet or the bomb; ignored during the spawn guard.
    void takeDamage(int damage);
    // One hit point less, nothing else.
    void hurt() override;
    // Used up hit points end `active`. The battle layer calls it for its children.
    void update(float dt) override;
    // From (x + hitX × sx, y), hitWidth × sx wide and hitHeight × sy high: the box starts on
    // the centre line and reaches upward; the sprite's scale does not change it.
    engine::Rect collideRect() const override;
    // Runs once: guns and bar go, the level-over flag rises, score and drops, the explosion,
    // and 1 s later finishDestruction().
    void destroy() override;
    // The final removal from the scene.
    void finishDestruction();

    int bossType = 0;  // boss number 1..10: animation set
    int hitX = 0;      // hit box: left edge offset from x, width and height, design units
    int hitWidth = 0;
    int hitHeight = 0;

    // The red bar (null once the boss is destroyed).
    engine::Sprite* hpRedBar() const { return redBar_.get(); }

  protected:
    // The boss's wider scatter: 2 s, sideways by 50..149 units, a random rise.
    void scatter(Pickup* pickup) override;

  private:
    engine::RefPtr<engine::Sprite> redBar_;
};
