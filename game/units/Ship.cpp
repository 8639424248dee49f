/*
 * Flies the player's plane through a battle. init loads the plane's values and pictures and starts
 * the entry flight, whose first callback attaches the guns and starts the frame updates and whose
 * last one ends the entry protection. Launchers are child nodes found again by tag, so switching,
 * stopping and re-arming guns all rest on the tag ranges. Damage goes through takeDamage, which
 * several flags can block, while update turns used-up hit points into the inactive state; destroy
 * is a separate step. The sprite must be loaded before anything that reads the content size.
 */
#include "game/units/Ship.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/content/ContentTables.h"
#include "game/content/MainMenuScene.h"
#include "game/content/PlaneTable.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/Effect.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/FrameLoop.h"

namespace {

constexpr float kPlaneFrameSeconds = 0.05f;
constexpr float kSupportFrameSeconds = 0.1f;
constexpr int kMaxFrames = 6;

// Slots after count stay null, so a reader must stop at count. A list of more than kMaxFrames
// pictures needs that constant raised.
struct FrameList {
    int count;
    const char* pictures[kMaxFrames];
};

// Plane types 1..4.
constexpr FrameList kPlaneFrames[] = {
    {6,
     {"plane/fighter/p1.png", "plane/fighter/p1_2.png", "plane/fighter/p1_3.png", "plane/fighter/p1_4.png",
      "plane/fighter/p1_5.png", "plane/fighter/p1_6.png"}},
    {4,
     {"plane/fighter/p2.png", "plane/fighter/p2_2.png", "plane/fighter/p2_3.png", "plane/fighter/p2_4.png"}},
    {4,
     {"plane/fighter/p3.png", "plane/fighter/p3_2.png", "plane/fighter/p3_3.png", "plane/fighter/p3_4.png"}},
    {6,
     {"plane/fighter/p4.png", "plane/fighter/p4_2.png", "plane/fighter/p4_3.png", "plane/fighter/p4_4.png",
      "plane/fighter/p4_5.png", "plane/fighter/p4_6.png"}},
};

// Support-unit types 1..4.
constexpr FrameList kSupportFrames[] = {
    {2, {"plane/fighter/p11.png", "plane/fighter/p11_2.png"}},
    {2, {"plane/fighter/p21.png", "plane/fighter/p21_2.png"}},
    {2, {"plane/fighter/p31.png", "plane/fighter/p31_2.png"}},
    {4,
     {"plane/fighter/p41.png", "plane/fighter/p41_2.png", "plane/fighter/p41_3.png",
      "plane/fighter/p41_4.png"}},
};

// Frames of type 1..N in table, null outside.
template <std::size_t N>
const FrameList* framesOf(const FrameList (&table)[N], int type) {
    // With four entries, type 3 gives table[2], while 0 and 5 give null. Callers must test for
    // null before use.
    return type >= 1 && type <= int(N) ? &table[type - 1] : nullptr;
}

// A view without a copy: it stays valid because the tables it points into are static. The length
// is count, which keeps the null slots out.
std::span<const char* const> picturesOf(const FrameList& list) {
    return {list.pictures, std::size_t(list.count)};
}

constexpr const char* kTrailEffect = "particle/wsparticle_tailinga.ccbi";
constexpr const char* kHitEffect = "particle/wsparticle_hitred.ccbi";
constexpr float kTrailY = -5;
constexpr int kTrailZOrder = -1;
constexpr int kSupportZOrder = 0;

// Entry: from below the screen up to the flying height, blinking, invincible.
constexpr float kStartX = 320, kStartY = -120, kEntryY = 200;
constexpr float kEntryBlinkSeconds = 4.5f;
constexpr unsigned kEntryBlinks = 9;
constexpr float kEntryMoveSeconds = 2.5f;

constexpr float kHitFlashX = 320, kHitFlashY = 520;
constexpr int kHitSound = 1;

// Pickup rectangle around the plane's position, design units.
constexpr float kPickupLeft = 30, kPickupBelow = 200, kPickupWidth = 120, kPickupHeight = 200;

}  // namespace

