#pragma once
// What enemy planes and bosses share: hit points and score, the 0.2 s guard after creation
// during which damage is ignored, the guns of an attack mode, the looping frame animation and
// the drops of a drop rule (DropRule). The battle layer hosts them; in any other parent they
// still fly, fire and drop, only the battle's own steps (the magnet) are left out.
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "game/units/AttackModels.h"
#include "game/units/UnitSprite.h"

class Battlefield;
class Pickup;

class EnemyUnit : public UnitSprite {
  public:
    static constexpr float kSpawnGuardSeconds = 0.2f;  // no damage this long after creation
    static constexpr float kFrameSeconds = 0.2f;       // each frame of the plane's animation
    static constexpr int kShotDownHp = -1000000;       // hp of a unit already shot down

    // Ends the spawn guard: damage counts from now on.
    void setActive() { spawnGuard = false; }
    bool isActive() const override { return active; }

    // Attaches the guns of attack mode `mode` (0: none), launcher i as child tag i at
    // BulletLauncher::kZOrder, all starting from the centre of the content. level and extra are
    // not used.
    void armGuns(int mode, int level, int extra);
    // Evaluates a drop rule and drops each pickup it yields (a malformed rule drops nothing).
    void dropPickups(const std::string& rule);
    // Drops one pickup of kind at the unit's position, carrying the unit's score, and sends it
    // off: to the player's plane with everything else in `items` while the magnet runs,
    // otherwise on the unit's own falling curve.
    void dropPickup(int kind);

    int hp = 0;                                  // remaining hit points; the battle layer reads it
    int maxHp = 0;                               // hit points at creation, for the bar
    int score = 0;                               // added to the running score when shot down, handed to drops
    int attackMode = 0;                          // attack mode of the guns, 0 = none
    std::string dropRule;                        // what the unit drops when shot down
    bool active = true;                          // in play
    bool spawnGuard = true;                      // damage is ignored while set (the first 0.2 s)
    std::unique_ptr<AttackModels> attackModels;  // the guns last attached; absent before

  protected:
    // Runs the spawn guard: setActive() after 0.2 s.
    void startSpawnGuard();
    // True the first time only: destroy() runs once however often it is called (a hit and the
    // bomb in one frame), and the unit lives on to the end of the frame, so callers walking
    // the lists may still look at it.
    bool beginDestroy();
    bool isDestroyed() const { return destroyed_; }
    // Where drops go, and the unit's position there (what its hit box is measured in): the
    // battle's layer while the unit is in a battle (ground targets sit in the scrolling ground
    // layer), else the unit's own parent; null out of any parent.
    engine::Node* battleHost() const;
    engine::Vec2 positionInHost() const;
    // Plays a sound file while sound is on.
    static void playSound(const char* path);
    // The curve a freshly dropped pickup flies when the magnet is off.
    virtual void scatter(Pickup* pickup) = 0;

  private:
    bool destroyed_ = false;
};
