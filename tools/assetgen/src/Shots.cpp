// Bullets (one picture per bullet key, enemy bullet frames), coins, pickups and the power-up
// indicator icons.
#include "Shots.h"

#include <algorithm>

#include "Craft.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Player shots are drawn as nested vertical layers, each centred on the picture's middle
// column: a faint sheath, a coloured body and a white core. Guns of one pattern sit as close as
// 2-5 design units apart, so the layers are laid on whole pixels (a core as wide as the canvas
// is odd or even, so it covers whole columns) and the sheath stays thin: two neighbouring shots
// then show two cores with a dark seam between them instead of one wide bar. The pictures
// point up; the tail (bottom) fades.
enum class Tip { Round, Pointed };

struct ShotLayer {
    double width;  // pixels across
    double inset;  // pixels the layer starts below the top and ends above the bottom
    Rgb color;
    double alpha;
    double tail;  // alpha left at the bottom, as a share of alpha
};

// Outline of one layer: a capsule, or a dart with a sharp tip whose sides narrow towards the tail.
void layerPath(cairo_t* cr, double cx, double top, double bottom, double half, Tip tip) {
    cairo_new_path(cr);
    if (tip == Tip::Round) {
        roundRect(cr, cx - half, top, 2 * half, bottom - top, std::min(half, (bottom - top) / 2));
        return;
    }
    const double shoulder = top + std::min((bottom - top) * 0.3, half * 3.2);
    // layers of one or two pixels keep their whole columns down to the tail
    const double tail = half >= 1.5 ? half * 0.55 : half;
    polygon(
        cr,
        {{cx, top}, {cx + half, shoulder}, {cx + tail, bottom}, {cx - tail, bottom}, {cx - half, shoulder}});
}

