#pragma once
// Real sound through SDL2_mixer: effects as chunks cached by path (ogg, mp3, wav), music
// streamed. The device opens on first use; when there is none, one log line is written and
// the backend stays silent (keeping the silent backend's state) until end().
//
// The mix: every effect channel is summed in float beside the music with headroom, and a peak
// limiter keeps the sum under -1 dBFS, so the output never clips. At most kMaxCopies copies of
// one sound play at once; a repeat within kJoinMilliseconds of the last start joins it. Cue
// effects (setCueEffects) have channels of their own. When no channel is free the oldest copy
// of the same sound gives way, else the oldest effect. Stopping the music fades it out; a change
// of music fades the old one out and the new one in.
#include <memory>

#include "engine/audio/MixBus.h"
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
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setCueEffects(const std::vector<std::string>& assets) override;
    void setEffectsVolume(float volume) override;
    void end() override;

    // Opens the device if not tried yet; false when playing silence.
    bool open();
    bool isOpen() const;

    static constexpr int kChannels = 32, kCueChannels = 3, kMaxCopies = 4;
    static constexpr unsigned kJoinMilliseconds = 40, kFadeOutMilliseconds = 250, kFadeInMilliseconds = 150;
    // Levels of the effects and the music in the sum (before the player's volumes).
    static constexpr float kEffectsLevel = 0.6f, kMusicLevel = 0.8f;

    // What the mix has put out since open (or the last reset); zero while silent.
    MixStatistics mixStatistics() const;
    void resetMixStatistics();
    // Effects sounding now (not finished, paused ones included).
    int playingEffects() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
