#pragma once
// Real sound through SDL2_mixer: effects as chunks cached by path (ogg, mp3, wav), music
// streamed. The device opens on first use; when there is none, one log line is written and
// the backend stays silent (keeping the silent backend's state) until end().
#include <memory>

#include "engine/audio/SilentBackend.h"

namespace engine {

class SdlMixerBackend : public SilentBackend {
  public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    const char* name() const override { return "sdl_mixer"; }

    void preloadMusic(const std::string& asset, const std::string& file) override;
    void playMusic(const std::string& asset, const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& asset, const std::string& file) override;
    int playEffect(const std::string& asset, const std::string& file, bool loop) override;
    void stopEffect(int id) override;
    void unloadEffect(const std::string& asset) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void end() override;

    // Opens the device if not tried yet; false when playing silence.
    bool open();
    bool isOpen() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
