#pragma once
// The audio engine played into a recording backend for as long as this lives: what the code
// under test plays is read back from records(), effectsPlayed() and the rest of the
// RecordingBackend, and nothing reaches a sound device.
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"

class RecordedAudio {
  public:
    RecordedAudio() {
        auto backend = std::make_unique<engine::RecordingBackend>();
        backend_ = backend.get();
        engine::AudioEngine::shared().setBackend(std::move(backend));
    }
    // The engine goes back to no backend at all (the state tests start from).
    ~RecordedAudio() { engine::AudioEngine::shared().setBackend(nullptr); }
    RecordedAudio(const RecordedAudio&) = delete;
    RecordedAudio& operator=(const RecordedAudio&) = delete;

    engine::RecordingBackend& backend() const { return *backend_; }

  private:
    engine::RecordingBackend* backend_;  // owned by the audio engine
};
