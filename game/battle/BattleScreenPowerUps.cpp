// Bombs, the speed button and the timed power-ups: their start requests, the indicator column
// at the right edge with its radial timers, and how each power-up ends.
#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ProgressTo.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/DashSweep.h"
#include "game/battle/WaveSpawner.h"
#include "game/content/MainMenuScene.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BossObject.h"
#include "game/units/Bullet.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Ship.h"

namespace {

using engine::Vec2;

// Turns request flags into running power-ups and takes them down again. runPowerUps clears each
// flag it finds and adds an icon whose own actions later call the matching end method, so removing
// an icon also cancels its pending end. An icon's tag doubles as the sign that its power-up still
// runs: the ends of the dash and of invincibility look for each other's icon before they drop the
// ship's protection. A dash passes from speedButtonPressed through runPowerUps and repeated
// endSpeed calls to endDashInvincibility. Bombs use bombActive instead, released by timed
// callbacks.
constexpr float kIndicatorX = 600, kIndicatorTopY = 780, kIndicatorStep = 70;
constexpr const char* kRadialVeil = "plane/item/img_ui0.png";
constexpr const char* kMagnetIcon = "plane/item/img_ui5.png";
constexpr const char* kSpeedIcon = "plane/item/img_ui6.png";
constexpr const char* kWeaponUpIcon = "plane/item/img_ui8.png";
constexpr const char* kWeaponMaxIcon = "plane/item/img_ui9.png";

constexpr const char* kBombEffect = "particle/wsparticle_item_boom_02.ccbi";
constexpr const char* kBombSound = "Music/efficet/bx.ogg";
constexpr int kBombEffectTag = 10050;      // the bomb's effect node while its guard runs
constexpr float kBombGuardSeconds = 0.8f;  // nothing collides this long after a bomb
// Longer than the guard, so in the usual case removeBombEffect has already released bombActive
// when this delay ends.
constexpr float kBombLockSeconds = 2.5f;
constexpr int kScreenClearDamage = 100000000;

constexpr int kSpeedButtonTag = 0;
constexpr int kSpeedLabelTag = 1;
// endSpeed counts up from these values in steps of 5 frames and down in steps of 4 speed until
// framesPerTick passes 29. A change here alters how many steps the dash needs to end, and
// runPowerUps schedules exactly three.
constexpr int kDashScrollSpeed = 16, kDashFramesPerTick = 15;
constexpr int kNormalScrollSpeed = 2;
// The steps of a dash fall at 6.0, 6.5 and 7.0 seconds; the guard then runs to 8.0.
constexpr float kDashFirstEndSeconds = 6.0f, kDashStepSeconds = 0.5f;
constexpr float kDashAfterGuardSeconds = 1.0f;  // the plane stays protected after the dash
constexpr float kDashSweepSeconds = 1.3f, kDashSweepDistance = 200;

// A power-up shown with a radial timer: its request, icon, tag, duration and end.
struct TimedPowerUp {
    // A pointer to the flag rather than its value, so that runPowerUps can test and clear the
    // request of whichever entry it is handling.
    bool BattleScreen::*request;
    int tag;
    const char* icon;
    float seconds;
    // Called on the battle screen once the radial timer is full; it has to remove the indicator
    // with the same tag.
    void (BattleScreen::*end)();
};
}  // namespace

// The timed power-ups, which name the battle's private requests (a friend of the battle screen).
struct BattlePowerUpRules {
    static const TimedPowerUp magnet, invincible, weaponUp, weaponMax;
};
const TimedPowerUp BattlePowerUpRules::magnet{&BattleScreen::magnetStart, BattleScreen::kMagnetIndicatorTag,
                                              kMagnetIcon, 10.0f, &BattleScreen::endMagnet};
// Shares its picture with the dash but has its own tag, so both icons can stand in the column at
// once and end separately.
const TimedPowerUp BattlePowerUpRules::invincible{&BattleScreen::invincibleStart,
                                                  BattleScreen::kInvincibleIndicatorTag, kSpeedIcon, 5.0f,
                                                  &BattleScreen::endInvincibility};
const TimedPowerUp BattlePowerUpRules::weaponUp{&BattleScreen::weaponUpStart,
                                                BattleScreen::kWeaponUpIndicatorTag, kWeaponUpIcon, 4.0f,
                                                &BattleScreen::endWeaponUp};