// One power-up effect on the plane: its flag, particle file, z-order and tag.
struct Ship::PowerEffect {
    // A pointer to member, so that createEffect and removeEffect can set the right flag of
    // whichever plane they run on.
    bool Ship::*flag;
    const char* file;
    int zOrder;
    int tag;
};

namespace {
// Each tag must differ from those of all other children, as the effect's picture is found and
// removed by tag alone. The magnet is ordered below the support units (-1 against 0), the other
// two above them.
constexpr Ship::PowerEffect kMagnet{&Ship::magnetOn, "particle/wsparticle_magnet01.ccbi", -1,
                                    Ship::kMagnetTag};
constexpr Ship::PowerEffect kInvincible{&Ship::invincible, "particle/wsparticle_super02.ccbi", 10,
                                        Ship::kInvincibleTag};
constexpr Ship::PowerEffect kSpeed{&Ship::dashing, "particle/wsparticle_super01.ccbi", 10, Ship::kSpeedTag};
}  // namespace

Ship* Ship::create() {
    return engine::createAutoreleased<Ship>();
}

// The order matters: the record comes first, then the sprite, whose size places the support units
// and the trail, then the entry actions. No gun is attached here; that waits for the first
// callback of the entry.
bool Ship::init() {
    hitCooldown = false;
    Session* config = Session::shared();
    int planeType = config->planeType;
    if (planeRow(planeType) == nullptr) {
        // A damaged profile: fly the first plane rather than an empty one with no hit points.
        engine::log("plane type %d unknown, flying plane 1", planeType);
        // Changes only the local number, which both the record and the animation lookup use; the
        // profile keeps its own.
        planeType = 1;
    }
    const PlaneRecord record = ContentTables::shared()->getPlane(planeType);
    baseHp = record.baseHp;
    hpStep = record.hpStep;
    hpLevel = record.hpLevel;
    hitWidth = record.hitWidth;
    hitHeight = record.hitHeight;
    attackMode = record.attackMode;
    planeLevel = record.planeLevel;
    maxLevel = record.maxLevel;
    bombLevel = record.bombLevel;
    bombDamageStep = record.bombDamageStep;
    bombBaseDamage = record.bombBaseDamage;
    supportOffsetLeft = record.supportOffsetLeft;
    supportOffsetRight = record.supportOffsetRight;
    supportPicture = record.supportPicture;
    if (!initWithFile(record.picture)) return false;

    // Needs the record's three hit-point fields: base 100, step 20 and level 3 give 160.
    hp = maxHp();
    nextLauncherTag = kMainGunTag;
    launcherTags.clear();

    supportUnitType_ = config->supportUnitType;
    // Type 0 means no support units; then supportMode is not set here and attachSupportGuns
    // returns at once.
    if (supportUnitType_ != 0) addSupportUnits(supportUnitType_);
    if (const FrameList* frames = framesOf(kPlaneFrames, planeType))
        runAction(loopOfFrames(picturesOf(*frames), kPlaneFrameSeconds));

    armed = magnetOn = invincible = dashing = false;
    attackModels.reset();
    const ScreenMetrics* screen = ScreenMetrics::shared();
    // The scale applies to the children too, so their positions are given unscaled, while the
    // plane's own position is multiplied by sx and sy.
    setScale(screen->sx, screen->sy);
    setPosition(kStartX * screen->sx, kStartY * screen->sy);

    if (engine::Node* trail = readEffectFile(kTrailEffect)) {
        trail->setAnchorPoint({0, 0});
        trail->setPosition(getContentSize().width * 0.5f, kTrailY);
        addChild(trail, kTrailZOrder);
    }

    // Set after the flags were cleared above and before the entry starts, so the plane is
    // protected from the first moment until endOfEntry.
    invincible = true;
    // Blink and flight start together: the plane reaches its height after 2.5 s and blinks on
    // until 4.5 s, and only then does endOfEntry run.
    runAction(engine::Sequence::create(
        engine::Callback::create([this] { armAtEntry(this); }),
        engine::Spawn::create(
            engine::Blink::create(kEntryBlinkSeconds, kEntryBlinks),
            engine::MoveTo::create(kEntryMoveSeconds, {kStartX * screen->sx, kEntryY * screen->sy})),
        engine::Callback::create(this, &Ship::endOfEntry)));
    return true;
}

