// Title menu, hangar, shop and game-over pictures (the UI kit listed in README.md).
#include <algorithm>

#include "Craft.h"
#include "Shots.h"
#include "UiKit.h"

namespace assetgen {

using namespace ui;

namespace {

// The order in which every three-state button is listed and drawn. Both loops in buttonJob walk
// this array, so the declared paths and the saved files stay in step.
const State kStates[] = {State::Normal, State::Pressed, State::Disabled};

// Three pictures (_n, _p, _d) of one button.
Job buttonJob(const std::string& base, int w, int h, std::function<void(Canvas&, State)> draw) {
    // The paths are built with the same base, suffix and extension as the save call in the job
    // below. If one changes, the other must too, or the job would announce files that it doesn't
    // write.
    std::vector<std::string> paths;
    for (State s : kStates) paths.push_back(base + suffix(s) + ".png");
    // Everything is captured by value, because the job is stored and run after this function has
    // returned. A reference to base or draw would dangle by then.
    return {base, paths, [=](Output& out) {
                for (State s : kStates) {
                    // Each state gets a fresh canvas, so nothing from the normal picture shows
                    // through in the pressed or disabled one.
                    Canvas c(w, h);
                    draw(c, s);
                    c.savePng(out, base + suffix(s) + ".png");
                }
            }};
}

Job textButtonJob(const std::string& base, int w, int h, const std::string& text, Rgb color) {
    // The label and colour are copied into the inner lambda, which buttonJob then copies into its
    // job, so callers may pass temporaries.
    return buttonJob(base, w, h, [=](Canvas& c, State s) { textButton(c, text, color, s); });
}

// ------------------------------------------------------------- backdrops

void skyGradient(Canvas& c, Rgb top, Rgb mid, Rgb bottom) {
    // The middle colour sits at 55 percent of the height, slightly below the centre. On a 960 px
    // canvas that is y 528.
    fillLinear(c.cr(), [&](cairo_t* k) { cairo_rectangle(k, 0, 0, c.width(), c.height()); }, 0, 0, 0,
               c.height(), {{0, top}, {0.55, mid}, {1, bottom}});
}

// Draws fourteen overlapping round puffs scattered around height y. The caller's generator is
// advanced by three draws per puff, so bands that share one generator get different shapes, and
// changing the order or number of bands changes the later ones.
void cloudBand(Canvas& c, Rng& rng, double y, double alpha, Rgb tint) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 14; ++i) {
        // Centres may lie up to 40 px outside the canvas, so the band runs through both side edges
        // instead of thinning out there. The three draws happen in the order written, which keeps
        // the picture repeatable for a given seed.
        double x = rng.range(-40, c.width() + 40.0), r = rng.range(40, 90), yy = y + rng.range(-25, 25);
        // The inner point is moved up and left of the puff's centre, which puts the white
        // highlight there. The tint takes over at 65 percent and fades to zero at the radius, so
        // the filled circle has no visible rim.
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, yy - r * 0.35, 0, x, yy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.65, tint.r, tint.g, tint.b, alpha * 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, 0);
        cairo_new_path(cr);
        cairo_arc(cr, x, yy, r, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Draws n thin wedges fanning upwards from (cx, cy). Each is 0.09 rad wide and they are 0.16 rad
// apart, which leaves dark gaps of 0.07 rad between them.
void lightRays(Canvas& c, double cx, double cy, int n, double alpha) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Additive blending lets the rays brighten the sky rather than cover it. The save and restore
    // around the loop keep this operator from leaking into whatever is drawn next on the canvas.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < n; ++i) {
        // Angles are measured from straight up, which is -pi/2 because y grows downwards. With n
        // at 13 the rays run from 1.04 rad left of vertical to 0.88 rad right of it.
        double a = -kPi / 2 + (i - n / 2.0) * 0.16, w = 0.045;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - w) * 1400, cy + std::sin(a - w) * 1400);
        cairo_line_to(cr, cx + std::cos(a + w) * 1400, cy + std::sin(a + w) * 1400);
        cairo_close_path(cr);
        // The light fades out at 1000 px while the wedges are 1400 px long, so their straight
        // outer edges fall where the colour is already fully transparent.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 1000);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

// Painted strictly from back to front: sky, rays, clouds, planes, then the vignette, which darkens
// everything beneath it. Moving a step changes what covers what.
void menuBackground(Output& out) {
    Canvas c(640, 960);
    skyGradient(c, Rgb::hex(0x0b1d40), Rgb::hex(0x2f6fb8), Rgb::hex(0x9fd0f0));
    // The rays start 40 px below the bottom edge, so the point where they meet is out of the
    // picture.
    lightRays(c, 320, 1000, 13, 0.10);
    // One fixed seed feeds all three cloud bands in turn, so every run draws the same sky.
    Rng rng(9001);
    cloudBand(c, rng, 820, 0.9, Rgb::hex(0xc8dcf0));
    cloudBand(c, rng, 900, 1.0, Rgb::hex(0xdce8f5));
    cloudBand(c, rng, 560, 0.35, Rgb::hex(0xa8c8e8));
    // a flight of planes climbing through the sky
    struct Fly {
        int type;
        double x, y, scale, angle, alpha;
    };
    // below the title menu's buttons, climbing out of the clouds
    const Fly flights[] = {{1, 455, 770, 1.5, 0.35, 1.0},
                           {3, 190, 800, 1.0, 0.35, 0.9},
                           {4, 575, 640, 0.85, 0.35, 0.9},
                           {2, 75, 610, 0.6, 0.3, 0.55}};
    for (auto& f : flights) {
        // Each plane is drawn alone on a transparent canvas of full size. Its shadow can then be
        // taken from its own outline, its opacity applies to the plane as a whole instead of to
        // each overlapping part, and it can be laid back at (0, 0) without any offset.
        Canvas plane(640, 960);
        cairo_t* cr = plane.cr();
        // The calls apply to the drawing in reverse: the plane is scaled about its own origin,
        // turned, and only then moved into place. With another order, x and y would be scaled or
        // rotated too. The angle of 0.35 rad is about 20 degrees clockwise.
        cairo_translate(cr, f.x, f.y);
        cairo_rotate(cr, f.angle);
        cairo_scale(cr, f.scale, f.scale);
        drawPlayerPlane(cr, f.type, 0, f.scale);
        // The shadow goes onto the background before the plane covers it. Its distances grow with
        // the plane, 27 and 45 for the scale of 1.5, and its strength follows the plane's opacity,
        // so faint planes cast faint shadows.
        shadowOf(c, plane.surface(), 18 * f.scale, 30 * f.scale, 10, 0.25 * f.alpha);
        paintSurface(c, plane.surface(), 0, 0, 1.0, f.alpha);
    }
    // vignette
    cairo_pattern_t* g = cairo_pattern_create_radial(320, 480, 300, 320, 480, 700);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0.02, 0.08, 0.55);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    c.savePng(out, "ui/menu_bg.png");
}

