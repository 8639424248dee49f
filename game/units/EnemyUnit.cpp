/*
 * Arms a unit, turns drop rules into pickups and holds the helpers subclasses use when they spawn
 * and die. A drop runs from the parsed rule through one dropPickup call per rolled kind into the
 * host node; in a battle it also enters the shared pickup list, then takes the magnet flight or
 * the subclass's scatter curve.
 */
#include "game/units/EnemyUnit.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/BulletLauncher.h"
#include "game/units/DropRule.h"
#include "game/units/Pickup.h"

void EnemyUnit::armGuns(int mode, int /*level*/, int /*extra*/) {
    attackModels.reset();
    if (mode == 0) return;
    attackMode = mode;
    const engine::Size& size = getContentSize();
    attackModels = std::make_unique<AttackModels>(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    attackModels->buildLaunchers(mode, BulletLauncher::kSidePlane);
    int tag = 0;
    for (const engine::RefPtr<BulletLauncher>& launcher : attackModels->launchers)
        addChild(launcher.get(), BulletLauncher::kZOrder, tag++);
}

void EnemyUnit::dropPickups(const std::string& rule) {
    for (int kind : DropRule::parse(rule).roll()) dropPickup(kind);
}

void EnemyUnit::dropPickup(int kind) {
    engine::Node* host = battleHost();
    if (host == nullptr) return;
    const engine::Vec2 at = positionInHost();
    Pickup* pickup = Pickup::create(PickupType::ofKind(kind, score, at.x, at.y));
    if (pickup == nullptr) return;
    pickup->setPosition(at);
    // Replaces the separate sx and sy scales set by initPickup with one factor for both axes.
    pickup->setScale(ScreenMetrics::shared()->sx);
    host->addChild(pickup);
    Battlefield* battle = battlefield();
    if (battle == nullptr) {  // out of a battle the pickup only falls
        scatter(pickup);
        return;
    }
    // Listed before the magnet check, because the loop there is what starts the new pickup's
    // flight.
    RefArray* items = battle->units()->pickups;
    items->addObject(pickup);

    if (battle->isMagnetRunning()) {
        // Everything in flight heads for the plane, the new pickup with it.
        for (engine::Ref* object : items->snapshot()) static_cast<Pickup*>(object)->startMagnetFlight();
        return;
    }
    scatter(pickup);
}

void EnemyUnit::startSpawnGuard() {
    // The guard ends through an action of the unit itself: stopping all its actions within the 0.2
    // s would leave spawnGuard set.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSpawnGuardSeconds),
                                       engine::Callback::create([this] { setActive(); })));
}

bool EnemyUnit::beginDestroy() {
    if (destroyed_) return false;
    destroyed_ = true;
    // Adds a reference that the autorelease pool gives back later, so leaving the parent does not
    // free the unit at once.
    retain();
    autorelease();
    return true;
}

engine::Node* EnemyUnit::battleHost() const {
    engine::Node* parent = getParent();
    Battlefield* battle = battlefield();
    return parent != nullptr && battle != nullptr ? battle->battleLayer() : parent;
}

engine::Vec2 EnemyUnit::positionInHost() const {
    engine::Node* host = battleHost();
    if (host == nullptr || host == getParent()) return getPosition();
    // The parent is not null here, since battleHost() returns null without one.
    return host->convertToNodeSpace(getParent()->convertToWorldSpace(getPosition()));
}

void EnemyUnit::playSound(const char* path) {
    if (Session::shared()->soundOn) engine::AudioEngine::shared().playEffect(path);
}