void drawLayers(Canvas& c, Tip tip, const std::vector<ShotLayer>& layers) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    for (const ShotLayer& l : layers) {
        const double top = l.inset, bottom = h - l.inset;
        if (l.width <= 0 || bottom <= top) continue;
        layerPath(cr, cx, top, bottom, l.width / 2, tip);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
        cairo_pattern_add_color_stop_rgba(g, 0, l.color.r, l.color.g, l.color.b, l.alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.55, l.color.r, l.color.g, l.color.b, l.alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, l.color.r, l.color.g, l.color.b, l.alpha * l.tail);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Width of a centred layer that covers whole pixel columns of a canvas width wide: the
// nearest value to want of the canvas's parity, at least that parity's smallest (1 or 2).
double onWholeColumns(double want, int width) {
    const int parity = width % 2;
    int v = int(std::lround(want));
    if (v % 2 != parity) v += (want > v ? 1 : -1);
    return std::max(v, parity == 1 ? 1 : 2);
}

// Shots this narrow have no body: the deep rim colour fills the picture with the core down its
// middle. Drawn smaller than 1:1 with nearest sampling (the software renderer in a small
// window) only some columns of a narrow picture show, and the shot must still be there; the
// deep outer columns also outline the core on light ground (snow, sand) and part it from a
// neighbour's.
constexpr int kNarrowShot = 4;
// Every shot is outlined by a solid rim of its own colour this much darker, so it reads on
// light ground as the white core reads on dark ground.
constexpr double kRimDarkening = 0.65;

struct StreakLook {
    Tip tip;
    double bodyShare, coreShare;  // of the picture's width
    double bodyLight;             // how much lighter than the shot's colour the body is
    double narrowLight;           // unused by narrow shots since they carry the rim colour
    Rgb core;
    double sheathTail, bodyTail, coreTail;
};

// tier (0..1) grows with the gun's level: a lighter body and a wider white core.
void streak(Canvas& c, Rgb color, double tier, const StreakLook& look) {
    const int w = c.width(), h = c.height();
    const Rgb rim = color.darker(kRimDarkening);
    const double rimTail = std::max(look.sheathTail, 0.5);
    std::vector<ShotLayer> layers;
    layers.push_back({double(w), 0, rim, 1.0, rimTail});
    if (w > kNarrowShot)
        layers.push_back({onWholeColumns(w * look.bodyShare, w), 1,
                          color.lighter(look.bodyLight * (0.5 + tier)), 1.0, look.bodyTail});
    // a core as wide as the shot leaves the rim colour at its head and tail
    const double core = onWholeColumns(w * look.coreShare * (0.7 + tier), w);
    const double coreInset = core < w ? 2.0 : std::max(2.0, h * 0.2);
    layers.push_back({core, coreInset, look.core, 1.0, look.coreTail});
    drawLayers(c, look.tip, layers);
}

// Plane 1's bolt: a rounded capsule, a deep blue rim, a light blue body and a white core.
void bolt(Canvas& c, Rgb color, double sheath) {
    streak(c, color, sheath, {Tip::Round, 0.6, 0.2, 0.25, 0.1, color.lighter(0.9), 0.2, 0.35, 0.5});
}

// Plane 2's lance: a dart with a sharp tip and a narrowing tail, a white glint on its head.
void lance(Canvas& c, Rgb color, double sheath) {
    streak(c, color, sheath, {Tip::Pointed, 0.6, 0.25, 0.3, 0.1, Rgb(1, 1, 1), 0.2, 0.4, 0.35});
    const double w = c.width(), h = c.height();
    glowDot(c.cr(), w / 2, std::min(h * 0.2, w * 1.3), std::max(2.0, w * 0.6), Rgb(1, 1, 1), 0.7);
}

// Plane 4's needle: a long white core with a sharp tip between ice-blue edges, little glow.
// Stronger needles are longer and carry a wider, brighter sheath and a flare on the tip.
void needle(Canvas& c, Rgb color, double sheath) {
    streak(c, color, sheath, {Tip::Pointed, 0.5, 0.0, 0.35, 0.0, Rgb(1, 1, 1), 0.15, 0.35, 0.5});
    const double w = c.width();
    if (w > kNarrowShot) glowDot(c.cr(), w / 2, w * 0.9, w * 0.5, Rgb(1, 1, 1), 0.6);
}

// Plasma bolt: a glowing ball near the top trailing a short tapering tail, so it reads as
// flying up; a solid deep rim around a white-hot centre, ringless outside, unlike the
// enemies' ringed orbs. halo: the tail's opacity at the ball.
void plasma(Canvas& c, Rgb color, double halo) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(w, h * 0.72) / 2, cx = w / 2, cy = r + 0.5;
    const Rgb rim = color.darker(kRimDarkening);
    // tail: from the ball's widest line down to a point at the bottom
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.9, cy);
    cairo_curve_to(cr, cx - r * 0.8, cy + (h - cy) * 0.5, cx - r * 0.2, h - 1, cx, h);
    cairo_curve_to(cr, cx + r * 0.2, h - 1, cx + r * 0.8, cy + (h - cy) * 0.5, cx + r * 0.9, cy);
    cairo_close_path(cr);
    cairo_pattern_t* t = cairo_pattern_create_linear(0, cy, 0, h);
    cairo_pattern_add_color_stop_rgba(t, 0, rim.r, rim.g, rim.b, 1);
    cairo_pattern_add_color_stop_rgba(t, 0.6, rim.r, rim.g, rim.b, halo);
    cairo_pattern_add_color_stop_rgba(t, 1, rim.r, rim.g, rim.b, 0.3);
    cairo_set_source(cr, t);
    cairo_fill(cr);
    cairo_pattern_destroy(t);
    // the rim, then the ball inside it
    setRgb(cr, rim);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    const double inner = r - std::max(1.5, r * 0.22);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - inner * 0.1, 0, cx, cy, inner);
    const Rgb l = color.lighter(0.4);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, l.r, l.g, l.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 1);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, inner, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Small missile pointing up with its exhaust.