const TimedPowerUp BattlePowerUpRules::weaponMax{&BattleScreen::weaponMaxStart,
                                                 BattleScreen::kWeaponMaxIndicatorTag, kWeaponMaxIcon, 4.0f,
                                                 &BattleScreen::endWeaponMax};

namespace {

// Calls f with every entry of list as T, from the last to the first (RefArray::eachFromLast).
template <typename T, typename F>
void eachFromLast(RefArray* list, F f) {
    // A null list counts as empty. Going from the last entry down means that one which leaves the
    // list during its call does not shift those still to be visited.
    if (list != nullptr) list->eachFromLast<T>(f);
}

// A radial timer over icon that runs from 0 to 100 % in seconds, then calls end on layer.
void addRadialTimer(BattleScreen* layer, engine::Node* icon, float seconds, void (BattleScreen::*end)()) {
    engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create(kRadialVeil));
    timer->setType(engine::ProgressTimer::Type::Radial);
    timer->setPercentage(0);
    const engine::Size size = icon->getContentSize();
    // Half the icon's content size centres the veil, since a child's position counts from its
    // parent's lower left corner.
    timer->setPosition(size.width / 2, size.height / 2);
    icon->addChild(timer);
    // The sequence runs on the timer, a child of the icon. If the icon is removed early, the
    // sequence goes with it and end is not called.
    timer->runAction(engine::Sequence::create(engine::ProgressTo::create(seconds, 100),
                                              engine::Callback::create([layer, end] { (layer->*end)(); })));
}

void placeIndicator(engine::Node* icon, std::size_t index) {
    // Index 0 stands at y 780, index 1 at 710 and index 2 at 640.
    ScreenMetrics::shared()->placeNode(icon, kIndicatorX, kIndicatorTopY - kIndicatorStep * float(index), 1);
}

void startTimedPowerUp(BattleScreen* layer, const TimedPowerUp& p) {
    engine::Sprite* icon = layer->addIndicator(p.tag, p.icon);
    addRadialTimer(layer, icon, p.seconds, p.end);
}

}  // namespace

// --- buttons ------------------------------------------------------------------------------

engine::MenuItem* BattleScreen::createSpeedButton() {
    Session* config = Session::shared();
    auto* item =
        engine::ImageMenuItem::create("GameItem/speed.png", "GameItem/speed_on.png", "GameItem/speed_off.png",
                                      [this](engine::Ref* sender) { speedButtonPressed(sender); });
    ScreenMetrics::shared()->placeNode(item, 50, 400, 1);
    // speedButtonPressed ignores senders with another tag, so the item needs this one to work.
    item->setTag(kSpeedButtonTag);
    auto* backing = engine::Sprite::create("GameItem/itemnum.png");
    backing->setAnchorPoint({0, 0.5f});
    backing->setPosition(0, 90);
    item->addChild(backing);
    speedLabel = engine::TextLabel::create(std::to_string(config->speedCount), "Arial", 30);
    speedLabel->setAnchorPoint({0, 0.5f});
    speedLabel->setPosition(10, 90);
    item->addChild(speedLabel, 10, kSpeedLabelTag);
    // Kept so that the dash can disable the button and its end enable it again; the dash key also
    // acts through this pointer.
    speedButton = item;
    return item;
}

engine::MenuItem* BattleScreen::createBombButton() {
    Session* config = Session::shared();
    auto* item = engine::ImageMenuItem::create("plane/gameover/bomb.png", "plane/gameover/bomb.png",
                                               [this](engine::Ref* sender) { bombButtonPressed(sender); });
    item->setAnchorPoint({0.5f, 0.5f});
    ScreenMetrics::shared()->placeNode(item, 50, 250, 1);
    auto* backing = engine::Sprite::create("GameItem/itemnum.png");
    backing->setAnchorPoint({0.5f, 0.5f});
    backing->setPosition(35, 120);
    item->addChild(backing);
    bombLabel = engine::TextLabel::create(std::to_string(config->bombCount), "Arial", 36);
    bombLabel->setColor(engine::Rgb{255, 255, 255});
    bombLabel->setAnchorPoint({0.5f, 0.5f});
    bombLabel->setPosition(35, 120);
    // The label has to stay a direct child of the button: bombKeyPressed finds the button as the
    // label's parent.
    item->addChild(bombLabel, 10);
    return item;
}

