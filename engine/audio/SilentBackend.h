#pragma once
// Plays nothing but keeps the state a listener would observe: which music runs, whether it is
// paused, effect ids. Used where there is no sound device, and as the base of the others.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }

    void preloadMusic(const std::string&, const std::string&) override {}
    void playMusic(const std::string& asset, const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    void preloadEffect(const std::string&, const std::string&) override {}
    int playEffect(const std::string& asset, const std::string& file, bool loop) override;
    void stopEffect(int) override {}
    void unloadEffect(const std::string&) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setCueEffects(const std::vector<std::string>& assets) override { cueEffects_ = assets; }
    const std::vector<std::string>& cueEffects() const { return cueEffects_; }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    void end() override;

    bool isMusicPaused() const { return musicStarted_ && musicPaused_; }
    bool musicLoops() const { return musicLoop_; }
    const std::string& music() const { return music_; }  // "" when stopped
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

  private:
    std::string music_;
    bool musicStarted_ = false, musicPaused_ = false, musicLoop_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int lastEffectId_ = 0;
    std::vector<std::string> cueEffects_;
};

}  // namespace engine
