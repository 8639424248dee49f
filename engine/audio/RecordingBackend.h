#pragma once
// Keeps every call as a record tests read ("what would be heard"), on top of the silent
// backend's music state. Records: op is the backend call ("playMusic", "pauseMusic",
// "playEffect", ...), path the asset path ("" for calls without one), loop the loop flag,
// value the volume for the volume calls or the effect id for "stopEffect".
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.h"

namespace engine {

struct AudioRecord {
    std::string op;
    std::string path;
    bool loop = false;
    float value = 0;
    bool operator==(const AudioRecord& o) const {
        return op == o.op && path == o.path && loop == o.loop && value == o.value;
    }
    std::string toString() const;
};
std::ostream& operator<<(std::ostream& out, const AudioRecord& r);

class RecordingBackend : public SilentBackend {
  public:
    const char* name() const override { return "recording"; }

    void preloadMusic(const std::string& asset, const std::string& file) override;
    void playMusic(const std::string& asset, const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& asset, const std::string& file) override;
    int playEffect(const std::string& asset, const std::string& file, bool loop) override;
    void stopEffect(int id) override;
    void unloadEffect(const std::string& asset) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void end() override;

    const std::vector<AudioRecord>& records() const { return records_; }
    void clear() { records_.clear(); }
    int count(const std::string& op) const;
    int count(const std::string& op, const std::string& path) const;
    // Asset paths of every played effect, in order.
    std::vector<std::string> effectsPlayed() const;

  private:
    void add(std::string op, std::string path = {}, bool loop = false, float value = 0);
    std::vector<AudioRecord> records_;
};

}  // namespace engine
