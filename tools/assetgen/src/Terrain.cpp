// Ground tiles (640 x 1024, seamless when stacked vertically, one terrain per level), cloud
// banks and the level-clear overlays.
#include <algorithm>
#include <array>

#include "Paint.h"

namespace assetgen {

namespace {

// The pixel size of a ground tile. kH is also the period of the vertical repeat, so a pattern only
// joins if it fits 1024 a whole number of times, as the 64-pixel slabs do 16 times.
constexpr int kW = 640, kH = 1024;

// Value noise on a lattice that repeats every periodY cells vertically (and periodX across).
double lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits become a value from 0 to 1, both ends included.
    return (h & 0xffffff) / double(0xffffff);
}

// Blends the four lattice values around a point. The corner indices are wrapped before hashing,
// which is what makes the noise repeat: at y = 7.5 with periodY 8 the rows are 7 and 0, so the
// last cell runs into the first.
double valueNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    double fx = x - xi, fy = y - yi;
    // C++ keeps the sign in a remainder, so negative cells need the second step: -1 with period 8
    // gives -1, then 7. relief does ask for y = -1.
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    int x0 = wrap(xi, periodX), x1 = wrap(xi + 1, periodX), y0 = wrap(yi, periodY),
        y1 = wrap(yi + 1, periodY);
    // Smoothstep weights have zero slope at both ends of a cell, so the lattice lines don't show
    // as creases under the relief light.
    double u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    double a = lattice(x0, y0, seed), b = lattice(x1, y0, seed), c = lattice(x0, y1, seed),
           d = lattice(x1, y1, seed);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Fractal noise in pixel coordinates; the base cell size must divide 640 and 1024 (e.g. 128).
double fbm(double px, double py, double cell, int octaves, uint32_t seed, double gain = 0.5) {
    // Each octave halves the cell and scales the amplitude by gain. Starting from 128, five
    // octaves use cells of 128 down to 8 pixels and periods of 8 up to 128 rows, so each one still
    // repeats after 1024 pixels.
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // only the height has to repeat; across, the lattice never wraps
        sum += amp * valueNoise(px / cell, py / cell, 1 << 20, int(kH / cell), seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= gain;
        cell /= 2;
    }
    // Dividing by the summed amplitudes keeps the result in 0 to 1 whatever the number of octaves;
    // the fixed colour thresholds below rely on that.
    return sum / norm;
}

// Per-pixel colour field painted into a surface.
class Field {
  public:
    Field() : data_(size_t(kW) * kH) {}
    Rgb& at(int x, int y) { return data_[size_t(y) * kW + x]; }
    void fill(const std::function<Rgb(int, int)>& f) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) at(x, y) = f(x, y);
    }
    // Overwrites the canvas with opaque pixels, so it has to come before the cairo drawing. The
    // canvas must be at least kW by kH.
    void toCanvas(Canvas& c) {
        // Flush and mark_dirty bracket the direct access: the first finishes pending drawing, the
        // second tells cairo that the pixels changed behind its back.
        cairo_surface_flush(c.surface());
        unsigned char* d = cairo_image_surface_get_data(c.surface());
        int stride = cairo_image_surface_get_stride(c.surface());
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
            for (int x = 0; x < kW; ++x) {
                Rgb p = at(x, y);
                auto q = [](double v) { return uint32_t(std::lround(Rgb::clamp01(v) * 255)); };
                row[x] = 0xff000000u | (q(p.r) << 16) | (q(p.g) << 8) | q(p.b);
            }
        }
        cairo_surface_mark_dirty(c.surface());
    }

  private:
    std::vector<Rgb> data_;
};

// Relief light from the upper left: positive on slopes facing it.
double relief(const std::function<double(double, double)>& h, int x, int y, double strength) {
    // Central differences one pixel either side, so h is called four times per pixel and also just
    // outside the tile, at -1, 640 and 1024. With strength 18 a combined difference of about 0.056
    // already reaches the clamp.
    double dx = h(x + 1, y) - h(x - 1, y), dy = h(x, y + 1) - h(x, y - 1);
    return std::clamp(-(dx + dy) * strength, -1.0, 1.0);
}

// Stops must be non-empty and in ascending order; values beyond either end take the end colour.
Rgb ramp(const std::vector<std::pair<double, Rgb>>& stops, double t) {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            // With stops at 0.3 and 0.55, t = 0.425 gives k = 0.5. Two stops at the same position
            // can't cause a division by zero, because a t past the first is also past the second.
            double k = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            return stops[i - 1].second.mix(stops[i].second, k);
        }
    return stops.back().second;
}

