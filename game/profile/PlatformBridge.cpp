#include "game/profile/PlatformBridge.h"

#include "engine/base/Log.h"
#include "game/profile/HostServices.h"

PlatformBridge* PlatformBridge::shared() {
    static PlatformBridge* bridge = new PlatformBridge();  // lives until the process ends
    return bridge;
}

bool PlatformBridge::isMusicEnabled() {
    bool have = host_ && host_->hasMethod("isMusicEnable", "()Z");
    engine::logInfo("musicEnable isMusicEnable isHave = %d", have ? 1 : 0);
    if (!have) return true;
    bool enable = host_->callBool("isMusicEnable").value_or(true);
    engine::logInfo("musicEnable minfo isEnable = %d", enable ? 1 : 0);
    return enable;
}

bool PlatformBridge::mayExit() {
    if (!host_ || !host_->hasMethod("isExitGame", "()Z")) return true;
    return host_->callBool("isExitGame").value_or(true);
}

void PlatformBridge::showMoreGames() {
    if (!host_ || !host_->hasMethod("moreGame", "()V")) return;
    host_->callVoid("moreGame");
}
