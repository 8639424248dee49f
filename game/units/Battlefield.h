#pragma once
// What the battle offers the units that fight in it. The battle screen implements it; a unit
// finds it as its nearest ancestor that is one (units sit on the battle or on its ground layer).
class Ship;

class Battlefield {
  public:
    virtual ~Battlefield() = default;
    // The player's plane, null once it is gone.
    virtual Ship* playerPlane() const = 0;
    // The magnet runs: pickups dropped now head for the plane with everything else in flight.
    virtual bool isMagnetRunning() const = 0;
    // The plane has left play (destroyed): the battle forgets it, and its death check ends the
    // battle at the next frame.
    virtual void planeDestroyed(Ship* plane) = 0;
};
