// The passes of a battle frame: collisions, pickups, stepping the units, and the purge of
// the battle's unit lists. Every list is walked from its last element to its first and its
// count read again at each step, because hits take units out of the lists while we walk.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/WaveSpawner.h"
#include "game/session/Session.h"
#include "game/units/BossObject.h"
#include "game/units/Bullet.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Pickup.h"
#include "game/units/Ship.h"

namespace {

// Walks list from its last entry to its first (RefArray::eachFromLast); stops when visit
// returns true. A visit that hits holds the units it touches (engine::RefPtr): a hit may take
// a unit out of its list and out of the scene, and so end it.
template <typename T, typename Visit>
void walkBackwards(RefArray* list, Visit visit) {
    if (list != nullptr) list->eachFromLast<T>(visit);
}
using Hold = engine::RefPtr<engine::Ref>;

// A bullet that left the play field: the first one found is taken out of the scene and of
// its list.
void removeOneBulletOutOfField(RefArray* bullets, const engine::Rect& field) {
    walkBackwards<Bullet>(bullets, [&](Bullet* bullet) {
        if (!bullet || bullet->collideRect().intersectsRect(field)) return false;
        Hold hold(bullet);
        bullet->removeFromParent(true);
        bullets->removeObject(bullet);
        return true;
    });
}

// What a pickup of each kind does to the battle; the sound played after it (-1: none).
struct PickupEffect {
    int kind;
    void (*apply)(BattleScreen& layer, Ship& plane, Pickup& pickup);
    int sound;
};
constexpr int kCoinSound = 2, kPowerUpSound = 9;
constexpr int kHealthBonus = 100;
constexpr int kDashScrollSpeed = 16, kDashFramesPerTick = 15;

}  // namespace

// The pickup table, which sets the battle's private state (a friend of the battle screen).
struct BattlePickupRules {
    static void addCoins(BattleScreen& layer, int n) { layer.coins += n; }
    static const PickupEffect effects[];
};

const PickupEffect BattlePickupRules::effects[] = {
    {1, [](BattleScreen& l, Ship&, Pickup&) { addCoins(l, 1); }, kCoinSound},
    {2,
     [](BattleScreen& l, Ship&, Pickup& p) {
         addCoins(l, 5);
         Session::shared()->addScore(p.value);
     },
     kCoinSound},
    {3,
     [](BattleScreen& l, Ship&, Pickup& p) {
         addCoins(l, 10);
         Session::shared()->addScore(p.value);
     },
     kCoinSound},
    {4, [](BattleScreen&, Ship& s, Pickup&) { s.hp = std::min(s.hp + kHealthBonus, s.maxHp()); },
     kPowerUpSound},
    {5,
     [](BattleScreen& l, Ship& s, Pickup&) {
         s.createMagnetEffect();
         l.magnetRunning = true;
         l.magnetStart = true;
     },
     kPowerUpSound},
    {6,
     [](BattleScreen& l, Ship& s, Pickup&) {
         s.createInvincibleEffect();
         l.invincibleStart = true;
     },
     kPowerUpSound},
    {7,
     [](BattleScreen& l, Ship& s, Pickup&) {
         // No dash while a boss is on the field.
         if (l.bossOnField()) {
             engine::logInfo("isBoss");
             return;
         }
         Session::shared()->scrollSpeed = kDashScrollSpeed;
         l.framesPerTick = kDashFramesPerTick;
         l.speedStart = true;
         s.invincible = true;
         s.createSpeedEffect();
     },
     kPowerUpSound},
    {8,
     [](BattleScreen& l, Ship& s, Pickup&) {
         if (s.planeLevel < s.maxLevel) s.changeAttackMode(s.attackMode + 1);
         l.weaponUpStart = true;
     },
     kPowerUpSound},
    {9,
     [](BattleScreen& l, Ship& s, Pickup&) {
         if (s.planeLevel < s.maxLevel) s.changeAttackMode(l.strongestAttackMode());
         l.weaponMaxStart = true;
     },
     kPowerUpSound},
};

namespace {

const PickupEffect* pickupEffectOf(int kind) {
    for (const PickupEffect& effect : BattlePickupRules::effects)
        if (effect.kind == kind) return &effect;
    return nullptr;
}

// The attack modes of each player plane, lowest and highest.
struct PlaneModeRange {
    int first;
    int last;
};
constexpr PlaneModeRange kPlaneModeRanges[] = {{1, 12}, {13, 29}, {30, 46}, {47, 68}};

}  // namespace

bool BattleScreen::collide(UnitSprite* a, UnitSprite* b) {
    if (!a && !b) return false;
    if (!a || !b) return false;
    return a->collideRect().intersectsRect(b->collideRect());
}

bool BattleScreen::pickupTouchesPlane(UnitSprite* item, Ship* plane) {
    if (!item || !plane) return false;
    return item->collideRect().intersectsRect(plane->pickupCollideRect());
}

