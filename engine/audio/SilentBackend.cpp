/*
 * Records which music was requested and hands out effect ids without producing sound; derived
 * backends call these methods to keep the same state.
 */
#include "engine/audio/SilentBackend.h"

namespace engine {

void SilentBackend::playMusic(const std::string& asset, const std::string&, bool loop) {
    music_ = asset;
    musicStarted_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
}

void SilentBackend::stopMusic() {
    music_.clear();
    musicStarted_ = musicPaused_ = musicLoop_ = false;
}

void SilentBackend::pauseMusic() {
    if (musicStarted_) musicPaused_ = true;
}

void SilentBackend::resumeMusic() {
    musicPaused_ = false;
}

int SilentBackend::playEffect(const std::string&, const std::string&, bool) {
    // Wraps before the increment would overflow: after 2147483647 comes 1, and 0 is never
    // returned.
    if (lastEffectId_ == 0x7fffffff) lastEffectId_ = 0;
    return ++lastEffectId_;
}

void SilentBackend::end() {
    stopMusic();
}

}  // namespace engine
