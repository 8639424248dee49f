/*
 * Checks and resolves asset paths, then hands the sound work to one backend, made on first use
 * unless a host has set one. Play and preload calls go through resolve and stop there when it
 * returns an empty string; the other calls go straight to the backend. Volumes and the cue list
 * are also kept here, so carryVolumes can bring a new backend to the same settings.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

// The old backend is ended before the assignment destroys it. Music does not carry over: the name
// is cleared and nothing restarts on the new backend.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->end();
    backend_ = std::move(backend);
    currentMusic_.clear();
    if (backend_) carryVolumes();
}

// Needs backend_ to be set; both callers make sure of that first.
void AudioEngine::carryVolumes() {
    // Full volume and no cue list are every backend's start; only a change is passed on.
    if (musicVolume_ != 1) backend_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1) backend_->setEffectsVolume(effectsVolume_);
    if (!cueEffects_.empty()) backend_->setCueEffects(cueEffects_);
}

// Even a stop or a volume call creates the default backend here. end() tests backend_ itself, so
// shutting down never creates one.
AudioBackend& AudioEngine::backend() {
    if (!backend_) {
        backend_ = std::make_unique<SdlMixerBackend>();
        carryVolumes();
    }
    return *backend_;
}

std::string AudioEngine::resolve(const std::string& path) {
    FileUtils& files = FileUtils::shared();
    if (!FileUtils::isSafeAssetPath(path)) {
        if (reported_.firstTime(path)) files.fullPathFor(path);  // writes the refusal line
        return {};
    }
    if (!files.exists(path)) {
        if (reported_.firstTime(path)) log("missing asset: %s", path.c_str());
        return {};
    }
    return files.fullPathFor(path);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::string file = resolve(path);
    if (!file.empty()) backend().preloadMusic(path, file);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string file = resolve(path);
    if (file.empty()) return;
    // Set only once the path has resolved, so a missing file leaves the earlier music and its name
    // as they were.
    currentMusic_ = path;
    backend().playMusic(path, file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    currentMusic_.clear();
    backend().stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::string file = resolve(path);
    if (!file.empty()) backend().preloadEffect(path, file);
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    std::string file = resolve(path);
    return file.empty() ? 0 : backend().playEffect(path, file, loop);
}

void AudioEngine::stopEffect(int id) {
    backend().stopEffect(id);
}

void AudioEngine::unloadEffect(const std::string& path) {
    backend().unloadEffect(path);
}

void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}

void AudioEngine::setCueEffects(const std::vector<std::string>& paths) {
    cueEffects_ = paths;
    backend().setCueEffects(paths);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is what is stored and passed on: 1.5 becomes 1, -0.2 becomes 0.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend().setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend().setEffectsVolume(effectsVolume_);
}

void AudioEngine::end() {
    currentMusic_.clear();
    // A path that is still missing after this is logged once more.
    reported_.clear();
    if (backend_) backend_->end();
}

}  // namespace engine
