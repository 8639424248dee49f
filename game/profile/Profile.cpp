/*
 * Keeps the saved player values in memory and in the store together. The constructor reads and
 * repairs them; after that each changing method updates its field and writes the matching key at
 * once, so no separate save step exists. Code that sets a public field directly has to write the
 * key itself.
 */
#include "game/profile/Profile.h"

#include "game/profile/ProfileKeys.h"
#include "game/profile/SaturatingMath.h"

Profile::Profile() {
    using namespace ProfileKeys;
    planeType = readInRange(kPlaneType, kPlaneTypeRange);
    supportUnitType = read(kSupportUnitType);
    lifeCount = readRepaired(kLife, kLifeRepair);
    speedCount = read(kSpeed);
    topScore = read(kTopScore);
    lifeRefillPending = read(kLifeRefillPending);
    coinBalance = readInRange(kCoins, kCoinsRange);
    readInRange(kLevelsCleared, kNowLevelRange);  // repaired in the store: the results read it there
    bombCount = readRepaired(kBomb, kBombRepair);
    mini = readRepaired(kMini, kMiniRepair);
}

void Profile::addLives(int n) {
    lifeCount = addSaturated(lifeCount, n);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Profile::spendLife() {
    // The comparison needs the count before the subtraction; afterwards a full stock of 5 would
    // already read 4.
    if (lifeCount == 5) lifeRefillPending = true;
    lifeCount = addSaturated(lifeCount, -1);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Profile::spendBomb() {
    addBombs(-1);
}

void Profile::addBombs(int n) {
    bombCount = addSaturated(bombCount, n);
    ProfileKeys::write(ProfileKeys::kBomb, bombCount);
}

void Profile::changeCoinBalance(int coins) {
    // A sum past int's range stops at the limit: INT_MAX plus 1 stays INT_MAX.
    coinBalance = addSaturated(coinBalance, coins);
    ProfileKeys::write(ProfileKeys::kCoins, coinBalance);
}

void Profile::recordScore(int score) {
    if (score <= topScore) return;
    topScore = score;
    ProfileKeys::write(ProfileKeys::kTopScore, topScore);
}

void Profile::setPlaneLevelShown(int level) {
    ProfileKeys::write(ProfileKeys::kPlaneLevelShown, level);
}

void Profile::clearSupportUnitInBattle(int plane) {
    // The plane number becomes part of the key, so plane 2 clears "shimogameper2" and no other.
    ProfileKeys::write(ProfileKeys::kSupportUnitInBattle, plane, 0);
}