// Runs a drawing three times, a tile height apart, so shapes crossing the top or bottom edge
// continue on the other side.
void wrapped(cairo_t* cr, const std::function<void()>& draw) {
    // draw has to paint the same thing on each run, so random values are picked before the call or
    // come from a generator seeded inside it. A tree at y = 1020 with radius 10 also appears at
    // -4, filling the top edge.
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 0, k * kH);
        draw();
        cairo_restore(cr);
    }
}

// A curve x(y) that repeats every tile height.
struct Meander {
    // base is the middle x, a1 and a2 are the swings in pixels and phase is an angle in radians.
    // One and two whole sine waves fit the tile height, so at(0) equals at(1024), and x stays
    // within a1 + a2 of base.
    double base, a1, a2, phase;
    double at(double y) const {
        return base + a1 * std::sin(2 * kPi * y / kH + phase) + a2 * std::sin(4 * kPi * y / kH + phase * 1.7);
    }
};

void strokeMeander(cairo_t* cr, const Meander& m, double width, Rgb c, double alpha = 1.0) {
    wrapped(cr, [&] {
        cairo_new_path(cr);
        // The line starts and ends 8 pixels outside the tile, so its cut ends don't show.
        for (int y = -8; y <= kH + 8; y += 8) {
            if (y == -8)
                cairo_move_to(cr, m.at(y), y);
            else
                cairo_line_to(cr, m.at(y), y);
        }
        setRgb(cr, c, alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    });
}

void river(cairo_t* cr, const Meander& m, double width, Rgb water) {
    // Widest first, since each narrower stroke covers the middle of the one before: a width of 34
    // leaves 5 pixels of bank on each side.
    strokeMeander(cr, m, width + 10, Rgb::hex(0x6b5a3a), 0.8);  // banks
    strokeMeander(cr, m, width, water);
    strokeMeander(cr, m, width * 0.45, water.lighter(0.15), 0.7);
}

// Takes three random numbers per tree, so callers inside wrapped restart a local generator from
// one seed; a shared generator would give each copy different trees.
void treeClump(cairo_t* cr, Rng& rng, double x, double y, int n, double size, Rgb leaf) {
    for (int i = 0; i < n; ++i) {
        double tx = x + rng.range(-size * 2, size * 2), ty = y + rng.range(-size * 2, size * 2);
        double r = size * rng.range(0.6, 1.1);
        cairo_new_path(cr);
        cairo_arc(cr, tx + r * 0.45, ty + r * 0.5, r, 0, 2 * kPi);
        setRgb(cr, Rgb(0, 0, 0), 0.3);
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(tx - r * 0.35, ty - r * 0.35, 0, tx, ty, r);
        Rgb a = leaf.lighter(0.25), b = leaf, d = leaf.darker(0.4);
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 0.6, b.r, b.g, b.b);
        cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
        cairo_new_path(cr);
        cairo_arc(cr, tx, ty, r, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so this only drops ours; without it each tree
        // would leak a pattern.
        cairo_pattern_destroy(g);
    }
}

// Block with a shadow to the lower right and a lit roof.
void building(cairo_t* cr, double x, double y, double w, double h, double height, Rgb roof) {
    // Outlines the area the shadow covers; height only sets its length. A 22 by 16 house with
    // height 6 darkens the ground as far as x + 28 and y + 22.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x + w + height, y + height);
    cairo_line_to(cr, x + w + height, y + h + height);
    cairo_line_to(cr, x + height, y + h + height);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setRgb(cr, Rgb(0, 0, 0), 0.35);
    cairo_fill(cr);
    shade(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x, y, w, h); }, bevel(roof, 2, 1));
}

// ---------------------------------------------------------------- the ten terrains