// Hangar-like interior: dark bays, floor grid with a lit circle, light strips.
void interior(Output& out, const std::string& rel, Rgb tint, uint64_t seed) {
    // Shared by the hangar and the shop: the layout is fixed, all main colours are derived from
    // tint, and seed only moves the small glowing dots.
    Canvas c(640, 960);
    cairo_t* cr = c.cr();
    skyGradient(c, tint.darker(0.82), tint.darker(0.62), tint.darker(0.78));
    // wall panels
    for (int i = 0; i < 5; ++i) {
        // Panels are 116 px wide with 10 px gaps. The first starts at x 10 and the fifth ends at
        // 514 + 116 = 630, which leaves equal margins on the 640 px canvas.
        double x = 10 + i * 126;
        shade(
            cr, [&](cairo_t* k) { roundRect(k, x, 40, 116, 420, 6); }, bevel(tint.darker(0.7), 3, 1.5));
        setRgb(cr, Rgb(0, 0, 0), 0.35);
        cairo_new_path(cr);
        // All seven slots are gathered into one path and filled once, from y 70 down to 388, which
        // stays inside the panel's 40 to 460.
        for (int s = 0; s < 7; ++s) cairo_rectangle(cr, x + 14, 70 + s * 52, 88, 6);
        cairo_fill(cr);
    }
    // light strips
    cairo_save(cr);
    // Black adds nothing in this mode, so the black ends of each strip's gradient melt into the
    // wall and only the middle glows.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // The strips cover y 22 to 38 and 462 to 478, just above and just below the wall panels.
    for (double y : {30.0, 470.0}) {
        fillLinear(
            cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y - 8, 640, 16); }, 0, y - 8, 0, y + 8,
            {{0, Rgb(0, 0, 0)}, {0.5, tint.lighter(0.3)}, {1, Rgb(0, 0, 0)}}, 0.6);
    }
    cairo_restore(cr);
    // floor in perspective
    fillLinear(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 480, 640, 480); }, 0, 480, 0, 960,
               {{0, tint.darker(0.72)}, {1, tint.darker(0.9)}});
    setRgb(cr, tint.lighter(0.2), 0.18);
    cairo_set_line_width(cr, 1.2);
    // Lines are 40 px apart at the horizon and 130 px apart at the bottom, which gives the
    // perspective. The eighth line on either side meets the canvas edge at the horizon; the outer
    // ones leave the picture on the way down.
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(cr, 320 + i * 40, 480);
        cairo_line_to(cr, 320 + i * 130, 960);
    }
    for (int j = 0; j < 9; ++j) {
        // The power of 1.6 packs the cross lines near the horizon and spreads them towards the
        // viewer: j 0 is at 480, j 4 at about 638 rather than the halfway 720, and j 8 at 960.
        double y = 480 + std::pow(j / 8.0, 1.6) * 480;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 640, y);
    }
    // A single stroke covers the whole grid, so crossings are no brighter than the lines, as they
    // would be if each translucent line were stroked separately.
    cairo_stroke(cr);
    softDot(cr, 320, 640, 300, tint.lighter(0.4), 0.35);
    // The dots use their own generator and stay above y 470, so they appear on the wall and not on
    // the floor.
    Rng rng(seed);
    for (int i = 0; i < 30; ++i)
        glowDot(cr, rng.range(0, 640), rng.range(0, 470), rng.range(2, 5), tint.lighter(0.6), 0.6);
    c.savePng(out, rel);
}

void logo(Output& out) {
    Canvas c(560, 240);
    cairo_t* cr = c.cr();
    // swoosh
    PathFn swoosh = [](cairo_t* k) {
        // The outline goes out along the upper curve and returns along the lower one. Both share
        // the tips at (30, 190) and (540, 40), so the shape narrows to a point at each end.
        cairo_new_sub_path(k);
        cairo_move_to(k, 30, 190);
        cairo_curve_to(k, 180, 120, 380, 110, 540, 40);
        cairo_curve_to(k, 400, 140, 200, 160, 30, 190);
        cairo_close_path(k);
    };
    // The glow is laid down before the fill, which then covers its middle. The lettering is drawn
    // last and overlaps the swoosh.
    outerGlow(c, swoosh, Rgb::hex(0xff9a30), 10, 0.8, false);
    fillLinear(cr, swoosh, 30, 0, 540, 0, {{0, Rgb::hex(0xffd060)}, {1, Rgb::hex(0xff5a10)}});
    TextStyle t = gradientText(118, Rgb::hex(0xf4fbff), Rgb::hex(0x5aa8ff), 6, Rgb::hex(0x071a3a));
    t.glow = 14;
    t.glowColor = Rgb::hex(0x2a8aff);
    t.shadow = 5;
    t.tracking = 2;
    // The style has to be complete before it goes to fitText. The limit of 540 leaves 10 px on
    // either side of the 560 px canvas.
    drawText(c, "SKYRAID", 280, 108, fitText("SKYRAID", t, 540));
    TextStyle sub = labelStyle(28, Rgb::hex(0x3a1000));
    // The two fill colours replace those from labelStyle, so the subtitle gets a gradient of its
    // own that matches the swoosh.
    sub.fill = Rgb::hex(0xfff0c0);
    sub.fill2 = Rgb::hex(0xffb040);
    sub.tracking = 8;
    drawText(c, "AIR STRIKE", 280, 206, sub);
    c.savePng(out, "ui/menu_title.png");
}