void Ship::addSupportUnits(int type) {
    // Kept in a member because attachSupportGuns needs it later, at the entry and at every
    // re-arming.
    supportMode = ContentTables::shared()->getSupportUnit(type).attackMode;
    const FrameList* frames = framesOf(kSupportFrames, type);
    // The first frame of the unit's own animation, so that each round ends on the picture it
    // started with; a type without frames gives empty sprites.
    const struct {
        int tag;
        const MountOffset& offset;
    } units[] = {{kLeftSupportTag, supportOffsetLeft}, {kRightSupportTag, supportOffsetRight}};
    for (const auto& unit : units) {
        engine::Sprite* sprite =
            frames ? engine::Sprite::create(frames->pictures[0]) : engine::Sprite::create();
        sprite->setPosition(supportMount(unit.offset));
        addChild(sprite, kSupportZOrder, unit.tag);
        if (frames) sprite->runAction(loopOfFrames(picturesOf(*frames), kSupportFrameSeconds));
    }
}

// Offsets count double, x from the middle of the sprite and y from its lower edge: width 100 and
// offset (-20, 15) give (10, 30). The support sprites and their guns both use this, which keeps
// them together.
engine::Vec2 Ship::supportMount(const MountOffset& offset) const {
    return {getContentSize().width * 0.5f + 2.0f * float(offset.x), 2.0f * float(offset.y)};
}

Ship* Ship::planeInLayer(engine::Node* layer) {
    if (layer == nullptr) return nullptr;
    // The cast gives null for a missing child as well as for one of another type.
    return dynamic_cast<Ship*>(layer->getChildByTag(kBattleTag));
}

// --- guns ---------------------------------------------------------------------------------

void Ship::rememberTag(int tag) {
    // Support guns reuse their tags at each re-arming, so without this test the list would gain
    // duplicates.
    if (std::find(launcherTags.begin(), launcherTags.end(), tag) == launcherTags.end())
        launcherTags.push_back(tag);
}

void Ship::attachGuns(AttackModels& models, int mode, int side, int supportTag) {
    models.buildLaunchers(mode, side);
    for (std::size_t i = 0; i < models.launchers.size(); ++i) {
        // Support launchers get fixed tags, 600 or 700 plus the index, so a left side of more than
        // 100 launchers would run into the right side's range. Main launchers use up the counter,
        // which never goes back during a battle.
        const int tag = supportTag != 0 ? supportTag + int(i) : nextLauncherTag++;
        addChild(models.launchers[i].get(), BulletLauncher::kZOrder, tag);
        rememberTag(tag);
    }
}

void Ship::attachMainGun(int mode) {
    // Later mode changes and re-armings reuse the builder that armAtEntry made.
    if (!attackModels) attackModels = std::make_unique<AttackModels>(getPosition());
    attachGuns(*attackModels, mode, BulletLauncher::kSidePlane, 0);
}

void Ship::attachSupportGuns() {
    if (supportUnitType_ == 0) return;
    // The builder lives only for this call; its launchers stay on as children of the plane.
    AttackModels left(supportMount(supportOffsetLeft));
    attachGuns(left, supportMode, BulletLauncher::kSideLeft, kLeftSupportGunTag);
    AttackModels right(supportMount(supportOffsetRight));
    attachGuns(right, supportMode, BulletLauncher::kSideRight, kRightSupportGunTag);
}

