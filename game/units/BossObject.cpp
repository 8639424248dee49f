/*
 * Copies a boss record into a sprite with a two-part hit-point bar, then carries it from damage to
 * removal. Hits enter through takeDamage, which lowers the hit points, redraws the bar and calls
 * destroy on the fatal one. The destruction strips the children, settles score and drops, adds the
 * explosion as a new child and leaves a delayed action to take the node out. The spawn guard set
 * during initialisation makes takeDamage ignore hits until it is lifted.
 */
#include "game/units/BossObject.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "engine/actions/Actions.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/content/MainMenuScene.h"
#include "game/profile/SaturatingMath.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/FrameLoop.h"
#include "game/units/Pickup.h"

namespace {

constexpr const char* kHpBarBackPicture = "plane/gameover/blood2.png";
constexpr const char* kHpBarRedPicture = "plane/gameover/blood1.png";
constexpr const char* kDestroyedEffect = "particle/wsparticle_hit_boss_01.ccbi";
constexpr const char* kDestroyedSound = "Music/explodeEffect.mp3";
const engine::Vec2 kHpBarPosition(113, -18);  // boss coordinates
constexpr float kHpBarScaleX = 0.8f;
constexpr float kHpBarScaleY = 0.4f;
constexpr int kScatterBase = 50;  // drops fall sideways by 50..149 units
constexpr int kScatterRange = 100;
constexpr int kRiseBase = 100;  // and rise 100..199 units first
constexpr int kRiseRange = 100;

using Frames = const char* const[4];
// The animation of each boss number 1..10.
constexpr Frames kBossFrames[] = {
    {"plane/boss/boss01.png", "plane/boss/boss01_2.png", "plane/boss/boss01_3.png",
     "plane/boss/boss01_4.png"},
    {"plane/boss/boss02.png", "plane/boss/boss02_2.png", "plane/boss/boss02_3.png",
     "plane/boss/boss02_4.png"},
    {"plane/boss/boss03.png", "plane/boss/boss03_2.png", "plane/boss/boss03_3.png",
     "plane/boss/boss03_4.png"},
    {"plane/boss/boss04.png", "plane/boss/boss04_2.png", "plane/boss/boss04_3.png",
     "plane/boss/boss04_4.png"},
    {"plane/boss/boss05.png", "plane/boss/boss05_2.png", "plane/boss/boss05_3.png",
     "plane/boss/boss05_4.png"},
    {"plane/boss/boss06.png", "plane/boss/boss06_2.png", "plane/boss/boss06_3.png",
     "plane/boss/boss06_4.png"},
    {"plane/boss/boss07.png", "plane/boss/boss07_2.png", "plane/boss/boss07_3.png",
     "plane/boss/boss07_4.png"},
    {"plane/boss/boss08.png", "plane/boss/boss08_2.png", "plane/boss/boss08_3.png",
     "plane/boss/boss08_4.png"},
    {"plane/boss/boss09.png", "plane/boss/boss09_2.png", "plane/boss/boss09_3.png",
     "plane/boss/boss09_4.png"},
    {"plane/boss/boss010.png", "plane/boss/boss010_2.png", "plane/boss/boss010_3.png",
     "plane/boss/boss010_4.png"},
};

}  // namespace

BossObject* BossObject::create(const BossPlane& record) {
    return engine::createWith<BossObject>(&BossObject::enemyInit, record);
}

bool BossObject::enemyInit(const BossPlane& record) {
    if (!UnitSprite::init()) return false;
    spawnGuard = true;
    hp = record.hp;
    maxHp = record.hp;
    score = record.score;
    dropRule = record.dropRule;
    attackMode = record.attackMode;
    bossType = record.bossType;
    hitX = record.hitX;
    hitWidth = record.hitWidth;
    hitHeight = record.hitHeight;
    // A missing picture logs and leaves the sprite empty; the fight still works.
    if (engine::Texture* texture = engine::TextureCache::shared().addImage(record.picture))
        setTexture(texture);

    engine::Sprite* back = engine::Sprite::create(kHpBarBackPicture);
    redBar_ = engine::Sprite::create(kHpBarRedPicture);
    // The back is added before the red bar, so the red one is drawn over it.
    for (engine::Sprite* bar : {back, redBar_.get()}) {
        bar->setPosition(kHpBarPosition);
        // Anchored at the left end, so the red bar shortens from the right when takeDamage narrows
        // its texture rectangle.
        bar->setAnchorPoint(engine::Vec2(0, 1));
        bar->setScale(kHpBarScaleX, kHpBarScaleY);
        addChild(bar);
    }

    startSpawnGuard();
    constexpr int bossCount = int(std::size(kBossFrames));
    // The number is checked before it becomes an index: boss 1 uses row 0, boss 10 row 9, and any
    // other number keeps the still picture.
    if (bossType >= 1 && bossType <= bossCount)
        runAction(loopOfFrames(kBossFrames[bossType - 1], kFrameSeconds));
    return true;
}