void tapStart(Output& out) {
    Canvas c(380, 72);
    TextStyle t = gradientText(46, Rgb(1, 1, 1), Rgb::hex(0xbfe8ff), 3.5, Rgb::hex(0x08203a));
    t.glow = 9;
    t.glowColor = Rgb::hex(0x40c0ff);
    t.tracking = 6;
    // Centred on the 380 by 72 canvas, with a limit of 360 that keeps 10 px free on each side for
    // the outline and part of the glow.
    drawText(c, "TAP START", 190, 36, fitText("TAP START", t, 360));
    c.savePng(out, "ui/tap_start.png");
}

// Both versions share the speaker. When on, the button is green with two sound waves; when off, it
// is grey with a red cross in the same place.
void musicButton(Canvas& c, State s, bool on) {
    roundButton(c, on ? color::kGreen : Rgb::hex(0x6a6e7a), s, [&](Canvas& k, double dy, bool) {
        cairo_t* cr = k.cr();
        // All icon points are measured from cx and cy, so adding dy here moves the whole icon
        // together. The centre is shifted 4 px left to make room for the waves or the cross. On
        // the 84 px button, sz is 42 and cx is 38.
        double cx = k.width() / 2.0 - 4, cy = (k.height() - 6) / 2.0 + dy, sz = k.width() * 0.5;
        cairo_new_path(cr);
        polygon(cr, {{cx - sz * 0.5, cy - sz * 0.2},
                     {cx - sz * 0.2, cy - sz * 0.2},
                     {cx + sz * 0.12, cy - sz * 0.5},
                     {cx + sz * 0.12, cy + sz * 0.5},
                     {cx - sz * 0.2, cy + sz * 0.2},
                     {cx - sz * 0.5, cy + sz * 0.2}});
        setRgb(cr, Rgb(0.03, 0.06, 0.1));
        // The dark stroke is 4 px wide and centred on the outline. The white fill then covers its
        // inner half, leaving a 2 px rim. Preserving the path lets the fill reuse it.
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        setRgb(cr, Rgb(1, 1, 1));
        cairo_fill(cr);
        if (on) {
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                // Two arcs of radius 12.6 and 21 on the 84 px button, centred on the speaker's
                // mouth and opening to the right by 0.8 rad either way.
                cairo_arc(cr, cx + sz * 0.12, cy, sz * (0.3 + 0.2 * i), -0.8, 0.8);
                setRgb(cr, Rgb(0.03, 0.06, 0.1));
                // The dark arc is twice as wide as the white one stroked over it, which leaves 1.5
                // px of outline on each side so the wave shows on the green face.
                cairo_set_line_width(cr, 6);
                cairo_stroke_preserve(cr);
                setRgb(cr, Rgb(1, 1, 1));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        } else {
            cairo_new_path(cr);
            // Both strokes of the cross are in one path, so the dark outline of one can't cut over
            // the red of the other.
            cairo_move_to(cr, cx + sz * 0.28, cy - sz * 0.22);
            cairo_line_to(cr, cx + sz * 0.68, cy + sz * 0.22);
            cairo_move_to(cr, cx + sz * 0.68, cy - sz * 0.22);
            cairo_line_to(cr, cx + sz * 0.28, cy + sz * 0.22);
            setRgb(cr, Rgb(0.2, 0.02, 0.02));
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            setRgb(cr, Rgb::hex(0xff5a4a));
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
    });
}

void arrow(Canvas& c, State s, bool left) {
    cairo_t* cr = c.cr();
    // A pressed arrow is moved down by 3 px. Every point below includes dy, so the shape keeps its
    // form.
    double w = c.width(), h = c.height(), dy = s == State::Pressed ? 3 : 0;
    Rgb base = s == State::Disabled ? Rgb(0.45, 0.47, 0.5)
                                    : (s == State::Pressed ? color::kOrange.darker(0.2) : color::kOrange);
    // A slim chevron: while it bobs beside the hangar's plane it must clear the widest wing.
    double d = left ? -1 : 1;
    // d mirrors the shape around the middle of the canvas. The right arrow on 72 by 104 runs
    // through (20, 8), (56, 50), (20, 92) and (32, 50); the last point is the notch that turns a
    // triangle into a chevron.
    std::vector<Pt> pts = {{w / 2 - d * 16, 8 + dy},
                           {w / 2 + d * 20, h / 2 - 2 + dy},
                           {w / 2 - d * 16, h - 12 + dy},
                           {w / 2 - d * 4, h / 2 - 2 + dy}};
    PathFn p = [&](cairo_t* k) { polygon(k, pts); };
    // A pressed arrow has no shadow, so together with the shift it looks pushed down onto the
    // background.
    if (s != State::Pressed) dropShadow(c, p, 0, 3, 4, 0.5);
    shade(cr, p, bevel(base, 2.5, 2.2));
}

// Draws a lit or an empty star of the same outline, so one can replace the other without moving.
// Both branches must end with the star as the current path and the outline colour set, because the
// stroke after them is shared.
void star(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    PathFn p = [](cairo_t* k) { starPath(k, 22, 23, 20, 8.5, 5, 0); };
    if (on) {
        outerGlow(c, p, Rgb::hex(0xffd040), 4, 0.7);
        fillLinear(cr, p, 0, 3, 0, 42,
                   {{0, Rgb::hex(0xfff4a0)}, {0.5, Rgb::hex(0xf6c02a)}, {1, Rgb::hex(0xc07a08)}});
        // The path is built again for the outline instead of relying on what the gradient fill
        // leaves behind.
        cairo_new_path(cr);
        p(cr);
        setRgb(cr, Rgb::hex(0x5a3000));
    } else {
        cairo_new_path(cr);
        p(cr);
        setRgb(cr, Rgb::hex(0x1a2030), 0.8);
        // Filling with preserve keeps the path alive for the shared stroke below; a plain fill
        // would clear it and the empty star would lose its outline.
        cairo_fill_preserve(cr);
        setRgb(cr, Rgb::hex(0x6a7a90));
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Fills the trough drawn as ui/bar_bg.png. Both canvases are 280 by 24, and this pill is 1 px
// smaller on every side, so it lies inside the trough when the two are placed at the same point.
void statBar(Output& out, const std::string& rel, Rgb color) {
    Canvas c(280, 24);
    PathFn p = [](cairo_t* k) { roundRect(k, 2, 3, 276, 18, 8); };
    fillLinear(c.cr(), p, 0, 3, 0, 21, {{0, color.lighter(0.45)}, {0.5, color}, {1, color.darker(0.35)}});
    cairo_save(c.cr());
    cairo_new_path(c.cr());
    p(c.cr());
    // The clip cuts the square-ended highlight to the rounded ends of the bar. Clipping also
    // clears the path, so the rectangle added next is filled alone, and the restore removes the
    // clip again.
    cairo_clip(c.cr());
    setRgb(c.cr(), Rgb(1, 1, 1), 0.3);
    cairo_rectangle(c.cr(), 0, 5, 280, 4);
    cairo_fill(c.cr());
    cairo_restore(c.cr());
    c.savePng(out, rel);
}

void lock(Output& out) {
    Canvas c(120, 140);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // With y growing downwards, pi to 2 pi is the upper half of the circle, from (30, 56) over the
    // top to (90, 56). The right leg continues from there, while the left leg needs its own move.
    cairo_arc(cr, 60, 56, 30, kPi, 2 * kPi);
    cairo_line_to(cr, 90, 70);
    cairo_move_to(cr, 30, 56);
    cairo_line_to(cr, 30, 70);
    setRgb(cr, Rgb(0.05, 0.06, 0.08));
    // The 18 px dark stroke under the 11 px light one leaves a 3.5 px outline on each side of the
    // shackle.
    cairo_set_line_width(cr, 18);
    cairo_stroke_preserve(cr);
    setRgb(cr, Rgb::hex(0xc8ccd4));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    // The body starts at y 66 and is drawn after the shackle, so it hides the leg ends at y 70.
    PathFn body = [](cairo_t* k) { roundRect(k, 14, 66, 92, 66, 12); };
    dropShadow(c, body, 0, 4, 5, 0.5);
    shade(cr, body, bevel(color::kGold.darker(0.1), 3, 2.2));
    cairo_new_path(cr);
    // The circle and the tapered slot are filled as one path. They overlap between y 96 and 101
    // and both run clockwise, so the overlap is filled under the winding rule; reversing the
    // slot's points would open a gap there.
    cairo_arc(cr, 60, 92, 9, 0, 2 * kPi);
    cairo_move_to(cr, 56, 96);
    cairo_line_to(cr, 64, 96);
    cairo_line_to(cr, 66, 116);
    cairo_line_to(cr, 54, 116);
    cairo_close_path(cr);
    setRgb(cr, Rgb::hex(0x3a2400));
    cairo_fill(cr);
    c.savePng(out, "ui/lock.png");
}

void coinPanel(Output& out) {
    Canvas c(240, 60);
    cairo_t* cr = c.cr();
    shade(
        cr, [](cairo_t* k) { roundRect(k, 4, 6, 232, 48, 24); }, bevel(Rgb::hex(0x142238), 2, 1.6));
    cairo_new_path(cr);
    // The pill is traced again with the same numbers as the shaded one, so the gold line sits
    // exactly on its edge. Change both together.
    roundRect(cr, 4, 6, 232, 48, 24);
    setRgb(cr, color::kGold, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The coin almost shares its centre with the pill's rounded left end at (28, 30), and the rest
    // of the pill stays empty for the amount.
    drawCoin(cr, 30, 30, 20, 0, true);
    c.savePng(out, "ui/coin_panel.png");
}

// Draws a plane's name above a thin line in the accent colour. The name is centred at x 140 and
// limited to 270 of the 280 px width, so longer names are handled by fitText.
void planeName(Output& out, const std::string& rel, const std::string& name, Rgb accent) {
    Canvas c(280, 70);
    cairo_t* cr = c.cr();
    TextStyle t = gradientText(46, Rgb(1, 1, 1), accent.lighter(0.3), 3.5, Rgb::hex(0x061226));
    t.shadow = 3;
    t.tracking = 5;
    drawText(c, name, 140, 30, fitText(name, t, 270));
    // The gradient runs from x 30 to 250, exactly the ends of the line, so the pure accent colour
    // falls in its middle at x 140.
    fillLinear(cr, [](cairo_t* k) { roundRect(k, 30, 58, 220, 5, 2.5); }, 30, 0, 250, 0,
               {{0, accent.mix(Rgb(0, 0, 0), 1.0)}, {0.5, accent}, {1, accent.mix(Rgb(0, 0, 0), 1.0)}});
    c.savePng(out, rel);
}

// ------------------------------------------------------------- shop rows

// The shop's list: a backing panel under the rows and a frame drawn over them, whose 12 px rim
// covers the lines where the list clips its rows (9 px inside the rim's outer edge on the left,
// 8 px above its bottom and 6 px below its top; see Image_ItemBg in Game_Item.json).
void listFrame(Output& out) {
    // Both pictures use this one size, so the frame lines up with the backing when they are placed
    // at the same point.
    constexpr int kW = 612, kH = 534;
    // Leaves a window of 588 by 510 in the middle of the frame, with its corner at (12, 12).
    constexpr double kRim = 12;
    {
        Canvas c(kW, kH);
        // The backing is inset by 4 px, less than the rim's 12, so its edge is hidden under the
        // frame on all sides.
        panel(c, 4, 4, kW - 8, kH - 8, 22);
        c.savePng(out, "ui/shop_list_back.png");
    }
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    PathFn outer = [](cairo_t* k) { roundRect(k, 1, 1, kW - 2, kH - 2, 22); };
    PathFn inner = [](cairo_t* k) { roundRect(k, kRim, kRim, kW - 2 * kRim, kH - 2 * kRim, 12); };
    // Both outlines run the same way round, so the usual winding rule would fill the window as
    // well. Even-odd counts the inside twice and leaves it open.
    PathFn ring = [&](cairo_t* k) {
        outer(k);
        inner(k);
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    };
    fillLinear(cr, ring, 0, 0, 0, kH,
               {{0, Rgb::hex(0x2a4a74)}, {0.5, Rgb::hex(0x1a3050)}, {1, Rgb::hex(0x0e1a2e)}});
    // The path function sets the fill rule on the context itself, so it is put back here for
    // whatever is filled afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    outer(cr);
    setRgb(cr, color::kRim, 0.95);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    inner(cr);
    setRgb(cr, Rgb::hex(0x06101c), 0.9);
    // The inner edge is stroked twice: 3 px dark, then 1.2 px bright on top, which leaves 0.9 px
    // of dark on each side of the bright line.
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    inner(cr);
    setRgb(cr, color::kRim, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    c.savePng(out, "ui/shop_list_bg.png");
}

// A unit row of the shop, anchored at its top centre; the shop's row parts are its children, placed
// from its lower-left corner. The panel reaches x 584, past a five-digit price (to 580) and the
// level-up button (to 575); the canvas grew by 20 for it, so the row sits 10 px further left in
// its cell, where the list's frame covers the clipped edge.
void unitRow(Output& out) {
    Canvas c(590, 170);
    cairo_t* cr = c.cr();
    // The panel spans x 6 to 584 and y 6 to 162. The positions that follow are canvas pixels, so
    // moving the panel means moving the well, the divider and the name plate as well.
    panel(c, 6, 6, 578, 156, 16, 0.92);
    // picture well on the left
    shade(
        cr, [](cairo_t* k) { roundRect(k, 16, 24, 114, 114, 14); }, bevel(Rgb::hex(0x0a1424), 2, 1.4));
    cairo_new_path(cr);
    // Repeats the outline of the shaded well to give it a thin rim; the numbers have to match the
    // call above.
    roundRect(cr, 16, 24, 114, 114, 14);
    setRgb(cr, color::kRim, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // divider before the button column
    setRgb(cr, color::kRim, 0.25);
    cairo_rectangle(cr, 408, 20, 2, 130);
    cairo_fill(cr);
    // light name plate: the shop writes the unit name in pure blue at (140, 110) of the row's cell,
    // 22-50 px below the row's top edge, and the description in pure green below it on the dark
    PathFn plate = [](cairo_t* k) { roundRect(k, 134, 16, 192, 38, 9); };  // ends before the toggle at x 328
    fillLinear(cr, plate, 0, 16, 0, 54, {{0, Rgb::hex(0xf4f8fc)}, {1, Rgb::hex(0xc4d2e2)}});
    // The plate is built again as a path for its border, using the same function as the fill so
    // that the two can't drift apart.
    cairo_new_path(cr);
    plate(cr);
    setRgb(cr, color::kRim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    c.savePng(out, "GameItem/tiao.png");
}

// Draws the ticked or empty box at the same size and position, so the two pictures can be
// exchanged. The face colour changes along with the mark.
void checkBox(Output& out, const std::string& rel, bool ticked) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    PathFn box = [](cairo_t* k) { roundRect(k, 6, 6, 52, 52, 12); };
    dropShadow(c, box, 0, 3, 4, 0.45);
    shade(cr, box, bevel(ticked ? color::kGreen : Rgb::hex(0x26324a), 2.5, 2));
    if (ticked) {
        cairo_new_path(cr);
        // The tick is one open line with its corner at (28, 45). It is stroked 11 px wide in dark
        // green and then 6 px in white, leaving a 2.5 px outline.
        cairo_move_to(cr, 17, 33);
        cairo_line_to(cr, 28, 45);
        cairo_line_to(cr, 48, 19);
        setRgb(cr, Rgb(0.02, 0.15, 0.04));
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        setRgb(cr, Rgb(1, 1, 1));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
        // An empty box shows a faint inner square, 8 px inside the box on every side, instead of
        // the tick.
        roundRect(cr, 14, 14, 36, 36, 8);
        setRgb(cr, color::kRim, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    c.savePng(out, rel);
}

// Writes the full heart, the empty heart and the pill behind the row of hearts. The two hearts use
// the same path and canvas, so a lost life can be shown by exchanging pictures.
void hearts(Output& out) {
    for (bool full : {false, true}) {
        Canvas c(46, 42);
        cairo_t* cr = c.cr();
        PathFn p = [](cairo_t* k) {
            // The curve starts at the bottom tip, about y 38, rises on the left to the notch at
            // about y 13, and comes back down as a mirror image on the right. All control points
            // scale with s.
            double cx = 23, cy = 21, s = 18;
            cairo_new_sub_path(k);
            cairo_move_to(k, cx, cy + s * 0.95);
            cairo_curve_to(k, cx - s * 1.3, cy + 0.05 * s, cx - s * 0.8, cy - s * 1.05, cx, cy - s * 0.42);
            cairo_curve_to(k, cx + s * 0.8, cy - s * 1.05, cx + s * 1.3, cy + 0.05 * s, cx, cy + s * 0.95);
            cairo_close_path(k);
        };
        if (full) {
            fillLinear(cr, p, 0, 4, 0, 40,
                       {{0, Rgb::hex(0xff9a9a)}, {0.5, Rgb::hex(0xf0283a)}, {1, Rgb::hex(0x9a0818)}});
            cairo_new_path(cr);
            // The highlight is painted before the outline is traced, so the outline stays on top.
            // The path is then rebuilt, since this ellipse has replaced the heart.
            ellipsePath(cr, 15, 14, 5, 3.5);
            setRgb(cr, Rgb(1, 1, 1), 0.7);
            cairo_fill(cr);
            cairo_new_path(cr);
            p(cr);
            setRgb(cr, Rgb::hex(0x3a0008));
        } else {
            // As in the full case, the heart and its outline colour have to be current at the end
            // of this branch for the shared stroke after it.
            cairo_new_path(cr);
            p(cr);
            setRgb(cr, Rgb::hex(0x0c1420), 0.85);
            cairo_fill_preserve(cr);
            setRgb(cr, Rgb::hex(0x5a6a82));
        }
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        c.savePng(out, full ? "GameItem/life.png" : "GameItem/lifebg.png");
    }
    // The backing is centred on the start button's x, the five hearts sit from 118 left of it to 50
    // right of it: the pill holds them on the canvas's left part and ends there, so it stays
    // clear of the screen's edge and leaves the countdown beside it on the background.
    Canvas c(248, 56);
    cairo_t* cr = c.cr();
    // The canvas centre is x 124, so the hearts lie between x 6 and 174. The pill covers 2 to 186,
    // and the remaining 62 px on the right stay transparent.
    PathFn pill = [](cairo_t* k) { roundRect(k, 2, 4, 184, 48, 24); };
    shade(cr, pill, bevel(Rgb::hex(0x142238), 2, 1.6));
    cairo_new_path(cr);
    pill(cr);
    setRgb(cr, Rgb::hex(0xff6a7a), 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.savePng(out, "GameItem/lovebg.png");
}

void scrollMarker(Output& out) {
    // A 10 by 60 bar centred on the canvas, with 3 px free at the sides and 2 px at the top and
    // bottom.
    Canvas c(16, 64);
    shade(
        c.cr(), [](cairo_t* k) { roundRect(k, 3, 2, 10, 60, 5); }, bevel(color::kRim.darker(0.2), 1.5, 1.2));
    c.savePng(out, "GameItem/kuai.png");
}

// ------------------------------------------------------------- game over

void overPictures(Output& out) {
    {
        Canvas c(580, 760);
        panel(c, 10, 10, 560, 736, 28, 0.94);
        c.savePng(out, "ui/over_panel.png");
    }
    {
        Canvas c(480, 120);
        TextStyle t = gradientText(80, Rgb::hex(0xffe0d0), Rgb::hex(0xff4a2a), 5, Rgb::hex(0x2a0400));
        t.glow = 12;
        t.glowColor = Rgb::hex(0xff3010);
        t.shadow = 4;
        t.tracking = 3;
        drawText(c, "GAME OVER", 240, 60, fitText("GAME OVER", t, 460));
        c.savePng(out, "ui/over_title.png");
    }
    {  // rays for ImageView_Gif
        Canvas c(380, 380);
        cairo_t* cr = c.cr();
        // The rays are centred on the square canvas, so the picture can turn about its middle
        // without wobbling.
        wheelRays(cr, 190, 190, 190, 12, 0.13, 10, {0.6, 0.9, 1, 0.7}, {0.3, 0.6, 1, 0});
        c.savePng(out, "ui/over_gif.png");
    }
    {  // halo ring for ImageView_Guan
        Canvas c(300, 300);
        cairo_t* cr = c.cr();
        double dash[] = {26, 12};
        // The dash pattern of 26 on and 12 off stays on the context until it is cleared, which
        // happens after the outer ring so that the gold ring is drawn solid.
        cairo_set_dash(cr, dash, 2, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 150, 150, 136, 0, 2 * kPi);
        setRgb(cr, color::kRim, 0.85);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 150, 150, 122, 0, 2 * kPi);
        setRgb(cr, color::kGold, 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            // Quarter turns place the dots at the right, bottom, left and top of the dashed ring.
            // With radius 12 around a ring of 136 they reach 148, just inside the 150 px half
            // width.
            double a = i * kPi / 2;
            glowDot(cr, 150 + std::cos(a) * 136, 150 + std::sin(a) * 136, 12, color::kRim, 0.9);
        }
        c.savePng(out, "ui/over_guan.png");
    }
}

void captionJob(Jobs& jobs, const std::string& rel, int w, int h, const std::string& text, Rgb color) {
    // The path serves as the job's name and as its single output. The strings are copied into the
    // lambda, since it runs after the caller's arguments are gone.
    jobs.push_back({rel, {rel}, [=](Output& out) {
                        Canvas c(w, h);
                        caption(c, text, color);
                        c.savePng(out, rel);
                    }});
}

}  // namespace

// Only registers work; nothing is drawn until the jobs are run. Each entry lists the paths its
// function writes, and that list is kept by hand, so a picture added to or removed from a function
// needs the same change here.
void addMenuJobs(Jobs& jobs) {
    jobs.push_back({"menu_bg", {"ui/menu_bg.png"}, menuBackground, 3});
    jobs.push_back({"hangar_bg",
                    {"ui/hangar_bg.png"},
                    [](Output& out) { interior(out, "ui/hangar_bg.png", Rgb::hex(0x2a6ab8), 5); },
                    2});
    jobs.push_back({"shop_bg",
                    {"ui/shop_bg.png"},
                    [](Output& out) { interior(out, "ui/shop_bg.png", Rgb::hex(0x2a9a9a), 6); },
                    2});
    // The title and the start prompt are made by one job, so both paths are listed even though two
    // functions write them.
    jobs.push_back({"logo", {"ui/menu_title.png", "ui/tap_start.png"}, [](Output& out) {
                        logo(out);
                        tapStart(out);
                    }});
    jobs.push_back(textButtonJob("ui/btn_start", 320, 100, "START", color::kOrange));
    jobs.push_back(textButtonJob("ui/btn_more", 280, 80, "MORE GAMES", color::kBlue));
    jobs.push_back(textButtonJob("ui/btn_help", 280, 80, "HELP", color::kBlue));
    jobs.push_back(textButtonJob("ui/btn_about", 280, 80, "ABOUT", color::kBlue));
    jobs.push_back(textButtonJob("ui/btn_unlock", 260, 84, "UNLOCK", color::kPurple));
    jobs.push_back(textButtonJob("ui/btn_next", 260, 90, "NEXT", color::kOrange));
    jobs.push_back(textButtonJob("ui/btn_back", 170, 72, "BACK", color::kBlue));
    jobs.push_back(textButtonJob("ui/btn_fight", 280, 96, "FIGHT!", color::kRed));
    jobs.push_back(textButtonJob("ui/btn_ok", 240, 84, "OK", color::kOrange));
    // The drawing callback is empty, which gives a plain button face without a label. The size and
    // the states work as for the labelled ones.
    jobs.push_back(buttonJob("ui/btn_blue", 300, 90, [](Canvas& c, State s) {
        button(c, color::kBlue, s, [](Canvas&, double, bool) {});
    }));
    jobs.push_back(buttonJob("ui/btn_orange", 300, 90, [](Canvas& c, State s) {
        button(c, color::kOrange, s, [](Canvas&, double, bool) {});
    }));
    // On and off are separate sets of three pictures, so six files in all; the flag is fixed in
    // each lambda and only the state varies.
    jobs.push_back(buttonJob("ui/btn_music_on", 84, 84, [](Canvas& c, State s) { musicButton(c, s, true); }));
    jobs.push_back(
        buttonJob("ui/btn_music_off", 84, 84, [](Canvas& c, State s) { musicButton(c, s, false); }));
    jobs.push_back(buttonJob("ui/arrow_l", 72, 104, [](Canvas& c, State s) { arrow(c, s, true); }));
    jobs.push_back(buttonJob("ui/arrow_r", 72, 104, [](Canvas& c, State s) { arrow(c, s, false); }));
    // the level-up button keeps the names the shop code uses
    jobs.push_back({"sjbtn",
                    {"GamePlane/sjbtn.png", "GamePlane/sjbtn_on.png", "GamePlane/sjbtn_off.png"},
                    [](Output& out) {
                        // These names don't follow the _n, _p, _d pattern that buttonJob builds,
                        // so each state is paired with its path here. The same three paths appear
                        // in the output list above.
                        const std::pair<State, const char*> v[] = {
                            {State::Normal, "GamePlane/sjbtn.png"},
                            {State::Pressed, "GamePlane/sjbtn_on.png"},
                            {State::Disabled, "GamePlane/sjbtn_off.png"}};
                        for (auto& [s, rel] : v) {
                            Canvas c(160, 66);
                            textButton(c, "LEVEL UP", color::kGreen, s);
                            c.savePng(out, rel);
                        }
                    }});
    jobs.push_back({"gm", {"GameItem/gm.png", "GameItem/gm_on.png"}, [](Output& out) {
                        // The buy button has only a normal and a pressed picture, so the two
                        // states are listed here in place of kStates.
                        for (State s : {State::Normal, State::Pressed}) {
                            Canvas c(130, 60);
                            textButton(c, "BUY", color::kOrange, s);
                            c.savePng(out, s == State::Normal ? "GameItem/gm.png" : "GameItem/gm_on.png");
                        }
                    }});
    jobs.push_back({"lvmax", {"GamePlane/lvmax.png"}, [](Output& out) {
                        Canvas c(170, 60);
                        shade(
                            c.cr(), [](cairo_t* k) { roundRect(k, 4, 6, 162, 48, 12); },
                            bevel(Rgb::hex(0x3a2a08), 2, 1.6));
                        cairo_new_path(c.cr());
                        // Traces the shaded plate again with the same numbers for its gold border.
                        roundRect(c.cr(), 4, 6, 162, 48, 12);
                        setRgb(c.cr(), color::kGold);
                        cairo_set_line_width(c.cr(), 2.5);
                        cairo_stroke(c.cr());
                        TextStyle t = labelStyle(26, Rgb::hex(0x2a1400));
                        t.fill = Rgb::hex(0xfff4b0);
                        t.fill2 = Rgb::hex(0xf0b020);
                        drawText(c, "MAX LEVEL", 85, 30, fitText("MAX LEVEL", t, 150));
                        c.savePng(out, "GamePlane/lvmax.png");
                    }});
    // The three arrays are matched by index, and the loop below runs to a fixed 4. A new plane
    // needs an entry in each array and a higher limit.
    const char* names[] = {"LYNX", "KRONOS", "KASTOR", "ALTAIR"};
    const char* files[] = {"GamePlane/llsN.png", "GamePlane/krnN.png", "GamePlane/kasN.png",
                           "GamePlane/alsN.png"};
    const Rgb accents[] = {Rgb::hex(0x4a8aff), Rgb::hex(0x2ad8c8), Rgb::hex(0xa07aff), Rgb::hex(0xa8e0ff)};
    for (int i = 0; i < 4; ++i) {
        // Copies are made for each pass and captured by value, so every job keeps its own path,
        // name and accent after the loop has moved on.
        std::string rel = files[i], name = names[i];
        Rgb accent = accents[i];
        jobs.push_back({rel, {rel}, [=](Output& out) { planeName(out, rel, name, accent); }});
    }
    // One job writes all seventeen pictures. Some are drawn inline and others by helpers that save
    // their own files; listFrame alone accounts for both shop_list paths.
    jobs.push_back({"hangar_kit",
                    {"ui/title_hangar.png", "ui/title_shop.png", "ui/coin_panel.png", "ui/panel_stats.png",
                     "ui/panel_desc.png", "ui/plane_pad.png", "ui/star_on.png", "ui/star_off.png",
                     "ui/bar_bg.png", "ui/bar_sm.png", "ui/bar_gj.png", "ui/bar_gs.png", "ui/lock.png",
                     "ui/shop_list_bg.png", "ui/shop_list_back.png", "ui/panel.png", "ui/dim.png"},
                    [](Output& out) {
                        {
                            Canvas c(400, 80);
                            banner(c, "HANGAR", color::kBlue);
                            c.savePng(out, "ui/title_hangar.png");
                        }
                        {
                            Canvas c(400, 80);
                            banner(c, "WINGMEN", Rgb::hex(0x1a9a8a));
                            c.savePng(out, "ui/title_shop.png");
                        }
                        coinPanel(out);
                        {
                            Canvas c(600, 300);
                            panel(c, 6, 6, 588, 286);
                            c.savePng(out, "ui/panel_stats.png");
                        }
                        {
                            Canvas c(360, 180);
                            panel(c, 6, 6, 348, 166, 14);
                            c.savePng(out, "ui/panel_desc.png");
                        }
                        {
                            Canvas c(420, 160);
                            cairo_t* cr = c.cr();
                            softDot(cr, 210, 80, 200, color::kRim, 0.35);
                            for (int i = 0; i < 3; ++i) {
                                cairo_new_path(cr);
                                // Three nested ellipses, with radii of 190 by 62, 154 by 50 and
                                // 118 by 38. They get fainter and thinner inwards: opacity goes
                                // 0.8, 0.6, 0.4 and width 3, 2.3, 1.6, which gives the pad its
                                // depth.
                                ellipsePath(cr, 210, 80, 190 - i * 36, 62 - i * 12);
                                setRgb(cr, color::kRim, 0.8 - i * 0.2);
                                cairo_set_line_width(cr, 3 - i * 0.7);
                                cairo_stroke(cr);
                            }
                            c.savePng(out, "ui/plane_pad.png");
                        }
                        {
                            Canvas c(44, 44);
                            // Both star canvases have to stay 44 by 44, because the star function
                            // uses fixed coordinates around (22, 23).
                            star(c, true);
                            c.savePng(out, "ui/star_on.png");
                        }
                        {
                            Canvas c(44, 44);
                            star(c, false);
                            c.savePng(out, "ui/star_off.png");
                        }
                        {
                            Canvas c(280, 24);
                            shade(
                                c.cr(), [](cairo_t* k) { roundRect(k, 1, 2, 278, 20, 9); },
                                bevel(Rgb::hex(0x0a1220), 1.5, 1.4));
                            cairo_new_path(c.cr());
                            // The border repeats the trough's outline. It is 278 by 20, slightly
                            // larger than the 276 by 18 bars that go inside it.
                            roundRect(c.cr(), 1, 2, 278, 20, 9);
                            setRgb(c.cr(), color::kRim, 0.6);
                            cairo_set_line_width(c.cr(), 1.5);
                            cairo_stroke(c.cr());
                            c.savePng(out, "ui/bar_bg.png");
                        }
                        statBar(out, "ui/bar_sm.png", color::kGreen);
                        statBar(out, "ui/bar_gj.png", color::kRed);
                        statBar(out, "ui/bar_gs.png", Rgb::hex(0xf0c020));
                        lock(out);
                        listFrame(out);
                        {
                            Canvas c(520, 360);
                            panel(c, 6, 6, 508, 348);
                            c.savePng(out, "ui/panel.png");
                        }
                        {
                            Canvas c(8, 8);
                            // One flat colour, black at about 63 percent opacity, so the tiny
                            // picture can be stretched to any size without showing it.
                            setRgb(c.cr(), Rgb(0, 0, 0), 160 / 255.0);
                            cairo_paint(c.cr());
                            c.savePng(out, "ui/dim.png");
                        }
                    }});
    // Captions differ only in path, canvas size, text and colour. The size is given by hand, so a
    // longer text may need a wider canvas.
    captionJob(jobs, "ui/lbl_sm.png", 140, 36, "LIFE", Rgb::hex(0x7aff8a));
    captionJob(jobs, "ui/lbl_gj.png", 140, 36, "ATTACK", Rgb::hex(0xff8a7a));
    captionJob(jobs, "ui/lbl_gs.png", 140, 36, "RATE", Rgb::hex(0xffe070));
    captionJob(jobs, "ui/lbl_lv.png", 64, 36, "LV", Rgb::hex(0x9ae8ff));
    captionJob(jobs, "ui/lbl_upgrade.png", 140, 36, "UPGRADE", Rgb::hex(0x9ae8ff));
    captionJob(jobs, "ui/lbl_lives.png", 120, 36, "LIVES", Rgb::hex(0xff9aa8));
    captionJob(jobs, "ui/lbl_score.png", 160, 40, "SCORE", Rgb::hex(0x9ae8ff));
    captionJob(jobs, "ui/lbl_best.png", 160, 40, "BEST", Rgb::hex(0xffe070));
    captionJob(jobs, "ui/lbl_coins.png", 160, 40, "COINS", Rgb::hex(0xffd040));
    captionJob(jobs, "ui/lbl_level.png", 160, 40, "LEVEL", Rgb::hex(0x9ae8ff));
    jobs.push_back({"shop_rows",
                    {"GameItem/tiao.png", "GameItem/isSel1.png", "GameItem/isSel2.png", "GameItem/kuai.png",
                     "GameItem/lovebg.png", "GameItem/lifebg.png", "GameItem/life.png"},
                    [](Output& out) {
                        unitRow(out);
                        checkBox(out, "GameItem/isSel1.png", true);
                        checkBox(out, "GameItem/isSel2.png", false);
                        scrollMarker(out);
                        // Writes the last three paths in the list: both hearts and the backing
                        // behind them.
                        hearts(out);
                    }});
    // overPictures already takes just the output, so it is passed directly without a lambda around
    // it.
    jobs.push_back({"game_over",
                    {"ui/over_panel.png", "ui/over_title.png", "ui/over_gif.png", "ui/over_guan.png"},
                    overPictures});
}

}  // namespace assetgen
