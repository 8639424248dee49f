/*
 * Turns the properties of an effect-file node into a ParticleConfig and applies it to a particle
 * system. onLoadProperties sends the properties through readConfig and hands the finished config
 * to setConfig in one call, so the emitter never gets a half-read one. readConfig starts from a
 * default config, overwrites it field by field, then checks the position type and the particle
 * count and reports values it cannot use.
 */
#include "engine/effects/ParticleSystemLoader.h"

#include "engine/effects/NodeProperties.h"
#include "engine/effects/ParticleSystem.h"

namespace engine {

Node* ParticleSystemLoader::createNode(Node*) {
    return ParticleSystem::create();
}

void ParticleSystemLoader::onLoadProperties(Node* node, const NodeProperties& properties) {
    // A node that is not a ParticleSystem, or a null one, is left alone and its properties are not
    // read.
    if (auto* ps = dynamic_cast<ParticleSystem*>(node)) ps->setConfig(readConfig(properties));
}

ParticleConfig ParticleSystemLoader::readConfig(const NodeProperties& p) {
    ParticleConfig c;
    // From here down to the texture each field is its own fallback: its default value goes in as
    // the second argument, so the defaults are kept in ParticleConfig alone.
    c.totalParticles = p.getInt("totalParticles", c.totalParticles);
    c.duration = p.getFloat("duration", c.duration);
    c.emissionRate = p.getFloat("emissionRate", c.emissionRate);
    c.life = p.getFloat("life", c.life);
    c.lifeVar = p.getFloat("lifeVar", c.lifeVar);
    c.angle = p.getFloat("angle", c.angle);
    c.angleVar = p.getFloat("angleVar", c.angleVar);
    c.speed = p.getFloat("speed", c.speed);
    c.speedVar = p.getFloat("speedVar", c.speedVar);
    c.gravityX = p.getFloat("gravityX", c.gravityX);
    c.gravityY = p.getFloat("gravityY", c.gravityY);
    c.radialAccel = p.getFloat("radialAccel", c.radialAccel);
    c.radialAccelVar = p.getFloat("radialAccelVar", c.radialAccelVar);
    c.tangentialAccel = p.getFloat("tangentialAccel", c.tangentialAccel);
    c.tangentialAccelVar = p.getFloat("tangentialAccelVar", c.tangentialAccelVar);
    c.startSize = p.getFloat("startSize", c.startSize);
    c.startSizeVar = p.getFloat("startSizeVar", c.startSizeVar);
    c.endSize = p.getFloat("endSize", c.endSize);
    c.endSizeVar = p.getFloat("endSizeVar", c.endSizeVar);
    c.startSpin = p.getFloat("startSpin", c.startSpin);
    c.startSpinVar = p.getFloat("startSpinVar", c.startSpinVar);
    c.endSpin = p.getFloat("endSpin", c.endSpin);
    c.endSpinVar = p.getFloat("endSpinVar", c.endSpinVar);
    c.startColor = p.getColor4F("startColor", c.startColor);
    c.startColorVar = p.getColor4F("startColorVar", c.startColorVar);
    c.endColor = p.getColor4F("endColor", c.endColor);
    c.endColorVar = p.getColor4F("endColorVar", c.endColorVar);
    c.posVarX = p.getFloat("posVarX", c.posVarX);
    c.posVarY = p.getFloat("posVarY", c.posVarY);
    c.additive = p.getBool("additive", c.additive);
    c.texture = p.getAssetPath("texture", c.texture);

    // The fallback is a valid name, so an absent key takes the first branch and reports nothing.
    const std::string type = p.getString("positionType", "free");
    if (type == "free") {
        c.positionType = ParticlePositionType::Free;
    } else if (type == "relative") {
        c.positionType = ParticlePositionType::Relative;
    } else {
        p.report("\"positionType\" \"" + type + "\" is neither \"free\" nor \"relative\", free used");
    }
    // Built before the limits are applied, so the report quotes the number as read: -5 is reported
    // as -5 and the config gets 0.
    const std::string count = "\"totalParticles\" " + std::to_string(c.totalParticles);
    if (c.totalParticles < 0) {
        p.report(count + " is negative, 0 used");
        c.totalParticles = 0;
    } else if (c.totalParticles > ParticleConfig::kMaxParticles) {
        const std::string most = std::to_string(ParticleConfig::kMaxParticles);
        p.report(count + " is more than " + most + ", " + most + " used");
        c.totalParticles = ParticleConfig::kMaxParticles;
    }
    return c;
}

}  // namespace engine
