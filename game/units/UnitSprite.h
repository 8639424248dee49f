#pragma once
// Base of every battle unit (planes, bosses, bullets, pickups). The battle layer treats all of
// them alike through four operations: the collision rectangle, whether the unit still counts,
// a hit, and taking the unit out of play.
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class Battlefield;

class UnitSprite : public engine::Sprite {
  public:
    static UnitSprite* create();

    // Takes the unit out of play. The base does nothing.
    virtual void destroy();
    // The unit was struck. The base does nothing.
    virtual void hurt();
    // The area that collides. The base: origin (0, 0), the unscaled content size, not placed
    // at the unit's position.
    virtual engine::Rect collideRect() const;
    // Still taking part in the battle. The base: false.
    virtual bool isActive() const;
    // The collision rectangle lies wholly outside the window (0, 0, winWidth, winHeight):
    // nothing of the unit can be seen, hit or hit anything.
    bool isOutsideScreen() const;

    // The battle the unit fights in, handed to it when it joins one; null outside a battle.
    Battlefield* battlefield() const { return battle_; }
    // The battle screen calls it as the unit is added (and with null as it is removed); the
    // spawner for the ground targets it places on the ground layer.
    void joinBattle(Battlefield* battle) { battle_ = battle; }

  private:
    Battlefield* battle_ = nullptr;
};