void grassland(Canvas& c, Rng& rng) {
    Field f;
    auto h = [](double x, double y) { return fbm(x, y, 128, 5, 11); };
    f.fill([&](int x, int y) {
        double n = h(x, y), l = relief(h, x, y, 18);
        Rgb base =
            ramp({{0.3, Rgb::hex(0x3f6b2a)}, {0.55, Rgb::hex(0x4f7f32)}, {0.75, Rgb::hex(0x6a8a3c)}}, n);
        return base.scaled(1 + 0.25 * l);
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    // patchwork fields
    const Rgb crops[] = {Rgb::hex(0x8a8a3a), Rgb::hex(0x6e8c34), Rgb::hex(0xa08a48), Rgb::hex(0x587a30),
                         Rgb::hex(0x94a050)};
    for (int i = 0; i < 26; ++i) {
        // Picked outside the lambda so that the three copies match. x starts at -40 to let fields
        // run off the left side, which doesn't have to join.
        double x = rng.range(-40, 640), y = rng.range(0, kH), w = rng.range(70, 150), hh = rng.range(60, 140);
        double a = rng.range(-0.25, 0.25);
        Rgb col = crops[rng.irange(0, 4)];
        wrapped(cr, [&] {
            cairo_save(cr);
            // Moving before turning makes the field rotate about its own corner; the other order
            // would swing it around the tile's origin.
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, 0, w, hh);
            setRgb(cr, col, 0.85);
            cairo_fill_preserve(cr);
            setRgb(cr, Rgb::hex(0x3a4a22), 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 1);
            setRgb(cr, col.darker(0.25), 0.6);
            for (double s = 6; s < w; s += 7) {
                cairo_move_to(cr, s, 2);
                cairo_line_to(cr, s, hh - 2);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        });
    }
    river(cr, {470, 60, 25, 0.7}, 34, Rgb::hex(0x2f6f8f));
    // road
    Meander road{170, 45, 20, 2.1};
    // The wider dark stroke leaves a 2.5-pixel verge on each side of the lighter one. The road's
    // middle stays within x 105 to 235 and the river's within 385 to 555, so they never cross.
    strokeMeander(cr, road, 18, Rgb::hex(0x5a4a32));
    strokeMeander(cr, road, 13, Rgb::hex(0xb8a27a));
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        int n = rng.irange(3, 8);
        double size = rng.range(6, 11);
        uint64_t seed = rng.next();
        wrapped(cr, [&] {
            Rng local(seed);
            treeClump(cr, local, x, y, n, size, Rgb::hex(0x2f5a22));
        });
    }
    // farm houses
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(20, 600), y = rng.range(0, kH);
        wrapped(cr, [&] { building(cr, x, y, 22, 16, 6, Rgb::hex(0xa8402a)); });
    }
}

void desert(Canvas& c, Rng& rng) {
    Field f;
    auto h = [](double x, double y) {
        double n = fbm(x, y, 128, 4, 21);
        // dune ripples: the vertical wave number is a whole number of waves per tile height
        double ripple = std::sin(x * 2 * kPi / 240 + y * 2 * kPi * 6 / kH + n * 9);
        // Noise gives up to 0.8 and ripples up to 0.12, so heights stay within 0 to 0.92. The
        // absolute value folds the six waves into twelve rounded ridges with sharp troughs, before
        // the noise bends them.
        return n * 0.8 + 0.12 * std::fabs(ripple);
    };
    f.fill([&](int x, int y) {
        double n = h(x, y), l = relief(h, x, y, 14);
        Rgb base =
            ramp({{0.25, Rgb::hex(0xb58a52)}, {0.55, Rgb::hex(0xc9a264)}, {0.8, Rgb::hex(0xd8b678)}}, n);
        double grain = fbm(x, y, 8, 2, 23) * 0.08 - 0.04;
        return base.scaled(1 + 0.3 * l + grain);
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    // dry riverbed
    Meander bed{320, 120, 40, 1.3};
    strokeMeander(cr, bed, 40, Rgb::hex(0x9a7448), 0.6);
    strokeMeander(cr, bed, 16, Rgb::hex(0x8a6a40), 0.6);
    // rocks
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH), r = rng.range(4, 14);
        wrapped(cr, [&] {
            shade(
                cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 1.3, r); }, bevel(Rgb::hex(0x8a6a4a), 2, 1));
        });
    }
    // oasis
    double ox = rng.range(80, 560), oy = rng.range(100, 900);
    wrapped(cr, [&] {
        shade(
            cr, [&](cairo_t* k) { ellipsePath(k, ox, oy, 46, 30); }, bevel(Rgb::hex(0x2f7f8a), 3, 1));
        // Seeded inside the lambda, so each of the three copies grows the same palms.
        Rng palms(77);
        treeClump(cr, palms, ox, oy - 10, 7, 8, Rgb::hex(0x4f7a2a));
    });
}

