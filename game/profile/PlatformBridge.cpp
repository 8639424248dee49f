/*
 * Passes three questions or requests to the host, checking first that a host is set and offers the
 * method, and falls back to a harmless default otherwise.
 */
#include "game/profile/PlatformBridge.h"

#include "engine/base/Log.h"
#include "game/profile/HostServices.h"

PlatformBridge* PlatformBridge::shared() {
    static PlatformBridge* bridge = new PlatformBridge();  // lives until the process ends
    return bridge;
}

bool PlatformBridge::isMusicEnabled() {
    // The host's method keeps its Java name in the lines, quoted.
    if (!host_ || !host_->hasMethod("isMusicEnable", "()Z")) {
        engine::logInfo("host: no \"isMusicEnable\" to ask, so the music setting is on");
        return true;
    }
    // The host may offer the method and still have no activity to call; the empty answer then
    // counts as on.
    const bool enable = host_->callBool("isMusicEnable").value_or(true);
    engine::logInfo("host: \"isMusicEnable\" says the music setting is %s", enable ? "on" : "off");
    return enable;
}

bool PlatformBridge::mayExit() {
    // Without an answer the exit is allowed, so a host lacking the method cannot block it.
    if (!host_ || !host_->hasMethod("isExitGame", "()Z")) return true;
    return host_->callBool("isExitGame").value_or(true);
}

void PlatformBridge::showMoreGames() {
    if (!host_ || !host_->hasMethod("moreGame", "()V")) return;
    host_->callVoid("moreGame");
}
