#include "game/profile/Config.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/content/GameData.h"
#include "game/profile/FFPublicData.h"
#include "game/profile/MuickEffects.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SaturatingMath.h"

namespace {

Config* g_shared = nullptr;  // the instance sharedConfig() made
Config* g_first = nullptr;   // the first instance alive, to catch a second one

RefArray* newList() {
    RefArray* list = RefArray::create();
    list->retain();
    return list;
}

}  // namespace

Config* Config::sharedConfig() {
    if (g_shared == nullptr) g_shared = new Config();
    return g_shared;
}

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
    shmoType = read(kShmoType);
    lifeCount = readRepaired(kLife, kLifeRepair);
    speedCount = read(kSpeed);
    scoreValue = 0;
    lifeRefillCountdown = 600;
    topScore = read(kTopScore);
    gameStatr = read(kGameStatr);
    soundOn = true;
    starCount = readInRange(kCoins, kCoinsRange);
    readInRange(kNowLevel, kNowLevelRange);  // repaired in the store: the results read it there
    bombCount = readRepaired(kBomb, kBombRepair);
    mini = readRepaired(kMini, kMiniRepair);
    playMode = 0;
    isGameStart = false;
    isGameOver = false;

    play_bullet = newList();
    enemy_bullet = newList();
    enemy_items = newList();
    items = newList();
    enemy_buildings = newList();
    boss_list = newList();
}

Config::~Config() {
    for (RefArray* list : {play_bullet, enemy_bullet, enemy_items, items, enemy_buildings, boss_list})
        if (list != nullptr) list->release();
    if (g_first == this) g_first = nullptr;
}

void Config::emptyUnitLists() {
    for (RefArray* list : {play_bullet, enemy_bullet, enemy_items, items, enemy_buildings})
        if (list != nullptr) list->removeAllObjects();
}

void Config::addLifeCountEx(int n) {
    lifeCount = addSaturated(lifeCount, n);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Config::updateLifeCount() {
    if (lifeCount == 5) gameStatr = true;
    lifeCount = addSaturated(lifeCount, -1);
    ProfileKeys::write(ProfileKeys::kLife, lifeCount);
}

void Config::updateBombCount() {
    addBombCountEx(-1);
}

void Config::addBombCountEx(int n) {
    bombCount = addSaturated(bombCount, n);
    ProfileKeys::write(ProfileKeys::kBomb, bombCount);
}

void Config::updateXX(int coins) {
    starCount = addSaturated(starCount, coins);
    ProfileKeys::write(ProfileKeys::kCoins, starCount);
}

void Config::upDataTopSceol(int score) {
    if (score <= topScore) return;
    topScore = score;
    ProfileKeys::write(ProfileKeys::kTopScore, topScore);
}

void Config::setShipLevel(int level) {
    ProfileKeys::write(ProfileKeys::kShipNowLevel, level);
}

void Config::clearPerShimoInGame(int plane) {
    ProfileKeys::write(ProfileKeys::kShimoInGame, plane, 0);
}

void Config::setScoreValue(int points) {
    scoreValue = addSaturated(scoreValue, points);
}

void Config::setLevel(int n) {
    const FFPublicData* screen = FFPublicData::getFFPublicData();
    playField = engine::Rect(-100 * screen->sx, -100 * screen->sy, 900 * screen->sx, 1320 * screen->sy);
    scrollSpeed = 2;
    LevelRecord level = GameData::getGameData()->getLevel(addSaturated(n, 1));
    isGameStart = false;
    isGameOver = false;
    groundPicture = std::move(level.groundPicture);
    levelNumber = level.levelNumber;
    battleLevel = level.levelNumber;
    enemyQuota = level.enemyQuotaBase;
    enemyRoster = std::move(level.roster);
    bossPlane = std::move(level.boss);
    scrollDistance = 0;
}

void Config::playMuickEffect(int type) {
    if (!soundOn) return;
    if (const char* file = MuickEffects::file(type, planeType))
        engine::AudioEngine::shared().playEffect(file, false);
}
