/*
 * Fires the bullets of one gun on timers. init stores the settings and sets two things going:
 * getParentCCP on every frame, and buttleDelayTime once the start delay is over, which in turn
 * starts the interval and shot timers. burstFrequency counts the shots and leaves the bullet
 * itself to fireOneBullet. The two halves meet in launchPoint, which getParentCCP refreshes and
 * fireOneBullet reads.
 */
#include "game/units/BulletLauncher.h"

#include "engine/actions/Actions.h"
#include "game/content/GameData.h"
#include "game/profile/Config.h"
#include "game/profile/FFPublicData.h"
#include "game/units/GameBullet.h"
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
    const FFPublicData* screen = FFPublicData::getFFPublicData();
    launchPoint = origin;
    offset = engine::Vec2(offsetX * screen->sx, offsetY * screen->sy);
    fireAngle = angle;
    // Timers count in seconds, so 1500 ms becomes 1.5.
    burstInterval = intervalMs / 1000.0f;
    shotSpacing = spacingMs / 1000.0f;
    burstCount = count;
    shotsFired = 0;
    bulletKey = key;
    ownerKind = owner;
    aimAtPlayer = aim;
    side = side_;
    // Only support-unit guns on the player's side use the mounts, so the others skip the plane
    // lookup and keep default offsets.
    if (ownerKind == kOwnerPlayer && side != kSidePlane) {
        const PlaneRecord plane = GameData::getGameData()->getPlane(Config::sharedConfig()->planeType);
        mountLeft_ = plane.supportOffsetLeft;
        mountRight_ = plane.supportOffsetRight;
    }

    schedule(&BulletLauncher::getParentCCP);
    runAction(engine::Sequence::create(engine::DelayTime::create(startDelay),
                                       engine::Callback::create(this, &BulletLauncher::buttleDelayTime)));
    return true;
}

void BulletLauncher::getParentCCP(float) {
    const engine::Node* carrier = getParent();
    // Until it is attached, the gun keeps the origin it was built with as its launch point.
    if (carrier == nullptr) return;
    if (ownerKind == kOwnerPlayer) {
        launchPoint = carrier->getPosition();
        if (Config::sharedConfig()->shmoType == 0 || side == kSidePlane) return;
        // A carrier that shows its support units (the player's plane) fires their guns from
        // the units themselves, which sit wider than the mount offsets.
        if (const engine::Node* unit =
                carrier->getChildByTag(side == kSideLeft ? Ship::kLeftSupportTag : Ship::kRightSupportTag)) {
            // The unit's position is in carrier coordinates, while bullets are added to the
            // carrier's parent, so it has to go through the carrier's transform.
            launchPoint = carrier->localToParentTransform().apply(unit->getPosition());
            return;
        }
        const MountOffset* mount = side == kSideLeft    ? &mountLeft_
                                   : side == kSideRight ? &mountRight_
                                                        : nullptr;
        // A side that is neither left nor right has no mount and fires from the carrier's
        // position.
        if (mount == nullptr) return;
        // x scaled by sx, y unscaled: the mounts sit on the plane's own axis.
        launchPoint.x = static_cast<float>(double(launchPoint.x) +
                                           double(mount->x) * FFPublicData::getFFPublicData()->sx);
        launchPoint.y = launchPoint.y + float(mount->y);
    } else if (ownerKind == kOwnerEnemy) {
        launchPoint = carrier->getPosition();
    }
}

// With a start delay of 1 s, an interval of 2 s, a spacing of 0.2 s and 3 shots, bullets leave at
// about 1.2, 1.4 and 1.6 s. The interval tick at 3 s arms the next burst, whose first bullet
// leaves at 3.2 s.
void BulletLauncher::buttleDelayTime() {
    schedule(&BulletLauncher::changButtleTime, burstInterval);
    schedule(&BulletLauncher::burstFrequency, shotSpacing);
}

void BulletLauncher::changButtleTime(float) {
    // Re-arms an ended burst; a running one keeps its rhythm.
    schedule(&BulletLauncher::burstFrequency, shotSpacing);
}

// The count is tested after the shot, so a burstCount of 0 or less still fires one bullet per
// burst. A call that produced no bullet counts as a shot too, which keeps the rhythm independent
// of whether firing worked.
void BulletLauncher::burstFrequency(float) {
    fireOneBullet();
    ++shotsFired;
    if (shotsFired >= burstCount) {
        unschedule(&BulletLauncher::burstFrequency);
        // The next burst counts from zero again; without this it would end after a single shot.
        shotsFired = 0;
    }
}

void BulletLauncher::fireOneBullet() {
    engine::Node* carrier = getParent();
    // Bullets go into the carrier's parent, not the carrier, so they neither move along with it
    // nor vanish when its children are removed.
    engine::Node* layer = carrier != nullptr ? carrier->getParent() : nullptr;
    if (layer == nullptr) return;  // a carrier out of any layer has nowhere to put bullets
    const bool enemy = ownerKind == kOwnerEnemy;
    GameBullet* bullet = GameBullet::create(bulletKey, launchPoint + offset, fireAngle, enemy, aimAtPlayer);
    if (bullet == nullptr) return;
    const FFPublicData* screen = FFPublicData::getFFPublicData();
    bullet->setScale(screen->sx, screen->sy);
    Config* config = Config::sharedConfig();
    // The side decides which shared list the bullet joins, the enemy's or the player's. A missing
    // list does not stop the bullet from being shown.
    RefArray* list = enemy ? config->enemy_bullet : config->play_bullet;
    if (list != nullptr) list->addObject(bullet);
    layer->addChild(bullet);
    if (aimAtPlayer) bullet->moveToPlay();
}
