#include "game/units/BattleUnits.h"

namespace {

RefArray* newList() {
    RefArray* list = RefArray::create();
    list->retain();
    return list;
}

}  // namespace

BattleUnits::BattleUnits()
    : playerBullets(newList()),
      enemyBullets(newList()),
      enemyPlanes(newList()),
      pickups(newList()),
      groundTargets(newList()),
      bossList(newList()) {}

BattleUnits::~BattleUnits() {
    // Emptied first: a list may outlive its last retain in the autorelease pool, its units must not.
    clearAll();
    for (RefArray* list : {playerBullets, enemyBullets, enemyPlanes, pickups, groundTargets, bossList})
        list->release();
}

void BattleUnits::clearAllButBosses() {
    for (RefArray* list : {playerBullets, enemyBullets, enemyPlanes, pickups, groundTargets})
        list->removeAllObjects();
}

void BattleUnits::clearAll() {
    clearAllButBosses();
    bossList->removeAllObjects();
}
