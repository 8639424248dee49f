#pragma once
// A node that emits and draws quad particles (gravity mode, see ParticleEmitter for the
// rules of one step). It steps once per frame through its per-frame update, scheduled when it
// enters the running tree, and draws every live particle in one batched triangle list: six
// vertices per particle, the texture's whole picture on each (plain squares without one).
//
// Position types: Free particles stay at the world point where they were born when the system
// (or an ancestor) moves; Relative particles move with the system.
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/effects/ParticleConfig.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    ENGINE_STATIC_CREATE(ParticleSystem)
    static ParticleSystem* create(const ParticleConfig& config);
    bool init() override;
    bool initWithConfig(const ParticleConfig& config);

    // Takes every setting of config, its texture through the texture cache (a missing picture
    // is logged there once and the particles draw as coloured squares). Living particles stay.
    void setConfig(const ParticleConfig& config);
    const ParticleConfig& getConfig() const { return emitter_.config(); }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlend(Blend blend) { blend_ = blend; }
    Blend getBlend() const { return blend_; }
    void setPositionType(ParticlePositionType type);
    ParticlePositionType getPositionType() const { return getConfig().positionType; }
    // Seconds of emission; ParticleConfig::kDurationInfinity emits until stopSystem().
    void setDuration(float seconds);
    float getDuration() const { return getConfig().duration; }

    // The system's own generator; the same seed and frames give the same particles.
    void setRandomSeed(uint64_t seed) { emitter_.setSeed(seed); }

    // Drops the particles and emits again from the start of the duration.
    void resetSystem() { emitter_.reset(); }
    // Ends emission; the living particles play out.
    void stopSystem() { emitter_.stop(); }
    bool isActive() const { return emitter_.isActive(); }
    int getParticleCount() const { return emitter_.particleCount(); }
    const ParticleEmitter& getEmitter() const { return emitter_; }

    // When set, the system removes itself (with cleanup) from its parent once emission has
    // stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderBackend& backend, const RenderState& state) override;

  private:
    ParticleEmitter emitter_;
    RefPtr<Texture> texture_;
    Blend blend_ = Blend::additive();
    bool autoRemoveOnFinish_ = false;
    std::vector<Vertex> vertices_;  // reused between frames
};

}  // namespace engine