void BattleScreen::runCollisions() {
    Session* config = Session::shared();
    RefArray* playerBullets = unitLists.playerBullets;
    RefArray* enemyBullets = unitLists.enemyBullets;

    // 1. Enemy planes against player bullets: at most one bullet per plane and frame.
    walkBackwards<EnemyPlaneObject>(unitLists.enemyPlanes, [&](EnemyPlaneObject* enemy) {
        // A plane out of hit points or out of play takes no bullet; its state and its
        // rectangle stay as they are until a hit, which ends its walk.
        if (!enemy || enemy->hp <= 0 || !enemy->active) return false;
        const engine::Rect enemyRect = enemy->collideRect();
        walkBackwards<Bullet>(playerBullets, [&](Bullet* bullet) {
            if (!bullet || !bullet->collideRect().intersectsRect(enemyRect)) return false;
            Hold holdEnemy(enemy), holdBullet(bullet);
            enemy->takeDamage(bullet->damage);
            bullet->hurt();
            playerBullets->removeObject(bullet);
            return true;
        });
        return false;
    });

    // 2. Bosses against player bullets and the plane. An inactive boss ends the sub-pass.
    walkBackwards<BossObject>(unitLists.bossList, [&](BossObject* boss) {
        if (!boss) return false;
        if (!boss->active) return true;
        Hold holdBoss(boss);
        walkBackwards<Bullet>(playerBullets, [&](Bullet* bullet) {
            if (!bullet || !collide(boss, bullet)) return false;
            Hold holdBullet(bullet);
            boss->takeDamage(bullet->damage);
            bullet->hurt();
            return true;
        });
        if (ship && ship->isActive() && collide(ship, boss)) ship->takeDamage(boss->hp);
        return false;
    });

    // 3. One player bullet that left the field.
    removeOneBulletOutOfField(playerBullets, config->playField);

    // 4. One enemy plane ramming the plane.
    walkBackwards<EnemyPlaneObject>(unitLists.enemyPlanes, [&](EnemyPlaneObject* enemy) {
        if (!enemy || !ship || enemy->hp <= 0 || !enemy->active) return false;
        if (!collide(enemy, ship) || !ship->isActive()) return false;
        Hold holdEnemy(enemy), holdPlane(ship);
        ship->takeDamage(enemy->hp);
        enemy->takeDamage(enemy->hp);
        return true;
    });

    // 5. One enemy bullet that left the field.
    removeOneBulletOutOfField(enemyBullets, config->playField);

    // 6. One enemy bullet hitting the plane.
    walkBackwards<Bullet>(enemyBullets, [&](Bullet* bullet) {
        if (!bullet || !bullet->isActive() || !ship || !ship->isActive() || ship->hp <= 0) return false;
        if (!collide(bullet, ship)) return false;
        Hold holdBullet(bullet), holdPlane(ship);
        ship->takeDamage(bullet->damage);
        bullet->hurt();
        return true;
    });
}

void BattleScreen::runPickups() {
    Session* config = Session::shared();
    walkBackwards<Pickup>(unitLists.pickups, [&](Pickup* pickup) {
        if (!pickup || !pickup->isActive() || !ship || !ship->isActive() || !pickupTouchesPlane(pickup, ship))
            return false;
        Hold holdPickup(pickup);
        engine::RefPtr<Ship> plane(ship);
        if (const PickupEffect* effect = pickupEffectOf(pickup->kind)) {
            effect->apply(*this, *plane, *pickup);
            if (effect->sound >= 0) config->playSoundEffect(effect->sound);
        }
        pickup->destroy();
        return true;
    });
}

int BattleScreen::strongestAttackMode() const {
    if (!ship) return 0;
    for (const PlaneModeRange& range : kPlaneModeRanges)
        if (ship->attackMode >= range.first && ship->attackMode <= range.last) return range.last;
    return ship->attackMode;  // not a player plane's mode: keep it
}

void BattleScreen::stepUnits(float dt) {
    // By index, the count read again at each step: a unit that leaves during its update
    // shifts the next child into its slot, and that child waits for the next frame.
    for (int i = 0; i < getChildrenCount(); ++i) {
        engine::Node* child = getChildren()[std::size_t(i)];
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite) continue;
        engine::RefPtr<engine::Sprite> hold(sprite);
        sprite->update(dt);
    }
    if (ship && !ship->isActive()) {
        engine::RefPtr<Ship> plane(ship);
        ship = nullptr;
        plane->destroy();
    }
}

void BattleScreen::purgeUnitLists(float dt) {
    (void)dt;
    // Removes (without destroying) the entries of list that are dead, last to first.
    auto purge = [](RefArray* list, auto isDead, const char* logText) {
        if (list == nullptr) return;
        list->eachFromLast<engine::Ref>([&](engine::Ref* entry, std::size_t i) {
            if (!isDead(entry)) return;
            list->removeObjectAtIndex(i);
            if (logText) engine::logInfo("%s", logText);
        });
    };
    auto deadBullet = [](engine::Ref* r) {
        auto* b = static_cast<Bullet*>(r);
        return !b || !b->active || b->hp < 1;
    };
    purge(unitLists.playerBullets, deadBullet, nullptr);
    purge(unitLists.enemyBullets, deadBullet, "enemy_bullet");
    purge(
        unitLists.enemyPlanes,
        [](engine::Ref* r) {
            auto* e = static_cast<EnemyPlaneObject*>(r);
            return !e || !e->active || e->hp < 1;
        },
        "EnemyPlaneObject");
    purge(
        unitLists.pickups,
        [](engine::Ref* r) {
            auto* p = static_cast<Pickup*>(r);
            return !p || !p->active;
        },
        "Item");
}
