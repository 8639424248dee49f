#include "game/units/BulletLauncher.h"

#include "engine/actions/Actions.h"
#include "game/content/ContentTables.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/Bullet.h"
#include "game/units/Ship.h"

BulletLauncher* BulletLauncher::create(const engine::Vec2& origin, float offsetX, float offsetY, float angle,
                                       float intervalMs, float spacingMs, int count,
                                       const std::string& bulletKey, int ownerKind, bool aimAtPlayer,
                                       float startDelay, int side) {
    return engine::createAutoreleased<BulletLauncher>(origin, offsetX, offsetY, angle, intervalMs, spacingMs,
                                                      count, bulletKey, ownerKind, aimAtPlayer, startDelay,
                                                      side);
}

bool BulletLauncher::init(const engine::Vec2& origin, float offsetX, float offsetY, float angle,
                          float intervalMs, float spacingMs, int count, const std::string& key, int owner,
                          bool aim, float startDelay, int side_) {
    if (!Node::init()) return false;
    const ScreenMetrics* screen = ScreenMetrics::shared();
    launchPoint = origin;
    offset = engine::Vec2(offsetX * screen->sx, offsetY * screen->sy);
    fireAngle = angle;
    burstInterval = intervalMs / 1000.0f;
    shotSpacing = spacingMs / 1000.0f;
    burstCount = count;
    shotsFired = 0;
    bulletKey = key;
    ownerKind = owner;
    aimAtPlayer = aim;
    side = side_;
    if (ownerKind == kOwnerPlayer && side != kSidePlane) {
        const PlaneRecord plane = ContentTables::shared()->getPlane(Session::shared()->planeType);
        mountLeft_ = plane.supportOffsetLeft;
        mountRight_ = plane.supportOffsetRight;
    }

    schedule(&BulletLauncher::followCarrier);
    runAction(engine::Sequence::create(engine::DelayTime::create(startDelay),
                                       engine::Callback::create(this, &BulletLauncher::startDelayOver)));
    return true;
}

void BulletLauncher::followCarrier(float) {
    const engine::Node* carrier = getParent();
    if (carrier == nullptr) return;
    if (ownerKind == kOwnerPlayer) {
        launchPoint = carrier->getPosition();
        if (Session::shared()->supportUnitType == 0 || side == kSidePlane) return;
        // A carrier that shows its support units (the player's plane) fires their guns from
        // the units themselves, which sit wider than the mount offsets.
        if (const engine::Node* unit =
                carrier->getChildByTag(side == kSideLeft ? Ship::kLeftSupportTag : Ship::kRightSupportTag)) {
            launchPoint = carrier->localToParentTransform().apply(unit->getPosition());
            return;
        }
        const MountOffset* mount = side == kSideLeft    ? &mountLeft_
                                   : side == kSideRight ? &mountRight_
                                                        : nullptr;
        if (mount == nullptr) return;
        // x scaled by sx, y unscaled: the mounts sit on the plane's own axis.
        launchPoint.x =
            static_cast<float>(double(launchPoint.x) + double(mount->x) * ScreenMetrics::shared()->sx);
        launchPoint.y = launchPoint.y + float(mount->y);
    } else if (ownerKind == kOwnerEnemy) {
        launchPoint = carrier->getPosition();
    }
}

void BulletLauncher::startDelayOver() {
    schedule(&BulletLauncher::intervalTick, burstInterval);
    schedule(&BulletLauncher::shotTick, shotSpacing);
}

void BulletLauncher::intervalTick(float) {
    // Re-arms an ended burst; a running one keeps its rhythm.
    schedule(&BulletLauncher::shotTick, shotSpacing);
}

void BulletLauncher::shotTick(float) {
    fireShot();
    ++shotsFired;
    if (shotsFired >= burstCount) {
        unschedule(&BulletLauncher::shotTick);
        shotsFired = 0;
    }
}

void BulletLauncher::fireShot() {
    engine::Node* carrier = getParent();
    engine::Node* layer = carrier != nullptr ? carrier->getParent() : nullptr;
    if (layer == nullptr) return;  // a carrier out of any layer has nowhere to put bullets
    const bool enemy = ownerKind == kOwnerEnemy;
    Bullet* bullet = Bullet::create(bulletKey, launchPoint + offset, fireAngle, enemy, aimAtPlayer);
    if (bullet == nullptr) return;
    const ScreenMetrics* screen = ScreenMetrics::shared();
    bullet->setScale(screen->sx, screen->sy);
    // The carrier's battle lists the bullet; out of a battle it only flies.
    auto* unit = dynamic_cast<UnitSprite*>(carrier);
    Battlefield* battle = unit != nullptr ? unit->battlefield() : nullptr;
    if (battle != nullptr)
        (enemy ? battle->units()->enemyBullets : battle->units()->playerBullets)->addObject(bullet);
    layer->addChild(bullet);  // a bullet put into the battle layer joins the battle there
    if (aimAtPlayer) bullet->startAimedFlight();
    // A bullet on the ground layer is told its battle only after aiming: it does not aim at the
    // plane, but its end still takes it out of the battle's lists.
    if (battle != nullptr) bullet->joinBattle(battle);
}