// --- bomb ---------------------------------------------------------------------------------

void BattleScreen::bombButtonPressed(engine::Ref*) {
    Session* config = Session::shared();
    // bombActive refuses a second bomb while the first one's guard runs, so a quick double press
    // spends a single bomb.
    if (modal || bombActive || !config->isBattleRunning()) return;
    if (config->bombCount < 1) return;
    config->spendBomb();
    bombActive = true;
    bombBlast();
    if (config->soundOn) engine::AudioEngine::shared().playEffect(kBombSound);

    // The effect node carries the guard's timing; a missing effect file still gets a holder.
    engine::Node* effect = readEffectFile(kBombEffect);
    // Without a node to run the 0.8 second sequence on, the guard would last until the 2.5 second
    // callback.
    if (effect == nullptr) effect = engine::Node::create();
    effect->setAnchorPoint({0, 0});
    ScreenMetrics::shared()->placeNode(effect, 320, 480, 0);
    addChild(effect, 0, kBombEffectTag);
    effect->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBombGuardSeconds),
                                 engine::NodeCallback::create(this, &BattleScreen::removeBombEffect)));
    // Runs on the screen and not on the effect, so it still releases the lock if the effect was
    // taken away before its own sequence finished.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBombLockSeconds),
                                       engine::NodeCallback::create(this, &BattleScreen::bombHitBoss)));
}

// Shared by the bomb button and the end of a dash. Planes and bullets are cleared outright, while
// a boss takes a limited hit that depends on the ship's bomb values.
void BattleScreen::bombBlast() {
    eachFromLast<EnemyPlaneObject>(unitLists.enemyPlanes, [](EnemyPlaneObject* enemy) {
        if (!enemy->active) return;
        enemy->takeDamage(kScreenClearDamage);
        // Called whatever the damage did, so a plane is destroyed even if its hit points were not
        // used up.
        enemy->destroy();
    });
    eachFromLast<Bullet>(unitLists.enemyBullets, [](Bullet* bullet) {
        if (bullet->active) bullet->hurt();
    });
    eachFromLast<BossObject>(unitLists.bossList, [this](BossObject* boss) {
        if (boss == nullptr || !boss->active) return true;
        if (ship == nullptr || !ship->isActive()) return true;
        // With a step of 50, level 3 and a base of 200 the boss loses 350. The lambda returns true
        // to pass over a boss and false once one has been hit.
        boss->takeDamage(ship->bombDamageStep * ship->bombLevel + ship->bombBaseDamage);
        return false;
    });
}

// The normal end of the guard, 0.8 seconds after the bomb, from which moment another bomb can be
// dropped.
void BattleScreen::removeBombEffect(engine::Node* effect) {
    if (effect != nullptr) effect->removeFromParent(true);
    bombActive = false;
}

// Deals no damage; it only releases the lock. If a second bomb follows 2.0 seconds after the
// first, this call comes at 2.5 while the second effect stays until 2.8, so bombActive is left
// set.
void BattleScreen::bombHitBoss(engine::Node*) {
    // The lock outlives the guard; a later bomb whose effect still shows keeps its own guard.
    if (getChildByTag(kBombEffectTag) == nullptr) bombActive = false;
}

// --- speed button -------------------------------------------------------------------------

void BattleScreen::speedButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // A null sender passes, so the method can also be called without a button.
    if (item != nullptr && item->getTag() != kSpeedButtonTag) return;
    if (modal || ship == nullptr) return;
    Session* config = Session::shared();
    if (config->speedCount < 1) return;
    config->speedCount -= 1;
    // The new count is stored at once, so a charge stays spent even if the battle is left during
    // the dash.
    ProfileKeys::write(ProfileKeys::kSpeed, config->speedCount);
    if (!bossOnField()) {
        config->scrollSpeed = kDashScrollSpeed;
        framesPerTick = kDashFramesPerTick;
        // Only a request: the speeds change now, but the icon, the bullet clearing and the sweep
        // start at the next runPowerUps.
        speedStart = true;
        // Stays disabled until endDashInvincibility, which keeps a second press from spending a
        // charge during the dash or its guard.
        if (speedButton != nullptr) speedButton->setEnabled(false);
        ship->createSpeedEffect();
        ship->stopAllGuns();
    }
    if (speedLabel != nullptr) speedLabel->setString(std::to_string(config->speedCount));
}

