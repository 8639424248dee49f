#include "game/units/Bullet.h"

#include <cmath>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/base/PortableMath.h"
#include "engine/scene/Animation.h"
#include "game/content/ContentTables.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/Effect.h"
#include "game/units/Ship.h"

namespace {

// The animation of each bullet kind: four frames at kFrameSeconds, optionally turning.
struct BulletAnimation {
    int animKind;
    const char* frames[4];
    bool turns;  // 60° every 0.2 s while the frames play
};

constexpr BulletAnimation kBulletAnimations[] = {
    {2, {"plane/bomb/e2a.png", "plane/bomb/e2b.png", "plane/bomb/e2c.png", "plane/bomb/e2d.png"}, false},
    {3, {"plane/bomb/e3a.png", "plane/bomb/e3b.png", "plane/bomb/e3c.png", "plane/bomb/e3d.png"}, true},
    {4, {"plane/bomb/e4a.png", "plane/bomb/e4b.png", "plane/bomb/e4c.png", "plane/bomb/e4d.png"}, false},
    {5,
     {"plane/bomb/bomb23.png", "plane/bomb/bomb23_1.png", "plane/bomb/bomb23_2.png",
      "plane/bomb/bomb23_3.png"},
     true},
};

constexpr float kTurnDegrees = 60.0f;
constexpr float kTurnSeconds = 0.2f;
constexpr const char* kSparkPicture = "hit.jpg";
constexpr float kSparkScale = 0.75f;
constexpr float kSparkSeconds = 0.3f;
constexpr float kSparkGrowth = 2.0f;
constexpr float kSparkRaisePlane4 = 50.0f;  // plane 4's bullets hit higher up its long shots
constexpr int kPlaneWithRaisedSpark = 4;
constexpr float kAimedRise = 1080.0f;   // design units the aimed line is followed up or down
constexpr float kAimedBelow = -120.0f;  // height of a downward aimed target
constexpr double kTwoPi = 6.283185307179586;

const BulletAnimation* animationFor(int animKind) {
    for (const BulletAnimation& a : kBulletAnimations)
        if (a.animKind == animKind) return &a;
    return nullptr;
}

}  // namespace

Bullet* Bullet::create(const std::string& key, const engine::Vec2& position, float angle, bool isEnemy,
                       bool aimed) {
    return engine::createAutoreleased<Bullet>(key, position, angle, isEnemy, aimed);
}

bool Bullet::init(const std::string& key, const engine::Vec2& position, float angle_, bool isEnemy_,
                  bool aimed_) {
    hp = 1;
    active = true;
    outOfField = false;
    angle = angle_;
    isEnemy = isEnemy_;
    aimed = aimed_;

    const BulletRecord record = ContentTables::shared()->getBullet(key);
    speed = record.speed;
    damage = record.damage;
    picture = record.picture;
    animKind = record.animKind;

    setPosition(position);
    // The pictures point up; the engine turns clockwise.
    setRotation(isEnemy ? angle - 180.0f : 90.0f - angle);
    initWithFile(picture);  // a missing picture leaves an empty sprite and one log line
    startAnimation();
    return true;
}

void Bullet::startAnimation() {
    const BulletAnimation* kind = animationFor(animKind);
    if (kind == nullptr) return;  // a static picture
    engine::Animation* animation = engine::Animation::create();
    for (const char* frame : kind->frames) animation->addSpriteFrameWithFileName(frame);
    animation->setDelayPerUnit(kFrameSeconds);
    animation->setRestoreOriginalFrame(true);
    engine::ActionInterval* round = engine::Animate::create(animation);
    if (kind->turns)
        round = engine::Spawn::create(round, engine::RotateBy::create(kTurnSeconds, kTurnDegrees));
    runAction(engine::RepeatForever::create(round));
}

