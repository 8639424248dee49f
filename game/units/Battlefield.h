#pragma once
// What the battle offers the units that fight in it. The battle screen implements it and
// hands itself to every unit added to it (UnitSprite::joinBattle); the spawner hands it to
// the ground targets it places on the scrolling ground layer. A unit never looks for it.
class BattleUnits;
class Ship;
namespace engine {
class Node;
}

class Battlefield {
  public:
    virtual ~Battlefield() = default;
    // The layer the battle's units fly in: drops go there, and positions are in its space.
    virtual engine::Node* battleLayer() = 0;
    // The battle's unit lists.
    virtual BattleUnits* units() = 0;
    // The player's plane, null once it is gone.
    virtual Ship* playerPlane() const = 0;
    // The magnet runs: pickups dropped now head for the plane with everything else in flight.
    virtual bool isMagnetRunning() const = 0;
    // The plane has left play (destroyed): the battle forgets it, and its death check ends the
    // battle at the next frame.
    virtual void planeDestroyed(Ship* plane) = 0;
};