void ocean(Canvas& c, Rng& rng) {
    Field f;
    auto land = [](double x, double y) { return fbm(x, y, 256, 5, 31, 0.55); };
    f.fill([&](int x, int y) {
        double n = land(x, y);
        double wave = fbm(x, y, 16, 3, 33);
        if (n < 0.56) {
            // Depth runs from 0 at the shore to 1 at n = 0.31: n = 0.435 gives 0.5, halfway
            // between the shallow and deep colours.
            double depth = std::clamp((0.56 - n) / 0.25, 0.0, 1.0);
            Rgb water = Rgb::hex(0x2a9fb0).mix(Rgb::hex(0x123a6a), depth);
            return water.scaled(0.92 + 0.16 * wave);
        }
        if (n < 0.59) return Rgb::hex(0xd8c890).scaled(0.95 + 0.1 * wave);  // beach
        // Relief costs four more noise samples, so it is worked out only for land, after water and
        // beach have returned.
        double l = relief(land, x, y, 40);
        Rgb g = ramp({{0.6, Rgb::hex(0x4f8a3a)}, {0.7, Rgb::hex(0x3a6f2a)}, {0.8, Rgb::hex(0x6a6a4a)}}, n);
        return g.scaled(1 + 0.3 * l);
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    // foam lines and waves
    for (int i = 0; i < 140; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH), w = rng.range(8, 22);
        if (land(x, y) > 0.54) continue;
        wrapped(cr, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + w * 0.3, y - 3, x + w * 0.7, y - 3, x + w, y);
            setRgb(cr, Rgb(1, 1, 1), 0.35);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    }
    // palms on the islands
    for (int i = 0; i < 120; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        // Keeps palms above the beach, which ends at 0.59. A rejected spot draws no seed, so
        // changing this limit also moves the later palms.
        if (land(x, y) < 0.62) continue;
        uint64_t seed = rng.next();
        wrapped(cr, [&] {
            Rng local(seed);
            treeClump(cr, local, x, y, 2, 6, Rgb::hex(0x2f6a2a));
        });
    }
}

void snowfield(Canvas& c, Rng& rng) {
    Field f;
    auto h = [](double x, double y) { return fbm(x, y, 128, 5, 41); };
    f.fill([&](int x, int y) {
        double n = h(x, y), l = relief(h, x, y, 22);
        if (n > 0.7) return Rgb::hex(0x5a606a).scaled(1 + 0.4 * l);  // bare rock
        Rgb base = ramp({{0.3, Rgb::hex(0xb8c8dc)}, {0.6, Rgb::hex(0xd2dcea)}, {0.7, Rgb::hex(0xa0aab8)}}, n);
        return base.scaled(0.9 + 0.25 * l);
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    // frozen lake with cracks
    double lx = rng.range(150, 490), ly = rng.range(150, 850);
    wrapped(cr, [&] {
        shade(
            cr, [&](cairo_t* k) { ellipsePath(k, lx, ly, 130, 90); }, bevel(Rgb::hex(0x8ec8e0), 3, 1.5));
        cairo_set_line_width(cr, 1.2);
        setRgb(cr, Rgb(1, 1, 1), 0.7);
        Rng cracks(5);
        for (int i = 0; i < 14; ++i) {
            double a = cracks.range(0, 2 * kPi), r = cracks.range(20, 110);
            cairo_move_to(cr, lx + cracks.range(-30, 30), ly + cracks.range(-20, 20));
            // Cracks end at most 110 pixels across and 77 down from the centre, inside the 130 by
            // 90 ellipse; the 0.7 flattens them to the lake's shape.
            cairo_line_to(cr, lx + std::cos(a) * r, ly + std::sin(a) * r * 0.7);
        }
        cairo_stroke(cr);
    });
    // pines
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        int n = rng.irange(1, 4);
        double size = rng.range(4, 7);
        uint64_t seed = rng.next();
        wrapped(cr, [&] {
            Rng local(seed);
            treeClump(cr, local, x, y, n, size, Rgb::hex(0x2a4a3a));
        });
    }
}

void forest(Canvas& c, Rng& rng) {
    Field f;
    f.fill([&](int x, int y) { return Rgb::hex(0x1f3a1a).scaled(0.9 + 0.3 * fbm(x, y, 64, 3, 51)); });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    Meander r{300, 140, 50, 0.4};
    // canopy: many crowns in bands so the river stays clear
    const Rgb leaves[] = {Rgb::hex(0x2f5a26), Rgb::hex(0x3a6a2a), Rgb::hex(0x28502a), Rgb::hex(0x4a7030)};
    for (int i = 0; i < 900; ++i) {
        double x = rng.range(-10, 650), y = rng.range(0, kH);
        // A crown's centre keeps 30 pixels from the river's middle. at() repeats with the tile, so
        // the test also holds for the wrapped copies.
        if (std::fabs(x - r.at(y)) < 30) continue;
        double size = rng.range(9, 17);
        Rgb leaf = leaves[rng.irange(0, 3)];
        wrapped(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, x + size * 0.4, y + size * 0.45, size, 0, 2 * kPi);
            setRgb(cr, Rgb(0, 0, 0), 0.25);
            cairo_fill(cr);
            cairo_pattern_t* g = cairo_pattern_create_radial(x - size * 0.35, y - size * 0.35, 0, x, y, size);
            Rgb a = leaf.lighter(0.22), d = leaf.darker(0.35);
            cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
            cairo_pattern_add_color_stop_rgb(g, 0.6, leaf.r, leaf.g, leaf.b);
            cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, size, 0, 2 * kPi);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        });
    }
    river(cr, r, 30, Rgb::hex(0x2a5a6a));
    // clearings with huts
    for (int i = 0; i < 3; ++i) {
        double x = rng.range(60, 580), y = rng.range(0, kH);
        // A hut within 90 pixels of the river's middle moves right by 260, or left by 340 when
        // that reaches 600 (400 becomes 60). Either way it ends at least 170 away, so no second
        // test is needed.
        if (std::fabs(x - r.at(y)) < 90) x = std::fmod(x + 260, 600);
        wrapped(cr, [&] {
            cairo_new_path(cr);
            ellipsePath(cr, x, y, 40, 30);
            setRgb(cr, Rgb::hex(0x6a7a3a));
            cairo_fill(cr);
            building(cr, x - 12, y - 8, 20, 14, 5, Rgb::hex(0x7a5a3a));
        });
    }
}

