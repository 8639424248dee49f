#include "game/units/Pickup.h"

#include "engine/actions/Actions.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/FrameLoop.h"
#include "game/units/Ship.h"

namespace {

constexpr int kCoinKind = 1;
constexpr const char* kCoinFrames[] = {
    "plane/star/01.png", "plane/star/02.png", "plane/star/03.png", "plane/star/04.png", "plane/star/05.png",
    "plane/star/06.png", "plane/star/07.png", "plane/star/08.png", "plane/star/09.png",
};
constexpr int kSpinningKinds[] = {2, 3};  // score pickups turn

constexpr float kSnapX = 10;  // the magnet flight snaps to the plane within these distances
constexpr float kSnapY = 5;
constexpr float kPullX = 2;  // per second, times the pickup's own coordinate
constexpr float kPullY = 4;

// One axis of the magnet flight: from p toward target by p × pull × dt × factor, snapping to
// the target within snap.
float pullToward(float p, float target, float pull, float snap, float dt, float factor) {
    if (target > p) {
        p += p * pull * dt * factor;
        if (p + snap >= target) p = target;
    } else if (target < p) {
        p -= p * pull * dt * factor;
        if (p - snap <= target) p = target;
    }
    return p;
}

}  // namespace

Pickup* Pickup::create(const PickupType& type) {
    return engine::createWith<Pickup>(&Pickup::initPickup, type);
}

bool Pickup::initPickup(const PickupType& type) {
    // An empty picture gives an empty pickup without a log line about a missing file.
    if (type.picture.empty() ? !Sprite::init() : !initWithFile(type.picture)) return false;
    kind = type.kind;
    value = type.value;
    const ScreenMetrics* screen = ScreenMetrics::shared();
    setScale(screen->sx, screen->sy);
    if (!type.picture.empty()) startAnimation();
    return true;
}

void Pickup::startAnimation() {
    if (kind == kCoinKind) {
        runAction(loopOfFrames(kCoinFrames, kCoinFrameSeconds));
        return;
    }
    for (int spinning : kSpinningKinds)
        if (kind == spinning)
            runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kSpinDegreesPerSecond)));
}

void Pickup::runMove(engine::FiniteTimeAction* action) {
    if (action == nullptr) return;
    stopActionByTag(kMoveActionTag);
    action->setTag(kMoveActionTag);
    runAction(action);
}

void Pickup::startFalling(float dx, float rise) {
    const engine::Vec2 p = getPosition();
    engine::BezierConfig curve;
    curve.controlPoint_1 = {p.x + dx, p.y};
    curve.controlPoint_2 = {p.x + dx, p.y + rise};
    curve.endPosition = {p.x + dx, kFallEndY};
    runMove(engine::BezierTo::create(kFallSeconds, curve));
}

void Pickup::startMagnetFlight() {
    // The flight sets the position itself: a curve or move still running would undo it.
    stopActionByTag(kMoveActionTag);
    schedule(&Pickup::magnetFlightStep, 0);
}

void Pickup::magnetFlightStep(float dt) {
    const Battlefield* battle = battlefield();
    const Ship* plane = battle != nullptr ? battle->playerPlane() : Ship::planeInLayer(getParent());
    if (plane == nullptr) {
        unschedule(&Pickup::magnetFlightStep);
        startFalling(0);
        return;
    }
    const ScreenMetrics* screen = ScreenMetrics::shared();
    setPosition(magnetStep(getPosition(), plane->getPosition(), dt, screen->sx, screen->sy));
}

engine::Vec2 Pickup::magnetStep(const engine::Vec2& pickup, const engine::Vec2& plane, float dt, float sx,
                                float sy) {
    return {pullToward(pickup.x, plane.x, kPullX, kSnapX, dt, sx),
            pullToward(pickup.y, plane.y, kPullY, kSnapY, dt, sy)};
}

void Pickup::update(float) {
    if (!outOfField && !collideRect().intersectsRect(Session::shared()->playField)) {
        outOfField = true;
        destroy();  // may end this object: nothing after it
    }
}

engine::Rect Pickup::collideRect() const {
    const engine::Size& size = getContentSize();
    return engine::Rect(getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width,
                        size.height);
}

void Pickup::destroy() {
    if (!active) return;  // once: collected and off the field in one frame
    // The list and the parent may hold the last references.
    engine::RefPtr<Pickup> keepAlive(this);
    unscheduleAll();
    stopAllActions();
    active = false;
    if (Battlefield* battle = battlefield()) battle->units()->pickups->removeObject(this);
    removeFromParent(true);
}