void missile(Canvas& c, Rgb body) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    double hw = w / 2, hh = h / 2;
    glowDot(cr, 0, hh * 0.65, hw * 1.0, pal::kBlueFlame, 0.9);
    glowDot(cr, 0, hh * 0.55, hw * 0.5, Rgb(1, 1, 1), 0.9);
    shade(
        cr,
        [&](cairo_t* k) {
            mirrorPoly(k, {{0, hh * 0.1}, {hw * 0.95, hh * 0.5}, {hw * 0.95, hh * 0.7}, {0, hh * 0.55}});
        },
        bevel(body.darker(0.2), 1, 0.8));
    shade(
        cr,
        [&](cairo_t* k) {
            smoothMirror(k, {{0, -hh}, {hw * 0.4, -hh * 0.6}, {hw * 0.42, hh * 0.4}, {0, hh * 0.5}});
        },
        bevel(pal::kSteel, 1, 0.8));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -hh);
    cairo_line_to(cr, hw * 0.38, -hh * 0.55);
    cairo_line_to(cr, -hw * 0.38, -hh * 0.55);
    cairo_close_path(cr);
    setRgb(cr, body);
    cairo_fill(cr);
    cairo_restore(cr);
}

enum class ShotStyle { Bolt, Plasma, Lance, Needle, Missile };

struct ShotSpec {
    const char* key;
    int w, h;  // also the bullet's hit box
    ShotStyle style;
    Rgb color;
    double glow;  // the gun's tier (bolts, lances, needles: lighter body, wider core) or the
                  // plasma tail's opacity
};

const Rgb kBoltBlue = Rgb::hex(0x4aa8ff), kTeal = Rgb::hex(0x2ee8c8), kViolet = Rgb::hex(0xa070ff),
          kPlasmaViolet = Rgb::hex(0x7c8aff), kIce = Rgb::hex(0x4aa6ff), kSkyBlue = Rgb::hex(0x58c8ff),
          kCyan = Rgb::hex(0x40f0ff), kLime = Rgb::hex(0x9dff70);

// Widths follow the narrowest spacing each key flies at beside another of its volley (plane 1
// and plane 2: 5 design units, plane 4: 2-3, support unit 1: 7), so neighbouring guns read
// as separate shots; a plane's stronger keys are longer, wider where the spacing allows, and
// glow more. Even widths keep a two-column core, of which nearest sampling below 1:1 (a small
// software-drawn window, the pattern sheet) always keeps one.
const std::vector<ShotSpec>& playerShots() {
    using enum ShotStyle;
    static const std::vector<ShotSpec> s = {
        {"p1a", 6, 22, Bolt, kBoltBlue, 0.45},
        {"p1b", 6, 26, Bolt, kBoltBlue, 0.5},
        {"p1c", 8, 30, Bolt, kBoltBlue, 0.55},
        {"p1d", 10, 36, Bolt, kBoltBlue, 0.6},
        {"p1e", 14, 44, Bolt, kBoltBlue, 0.65},
        {"p2a", 4, 24, Lance, kTeal, 0.6},
        {"p2b", 4, 28, Lance, kTeal, 0.65},
        {"p2c", 8, 32, Lance, kTeal, 0.7},
        {"p2d", 10, 36, Lance, kTeal, 0.7},
        {"p2e", 12, 42, Lance, kTeal, 0.75},
        {"p2f", 16, 50, Lance, kTeal, 0.8},
        {"p3a", 14, 16, Plasma, kPlasmaViolet, 0.85},
        {"p3b", 16, 18, Plasma, kPlasmaViolet, 0.85},
        {"p3c", 18, 22, Plasma, kPlasmaViolet, 0.85},
        {"p3d", 20, 24, Plasma, kPlasmaViolet, 0.85},
        {"p3e", 24, 28, Plasma, kPlasmaViolet, 0.85},
        {"p3f", 28, 32, Plasma, kPlasmaViolet, 0.85},
        {"p3g", 32, 36, Plasma, kPlasmaViolet, 0.85},
        {"p4a", 2, 26, Needle, kIce, 0.2},
        {"p4b", 2, 30, Needle, kIce, 0.25},
        {"p4c", 4, 34, Needle, kIce, 0.3},
        {"p4d", 4, 40, Needle, kIce, 0.35},
        {"p4e", 6, 46, Needle, kIce, 0.45},
        {"p4f", 6, 52, Needle, kIce, 0.5},
        {"p4g", 8, 60, Needle, kIce, 0.6},
        {"s1a", 4, 16, Bolt, kSkyBlue, 0.5},
        {"s1b", 4, 18, Bolt, kSkyBlue, 0.55},
        {"s1c", 6, 22, Bolt, kSkyBlue, 0.6},
        {"s2a", 10, 20, Plasma, kCyan, 0.85},
        {"s2b", 12, 24, Plasma, kCyan, 0.85},
        {"s2c", 14, 28, Plasma, kCyan, 0.85},
        {"s3a", 10, 22, Missile, kViolet, 0},
        {"s3b", 12, 26, Missile, kViolet, 0},
        {"s4a", 6, 18, Needle, kLime, 0.6},
        {"s4b", 7, 20, Needle, kLime, 0.6},
        {"s4c", 8, 22, Needle, kLime, 0.6},
        {"s4d", 9, 24, Needle, kLime, 0.6},
        {"s4e", 10, 26, Needle, kLime, 0.6},
        {"s4f", 11, 28, Needle, kLime, 0.6},
        {"s4g", 12, 30, Needle, kLime, 0.6},
    };
    return s;
}