void volcanic(Canvas& c, Rng& rng) {
    Field f;
    auto h = [](double x, double y) { return fbm(x, y, 128, 5, 61); };
    f.fill([&](int x, int y) {
        double n = h(x, y), l = relief(h, x, y, 24);
        Rgb base = ramp({{0.3, Rgb::hex(0x221c1c)}, {0.6, Rgb::hex(0x3a302c)}, {0.8, Rgb::hex(0x4a403a)}}, n);
        Rgb col = base.scaled(1 + 0.45 * l);
        // cooling cracks glow faintly in the low ground
        double crack = std::fabs(fbm(x, y, 32, 3, 63) - 0.5);
        // crack is the distance from the noise's 0.5 contour, so small values trace thin lines.
        // The glow is 0.7 on the contour and 0.35 at a distance of 0.01, fading to nothing at
        // 0.02.
        if (crack < 0.02 && n < 0.5) col = col.mix(Rgb::hex(0xff5a10), (0.02 - crack) / 0.02 * 0.7);
        return col;
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    for (const Meander& m : {Meander{200, 80, 30, 0.2}, Meander{500, 60, 40, 2.5}}) {
        // lava river: dark crust, glowing flow, hot centre
        strokeMeander(cr, m, 34, Rgb::hex(0x3a1a10));
        strokeMeander(cr, m, 24, Rgb::hex(0xd8401a));
        strokeMeander(cr, m, 12, Rgb::hex(0xff9a2a));
        strokeMeander(cr, m, 4, Rgb::hex(0xfff0a0), 0.8);
    }
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(40, 600), y = rng.range(0, kH), r = rng.range(20, 34);
        wrapped(cr, [&] {
            shade(
                cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 1.6, r * 1.4); },
                bevel(Rgb::hex(0x4a3a32), 4, 1.5));
            cairo_new_path(cr);
            ellipsePath(cr, x, y, r * 0.8, r * 0.65);
            setRgb(cr, Rgb::hex(0xe8501a));
            cairo_fill(cr);
            glowDot(cr, x, y, r * 1.1, Rgb::hex(0xff8a2a), 0.6);
        });
    }
}

void militaryBase(Canvas& c, Rng& rng) {
    Field f;
    f.fill([&](int x, int y) {
        double n = fbm(x, y, 64, 4, 71);
        Rgb base = Rgb::hex(0x5a5e62).scaled(0.85 + 0.3 * n);
        // Slabs of 64 divide both 640 and 1024. The seam lies on row 0 but not on row 1023, so
        // stacked tiles show one line at the joint, not two.
        if (x % 64 == 0 || y % 64 == 0) base = base.darker(0.25);  // slab seams
        return base;
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    // runway
    cairo_new_path(cr);
    cairo_rectangle(cr, 380, 0, 120, kH);
    setRgb(cr, Rgb::hex(0x34363a));
    cairo_fill(cr);
    setRgb(cr, Rgb(0.92, 0.92, 0.85), 0.9);
    // Dashes of 36 in every 64 leave gaps of 28, and the gap over the joint is the same: the last
    // dash ends at 1004 and the next tile's first starts at 8.
    for (int y = 0; y < kH; y += 64) {
        cairo_rectangle(cr, 437, y + 8, 6, 36);
    }
    cairo_rectangle(cr, 384, 0, 3, kH);
    cairo_rectangle(cr, 493, 0, 3, kH);
    cairo_fill(cr);
    // taxiway
    cairo_rectangle(cr, 300, 0, 34, kH);
    setRgb(cr, Rgb::hex(0x404347));
    cairo_fill(cr);
    setRgb(cr, Rgb::hex(0xe8c040), 0.8);
    for (int y = 0; y < kH; y += 32) cairo_rectangle(cr, 315, y, 3, 18);
    cairo_fill(cr);
    // buildings, hangars, pads
    for (int row = 0; row < 8; ++row) {
        // The lowest row ends at 896 + 30 + 70 + 12 = 1008 at most, shadow included, so no
        // building crosses the tile edge and wrapped isn't needed.
        double y = row * 128 + rng.range(0, 30);
        double x = rng.range(10, 40);
        while (x < 270) {
            double w = rng.range(40, 90), h = rng.range(30, 70);
            if (x + w > 290) break;
            Rgb roof = rng.uniform() < 0.5 ? Rgb::hex(0x6a7068) : Rgb::hex(0x4a5a4a);
            building(cr, x, y, w, h, rng.range(6, 12), roof);
            x += w + rng.range(14, 30);
        }
    }
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(540, 600), y = i * 256 + 80;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 28, 0, 2 * kPi);
        setRgb(cr, Rgb::hex(0x3a3c40));
        cairo_fill_preserve(cr);
        setRgb(cr, Rgb(0.95, 0.95, 0.9), 0.85);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        TextStyle t;
        t.size = 28;
        t.fill = Rgb(0.95, 0.95, 0.9);
        drawText(c, "H", x, y, t);
    }
}