// --- indicators ---------------------------------------------------------------------------

engine::Sprite* BattleScreen::addIndicator(int tag, const std::string& picture) {
    // Keeps each tag unique and restarts the time of a repeated power-up. With magnet and
    // weapon-up shown, a new magnet first lets weapon-up move to 780 and then takes 710 itself.
    removeIndicator(tag);
    engine::Sprite* icon = engine::Sprite::create(picture);
    // The size is read before the tag is added, so it is the index of the new last place.
    placeIndicator(icon, indicatorTags.size());
    addChild(icon, kHudZOrder, tag);
    indicatorTags.push_back(tag);
    return icon;
}

void BattleScreen::removeIndicator(int tag) {
    // The tag goes first, so that placeIndicators counts only the icons that remain and closes the
    // gap.
    dropIndicatorTag(tag);
    engine::Node* icon = getChildByTag(tag);
    if (icon == nullptr) return;
    icon->removeFromParent(true);
    placeIndicators();
}

void BattleScreen::dropIndicatorTag(int tag) {
    auto it = std::find(indicatorTags.begin(), indicatorTags.end(), tag);
    if (it != indicatorTags.end()) indicatorTags.erase(it);
}

void BattleScreen::placeIndicators() {
    for (std::size_t i = 0; i < indicatorTags.size(); ++i)
        if (engine::Node* icon = getChildByTag(indicatorTags[i])) placeIndicator(icon, i);
}

void BattleScreen::runPowerUps(float) {
    if (magnetStart) {
        // Cleared before the start, so one request starts one timer and a request made later is
        // handled as a new one.
        magnetStart = false;
        startTimedPowerUp(this, BattlePowerUpRules::magnet);
    }
    if (speedStart) {
        speedStart = false;
        // Set before the speedDash block below, so the sweep begins in the same frame. endSpeed
        // clears it at its first step, which ends the sweep while the dash is still slowing down.
        speedDash = true;
        eachFromLast<Bullet>(unitLists.enemyBullets, [](Bullet* bullet) {
            if (bullet->active) bullet->hurt();
        });
        engine::Sprite* icon = addIndicator(kSpeedIndicatorTag, kSpeedIcon);  // replaces a running one
        // Builds a new callback action on each call, as the sequence needs three separate ones.
        auto step = [this] { return engine::Callback::create(this, &BattleScreen::endSpeed); };
        // The steps run on the icon, so removing it cancels those still to come, as happens when a
        // boss cuts the dash short.
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(kDashFirstEndSeconds), step(),
                                                 engine::DelayTime::create(kDashStepSeconds), step(),
                                                 engine::DelayTime::create(kDashStepSeconds), step()));
    }
    if (speedDash) {
        // Enemy planes are swept down, one more push per plane and frame, their guns held. The
        // pushes add up over the planes' own flights (a plain move-by would pin a plane in place:
        // the newest one, started this frame, puts it back where it was).
        const float sy = ScreenMetrics::shared()->sy;
        RefArray* enemies = unitLists.enemyPlanes;
        for (std::size_t i = 0; enemies != nullptr && i < enemies->count(); ++i) {
            auto* enemy = enemies->objectAtIndexAs<EnemyPlaneObject>(i);
            if (enemy == nullptr) continue;
            // The distance is in design units: with sy 1.5 each push is 300 units down, spread
            // over 1.3 seconds.
            DashSweep::sweepOf(enemy)->push(Vec2(0, -kDashSweepDistance * sy), kDashSweepSeconds);
            enemy->stopFiring();
        }
    }
    if (invincibleStart) {
        invincibleStart = false;
        // Its own icon and timer, during a dash too: each protection ends on its own time.
        if (ship != nullptr) ship->invincible = true;
        startTimedPowerUp(this, BattlePowerUpRules::invincible);
    }
    for (const TimedPowerUp* p : {&BattlePowerUpRules::weaponUp, &BattlePowerUpRules::weaponMax}) {
        if (!(this->*(p->request))) continue;
        this->*(p->request) = false;
        startTimedPowerUp(this, *p);
    }
    if (clearFlightStart) {
        clearFlightStart = false;
        startClearFlight();
    }
}

// --- ends ---------------------------------------------------------------------------------

