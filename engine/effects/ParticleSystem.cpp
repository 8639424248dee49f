/*
 * Ties the particle simulation to a scene node and turns its particles into quads. Entering the
 * scene schedules update, which steps the emitter from the current origin; draw then sends the
 * living particles out as one batch of triangles. Both depend on the position type, which decides
 * the space a stored origin is in.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/PortableMath.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Multiplies the particle's colour by the node's: 0.5 under 200 gives 100. Clamping first keeps
// the cast within a byte.
uint8_t toByte(float component, uint8_t scale) {
    return uint8_t(std::lround(std::clamp(component, 0.0f, 1.0f) * float(scale)));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const ParticleConfig& config) {
    return createWith<ParticleSystem>(&ParticleSystem::initWithConfig, config);
}

bool ParticleSystem::init() {
    return initWithConfig(ParticleConfig{});
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    setConfig(config);
    return true;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    emitter_.setConfig(config);
    blend_ = config.additive ? Blend::additive() : Blend::normal();
    // An empty name clears the texture, so one set earlier through setTexture does not survive a
    // new config.
    setTexture(config.texture.empty() ? nullptr : TextureCache::shared().addImage(config.texture));
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
}

void ParticleSystem::setPositionType(ParticlePositionType type) {
    ParticleConfig c = getConfig();
    c.positionType = type;
    // Goes straight to the emitter, leaving blend and texture untouched.
    emitter_.setConfig(c);
}

void ParticleSystem::setDuration(float seconds) {
    ParticleConfig c = getConfig();
    c.duration = seconds;
    // Elapsed time is kept: a duration already passed ends emission at the next update, and a
    // stopped emitter stays stopped.
    emitter_.setConfig(c);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Free particles remember the world point of their birth, relative ones the local origin.
    const Vec2 origin =
        getPositionType() == ParticlePositionType::Free ? convertToWorldSpace({0, 0}) : Vec2{};
    emitter_.update(dt, origin);

    // An active emitter can be empty between births, and a stopped one may still have living
    // particles, so both are checked.
    if (autoRemoveOnFinish_ && !isActive() && getParticleCount() == 0 && getParent()) {
        // The parent may hold the last reference; keep this alive until the frame ends, as the
        // scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(RenderBackend& backend, const RenderState& state) {
    const std::vector<Particle>& particles = emitter_.particles();
    if (particles.empty()) return;

    const AffineTransform& world = state.transform;
    const bool free = getPositionType() == ParticlePositionType::Free;
    // Going back to local space lets one transform serve both types: under a translation of (100,
    // 0), a birth point at (40, 0) becomes (-60, 0) and lands on (40, 0) again.
    const AffineTransform worldToLocal = free ? world.inverted() : AffineTransform::identity();

    vertices_.clear();
    vertices_.reserve(particles.size() * 6);
    for (const Particle& p : particles) {
        const Vec2 center = (free ? worldToLocal.apply(p.origin) : p.origin) + p.pos;
        const float half = p.size * 0.5f;
        // Spin is clockwise on screen, like node rotation (y up).
        const float rad = p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cs = portableCos(rad), sn = portableSin(rad);
        // At 90 degrees the offset (h, 0) turns into (0, -h), which is clockwise with y up.
        auto corner = [&](float x, float y) {
            return world.apply({center.x + x * cs + y * sn, center.y - x * sn + y * cs});
        };
        Rgba color{toByte(p.color.r, state.color.r), toByte(p.color.g, state.color.g),
                   toByte(p.color.b, state.color.b), toByte(p.color.a, state.opacity)};
        // Texture v runs down: the quad's top edge shows the picture's first row.
        Vertex bl{corner(-half, -half), {0, 1}, color};
        Vertex br{corner(half, -half), {1, 1}, color};
        Vertex tr{corner(half, half), {1, 0}, color};
        Vertex tl{corner(-half, half), {0, 0}, color};
        vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    }
    backend.drawTriangles(texture_.get(), vertices_.data(), int(vertices_.size()), blend_);
}

}  // namespace engine
