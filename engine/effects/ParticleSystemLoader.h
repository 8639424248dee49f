#pragma once
// Loader of class "ParticleSystem": reads the emitter keys of
// the effect-file format (README.md) into a ParticleConfig.
#include "engine/effects/NodeLoader.h"
#include "engine/effects/ParticleConfig.h"

namespace engine {

class ParticleSystemLoader : public NodeLoader {
  public:
    static ParticleSystemLoader* loader() { return createAutoreleased<ParticleSystemLoader>(); }
    Node* createNode(Node* parent) override;
    void onLoadProperties(Node* node, const NodeProperties& properties) override;

    // Keys that are absent keep the values of ParticleConfig's defaults.
    static ParticleConfig readConfig(const NodeProperties& properties);
};

}  // namespace engine