void drawPlayerShot(Canvas& c, const ShotSpec& s) {
    switch (s.style) {
        case ShotStyle::Bolt:
            bolt(c, s.color, s.glow);
            break;
        case ShotStyle::Plasma:
            plasma(c, s.color, s.glow);
            break;
        case ShotStyle::Lance:
            lance(c, s.color, s.glow);
            break;
        case ShotStyle::Needle:
            needle(c, s.color, s.glow);
            break;
        case ShotStyle::Missile:
            missile(c, s.color);
            break;
    }
}

}  // namespace

// Enemy orb, built to read at a glance on every ground and over the enemies themselves: a
// crisp light outer ring (shows on dark ground and dark hulls), a dark rim (shows on light
// ground), a saturated body and a large white-hot core. Enemy craft glow orange and red with
// soft edges and no rings, so the ringed magenta family is the bullets' own.
void drawEnemyOrb(Canvas& c, Rgb color, int style, int frame) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double r = std::min(w, h) / 2 - 0.5;
    double pulse = 1.0 + 0.12 * std::sin(frame * kPi / 2);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    if (style == 2 || style == 3) {
        // spiked: star rays that turn with the frame, outlined light over dark
        double rot = frame * kPi / 12;
        cairo_new_path(cr);
        starPath(cr, 0, 0, r - 0.6, r * 0.55, style == 2 ? 6 : 8, rot);
        setRgb(cr, color.darker(0.3));
        cairo_fill_preserve(cr);
        setRgb(cr, Rgb(1, 0.92, 1), 0.95);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        r *= 0.68;
    }
    // light outer ring
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    setRgb(cr, Rgb(1, 0.94, 1));
    cairo_fill(cr);
    // dark rim
    double rim = r - std::max(1.1, r * 0.12);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rim, 0, 2 * kPi);
    setRgb(cr, color.darker(0.82));
    cairo_fill(cr);
    double inner = rim - std::max(1.2, r * 0.14);
    cairo_pattern_t* g = cairo_pattern_create_radial(-inner * 0.15, -inner * 0.2, 0, 0, 0, inner);
    Rgb l = color.lighter(0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.42 * pulse, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.58 * pulse, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 0.8, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(g, 1, color.darker(0.25).r, color.darker(0.25).g, color.darker(0.25).b);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, inner, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (style == 1) {
        // pulsing ring
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, inner * (0.62 + 0.08 * (frame % 4)), 0, 2 * kPi);
        setRgb(cr, color.darker(0.2), 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {
// Magenta family only: no enemy hull, engine or light has these hues.
const Rgb kEnemyRose = Rgb::hex(0xff2a8c), kEnemyPink = Rgb::hex(0xff30c8), kEnemyPurple = Rgb::hex(0xb440ff),
          kEnemyMagenta = Rgb::hex(0xe830ff), kEnemyMine = Rgb::hex(0xff2a6a);
}  // namespace

// Coin turned by angle (0 = facing, pi/2 = edge on).
void drawCoin(cairo_t* cr, double cx, double cy, double r, double angle, bool sparkle) {
    double sx = std::max(0.12, std::fabs(std::cos(angle)));
    double edge = r * 0.16 * std::sin(std::fabs(angle));
    double side = std::cos(angle) >= 0 ? 1.0 : -1.0;  // the rim shows on the side turning away
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // rim seen from the side
    if (edge > 0.3) {
        cairo_new_path(cr);
        ellipsePath(cr, side * edge * 0.6, 0, r * sx + edge * 0.2, r);
        setRgb(cr, Rgb::hex(0x8a5a10));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 0, 0, r * sx, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(-r, -r, r, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.98, 0.76, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.45, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, Rgb::hex(0x6a3e05));
    cairo_set_line_width(cr, std::max(1.0, r * 0.09));
    cairo_stroke(cr);
    // inner ring and star emblem, squeezed with the turn
    cairo_save(cr);
    cairo_scale(cr, sx, 1);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * kPi);
    setRgb(cr, Rgb::hex(0xb07a12), 0.8);
    cairo_set_line_width(cr, std::max(0.8, r * 0.07));
    cairo_stroke(cr);
    cairo_new_path(cr);
    starPath(cr, 0, r * 0.03, r * 0.52, r * 0.22, 5, 0);
    setRgb(cr, Rgb::hex(0xfff3b8));
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb::hex(0xa06a0a));
    cairo_set_line_width(cr, std::max(0.6, r * 0.05));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    if (sparkle) {
        glowDot(cr, cx - r * 0.45 * sx, cy - r * 0.5, r * 0.5, Rgb(1, 1, 0.85), 0.9);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        setRgb(cr, Rgb(1, 1, 0.9), 0.9);
        cairo_new_path(cr);
        starPath(cr, cx - r * 0.45 * sx, cy - r * 0.5, r * 0.42, r * 0.06, 4, 0);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

namespace {

// Glossy bubble that holds a pickup icon.
void bubble(Canvas& c, Rgb color) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 1.5;
    glowDot(cr, w / 2, h / 2, r + 1.5, color.lighter(0.3), 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, r * 0.92, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2 - r * 0.3, h / 2 - r * 0.35, 0, w / 2, h / 2, r);
    Rgb a = color.lighter(0.55), b = color, d = color.darker(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // a white ring inside a dark one: the pickup reads at a glance on grass, snow and night
    setRgb(cr, Rgb(0.08, 0.08, 0.14), 0.85);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke_preserve(cr);
    setRgb(cr, Rgb(1, 1, 1));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void bubbleGloss(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2;
    cairo_new_path(cr);
    ellipsePath(cr, w / 2 - r * 0.18, h / 2 - r * 0.5, r * 0.5, r * 0.22);
    setRgb(cr, Rgb(1, 1, 1), 0.45);
    cairo_fill(cr);
}

TextStyle iconText(double size) {
    TextStyle t;
    t.size = size;
    t.outline = 1.6;
    t.outlineColor = Rgb(0.1, 0.05, 0.15);
    return t;
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx - s * 1.3, cy - s * 0.05, cx - s * 0.75, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.75, cy - s * 1.05, cx + s * 1.3, cy - s * 0.05, cx, cy + s * 0.85);
    cairo_close_path(cr);
}

void magnetIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -s * 0.05, s * 0.55, kPi, 2 * kPi);
    cairo_line_to(cr, s * 0.55, s * 0.55);
    cairo_move_to(cr, -s * 0.55, -s * 0.05);
    cairo_line_to(cr, -s * 0.55, s * 0.55);
    setRgb(cr, Rgb(0.1, 0.05, 0.05));
    cairo_set_line_width(cr, s * 0.42);
    cairo_stroke_preserve(cr);
    setRgb(cr, Rgb::hex(0xe8362e));
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke(cr);
    for (double x : {-0.55, 0.55}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x * s - s * 0.15, s * 0.32, s * 0.3, s * 0.25);
        setRgb(cr, Rgb::hex(0xe8eef5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void shieldIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.7);
    cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.5, cx + s * 0.6, cy - s * 0.55, cx + s * 0.65, cy - s * 0.55);
    cairo_curve_to(cr, cx + s * 0.65, cy + s * 0.1, cx + s * 0.4, cy + s * 0.5, cx, cy + s * 0.75);
    cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.5, cx - s * 0.65, cy + s * 0.1, cx - s * 0.65, cy - s * 0.55);
    cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.55, cx - s * 0.4, cy - s * 0.5, cx, cy - s * 0.7);
    cairo_close_path(cr);
    setRgb(cr, Rgb(0.05, 0.1, 0.2));
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - s, cy - s, cx + s, cy + s);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.6, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    starPath(cr, cx, cy - s * 0.02, s * 0.32, s * 0.14, 5, 0);
    setRgb(cr, Rgb(1, 1, 1));
    cairo_fill(cr);
}