void canyon(Canvas& c, Rng& rng) {
    Field f;
    Meander r{320, 110, 45, 1.1};
    // The ground rises with distance from the river, up to 220 pixels away: noise of 0.5 at 110
    // pixels gives 0.3 + 0.275 = 0.575. Using r here and for the river below keeps the water on
    // the valley floor.
    auto h = [&](double x, double y) {
        double n = fbm(x, y, 128, 5, 81);
        double d = std::fabs(x - r.at(y)) / 220.0;
        return std::clamp(n * 0.6 + std::min(d, 1.0) * 0.55, 0.0, 1.0);
    };
    f.fill([&](int x, int y) {
        double n = h(x, y);
        // A height of 0.575 gives 5.175, cut to 5, so the band is 5/9; heights within one step
        // share one colour.
        double band = std::floor(n * 9) / 9;  // terraces
        // The light uses the terraced height plus a fifth of the smooth one. A step of 1/9 times
        // strength 10 passes 1, so terrace edges get full contrast, while the smooth part still
        // shades the flats.
        double l =
            relief([&](double a, double b) { return std::floor(h(a, b) * 9) / 9 + h(a, b) * 0.2; }, x, y, 10);
        Rgb base = ramp({{0.2, Rgb::hex(0x6a2e1e)},
                         {0.45, Rgb::hex(0x9a4a2a)},
                         {0.7, Rgb::hex(0xb8683a)},
                         {0.9, Rgb::hex(0xc8885a)}},
                        band);
        return base.scaled(0.95 + 0.35 * l);
    });
    f.toCanvas(c);
    river(c.cr(), r, 26, Rgb::hex(0x3a7a72));
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        uint64_t seed = rng.next();
        wrapped(c.cr(), [&] {
            Rng local(seed);
            treeClump(c.cr(), local, x, y, 2, 5, Rgb::hex(0x5a6a2a));
        });
    }
}

