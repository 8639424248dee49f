/*
 * Loads the saved values once in the constructor, then keeps memory and store in step by changing
 * a field first and writing it under its key straight after. Battle state lives in the same object
 * but stays in memory; setLevel refills it from the content tables for each level. Sums go through
 * addSaturated, so extreme stored values stop at int's limits instead of overflowing. The six unit
 * lists are created here, retained, and released in the destructor.
 */
#include "game/profile/Config.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/content/ContentTables.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SaturatingMath.h"
#include "game/profile/ScreenMetrics.h"
#include "game/profile/SoundEffects.h"

namespace {

Config* g_shared = nullptr;  // the instance shared() made
Config* g_first = nullptr;   // the first instance alive, to catch a second one

// create() returns an autoreleased array, so the retain keeps it alive beyond the current pool;
// ~Config gives that reference back.
RefArray* newList() {
    RefArray* list = RefArray::create();
    list->retain();
    return list;
}

}  // namespace

Config* Config::shared() {
    if (g_shared == nullptr) g_shared = new Config();
    return g_shared;
}

// Dropping the last reference runs ~Config, which clears g_first, so the next shared() can build a
// new instance without the assertion line.
void Config::resetForTests() {
    if (g_shared != nullptr) g_shared->release();
    g_shared = nullptr;
}

Config::Config() {
    using namespace ProfileKeys;
    if (g_first != nullptr)
        engine::assertionFailed("Attempted to allocate a second instance of a singleton.",
                                "jni/../../Classes/Config", "Config", 22);
    else
        g_first = this;

    planeType = readInRange(kPlaneType, kPlaneTypeRange);
    supportUnitType = read(kSupportUnitType);
    // A missing key reads as -1, which gives 5 in memory and in the store. A stored 250 starts as
    // 10 but is written back as 100, so memory and store differ until the next life change.
    lifeCount = readRepaired(kLife, kLifeRepair);
    speedCount = read(kSpeed);
    battleScore = 0;
    lifeRefillCountdown = 600;
    topScore = read(kTopScore);
    lifeRefillPending = read(kLifeRefillPending);
    soundOn = true;
    coinBalance = read(kCoins);
    bombCount = readRepaired(kBomb, kBombRepair);
    mini = readRepaired(kMini, kMiniRepair);
    playMode = 0;
    battleRunning = false;
    bossDefeated = false;

    playerBullets = newList();
    enemyBullets = newList();
    enemyPlanes = newList();
    pickups = newList();
    groundTargets = newList();
    bossList = newList();
}

Config::~Config() {
    for (RefArray* list : {playerBullets, enemyBullets, enemyPlanes, pickups, groundTargets, bossList})
        if (list != nullptr) list->release();
    // A second instance leaves g_first alone, so the first one stays registered.
    if (g_first == this) g_first = nullptr;
}

void Config::emptyUnitLists() {
    for (RefArray* list : {playerBullets, enemyBullets, enemyPlanes, pickups, groundTargets})
        if (list != nullptr) list->removeAllObjects();
}

void Config::addLives(int n) {
    lifeCount = addSaturated(lifeCount, n);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Config::spendLife() {
    // Tested before the subtraction: going from 5 to 4 raises the flag, going from 6 to 5 does
    // not. The flag changes in memory only.
    if (lifeCount == 5) lifeRefillPending = true;
    lifeCount = addSaturated(lifeCount, -1);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Config::spendBomb() {
    addBombs(-1);
}

void Config::addBombs(int n) {
    bombCount = addSaturated(bombCount, n);
    ProfileKeys::write(ProfileKeys::kBomb, bombCount);
}

void Config::changeCoinBalance(int coins) {
    coinBalance = addSaturated(coinBalance, coins);
    ProfileKeys::write(ProfileKeys::kCoins, coinBalance);
}

void Config::recordScore(int score) {
    if (score <= topScore) return;
    topScore = score;
    ProfileKeys::write(ProfileKeys::kTopScore, topScore);
}

void Config::setPlaneLevelShown(int level) {
    ProfileKeys::write(ProfileKeys::kPlaneLevelShown, level);
}

void Config::clearSupportUnitInBattle(int plane) {
    ProfileKeys::write(ProfileKeys::kSupportUnitInBattle, plane, 0);
}

void Config::addScore(int points) {
    battleScore = addSaturated(battleScore, points);
}

void Config::setLevel(int n) {
    const ScreenMetrics* screen = ScreenMetrics::shared();
    // Needs ScreenMetrics::load() to have run, because sx and sy are 0 until then and the whole
    // rectangle would be zero.
    playField = engine::Rect(-100 * screen->sx, -100 * screen->sy, 900 * screen->sx, 1320 * screen->sy);
    scrollSpeed = 2;
    // n counts from 0, so setLevel(0) asks for level 1. The score and the unit lists are left as
    // they are.
    LevelRecord level = ContentTables::shared()->getLevel(addSaturated(n, 1));
    battleRunning = false;
    bossDefeated = false;
    groundPicture = std::move(level.groundPicture);
    levelNumber = level.levelNumber;
    battleLevel = level.levelNumber;
    enemyQuota = level.enemyQuotaBase;
    enemyRoster = std::move(level.roster);
    bossPlane = std::move(level.boss);
    scrollDistance = 0;
}

void Config::playSoundEffect(int type) {
    if (!soundOn) return;
    // The file is null for an unknown type, or for a voice line when planeType is outside 1..4;
    // nothing plays then. Type 0 with planeType 3 picks the third voice file.
    if (const char* file = SoundEffects::file(type, planeType))
        engine::AudioEngine::shared().playEffect(file, false);
}