void Bullet::update(float) {
    if (!aimed) {
        const ScreenMetrics* screen = ScreenMetrics::shared();
        const float r = static_cast<float>(static_cast<double>(angle) / 360.0 * kTwoPi);
        const engine::Vec2& p = getPosition();
        const float y = static_cast<float>(p.y + double(speed) * engine::portableSin(double(r)) * screen->sy);
        const float x = static_cast<float>(p.x + double(speed) * engine::portableCos(double(r)) * screen->sx);
        setPosition(x, y);
    }
    if (hp <= 0) active = false;
    if (!outOfField && !collideRect().intersectsRect(Session::shared()->playField)) {
        outOfField = true;
        destroy();  // may end this object: nothing after it
    }
}

engine::Rect Bullet::collideRect() const {
    if (!active) return engine::Rect(0, 0, 1, 1);
    const ScreenMetrics* screen = ScreenMetrics::shared();
    const float w = getContentSize().width * screen->sx;
    const float h = getContentSize().height * screen->sy;
    return engine::Rect(getPositionX() - w / 2, getPositionY() - h / 2, w, h);
}

void Bullet::hurt() {
    --hp;
    destroy();
}

void Bullet::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // The lists and the parent may hold the last references.
    engine::RefPtr<Bullet> keepAlive(this);
    active = false;
    setVisible(false);
    stopAllActions();
    unscheduleAll();
    if (hp <= 0) showSpark();
    if (Battlefield* battle = battlefield()) {
        battle->units()->playerBullets->removeObject(this);
        battle->units()->enemyBullets->removeObject(this);
    }
    removeFromParent(true);
}

void Bullet::showSpark() {
    engine::Node* parent = getParent();
    if (parent == nullptr) return;
    engine::Vec2 at = getPosition();
    if (Session::shared()->planeType == kPlaneWithRaisedSpark) at.y += kSparkRaisePlane4;
    engine::Sprite* spark = Effect::addFlash(kSparkPicture, parent, at, kSparkZOrder, kSparkScale);
    spark->setRotation(Effect::randomAngle());
    // The call-back keeps this bullet alive until the spark has gone.
    engine::RefPtr<Bullet> self(this);
    auto* fade = engine::Sequence::create(
        engine::FadeOut::create(kSparkSeconds),
        engine::NodeCallback::create([self](engine::Node* n) { self->removeSpark(n); }));
    spark->runAction(engine::Spawn::create(engine::ScaleBy::create(kSparkSeconds, kSparkGrowth), fade));
}

void Bullet::removeSpark(engine::Node* node) {
    if (node != nullptr) node->removeFromParent(true);
}

engine::Vec2 Bullet::aimedTarget(const engine::Vec2& from, const engine::Vec2& plane, float sy) {
    if (from.y > plane.y)
        return {from.x - (from.x - plane.x) / (from.y - plane.y) * kAimedRise * sy, kAimedBelow * sy};
    if (from.y < plane.y)
        return {from.x - (from.x - plane.x) / (plane.y - from.y) * kAimedRise * sy, kAimedRise * sy};
    // Level with the plane the line has no slope to follow: straight down.
    return {from.x, kAimedBelow * sy};
}

void Bullet::startAimedFlight() {
    // Only a bullet in a battle has a player plane to aim at.
    const Battlefield* battle = battlefield();
    const engine::Node* plane = battle != nullptr ? battle->playerPlane() : nullptr;
    if (plane == nullptr) return;
    const engine::Vec2 target = aimedTarget(getPosition(), plane->getPosition(), ScreenMetrics::shared()->sy);
    // Upward targets lie above the screen but inside the play field: a bullet that ends its
    // flight out of sight leaves instead of waiting there for the rest of the battle.
    runAction(engine::Sequence::create(engine::MoveTo::create(kAimedFlightSeconds, target),
                                       engine::Callback::create([this] { flightEnded(); })));
}

void Bullet::flightEnded() {
    if (destroyed_ || outOfField || !isOutsideScreen()) return;
    outOfField = true;
    destroy();
}
