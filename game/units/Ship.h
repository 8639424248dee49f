#pragma once
// The player's plane in battle, built from the record of the profile's plane, carrying the
// guns of its attack mode and, when a support unit is selected, two support units that fire
// their own mode. It shows the magnet, invincibility and speed-dash effects. The battle layer
// creates it, steers it, runs the collisions, applies pickups and decides when it is dead.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/content/PlaneRecord.h"
#include "game/units/AttackModels.h"
#include "game/units/UnitSprite.h"

class Ship : public UnitSprite {
  public:
    // Tags: the plane in the battle layer, its children, the battle layer's hit flash.
    static constexpr int kBattleTag = 1001;
    static constexpr int kLeftSupportTag = 50;
    static constexpr int kRightSupportTag = 51;
    static constexpr int kMagnetTag = 500;
    static constexpr int kInvincibleTag = 501;
    static constexpr int kSpeedTag = 502;
    static constexpr int kLeftSupportGunTag = 600;   // + launcher index
    static constexpr int kRightSupportGunTag = 700;  // + launcher index
    static constexpr int kMainGunTag = 1000;         // first main-gun launcher tag
    static constexpr int kHitFlashTag = 12300;
    static constexpr int kZOrder = 3000;

    static constexpr float kHitCooldownSeconds = 2.0f;
    static constexpr float kModeChangeSeconds = 0.5f;  // old main guns keep firing this long
    static constexpr float kDashReach = 300;           // the dash widens the hit box this much per side

    // Autoreleased; null when init fails.
    static Ship* create();
    // The sprite's init: record, support units, animations, exhaust trail and the entry flight.
    bool init() override;
    int zOrder() const { return kZOrder; }

    // The player's plane of a layer: its child tagged kBattleTag when that is a Ship, null
    // when there is none. (Units in a battle ask their Battlefield instead.)
    static Ship* planeInLayer(engine::Node* layer);

    // First arming, at the start of the entry: main gun, support units, per-frame update.
    void armAtEntry(engine::Node* node);
    // Re-arms the base mode and the support units (after stopAllGuns).
    void rearm();
    // Switches the main gun to mode; the launchers it had fire 0.5 s more, then go.
    void changeAttackMode(int mode);
    // Removes every launcher whose tag is in launcherTags.
    void stopAllGuns();

    // Damage from a bullet, an enemy or a boss; nothing while protected or unarmed.
    void takeDamage(int damage);
    // One point of damage, no other effect.
    void hurt() override;

    // Power-up effects on the plane; the battle layer times them.
    void createMagnetEffect();
    void removeMagnetEffect();
    void createInvincibleEffect();
    void removeInvincibleEffect();
    void createSpeedEffect();
    void removeSpeedEffect();

    // Steps the plane: the hit-point check, the pickup rectangle and ramming. Runs from the
    // scheduler and from the battle layer; a second run in one frame changes nothing.
    void update(float dt) override;
    // The hit box centred on the plane; while dashing 300 × sx wider on each side.
    engine::Rect collideRect() const override;
    // The area in which pickups are collected.
    engine::Rect pickupCollideRect() const { return pickupRect; }
    bool isActive() const override { return active; }
    // Out of play: planeAlive 0 in the battle layer, explosion, removal with every gun.
    void destroy() override;

    // One power-up effect: flag, particle file, z-order and tag (table in Ship.cpp).
    struct PowerEffect;

    // Full hit points: baseHp + hpStep × hpLevel.
    int maxHp() const { return baseHp + hpStep * hpLevel; }

    bool active = true;  // false once hp < 1 or destroyed
    bool armed = false;  // guns attached; damage taken only while set; cleared by the battle layer
    int hp = 1;          // hit points; full at init
    int baseHp = 0, hpStep = 0, hpLevel = 0;  // from the record
    int hitWidth = 0, hitHeight = 0;          // hit box, design units, from the record
    int attackMode = 0;                       // base gun pattern, from the record
    int planeLevel = 0;                       // upgrade level, from the record
    int maxLevel = 0;  // highest upgrade level; the weapon power-ups compare planeLevel with it
    int bombLevel = 0, bombDamageStep = 0, bombBaseDamage = 0;  // bomb power, from the record
    MountOffset supportOffsetLeft, supportOffsetRight;          // support-unit mounts, design units
    std::string supportPicture;                  // picture of the support mounts, from the record
    int supportMode = 0;                         // attack mode of the support units (0 without one)
    std::unique_ptr<AttackModels> attackModels;  // the main gun's builder, from armAtEntry
    std::vector<int> launcherTags;               // tags of the launchers attached so far
    int nextLauncherTag = kMainGunTag;           // tag of the next main-gun launcher
    bool invincible = false;   // no damage: entry, invincibility, dash by pickup (battle layer)
    bool hitCooldown = false;  // no damage for 2 s after a hit
    bool dashing = false;      // speed-dash effect: no damage, wide hit box
    bool magnetOn = false;     // magnet effect running
    engine::Rect pickupRect;   // where pickups are collected; refreshed every update

  private:
    void createEffect(const PowerEffect& effect);
    void removeEffect(const PowerEffect& effect);
    void addSupportUnits(int supportUnitType);
    // Builds mode on models for side and attaches its launchers: support guns at
    // supportTag + index, main guns (supportTag 0) at nextLauncherTag onwards.
    void attachGuns(AttackModels& models, int mode, int side, int supportTag);
    void attachMainGun(int mode);
    void attachSupportGuns();
    void removeMainGunsBelow(int tagEnd);
    void rememberTag(int tag);
    void endOfEntry();
    void showHitFlash();
    void ram();
    engine::Vec2 supportMount(const MountOffset& offset) const;

    int supportUnitType_ = 0;                  // support unit flown with, read at init
    unsigned long long rammedOnTick_ = ~0ULL;  // scheduler tick of the last ramming check
};
