/*
 * Plain value types for positions and areas, and the transforms that move them. A Rect is a corner
 * plus a size, and its tests go through the min and max getters. Transforms are chained with
 * then(), undone with inverted(), and used on points with apply(), on which applyToRect() also
 * relies.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms in design points, y up.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison without tolerance: results reached by different roundings may differ.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// Width and height are expected to be zero or more, since the origin is taken as the minimum
// corner unchecked. With x 5 and width -2 the span would run from 5 to 3 and contain no point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges intersect: only a strict gap separates two rectangles.
    constexpr bool intersectsRect(const Rect& r) const {
        // Spans 0 to 10 and 10 to 20 intersect, because 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by the given radians (y up).
    static AffineTransform rotation(float radians) {
        // A quarter turn gives cs near 0 and sn 1, so (1, 0) lands on (0, 1).
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // First apply *this, then t (this followed by t).
    constexpr AffineTransform then(const AffineTransform& t) const {
        // Order matters: translation(10, 0).then(scaling(2, 2)) sends x = 1 to 22, as the offset
        // is scaled too; the reverse order gives 12.
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as scaling(0, 1), has no inverse; identity is
        // returned instead of dividing by zero.
        if (det == 0) return identity();
        float id = 1.0f / det;
        // The offset is the negated translation passed through the inverse linear part. For x * 2
        // + 10 (and y * 2) det is 4 and the new tx is -20 * 0.25 = -5, so 12 maps back to 12 * 0.5
        // - 5 = 1.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    Rect applyToRect(const Rect& r) const;  // bounding box of the transformed rectangle
};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since a rotation or a negative scale can make a different one
    // the extreme. A unit square turned by 45 degrees yields a box about 1.41 wide.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
