/*
 * Creates the one session on demand and changes its battle state. shared() keeps the instance in
 * g_shared, while the constructor sets g_first and the destructor clears it, so a second object
 * alive at the same time is noticed. setLevel fills the level fields from a content record;
 * scoring and sound effects use fields of the same object.
 */
#include "game/session/Session.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/content/ContentTables.h"
#include "game/profile/SaturatingMath.h"
#include "game/profile/ScreenMetrics.h"
#include "game/profile/SoundEffects.h"

namespace {

Session* g_shared = nullptr;  // the instance shared() made
Session* g_first = nullptr;   // the first instance alive, to catch a second one

}  // namespace

Session* Session::shared() {
    if (g_shared == nullptr) g_shared = new Session();
    return g_shared;
}

void Session::resetForTests() {
    // Gives up the reference that new created; once the destructor has run, g_first is null and
    // the next shared() raises no assertion.
    if (g_shared != nullptr) g_shared->release();
    g_shared = nullptr;
}

Session::Session() {
    if (g_first != nullptr)
        engine::assertionFailed("Attempted to allocate a second instance of a singleton.",
                                "jni/../../Classes/Config", "Config", 22);
    else
        g_first = this;

    battleScore = 0;
    // The root's tick takes off 1 per second, so 600 is ten minutes.
    lifeRefillCountdown = 600;
    soundOn = true;
    playMode = 0;
    battleRunning = false;
    bossDefeated = false;
}

Session::~Session() {
    if (g_first == this) g_first = nullptr;
}

void Session::addScore(int points) {
    battleScore = addSaturated(battleScore, points);
}

void Session::setLevel(int n) {
    const ScreenMetrics* screen = ScreenMetrics::shared();
    playField = engine::Rect(-100 * screen->sx, -100 * screen->sy, 900 * screen->sx, 1320 * screen->sy);
    scrollSpeed = 2;
    // setLevel(0) asks for level 1. The record is a local copy, so its picture, roster and boss
    // can be moved out below.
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