void swamp(Canvas& c, Rng& rng) {
    Field f;
    auto h = [](double x, double y) { return fbm(x, y, 128, 5, 91); };
    f.fill([&](int x, int y) {
        double n = h(x, y);
        if (n < 0.5) {
            double w = fbm(x, y, 16, 2, 93);
            return Rgb::hex(0x2a3a2a).mix(Rgb::hex(0x1a2a22), (0.5 - n) * 3).scaled(0.9 + 0.15 * w);
        }
        double l = relief(h, x, y, 20);
        return ramp({{0.5, Rgb::hex(0x4a5a2a)}, {0.7, Rgb::hex(0x3a5022)}, {0.9, Rgb::hex(0x5a6a34)}}, n)
            .scaled(1 + 0.3 * l);
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 120; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        // Tests the same height function that coloured the ground: floating leaves go well inside
        // the water, which begins below 0.5, and trees go elsewhere.
        if (h(x, y) < 0.48) {
            double r = rng.range(3, 7);
            wrapped(cr, [&] {
                cairo_new_path(cr);
                // The arc leaves out 0.3 radians on either side of due right, and the line to the
                // centre turns that into a notch of about 34 degrees.
                cairo_arc(cr, x, y, r, 0.3, 2 * kPi - 0.3);
                cairo_line_to(cr, x, y);
                cairo_close_path(cr);
                setRgb(cr, Rgb::hex(0x5a8a3a));
                cairo_fill(cr);
            });
        } else {
            int n = rng.irange(2, 5);
            double size = rng.range(6, 10);
            uint64_t seed = rng.next();
            wrapped(cr, [&] {
                Rng local(seed);
                treeClump(cr, local, x, y, n, size, Rgb::hex(0x34502a));
            });
        }
    }
    // mist
    for (int i = 0; i < 12; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        double r = rng.range(60, 110);
        wrapped(cr, [&] { softDot(cr, x, y, r, Rgb::hex(0xa8b8a0), 0.18); });
    }
}

void station(Canvas& c, Rng& rng) {
    Field f;
    f.fill([&](int x, int y) {
        double n = fbm(x, y, 64, 3, 101);
        Rgb base = Rgb::hex(0x2c2838).scaled(0.85 + 0.3 * n);
        int gx = x % 80, gy = y % 64;
        if (gx < 2 || gy < 2) base = base.darker(0.45);
        if (gx == 2 || gy == 2) base = base.lighter(0.12);
        return base;
    });
    f.toCanvas(c);
    cairo_t* cr = c.cr();
    // raised machinery blocks
    for (int i = 0; i < 30; ++i) {
        // The same panel can come up twice; the later block then paints over the first, so fewer
        // than 30 may show.
        int gx = rng.irange(0, 7), gy = rng.irange(0, 15);
        // The inset of 8 leaves room for the shadow: 8 + 48 + 7 = 63 of 64 down and 79 of 80
        // across, so a block never leaves its panel or the tile.
        double x = gx * 80 + 8, y = gy * 64 + 8;
        building(cr, x, y, 64, 48, 7, Rgb::hex(0x3e3a4e));
        cairo_new_path(cr);
        cairo_rectangle(cr, x + 8, y + 8, 48, 6);
        setRgb(cr, Rgb::hex(0x1a1826));
        cairo_fill(cr);
    }
    // conduits: dark channels studded with dim lamps, one per floor panel, so that nothing on
    // the floor reads as a laser lane (those are the dives' warnings)
    for (double x : {120.0, 360.0, 520.0}) {
        // Each x is the middle of a panel column (120 = 80 + 40), and the lamps start at 32, the
        // middle of a panel row. Painted after the blocks, the channel cuts through those in its
        // column.
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 5, 0, 10, kH);
        setRgb(cr, Rgb::hex(0x141420));
        cairo_fill(cr);
        for (int y = 32; y < kH; y += 64) glowDot(cr, x, y, 5, Rgb::hex(0x2ac8c0), 0.55);
    }
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, kH);
        Rgb col = rng.uniform() < 0.5 ? Rgb::hex(0x40e0d0) : Rgb::hex(0xa070ff);
        wrapped(cr, [&] {
            glowDot(cr, x, y, 8, col, 0.7);
            glowDot(cr, x, y, 2, Rgb(1, 1, 1), 0.9);
        });
    }
}

using TerrainFn = void (*)(Canvas&, Rng&);
// Indexed by level - 1, so the order decides which ground a level gets, and the list needs an
// entry for each of the ten levels addTerrainJobs loops over.
const TerrainFn kTerrains[] = {grassland, desert,       ocean,  snowfield, forest,
                               volcanic,  militaryBase, canyon, swamp,     station};

// ---------------------------------------------------------------- clouds

