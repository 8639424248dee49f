/*
 * Builds an enemy plane from its record and carries it through hits, firing and its end. enemyInit
 * can refuse the record, in which case no plane results. takeDamage, update and flightEnded each
 * lead to destroy, which runs its body once and reads hp to tell a plane that was shot down from
 * one that merely left. Only the first earns score, pickups, effects and a sound. The guns belong
 * to attackModels and are attached as children only while the plane fires.
 */
#include "game/units/EnemyPlaneObject.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "engine/base/Log.h"
#include "engine/io/TextureCache.h"
#include "game/profile/SaturatingMath.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/Effect.h"
#include "game/units/FrameLoop.h"
#include "game/units/Pickup.h"

namespace {

constexpr const char* kHpBarBackPicture = "plane/enemy/plane_enemy_hpbg.png";
constexpr const char* kHpBarRedPicture = "plane/enemy/plane_enemy_hpred.png";
constexpr const char* kShotDownDropSound = "Music/efficet/guai1.ogg";   // a plane that drops
constexpr const char* kShotDownPlainSound = "Music/efficet/guai2.ogg";  // one that does not
constexpr float kBaseScale = 0.5f;                                      // before the kind's own scale
constexpr float kHpBarScaleX = 0.4f;
constexpr float kHpBarScaleY = 0.2f;
const engine::Vec2 kHpBarPosition(30, 0);  // plane coordinates, for the kinds with a row
constexpr int kPickFirst = 1;              // the pick range must draw 1..9
constexpr int kPickLast = 9;
constexpr int kScatterRange = 100;  // drops fall sideways by 1..100 units

using Frames = const char* const[4];
constexpr Frames kFrames1 = {"plane/enemy/plane_enemy_1.png", "plane/enemy/plane_enemy_1_2.png",
                             "plane/enemy/plane_enemy_1_3.png", "plane/enemy/plane_enemy_1_4.png"};
constexpr Frames kFrames2 = {"plane/enemy/plane_enemy_2.png", "plane/enemy/plane_enemy_2_2.png",
                             "plane/enemy/plane_enemy_2_3.png", "plane/enemy/plane_enemy_2_4.png"};
constexpr Frames kFrames3 = {"plane/enemy/plane_enemy_3.png", "plane/enemy/plane_enemy_3_2.png",
                             "plane/enemy/plane_enemy_3_3.png", "plane/enemy/plane_enemy_3_4.png"};
constexpr Frames kFrames4 = {"plane/enemy/plane_enemy_4.png", "plane/enemy/plane_enemy_4_2.png",
                             "plane/enemy/plane_enemy_4_3.png", "plane/enemy/plane_enemy_4_4.png"};
constexpr Frames kFrames5 = {"plane/enemy/plane_enemy_5.png", "plane/enemy/plane_enemy_5_2.png",
                             "plane/enemy/plane_enemy_5_3.png", "plane/enemy/plane_enemy_5_4.png"};
constexpr Frames kFrames6 = {"plane/enemy/plane_enemy_6.png", "plane/enemy/plane_enemy_6_2.png",
                             "plane/enemy/plane_enemy_6_3.png", "plane/enemy/plane_enemy_6_4.png"};
constexpr Frames kFrames7 = {"plane/enemy/plane_enemy_7.png", "plane/enemy/plane_enemy_7_2.png",
                             "plane/enemy/plane_enemy_7_3.png", "plane/enemy/plane_enemy_7_4.png"};
constexpr Frames kFrames8 = {"plane/enemy/plane_enemy_8.png", "plane/enemy/plane_enemy_8_2.png",
                             "plane/enemy/plane_enemy_8_3.png", "plane/enemy/plane_enemy_8_4.png"};
constexpr Frames kFrames9 = {"plane/enemy/plane_enemy_9.png", "plane/enemy/plane_enemy_9_2.png",
                             "plane/enemy/plane_enemy_9_3.png", "plane/enemy/plane_enemy_9_4.png"};
constexpr Frames kFrames10 = {"plane/enemy/plane_enemy_10.png", "plane/enemy/plane_enemy_10_2.png",
                              "plane/enemy/plane_enemy_10_3.png", "plane/enemy/plane_enemy_10_4.png"};

// Scale (× sx, × sy) and animation of each enemy kind; kind 14 flies the frames of kind 5.
struct KindLook {
    // One row per kind that has its own look. The scale replaces kBaseScale instead of multiplying
    // it, so kind 8 on a screen with sx = 1 is drawn at 0.6, not 0.3.
    int kind;
    float scale;
    const Frames* frames;
};
constexpr KindLook kKindLooks[] = {
    {1, 0.4f, &kFrames1}, {2, 0.4f, &kFrames2},   {3, 0.5f, &kFrames3},  {4, 0.5f, &kFrames4},
    {5, 0.5f, &kFrames5}, {6, 0.4f, &kFrames6},   {7, 0.5f, &kFrames7},  {8, 0.6f, &kFrames8},
    {9, 0.5f, &kFrames9}, {10, 0.6f, &kFrames10}, {14, 0.5f, &kFrames5},
};

// Returns null for a kind without a row, such as 11. Such a plane keeps the base scale and its
// still picture, and its hit-point bar is not moved to kHpBarPosition.
const KindLook* lookOf(int kind) {
    for (const KindLook& look : kKindLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

}  // namespace

EnemyPlaneObject* EnemyPlaneObject::create(const EnemyPlaneData& record) {
    return engine::createWith<EnemyPlaneObject>(&EnemyPlaneObject::enemyInit, record);
}

// Both refusals, for the pick and for the picture, come before the update is scheduled and
// children are added, so a refused plane leaves nothing running.
bool EnemyPlaneObject::enemyInit(const EnemyPlaneData& record) {
    if (!UnitSprite::init()) return false;
    hp = record.hp;
    maxHp = record.hp;
    kind = record.kind;
    attackMode = record.attackMode;
    score = record.score;
    dropRule = record.dropRule;
    picture = record.picture;
    hitHalfWidth = record.hitHalfWidth;
    hitHalfHeight = record.hitHalfHeight;
    active = true;
    // takeDamage ignores every hit while this is set.
    spawnGuard = true;

    const long span = long(record.pickHigh) - record.pickLow;
    // The upper bound is exclusive: a range of 1 to 4 draws 1, 2 or 3. Equal bounds count as a
    // pick of 1 without a draw. The pick only decides whether the plane is built, so a range of 0
    // to 10 refuses about one plane in ten, when it draws 0.
    const long pick = span != 0 ? record.pickLow + lrand48() % span : 1;
    if (pick < kPickFirst || pick > kPickLast) {
        engine::log("EnemyPlaneObject: pick %ld of range %d..%d is outside 1..9, no plane", pick,
                    record.pickLow, record.pickHigh);
        return false;
    }
    engine::Texture* texture = engine::TextureCache::shared().addImage(picture);
    if (texture == nullptr) {
        engine::log("EnemyPlaneObject: picture \"%s\" cannot be loaded, no plane", picture.c_str());
        return false;
    }
    setTexture(texture);
    const ScreenMetrics* screen = ScreenMetrics::shared();
    setScale(kBaseScale * screen->sx, kBaseScale * screen->sy);
    scheduleUpdate();
    outOfField = false;

    engine::Sprite* back = engine::Sprite::create(kHpBarBackPicture);
    engine::Sprite* red = engine::Sprite::create(kHpBarRedPicture);
    for (engine::Sprite* bar : {back, red}) {
        // Anchored at the top left corner, the red bar keeps its left edge when takeDamage narrows
        // its texture rectangle, so it shrinks from the right.
        bar->setAnchorPoint(engine::Vec2(0, 1));
        bar->setScale(kHpBarScaleX, kHpBarScaleY);
        // Both bars stay hidden until a hit leaves the plane with hit points.
        bar->setVisible(false);
    }
    addChild(back, 0, kHpBarBackTag);
    addChild(red, 0, kHpBarRedTag);

    const KindLook* look = lookOf(kind);
    std::span<const char* const> frames;
    if (look != nullptr) {
        setScale(look->scale * screen->sx, look->scale * screen->sy);
        back->setPosition(kHpBarPosition);
        red->setPosition(kHpBarPosition);
        frames = *look->frames;
    }
    hpBarTouched = false;
    startSpawnGuard();
    if (!frames.empty()) runAction(loopOfFrames(frames, kFrameSeconds));
    return true;
}

void EnemyPlaneObject::stopFiring() {
    if (!attackModels) return;
    // Walks the owned list, not the children, so detaching a gun does not disturb the loop. The
    // parent test makes a repeated call harmless.
    for (const engine::RefPtr<BulletLauncher>& launcher : attackModels->launchers) {
        // Kept by attackModels while detached; its timers wait for it to come back.
        if (launcher->getParent() == this) removeChild(launcher.get(), false);
    }
}

void EnemyPlaneObject::startFiring() {
    // Detaching first means that no gun is added while it still has a parent, so startFiring may
    // be called on a plane that already fires.
    stopFiring();
    if (!attackModels || isDestroyed()) return;
    int tag = 0;
    for (const engine::RefPtr<BulletLauncher>& launcher : attackModels->launchers)
        addChild(launcher.get(), BulletLauncher::kZOrder, tag++);
}

void EnemyPlaneObject::takeDamage(int damage) {
    if (spawnGuard) return;
    // The subtraction is done in double, where the difference of two ints cannot overflow as it
    // could in int.
    hp = toIntSaturated(double(hp) - double(damage));
    if (hp >= kShotDownHp + 1 && hp <= 0) {
        hp = kShotDownHp;
        active = false;
        destroy();
        return;
    }
    hpBarTouched = true;
    auto* red = static_cast<engine::Sprite*>(getChildByTag(kHpBarRedTag));
    if (red == nullptr) return;
    // A maximum of zero gives an empty bar instead of a division by zero. With 30 of 120 hit
    // points left the share is 0.25, and the red bar shows a quarter of kHpBarWidth.
    const float share = maxHp > 0 ? std::max(0.0f, float(hp) / float(maxHp)) : 0.0f;
    red->setTextureRect(engine::Rect(0, 0, share * kHpBarWidth, kHpBarHeight));
    if (hp > 0) showHpBar();
}

void EnemyPlaneObject::showHpBar() {
    for (int tag : {kHpBarBackTag, kHpBarRedTag}) {
        if (engine::Node* bar = getChildByTag(tag)) bar->setVisible(true);
    }
}

void EnemyPlaneObject::update(float /*dt*/) {
    if (hp <= 0) active = false;
    // The active test has to come first, because collideRect gives an inactive plane a placeholder
    // rectangle that says nothing about where it is. A plane must already touch the play field
    // when its first update runs, or it is removed at once.
    if (active && !outOfField && !collideRect().intersectsRect(Session::shared()->playField)) {
        outOfField = true;
        destroy();
    }
}

void EnemyPlaneObject::flightEnded() {
    // A plane whose flight ended on the screen stays in play; only one that stopped outside
    // leaves.
    if (!active || outOfField || isDestroyed() || !isOutsideScreen()) return;
    outOfField = true;
    destroy();
}

engine::Rect EnemyPlaneObject::collideRect() const {
    if (!active) return engine::Rect(0, 0, 1, 1);
    const ScreenMetrics* screen = ScreenMetrics::shared();
    const engine::Vec2 at = positionInHost();
    // The hit area comes from the record and the screen factors, not from the sprite's scale, so
    // changing a kind's look leaves it as it is. A half width of 40 with sx = 1.5 gives a
    // rectangle 120 wide.
    const double halfW = double(hitHalfWidth) * screen->sx;
    const double halfH = double(hitHalfHeight) * screen->sy;
    return engine::Rect(float(at.x - halfW), float(at.y - halfH), float(2 * halfW), float(2 * halfH));
}

void EnemyPlaneObject::destroy() {
    // Several paths can end the same plane; this gate keeps the score and the drops from being
    // given twice.
    if (!beginDestroy()) return;
    active = false;
    unscheduleAll();
    // A plane that left the field with hit points remaining skips this block and goes quietly.
    if (hp <= 0) {
        Session* config = Session::shared();
        config->addScore(score);
        if (!outOfField && !dropRule.empty()) dropPickups(dropRule);
        // The effects go on the parent, not on the plane, because the plane is taken out of the
        // scene below and would take them along.
        if (engine::Node* parent = getParent()) {
            Effect* effect = Effect::create();
            effect->explode(parent, getPosition());
            effect->spark(getPosition(), parent, kSparkScale, kSparkSeconds);
        }
        if (Battlefield* battle = battlefield()) battle->units()->enemyPlanes->removeObject(this);
        // The sound follows the rule's text, not the outcome: a rule whose roll yields no pickup
        // still plays the drop sound.
        playSound(dropRule.empty() ? kShotDownPlainSound : kShotDownDropSound);
    }
    // The guns leave with the plane: removal with cleanup stops their timers for good.
    attackModels.reset();
    // This stays last, since leaving the parent may release the final reference to the plane, and
    // no member may be touched after that.
    removeFromParent(true);
}

void EnemyPlaneObject::scatter(Pickup* pickup) {
    // n runs from 1 to 100 and its parity picks the side: 40 gives +40, 41 gives -41. Both sides
    // are equally likely, and no pickup falls with a sideways value of zero.
    const int n = int(lrand48() % kScatterRange) + 1;
    pickup->startFalling(float(n % 2 == 0 ? n : -n));
}