void chevrons(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 2; ++i) {
        double y = cy - s * 0.35 + i * s * 0.5;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.55, y + s * 0.3);
        cairo_line_to(cr, cx, y - s * 0.2);
        cairo_line_to(cr, cx + s * 0.55, y + s * 0.3);
        setRgb(cr, Rgb(0.05, 0.1, 0.2));
        cairo_set_line_width(cr, s * 0.32);
        cairo_stroke_preserve(cr);
        setRgb(cr, i == 0 ? Rgb(1, 1, 1) : Rgb::hex(0xfff070));
        cairo_set_line_width(cr, s * 0.18);
        cairo_stroke(cr);
    }
}

void arrowUp(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    polygon(cr, {{cx, cy - s},
                 {cx + s * 0.8, cy - s * 0.1},
                 {cx + s * 0.3, cy - s * 0.1},
                 {cx + s * 0.3, cy + s * 0.8},
                 {cx - s * 0.3, cy + s * 0.8},
                 {cx - s * 0.3, cy - s * 0.1},
                 {cx - s * 0.8, cy - s * 0.1}});
    setRgb(cr, Rgb(0.1, 0.05, 0.05));
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    setRgb(cr, c);
    cairo_fill(cr);
}

// Pickup kinds 2..10 (40 x 40), drawn into c.
void drawItem(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, s = std::min(w, h) / 2;
    switch (kind) {
        case 2: {  // gold star medal
            glowDot(cr, cx, cy, s, Rgb::hex(0xffd060), 0.7);
            cairo_new_path(cr);
            starPath(cr, cx, cy + 1, s * 0.95, s * 0.45, 5, 0);
            cairo_pattern_t* g = cairo_pattern_create_linear(cx - s, cy - s, cx + s, cy + s);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.6);
            cairo_pattern_add_color_stop_rgb(g, 0.5, 0.97, 0.72, 0.15);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.4, 0.05);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setRgb(cr, Rgb::hex(0x6a3e05));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_new_path(cr);
            starPath(cr, cx, cy + 1, s * 0.45, s * 0.2, 5, 0);
            setRgb(cr, Rgb(1, 1, 0.85));
            cairo_fill(cr);
            break;
        }
        case 3: {  // ruby gem star
            glowDot(cr, cx, cy, s, Rgb::hex(0xff5080), 0.7);
            cairo_new_path(cr);
            polygon(cr, {{cx, cy - s * 0.9},
                         {cx + s * 0.85, cy - s * 0.25},
                         {cx + s * 0.55, cy + s * 0.85},
                         {cx - s * 0.55, cy + s * 0.85},
                         {cx - s * 0.85, cy - s * 0.25}});
            cairo_pattern_t* g = cairo_pattern_create_linear(cx - s, cy - s, cx + s, cy + s);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.6, 0.75);
            cairo_pattern_add_color_stop_rgb(g, 0.5, 0.9, 0.1, 0.35);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.02, 0.15);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setRgb(cr, Rgb::hex(0x3a0010));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            // facets
            cairo_new_path(cr);
            polygon(cr, {{cx, cy - s * 0.45},
                         {cx + s * 0.42, cy - s * 0.1},
                         {cx + s * 0.28, cy + s * 0.42},
                         {cx - s * 0.28, cy + s * 0.42},
                         {cx - s * 0.42, cy - s * 0.1}});
            setRgb(cr, Rgb(1, 0.75, 0.85), 0.55);
            cairo_fill(cr);
            glowDot(cr, cx - s * 0.3, cy - s * 0.35, s * 0.35, Rgb(1, 1, 1), 0.9);
            break;
        }
        case 4: {  // health
            bubble(c, Rgb::hex(0x2fbf5a));
            cairo_new_path(cr);
            heartPath(cr, cx, cy, s * 0.55);
            setRgb(cr, Rgb(0.25, 0, 0.05));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke_preserve(cr);
            setRgb(cr, Rgb::hex(0xff3848));
            cairo_fill(cr);
            TextStyle t = iconText(s * 0.75);
            drawText(c, "+", cx + s * 0.02, cy - s * 0.05, t);
            bubbleGloss(c);
            break;
        }
        case 5:  // magnet
            bubble(c, Rgb::hex(0x8a54e8));
            magnetIcon(cr, cx, cy, s * 0.95);
            bubbleGloss(c);
            break;
        case 6:  // invincibility
            bubble(c, Rgb::hex(0x1e8ad8));
            shieldIcon(cr, cx, cy, s * 0.9);
            bubbleGloss(c);
            break;
        case 7:  // speed dash
            bubble(c, Rgb::hex(0xf0a020));
            chevrons(cr, cx, cy, s * 0.8);
            bubbleGloss(c);
            break;
        case 8: {  // weapon up
            bubble(c, Rgb::hex(0xe85020));
            TextStyle t = iconText(s * 1.05);
            drawText(c, "P", cx, cy + 1, t);
            bubbleGloss(c);
            break;
        }
        case 9: {  // weapon maximum
            bubble(c, Rgb::hex(0xd02a8a));
            TextStyle t = iconText(s * 0.62);
            t.fill = Rgb::hex(0xfff080);
            drawText(c, "MAX", cx, cy + 1, fitText("MAX", t, w * 0.8));
            bubbleGloss(c);
            break;
        }
        default: {  // mystery
            bubble(c, Rgb::hex(0x8a7a6a));
            TextStyle t = iconText(s * 1.0);
            drawText(c, "?", cx, cy + 1, t);
            bubbleGloss(c);
            break;
        }
    }
}

