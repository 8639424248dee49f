/*
 * Cuts a sprite's picture down to the part a percentage allows and draws it as triangles.
 * shownTriangles() works out the shape in local points from the type, percentage and content size.
 * draw() then turns each point into a texture coordinate and a transformed vertex. The sprite
 * itself only supplies texture, colour, opacity, flips and blend.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Picture.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

using ui::multiplyChannel;

// Where the ray from the centre c in direction d leaves the rectangle (0, 0)-(w, h).
Vec2 rayExit(Vec2 c, Vec2 d, float w, float h) {
    // Each wall the ray heads for gives a distance, and the nearest one wins. A zero component is
    // skipped, which avoids dividing by zero. From (50, 50) in direction (1, 0) with w = 100, t is
    // 50 and the exit is (100, 50).
    float t = INFINITY;
    if (d.x > 0) t = std::min(t, (w - c.x) / d.x);
    if (d.x < 0) t = std::min(t, -c.x / d.x);
    if (d.y > 0) t = std::min(t, (h - c.y) / d.y);
    if (d.y < 0) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is read once here, so a sprite resized later needs another setSprite() call.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

std::vector<Vec2> ProgressTimer::shownTriangles() const {
    std::vector<Vec2> tris;
    const float w = size_.width, h = size_.height;
    if (percentage_ <= 0 || w <= 0 || h <= 0) return tris;
    const float fraction = percentage_ / 100.0f;

    if (type_ == Type::Bar) {
        const float x = w * fraction;
        tris = {{0, 0}, {x, 0}, {x, h}, {0, 0}, {x, h}, {0, h}};
        return tris;
    }

    // Walk the outline clockwise from 12 o'clock; angles are clockwise from straight up.
    const Vec2 c{w / 2, h / 2};
    // x comes before y because angles start at straight up, not at the x axis. A square gives a
    // quarter of pi.
    const float corner = std::atan2(w / 2, h / 2);  // angle of the upper-right corner
    // Angles must ascend, as the rim below is built in this order.
    const struct {
        float angle;
        Vec2 point;
    } outline[] = {{corner, {w, h}},
                   {kTwoPi / 2 - corner, {w, 0}},
                   {kTwoPi / 2 + corner, {0, 0}},
                   {kTwoPi - corner, {0, h}}};
    const float end = kTwoPi * fraction;

    // The rim starts at the top middle, takes the corners already passed and ends where the sweep
    // stops. On a square at 25 %, end is pi / 2, so only the upper-right corner is added before
    // the exit point (w, h / 2), which makes two triangles.
    std::vector<Vec2> rim{{w / 2, h}};
    for (const auto& o : outline)
        if (o.angle < end) rim.push_back(o.point);
    // A full circle closes on the exact starting point, as the sine of a rounded two pi is not
    // quite zero.
    rim.push_back(fraction >= 1 ? Vec2{w / 2, h} : rayExit(c, {std::sin(end), std::cos(end)}, w, h));

    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        tris.push_back(c);
        tris.push_back(rim[i]);
        tris.push_back(rim[i + 1]);
    }
    return tris;
}

void ProgressTimer::draw(RenderBackend& backend, const RenderState& state) {
    Texture* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0) return;
    const uint8_t opacity = multiplyChannel(state.opacity, sprite_->getOpacity());
    if (opacity == 0) return;
    const std::vector<Vec2> tris = shownTriangles();
    if (tris.empty()) return;

    const Rgb& sc = sprite_->getColor();
    const Rgba color{multiplyChannel(state.color.r, sc.r), multiplyChannel(state.color.g, sc.g),
                     multiplyChannel(state.color.b, sc.b), opacity};
    const Rect& tr = sprite_->getTextureRect();
    const float w = size_.width, h = size_.height;
    const float texW = float(texture->pixelsWide()), texH = float(texture->pixelsHigh());

    std::vector<Vertex> vertices;
    vertices.reserve(tris.size());
    for (const Vec2& p : tris) {
        // Neither division can be by zero: shownTriangles() returns nothing unless both sides are
        // positive.
        float fx = p.x / w, fy = 1 - p.y / h;  // fractions across the picture, y down
        if (sprite_->isFlipX()) fx = 1 - fx;
        if (sprite_->isFlipY()) fy = 1 - fy;
        Vec2 uv{(tr.origin.x + fx * tr.size.width) / texW, (tr.origin.y + fy * tr.size.height) / texH};
        vertices.push_back({state.transform.apply(p), uv, color});
    }
    backend.drawTriangles(texture, vertices.data(), int(vertices.size()), sprite_->getBlend());
}

}  // namespace engine
