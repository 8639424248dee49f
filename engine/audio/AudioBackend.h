#pragma once
// What the audio engine asks of a sound output. The engine resolves paths first: asset is the
// path as the game named it, file the existing file on disk it stands for.
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual void preloadMusic(const std::string& asset, const std::string& file) = 0;
    virtual void playMusic(const std::string& asset, const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started, not stopped, not paused and (for a single play) not yet finished.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1

    virtual void preloadEffect(const std::string& asset, const std::string& file) = 0;
    // Id (> 0) of the playing effect, 0 when nothing plays.
    virtual int playEffect(const std::string& asset, const std::string& file, bool loop) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void unloadEffect(const std::string& asset) = 0;
    virtual void stopAllEffects() = 0;
    // Effects playing now hold still until resumed (going to the background); new ones play.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Effects that must be heard whatever else plays (warnings, voice lines): they get
    // channels of their own. Replaces the earlier list.
    virtual void setCueEffects(const std::vector<std::string>& assets) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1

    // Stops everything and frees what was loaded (volumes are kept); a later call starts afresh.
    virtual void end() = 0;
};

}  // namespace engine
