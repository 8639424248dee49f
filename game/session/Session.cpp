#include "game/session/Session.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/content/ContentTables.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SaturatingMath.h"
#include "game/profile/ScreenMetrics.h"
#include "game/profile/SoundEffects.h"

namespace {

Session* g_shared = nullptr;  // the instance shared() made
Session* g_first = nullptr;   // the first instance alive, to catch a second one

RefArray* newList() {
    RefArray* list = RefArray::create();
    list->retain();
    return list;
}

}  // namespace

Session* Session::shared() {
    if (g_shared == nullptr) g_shared = new Session();
    return g_shared;
}

void Session::resetForTests() {
    if (g_shared != nullptr) g_shared->release();
    g_shared = nullptr;
}

Session::Session() {
    using namespace ProfileKeys;
    if (g_first != nullptr)
        engine::assertionFailed("Attempted to allocate a second instance of a singleton.",
                                "jni/../../Classes/Config", "Config", 22);
    else
        g_first = this;

    planeType = readInRange(kPlaneType, kPlaneTypeRange);
    supportUnitType = read(kSupportUnitType);
    lifeCount = readRepaired(kLife, kLifeRepair);
    speedCount = read(kSpeed);
    battleScore = 0;
    lifeRefillCountdown = 600;
    topScore = read(kTopScore);
    lifeRefillPending = read(kLifeRefillPending);
    soundOn = true;
    coinBalance = readInRange(kCoins, kCoinsRange);
    readInRange(kLevelsCleared, kNowLevelRange);  // repaired in the store: the results read it there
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

Session::~Session() {
    for (RefArray* list : {playerBullets, enemyBullets, enemyPlanes, pickups, groundTargets, bossList})
        if (list != nullptr) list->release();
    if (g_first == this) g_first = nullptr;
}

void Session::emptyUnitLists() {
    for (RefArray* list : {playerBullets, enemyBullets, enemyPlanes, pickups, groundTargets})
        if (list != nullptr) list->removeAllObjects();
}

void Session::addLives(int n) {
    lifeCount = addSaturated(lifeCount, n);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Session::spendLife() {
    if (lifeCount == 5) lifeRefillPending = true;
    lifeCount = addSaturated(lifeCount, -1);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Session::spendBomb() {
    addBombs(-1);
}

void Session::addBombs(int n) {
    bombCount = addSaturated(bombCount, n);
    ProfileKeys::write(ProfileKeys::kBomb, bombCount);
}

void Session::changeCoinBalance(int coins) {
    coinBalance = addSaturated(coinBalance, coins);
    ProfileKeys::write(ProfileKeys::kCoins, coinBalance);
}

void Session::recordScore(int score) {
    if (score <= topScore) return;
    topScore = score;
    ProfileKeys::write(ProfileKeys::kTopScore, topScore);
}

void Session::setPlaneLevelShown(int level) {
    ProfileKeys::write(ProfileKeys::kPlaneLevelShown, level);
}

void Session::clearSupportUnitInBattle(int plane) {
    ProfileKeys::write(ProfileKeys::kSupportUnitInBattle, plane, 0);
}

void Session::addScore(int points) {
    battleScore = addSaturated(battleScore, points);
}

void Session::setLevel(int n) {
    const ScreenMetrics* screen = ScreenMetrics::shared();
    playField = engine::Rect(-100 * screen->sx, -100 * screen->sy, 900 * screen->sx, 1320 * screen->sy);
    scrollSpeed = 2;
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

void Session::playSoundEffect(int type) {
    if (!soundOn) return;
    if (const char* file = SoundEffects::file(type, planeType))
        engine::AudioEngine::shared().playEffect(file, false);
}