void Ship::armAtEntry(engine::Node*) {
    attackModels = std::make_unique<AttackModels>(getPosition());
    attachMainGun(attackMode);
    attachSupportGuns();
    // From here on hits can count, but invincible still blocks takeDamage until the entry ends.
    armed = true;
    setVisible(true);
    scheduleUpdate();
}

void Ship::rearm() {
    // New main guns take fresh tags, so a removal still pending from changeAttackMode cannot take them.
    attachMainGun(attackMode);
    attachSupportGuns();
    armed = true;
}

void Ship::changeAttackMode(int mode) {
    // Must be read before the new guns are attached. If the old ones hold tags 1000 and 1001,
    // tagEnd is 1002; the new ones start at 1002 and survive the removal. attackMode is left
    // alone, so rearm returns to the base mode.
    const int tagEnd = nextLauncherTag;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kModeChangeSeconds),
                                 engine::Callback::create([this, tagEnd] { removeMainGunsBelow(tagEnd); })));
    attachMainGun(mode);
}

void Ship::removeMainGunsBelow(int tagEnd) {
    // Collected first, because removing a child changes the list being walked. Support guns and
    // effects have tags below kMainGunTag and are spared.
    std::vector<engine::Node*> old;
    for (engine::Node* child : getChildren())
        if (child->getTag() >= kMainGunTag && child->getTag() < tagEnd) old.push_back(child);
    for (engine::Node* child : old) removeChild(child, true);
}

void Ship::stopAllGuns() {
    // Tags of launchers already gone stay listed and simply find nothing. The inner loop removes
    // every child with the tag, in case a re-arming added a second one.
    for (int tag : launcherTags)
        while (engine::Node* launcher = getChildByTag(tag)) removeChild(launcher, true);
}

// --- damage -------------------------------------------------------------------------------

void Ship::takeDamage(int damage) {
    // Any one of these conditions drops the hit completely; nothing is stored for later.
    if (!armed || !active || invincible || dashing || hitCooldown) return;
    // May go below zero: 10 hit points less 30 gives -20, so tests for the end must use hp < 1 or
    // hp <= 0, not equality.
    hp -= damage;
    hitCooldown = true;
    if (hp <= 0) return;  // the cooldown stays: the next update ends the plane
    Session::shared()->playSoundEffect(kHitSound);
    showHitFlash();
    runAction(engine::Sequence::create(engine::DelayTime::create(kHitCooldownSeconds),
                                       engine::Callback::create([this] { hitCooldown = false; })));
}

void Ship::showHitFlash() {
    engine::Node* layer = getParent();
    if (layer == nullptr) return;
    // Loaded before the old flash is removed, so a failed load leaves the old one in place.
    engine::Node* flash = readEffectFile(kHitEffect);
    if (flash == nullptr) return;
    // One flash at a time, and each goes with the cooldown it marks.
    layer->removeChildByTag(kHitFlashTag, true);
    const ScreenMetrics* screen = ScreenMetrics::shared();
    flash->setAnchorPoint({0, 0});
    flash->setPosition(kHitFlashX * screen->sx, kHitFlashY * screen->sy);
    // The flash hangs on the layer, not on the plane, and so needs the screen scale itself.
    flash->setScale(screen->sx, screen->sy);
    layer->addChild(flash, 0, kHitFlashTag);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(kHitCooldownSeconds),
                                              engine::RemoveSelf::create(true)));
}

void Ship::hurt() {
    // Shields, dash and cooldown are not consulted here, and no cooldown starts.
    if (armed && active) --hp;
}

void Ship::endOfEntry() {
    invincible = getChildByTag(kInvincibleTag) != nullptr;  // a shield picked up meanwhile goes on
    if (engine::Node* layer = getParent()) layer->removeChildByTag(kHitFlashTag, true);
}

// --- per frame ----------------------------------------------------------------------------