// Indicator badge 56 x 56 at the right edge of the battle screen.
void badge(Canvas& c, Rgb color) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    shade(
        cr, [&](cairo_t* k) { roundRect(k, 3, 3, w - 6, h - 6, 12); }, bevel(color.darker(0.35), 2.5, 1.6));
    cairo_new_path(cr);
    roundRect(cr, 7, 7, w - 14, h - 14, 9);
    setRgb(cr, color.lighter(0.4), 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

void addShotJobs(Jobs& jobs) {
    std::vector<std::string> playerPaths;
    for (auto& s : playerShots()) playerPaths.push_back(std::string("plane/bomb/") + s.key + ".png");
    jobs.push_back({"player_shots", playerPaths, [](Output& out) {
                        for (auto& s : playerShots()) {
                            Canvas c(s.w, s.h);
                            drawPlayerShot(c, s);
                            c.savePng(out, std::string("plane/bomb/") + s.key + ".png");
                        }
                    }});
    struct Orb {
        std::string base;
        int size;
        Rgb color;
        int style;
        std::vector<std::string> frames;
    };
    std::vector<Orb> orbs = {
        {"e1", 18, kEnemyRose, 0, {}},
        {"e2", 22, kEnemyPink, 1, {"e2a", "e2b", "e2c", "e2d"}},
        {"e3", 30, kEnemyPurple, 2, {"e3a", "e3b", "e3c", "e3d"}},
        {"e4", 20, kEnemyMagenta, 1, {"e4a", "e4b", "e4c", "e4d"}},
        {"", 28, kEnemyMine, 3, {"bomb23", "bomb23_1", "bomb23_2", "bomb23_3"}},
    };
    std::vector<std::string> orbPaths;
    for (auto& o : orbs) {
        if (!o.base.empty()) orbPaths.push_back("plane/bomb/" + o.base + ".png");
        for (auto& f : o.frames) orbPaths.push_back("plane/bomb/" + f + ".png");
    }
    jobs.push_back({"enemy_shots", orbPaths, [orbs](Output& out) {
                        for (auto& o : orbs) {
                            if (!o.base.empty()) {
                                Canvas c(o.size, o.size);
                                drawEnemyOrb(c, o.color, o.style, 0);
                                c.savePng(out, "plane/bomb/" + o.base + ".png");
                            }
                            for (size_t f = 0; f < o.frames.size(); ++f) {
                                Canvas c(o.size, o.size);
                                drawEnemyOrb(c, o.color, o.style, int(f));
                                c.savePng(out, "plane/bomb/" + o.frames[f] + ".png");
                            }
                        }
                    }});
    std::vector<std::string> coinPaths;
    for (int i = 1; i <= 9; ++i) coinPaths.push_back("plane/star/" + fmt2(i) + ".png");
    coinPaths.push_back("plane/success_star0.png");
    coinPaths.push_back("GamePlane/money.png");
    jobs.push_back({"coins", coinPaths, [coinPaths](Output& out) {
                        for (int i = 0; i < 9; ++i) {
                            Canvas c(36, 36);
                            glowDot(c.cr(), 18, 18, 18, Rgb::hex(0xffd060), 0.35);
                            drawCoin(c.cr(), 18, 18, 15, i * kPi / 9, i == 0);
                            c.savePng(out, coinPaths[size_t(i)]);
                        }
                        Canvas icon(24, 24);
                        drawCoin(icon.cr(), 12, 12, 10.5, 0, false);
                        icon.savePng(out, "plane/success_star0.png");
                        Canvas money(48, 48);
                        drawCoin(money.cr(), 24, 24, 21, 0, true);
                        money.savePng(out, "GamePlane/money.png");
                    }});
    std::vector<std::string> itemPaths;
    for (int k = 2; k <= 10; ++k) itemPaths.push_back("plane/item/item" + std::to_string(k) + ".png");
    jobs.push_back({"items", itemPaths, [](Output& out) {
                        for (int k = 2; k <= 10; ++k) {
                            Canvas c(40, 40);
                            drawItem(c, k);
                            c.savePng(out, "plane/item/item" + std::to_string(k) + ".png");
                        }
                    }});
    std::vector<std::string> icons = {"plane/item/img_ui0.png", "plane/item/img_ui5.png",
                                      "plane/item/img_ui6.png", "plane/item/img_ui8.png",
                                      "plane/item/img_ui9.png"};
    jobs.push_back({"indicators", icons, [](Output& out) {
                        {
                            // radial timer: a dark veil that sweeps over the badge as time runs out
                            Canvas c(56, 56);
                            cairo_new_path(c.cr());
                            roundRect(c.cr(), 3, 3, 50, 50, 12);
                            setRgb(c.cr(), Rgb(0.02, 0.03, 0.06), 0.62);
                            cairo_fill(c.cr());
                            c.savePng(out, "plane/item/img_ui0.png");
                        }
                        {
                            Canvas c(56, 56);
                            badge(c, Rgb::hex(0x8a54e8));
                            magnetIcon(c.cr(), 28, 28, 20);
                            c.savePng(out, "plane/item/img_ui5.png");
                        }
                        {
                            Canvas c(56, 56);
                            badge(c, Rgb::hex(0x1e8ad8));
                            shieldIcon(c.cr(), 28, 27, 21);
                            chevrons(c.cr(), 28, 30, 9);
                            c.savePng(out, "plane/item/img_ui6.png");
                        }
                        {
                            Canvas c(56, 56);
                            badge(c, Rgb::hex(0xe85020));
                            TextStyle t = iconText(26);
                            drawText(c, "P", 22, 28, t);
                            arrowUp(c.cr(), 39, 26, 9, Rgb::hex(0xfff070));
                            c.savePng(out, "plane/item/img_ui8.png");
                        }
                        {
                            Canvas c(56, 56);
                            badge(c, Rgb::hex(0xd02a8a));
                            TextStyle t = iconText(18);
                            t.fill = Rgb::hex(0xfff080);
                            drawText(c, "MAX", 28, 28, fitText("MAX", t, 46));
                            c.savePng(out, "plane/item/img_ui9.png");
                        }
                    }});
}

}  // namespace assetgen