bool BattleScreen::bossOnField() const {
    // Without a spawner there is no boss.
    return waveSpawner && waveSpawner->bossSpawned;
}

// bossSpawned has to be set before this call, or endSpeed would take just one slowing step instead
// of ending the dash. A dash that is already slowing has speedDash false and is ended by its next
// scheduled step, which sees the boss.
void BattleScreen::stopDashForBoss() {
    if (speedButton) speedButton->setEnabled(false);
    if (speedDash) endSpeed();
}

void BattleScreen::endSpeed() {
    Session* config = Session::shared();
    engine::Node* icon = getChildByTag(kSpeedIndicatorTag);
    // The last part of a dash: normal speeds, a screen clear, then a one-second guard. The guard's
    // timer sits on the dash icon, so without an icon there is neither clear nor guard.
    auto finish = [this, config, icon] {
        framesPerTick = kFramesPerTick;
        config->scrollSpeed = kNormalScrollSpeed;
        if (icon == nullptr) return;
        bombBlast();
        addRadialTimer(this, icon, kDashAfterGuardSeconds, &BattleScreen::endDashInvincibility);
    };
    if (ship == nullptr) {
        speedDash = false;
        finish();
        return;
    }
    speedDash = false;
    if (bossOnField()) {
        config->scrollSpeed = kNormalScrollSpeed;
        framesPerTick = kFramesPerTick;
        ship->removeSpeedEffect();
        // With a boss on the field there is no guard second: protection and icon go at once, and
        // the remaining steps go with the icon.
        endDashInvincibility();
        return;
    }
    // From 15 frames and speed 16 the steps give 20 and 12, 25 and 8, then 30 and 4. Only the
    // third passes 29 and goes on to finish.
    framesPerTick += 5;
    config->scrollSpeed -= 4;
    if (framesPerTick <= 29) return;
    ship->removeSpeedEffect();
    finish();
}

void BattleScreen::endDashInvincibility() {
    if (ship == nullptr) return;
    RefArray* enemies = unitLists.enemyPlanes;
    // Undoes the stopFiring that the sweep repeated on each plane.
    for (std::size_t i = 0; enemies != nullptr && i < enemies->count(); ++i)
        if (auto* enemy = enemies->objectAtIndexAs<EnemyPlaneObject>(i)) enemy->startFiring();
    // During a boss fight the button stays as stopDashForBoss left it, disabled.
    if (!bossOnField()) enableSpeedButton();
    // A running invincibility keeps the plane protected until its own end.
    if (getChildByTag(kInvincibleIndicatorTag) == nullptr) ship->invincible = false;
    ship->rearm();
    // Last, because endInvincibility takes this icon as the sign that the dash still protects the
    // ship.
    removeIndicator(kSpeedIndicatorTag);
}

void BattleScreen::endMagnet() {
    if (ship != nullptr) ship->removeMagnetEffect();
    magnetRunning = false;
    removeIndicator(kMagnetIndicatorTag);
}

void BattleScreen::endInvincibility() {
    if (ship != nullptr) {
        ship->removeInvincibleEffect();
        // A dash (with its guard after it) keeps the plane protected until its own end.
        ship->invincible = ship->dashing || getChildByTag(kSpeedIndicatorTag) != nullptr;
    }
    removeIndicator(kInvincibleIndicatorTag);
}

void BattleScreen::endWeaponUp() {
    if (ship != nullptr) {
        // The guns are stopped before rearm sets them up again.
        ship->stopAllGuns();
        ship->rearm();
    }
    removeIndicator(kWeaponUpIndicatorTag);
}

void BattleScreen::endWeaponMax() {
    if (ship != nullptr) {
        ship->stopAllGuns();
        ship->rearm();
    }
    removeIndicator(kWeaponMaxIndicatorTag);
}

void BattleScreen::slowAfterDash() {
    Session* config = Session::shared();
    config->scrollSpeed -= 6;
    // From 16, repeated calls give 10, then 4, then 2: the third would reach -2, and zero or less
    // is replaced by the normal speed so the ground never stops or runs backwards.
    if (config->scrollSpeed <= 0) config->scrollSpeed = kNormalScrollSpeed;
}

void BattleScreen::enableSpeedButton() {
    if (speedButton != nullptr) speedButton->setEnabled(true);
}