void cloudPuffs(Canvas& c, Rng& rng, int puffs, double minR, double maxR, double cx, double cy,
                double spreadX, double spreadY, double alpha) {
    cairo_t* cr = c.cr();
    std::vector<std::array<double, 3>> p;
    for (int i = 0; i < puffs; ++i) {
        // The square root spreads centres evenly over the ellipse: a random 0.25 gives 0.5, the
        // radius that holds a quarter of the area. Without it puffs would crowd the middle.
        double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.uniform());
        p.push_back({cx + std::cos(a) * d * spreadX, cy + std::sin(a) * d * spreadY, rng.range(minR, maxR)});
    }
    // shadow side first, then lit puffs offset toward the light
    for (auto& q : p) {
        cairo_new_path(cr);
        cairo_arc(cr, q[0] + q[2] * 0.12, q[1] + q[2] * 0.16, q[2], 0, 2 * kPi);
        setRgb(cr, Rgb::hex(0xa9b8cc), alpha);
        cairo_fill(cr);
    }
    // A single combined loop would let a later puff's shadow fall on a lit one.
    for (auto& q : p) {
        cairo_pattern_t* g =
            cairo_pattern_create_radial(q[0] - q[2] * 0.3, q[1] - q[2] * 0.35, 0, q[0], q[1], q[2]);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.95, 0.97, 1.0, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.9, 0.97, alpha * 0.0);
        cairo_new_path(cr);
        cairo_arc(cr, q[0] - q[2] * 0.05, q[1] - q[2] * 0.08, q[2] * 0.92, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void cloud(Output& out, const std::string& rel, int w, int h, uint64_t seed) {
    Canvas c(w, h);
    Rng rng(seed);
    cloudPuffs(c, rng, 26, h * 0.12, h * 0.26, w / 2.0, h / 2.0, w * 0.32, h * 0.2, 1.0);
    blurSurface(c.surface(), 3);
    c.savePng(out, rel);
}

// Full-screen cloud deck that hides the change of ground; opaque to its edges.
void cloudDeck(Output& out) {
    Canvas c(640, 960);
    cairo_t* cr = c.cr();
    // This first backing covers y = 110 to 850 only, but its gradient spans 0 to 960, so it
    // matches the full backing added at the end.
    fillLinear(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 110, 640, 740); }, 0, 0, 0, 960,
               {{0, Rgb::hex(0xc9d8ea)}, {0.5, Rgb::hex(0xe4ecf6)}, {1, Rgb::hex(0xc9d8ea)}});
    Rng rng(4242);
    for (int row = 0; row < 12; ++row) {
        // Twelve rows from 70 to 895 and six columns from 0 to 640; later rows paint over the
        // lower part of earlier ones.
        double y = 70 + row * 75;
        for (int i = 0; i < 6; ++i) {
            double x = i * 128 + rng.range(-30, 30);
            cloudPuffs(c, rng, 6, 40, 80, x, y, 70, 30, 1.0);
        }
    }
    // broad blue-grey hollows between the billows, then soften it all
    for (int i = 0; i < 26; ++i)
        softDot(cr, rng.range(0, 640), rng.range(140, 820), rng.range(60, 130), Rgb::hex(0x9fb4d0), 0.28);
    blurSurface(c.surface(), 9);
    // the blur thins the edges: back the whole deck with its colour so no ground shows through
    // anywhere while it rests over the screen (the cloud banks cover its edge as it comes in)
    cairo_save(cr);
    // This operator paints beneath what is already there, so solid cloud is unchanged and only
    // see-through pixels take the colour. The restore puts the earlier operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    fillLinear(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, 640, 960); }, 0, 0, 0, 960,
               {{0, Rgb::hex(0xc9d8ea)}, {0.5, Rgb::hex(0xe4ecf6)}, {1, Rgb::hex(0xc9d8ea)}});
    cairo_restore(cr);
    c.savePng(out, "plane/bg/gameClear.png");
}

// Translucent streaks that scroll fast over the deck; repeats vertically.
void cloudStreaks(Output& out) {
    Canvas c(640, 960);
    cairo_t* cr = c.cr();
    Rng rng(777);
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 640), y = rng.range(0, 960), w = rng.range(30, 90), len = rng.range(120, 320);
        // Repeats by hand because this image is 960 high, while wrapped steps by 1024. A streak is
        // at most 320 long, so one copy on either side is enough.
        for (int k = -1; k <= 1; ++k) {
            cairo_save(cr);
            cairo_translate(cr, x, y + k * 960);
            // Scaling turns the unit circle and its gradient into an ellipse w wide and len high,
            // with the fade stretched to match.
            cairo_scale(cr, w / 2, len / 2);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        }
    }
    c.savePng(out, "plane/bg/gameClear2.png");
}

}  // namespace

void addTerrainJobs(Jobs& jobs) {
    for (int level = 1; level <= 10; ++level) {
        // The 0 is a fixed part of the name, not padding: level 10 gives ground010.jpg.
        std::string rel = "plane/bg/ground0" + std::to_string(level) + ".jpg";
        // This only queues the work. The lambda takes level and rel by value because the loop's
        // variables are gone once the function returns.
        jobs.push_back({"ground" + std::to_string(level),
                        {rel},
                        [level, rel](Output& out) {
                            Canvas c(kW, kH);
                            // Seeded from the level's own name, so a ground doesn't depend on
                            // which other levels were painted before it.
                            Rng rng("ground" + std::to_string(level));
                            kTerrains[level - 1](c, rng);
                            c.saveJpg(out, rel, 86);
                        },
                        6});
    }
    // The file list must name what the four calls below write. cloudDeck and cloudStreaks have
    // their paths built in, so a change there has to be made here too.
    jobs.push_back({"clouds",
                    {"plane/bg/groundCloud1.png", "plane/bg/groundCloud2.png", "plane/bg/gameClear.png",
                     "plane/bg/gameClear2.png"},
                    [](Output& out) {
                        cloud(out, "plane/bg/groundCloud1.png", 360, 260, 11);
                        cloud(out, "plane/bg/groundCloud2.png", 320, 240, 12);
                        cloudDeck(out);
                        cloudStreaks(out);
                    },
                    3});
}

}  // namespace assetgen