void BossObject::takeDamage(int damage) {
    if (spawnGuard) return;
    // Worked out in double, where the difference of two ints cannot overflow, then brought back to
    // the int range.
    hp = toIntSaturated(double(hp) - double(damage));
    if (redBar_) {
        // With 50 of 200 hit points left the share is 0.25 and the bar shows 115.5 of its 462
        // units. Negative hit points or a maximum of zero or less give an empty bar, which also
        // avoids dividing by zero.
        const float share = hp < 0 || maxHp <= 0 ? 0.0f : std::min(1.0f, float(hp) / float(maxHp));
        redBar_->setTextureRect(engine::Rect(0, 0, share * kHpBarWidth, kHpBarHeight));
    }
    // Hit points from kShotDownHp + 1 up to 0 mean the boss has just been shot down. Storing
    // kShotDownHp puts the value just below that band, so further damage cannot enter it again and
    // start a second destruction.
    if (hp >= kShotDownHp + 1 && hp <= 0) {
        hp = kShotDownHp;
        destroy();
    }
}

void BossObject::hurt() {
    hp = toIntSaturated(double(hp) - 1);
}

void BossObject::update(float /*dt*/) {
    if (hp < 0) active = false;
}

engine::Rect BossObject::collideRect() const {
    const ScreenMetrics* screen = ScreenMetrics::shared();
    // The position is taken in the host's space and only the record's offsets and sizes are
    // scaled. With x = 300, sx = 0.5, hitX = -80 and hitWidth = 160 the box runs from 260 to 340.
    const engine::Vec2 at = positionInHost();
    return engine::Rect(float(at.x + double(hitX) * screen->sx), at.y, float(double(hitWidth) * screen->sx),
                        float(double(hitHeight) * screen->sy));
}

void BossObject::destroy() {
    if (!beginDestroy()) return;
    // Guns and bar go with the children; removal with cleanup stops the guns for good.
    removeAllChildren(true);
    // Taking the launchers off the node does not drop the references held here, so these are given
    // up as well.
    attackModels.reset();
    // takeDamage tests this pointer before drawing, so a hit that comes after the destruction
    // leaves the removed bar alone.
    redBar_.reset();
    Session* config = Session::shared();
    config->setBossDefeated(true);
    active = false;
    config->addScore(score);
    if (!dropRule.empty()) dropPickups(dropRule);
    config->playSoundEffect(kExplosionEffect);

    // Added after removeAllChildren, which would otherwise take the explosion away with the guns.
    // As a child of the boss it leaves the scene together with it.
    if (engine::Node* effect = readEffectFile(kDestroyedEffect)) {
        effect->setAnchorPoint(engine::Vec2(0, 0));
        const engine::Size& size = getContentSize();
        effect->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(effect);
    }
    unscheduleAll();
    // The boss has to stay in the scene for the delay, because it runs the action itself and
    // carries the explosion.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemovalDelay),
                                       engine::Callback::create([this] { finishDestruction(); })));
    playSound(kDestroyedSound);
}

void BossObject::finishDestruction() {
    removeFromParent(true);
}

void BossObject::scatter(Pickup* pickup) {
    // Two separate statements fix the order of the random draws; as arguments of one call their
    // order would be unspecified, and the same seed could scatter differently.
    const long a = lrand48();
    const long b = lrand48();
    const int n = int(a % kScatterRange) + kScatterBase;
    // The parity of n picks the side, so no third draw is needed. With a = 137 n is 37 + 50 = 87,
    // which is odd and gives -87; b = 250 gives a rise of 50 + 100 = 150.
    pickup->startFalling(float(n % 2 == 0 ? n : -n), float(b % kRiseRange + kRiseBase));
}