void Ship::update(float) {
    // Only marks the plane; removal is left to destroy.
    if (hp < 1) active = false;
    const ScreenMetrics* screen = ScreenMetrics::shared();
    const engine::Vec2& p = getPosition();
    // At scale 1 with the plane at (320, 200) this spans x 290 to 410 and y 0 to 200.
    pickupRect = engine::Rect(p.x - kPickupLeft * screen->sx, p.y - kPickupBelow * screen->sy,
                              kPickupWidth * screen->sx, kPickupHeight * screen->sy);
    // The battle layer steps the plane too: ram at most once per frame.
    const unsigned long long tick = getScheduler()->tickIndex();
    // The field starts at the largest value, so the first real tick is not taken for a repeat.
    if (tick == rammedOnTick_) return;
    rammedOnTick_ = tick;
    ram();
}

void Ship::ram() {
    Battlefield* battle = battlefield();
    if (battle == nullptr) return;
    RefArray* enemies = battle->units()->enemyPlanes;
    // The walk holds the enemy: its end may take it out of the list.
    enemies->eachFromLast<EnemyPlaneObject>([this](EnemyPlaneObject* enemy) {
        if (enemy == nullptr || enemy->hp <= 0 || !enemy->isActive()) return false;
        if (!enemy->collideRect().intersectsRect(collideRect())) return false;
        // Read once, so both sides take the same amount. A protected plane ignores its share, but
        // the enemy is still dealt all it has left.
        const int damage = enemy->hp;
        takeDamage(damage);
        enemy->takeDamage(damage);
        return true;
    });
}

engine::Rect Ship::collideRect() const {
    const ScreenMetrics* screen = ScreenMetrics::shared();
    const float w = float(hitWidth) * screen->sx;
    const float h = float(hitHeight) * screen->sy;
    const engine::Vec2& p = getPosition();
    if (dashing) {
        // At scale 1 a 60 wide box becomes 660 wide, from 330 left of the centre to 330 right of
        // it; the height stays.
        const float reach = kDashReach * screen->sx;
        return engine::Rect(p.x - w / 2 - reach, p.y - h / 2, w + 2 * reach, h);
    }
    return engine::Rect(p.x - w / 2, p.y - h / 2, w, h);
}

// --- power-up effects ---------------------------------------------------------------------

void Ship::createEffect(const PowerEffect& effect) {
    // One picture per effect, whatever else set its flag before (the entry and a dash also
    // make the plane invincible, without the shield).
    this->*effect.flag = true;
    // A repeated pickup ends here with the flag set and the picture already there.
    if (getChildByTag(effect.tag) != nullptr) return;
    engine::Node* node = readEffectFile(effect.file);
    if (node == nullptr) return;
    node->setAnchorPoint({0, 0});
    node->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(node, effect.zOrder, effect.tag);
}

void Ship::removeEffect(const PowerEffect& effect) {
    this->*effect.flag = false;
    removeChildByTag(effect.tag, true);
}

void Ship::createMagnetEffect() {
    createEffect(kMagnet);
}
void Ship::removeMagnetEffect() {
    removeEffect(kMagnet);
}
void Ship::createInvincibleEffect() {
    createEffect(kInvincible);
}
void Ship::removeInvincibleEffect() {
    removeEffect(kInvincible);
}
void Ship::createSpeedEffect() {
    createEffect(kSpeed);
}
void Ship::removeSpeedEffect() {
    removeEffect(kSpeed);
}

// --- end ----------------------------------------------------------------------------------

void Ship::destroy() {
    // The parent may hold the last reference.
    engine::RefPtr<Ship> keepAlive(this);
    // Set first, so that damage arriving during the steps below is ignored.
    active = false;
    unscheduleAll();
    // Fetched before the removal, since the battle's notice and the explosion both depend on it.
    engine::Node* layer = getParent();
    if (Battlefield* battle = battlefield(); battle != nullptr && layer != nullptr)
        battle->planeDestroyed(this);
    if (layer != nullptr) Effect::create()->explode(layer, getPosition());
    removeFromParent(true);
}
