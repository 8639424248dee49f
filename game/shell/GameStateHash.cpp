/*
 * Folds the session, the random generator, the screen shown and the battle's units into one 64-bit
 * value. The values are added in a fixed order, and changing that order or adding a field changes
 * the results, so hashes recorded earlier no longer match. Outside a battle the function returns
 * early with what it has gathered so far.
 */
#include "game/shell/GameStateHash.h"

#include <cstdlib>

#include "engine/base/Fingerprint.h"
#include "game/battle/BattleScreen.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"
#include "game/units/Bullet.h"
#include "game/units/EnemyUnit.h"
#include "game/units/Pickup.h"
#include "game/units/Ship.h"

namespace {

using engine::Fingerprint;

void addPoint(Fingerprint& f, const engine::Vec2& p) {
    f.add(p.x);
    f.add(p.y);
}

// The generator's 48-bit state, read without disturbing it.
void addRandomState(Fingerprint& f) {
    // seed48 hands out the old state only while installing a new one, so a throwaway seed goes in
    // first and the saved state goes back right after. Nothing may draw a random number in
    // between.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* previous = seed48(probe);
    // Copied because previous points into the C library's own buffer, which the next seed48 call
    // overwrites.
    unsigned short state[3] = {previous[0], previous[1], previous[2]};
    seed48(state);
    for (unsigned short s : state) f.add(s);
}

template <typename Unit, typename Hp>
void addList(Fingerprint& f, const RefArray* list, Hp hpOf) {
    // A null list adds nothing, while an empty one still adds its count of 0, so the two hash
    // differently.
    if (!list) return;
    f.add(uint64_t(list->count()));  // the same 8 bytes on 32- and 64-bit builds
    for (engine::Ref* ref : list->snapshot()) {
        const auto* unit = static_cast<const Unit*>(ref);
        if (!unit) continue;
        addPoint(f, unit->getPosition());
        f.add(unit->isActive());
        f.add(hpOf(unit));
    }
}

}  // namespace

uint64_t gameStateHash() {
    Fingerprint f;
    Session* config = Session::shared();
    f.add(config->battleScore);
    f.add(config->levelNumber);
    f.add(config->battleRunning);
    f.add(config->bossDefeated);
    f.add(config->scrollDistance);
    f.add(config->bombCount);
    f.add(config->coinBalance);
    f.add(config->lifeCount);
    addRandomState(f);

    RootScreen* root = RootScreen::shown();
    if (!root) return f.value();
    f.add(int(root->currentState));
    // The cast gives null when the screen under this tag is not a battle, and the hash then ends
    // with the screen state.
    const auto* battle = dynamic_cast<const BattleScreen*>(root->getChildByTag(RootScreen::kScreenTag));
    if (!battle) return f.value();

    const BattleView view = battle->view();
    f.add(view.frameCount);
    f.add(view.waveTick);
    f.add(view.coins);
    f.add(view.planeAlive);
    if (const Ship* ship = view.plane) {
        addPoint(f, ship->getPosition());
        f.add(ship->hp);
    }
    addList<Bullet>(f, view.playerBullets, [](const Bullet* b) { return b->hp; });
    addList<Bullet>(f, view.enemyBullets, [](const Bullet* b) { return b->hp; });
    addList<EnemyUnit>(f, view.enemyPlanes, [](const EnemyUnit* e) { return e->hp; });
    addList<EnemyUnit>(f, view.bossList, [](const EnemyUnit* e) { return e->hp; });
    // Pickups supply a constant 0 in place of hit points, so only their position and active flag
    // can make a difference.
    addList<Pickup>(f, view.pickups, [](const Pickup*) { return 0; });
    return f.value();
}
