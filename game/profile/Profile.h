#pragma once
// What is saved: the player's lives, bombs, coins, best score and the chosen plane and support
// unit. The fields mirror the persistent store: loaded (and repaired where out of range) once
// at construction, written through key by key at each change. Nothing is clamped.
class Profile {
  public:
    // Loads every field from the store.
    Profile();
    virtual ~Profile() = default;

    int getLifeCount() const { return lifeCount; }
    void addLives(int n);
    void addLifeCount() { addLives(1); }
    // Spends a life; spending from a full count of 5 raises lifeRefillPending.
    void spendLife();
    void spendBomb();
    void addBombs(int n);
    void addBombCount() { addBombs(1); }
    // Adds to the coin balance (negative to pay).
    void changeCoinBalance(int coins);
    // A score above the best becomes the best; an equal or lower one changes nothing.
    void recordScore(int score);
    void setPlaneLevelShown(int level);
    void clearSupportUnitInBattle(int plane);

    // Written by the operations above and, for planeType, supportUnitType and speedCount, by
    // the hangar, the shop and the battle.
    int lifeCount = 0;              // lives in stock ("life")
    int bombCount = 0;              // bombs in stock ("bomb")
    int speedCount = 0;             // speed-up pickups in stock ("Speed")
    int topScore = 0;               // best final score ("TopSceol")
    int planeType = 1;              // selected plane 1..4 ("planeType")
    int supportUnitType = 0;        // selected support unit, 0 = none ("shmoType")
    int coinBalance = 0;            // coin balance ("gl_xx")
    int mini = 0;                   // "mini", repaired at start and otherwise unused
    bool lifeRefillPending = true;  // life refill pending: loaded from "GameStatr", raised by spendLife
                                    // and the refill tick, lowered (and stored false) by the refill tick
};
