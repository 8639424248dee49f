#pragma once
// The audio facade the game talks to: background music and short effects by asset path.
// Paths go through FileUtils: a refused path ("refused asset path: PATH") or a missing file
// ("missing asset: PATH") logs once per path and plays nothing. The sound itself comes from a
// backend: SDL2_mixer by default (silent when there is no device), or one set by the host or
// a test (the recording backend keeps every call).
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/LoggedOnce.h"

namespace engine {

class AudioEngine {
  public:
    static AudioEngine& shared();

    // Replaces the backend (the old one is ended and destroyed); null goes back to the default,
    // created on next use.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // The music last started ("" before any and after stop or end).
    const std::string& currentMusic() const { return currentMusic_; }

    void preloadEffect(const std::string& path);
    int playEffect(const std::string& path, bool loop = false);  // 0 when nothing plays
    void stopEffect(int id);
    void unloadEffect(const std::string& path);
    void stopAllEffects();
    // Holds the playing effects still (the application goes to the background) and lets
    // them go on.
    void pauseAllEffects();
    void resumeAllEffects();
    // Asset paths of the effects that must always be heard (a warning, voice lines): they play
    // on channels of their own. Kept across backend changes.
    void setCueEffects(const std::vector<std::string>& paths);

    void setBackgroundMusicVolume(float volume);  // clamped to 0..1
    float backgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // Stops all sound and frees the backend's resources (it reopens on next use).
    void end();

  private:
    AudioEngine() = default;
    // File for an asset path, or "" (logged) when refused or missing.
    std::string resolve(const std::string& path);
    void carryVolumes();

    std::unique_ptr<AudioBackend> backend_;
    std::string currentMusic_;
    LoggedOnce<std::string> reported_;  // refused or missing paths, logged once
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<std::string> cueEffects_;
};

}  // namespace engine
