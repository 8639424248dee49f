// Player planes, support units, enemy planes and bosses, with their animation frames, plus the
// larger menu pictures of the planes and support units.
#include "Craft.h"

#include <algorithm>

#include "Paint.h"

namespace assetgen {

namespace {

using P = std::vector<Pt>;

// Length in user units of d device pixels (px values are device pixels).
double userPx(cairo_t* cr, double d) {
    // The vector (d, 0) goes back through the inverse of the current matrix and its length is
    // taken, which drops the sign a flip would leave. Under a scale of 2.55 one device pixel gives
    // about 0.39 units. Only the device x direction is measured, so the answer fits both axes only
    // when the scale is uniform.
    double ux = d, uy = 0;
    cairo_device_to_user_distance(cr, &ux, &uy);
    return std::hypot(ux, uy);
}

// half lists the right side of an outline and the mirror helper supplies the left, so a shape that
// crosses the centre line belongs here and a separate left and right pair in pairPart. The bevel
// sizes are multiplied by px, which keeps the relief in proportion when a picture is drawn larger.
void part(cairo_t* cr, const P& half, Rgb c, double px, bool smooth = false, double depth = 2.0) {
    shade(
        cr, [&](cairo_t* k) { smooth ? smoothMirror(k, half) : mirrorPoly(k, half); },
        bevel(c, depth * px, 1.2 * px));
}

// Keeps the order of the points, so the mirrored outline runs round in the opposite direction to
// the original.
P mirrorX(const P& p) {
    P m;
    for (auto q : p) m.push_back({-q.x, q.y});
    return m;
}

// A shape on the right and its mirror image on the left, shaded as one (the light falls across).
void pairPart(cairo_t* cr, const P& right, Rgb c, double px, bool smooth = false, double depth = 2.0) {
    // Here right is a complete closed outline, unlike the half outline that part takes. Both
    // copies go into one path, so shade is called once for the pair instead of once per side.
    shade(
        cr,
        [&](cairo_t* k) {
            if (smooth) {
                smoothClosed(k, right);
                smoothClosed(k, mirrorX(right));
            } else {
                polygon(k, right);
                polygon(k, mirrorX(right));
            }
        },
        bevel(c, depth * px, 1.2 * px));
}

void lines(cairo_t* cr, const std::vector<std::pair<Pt, Pt>>& segs, double px, Rgb c, double alpha,
           double w = 0.8) {
    cairo_save(cr);
    // The width is asked for in device pixels and converted, because cairo measures it in user
    // units. With px and scale both 2.55, a w of 1.6 is 4.08 device pixels, which comes back as
    // 1.6 units, so seams keep their weight relative to the plane.
    cairo_set_line_width(cr, userPx(cr, w * px));
    setRgb(cr, c, alpha);
    for (auto& [a, b] : segs) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_move_to(cr, -a.x, a.y);
        cairo_line_to(cr, -b.x, b.y);
    }
    // One stroke covers all segments. Cairo paints the union of a path, so a seam on the centre
    // line, which coincides with its own mirror image, gets its alpha once; a stroke per segment
    // would darken it.
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Coloured band painted inside a shape (and its mirror).
void decal(cairo_t* cr, const P& clipRight, const P& bandRight, Rgb c, double alpha = 0.9) {
    cairo_save(cr);
    // cairo_save does not cover the current path, so anything left over has to be dropped here or
    // it would become part of the clip.
    cairo_new_path(cr);
    polygon(cr, clipRight);
    polygon(cr, mirrorX(clipRight));
    // Clipping lets the band be drawn generously: plane2's band has a corner at (56, 12), outside
    // a wing that only begins at y 14 there, and the surplus is cut off. The clip is built with
    // polygon even when the part itself was drawn smooth. The restore at the end lifts it again.
    cairo_clip(cr);
    cairo_new_path(cr);
    polygon(cr, bandRight);
    polygon(cr, mirrorX(bandRight));
    setRgb(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Engraved panel seams and rivets over a shape: a dark groove with a lit lower-right lip.
void engrave(cairo_t* cr, const PathFn& path, double cell, Rgb base, double px) {
    double x1, y1, x2, y2;
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // The extents have to be read before cairo_clip, which consumes the path. They set the origin
    // of the seam grid, so the pattern moves with the shape.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_clip(cr);
    // Rows are 0.62 of a cell high, so a cell of 52 gives rows of 32.24. cell must be above zero,
    // or the loops below would not advance.
    double rowH = cell * 0.62;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass draws the dark groove, the second repeats the seams one px lower and to
        // the right in a lighter colour. They need separate strokes because each has its own
        // colour and alpha.
        double off = pass == 0 ? 0 : userPx(cr, 1.0 * px);
        setRgb(cr, pass == 0 ? base.darker(0.6) : base.lighter(0.45), pass == 0 ? 0.32 : 0.18);
        cairo_set_line_width(cr, userPx(cr, 1.0 * px));
        int row = 0;
        for (double y = y1 + rowH; y < y2; y += rowH, ++row) {
            cairo_move_to(cr, x1, y + off);
            cairo_line_to(cr, x2, y + off);
            // Odd rows start half a cell further along, which staggers the upright seams like
            // brickwork: with a cell of 52 they move by 26. Rows start at y1 + rowH, so the strip
            // above the first horizontal seam has no uprights.
            double shift = (row % 2) * cell / 2;
            for (double x = x1 + shift; x < x2; x += cell) {
                cairo_move_to(cr, x + off, y);
                cairo_line_to(cr, x + off, y + rowH);
            }
        }
        cairo_stroke(cr);
    }
    // One rivet per cell, a quarter cell in from the left edge and 0.22 of a row below the seam:
    // 13 across and about 7.1 down for a cell of 52. Rivets do not follow the half-cell stagger.
    // They are filled while the clip still holds, so none spill over the edge.
    setRgb(cr, base.darker(0.5), 0.6);
    for (double y = y1 + rowH; y < y2; y += rowH)
        for (double x = x1 + cell * 0.25; x < x2; x += cell) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y + rowH * 0.22, userPx(cr, 1.1 * px), 0, 2 * kPi);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// The outline is given twice, once to be filled and once as the clip for the seams, and smooth
// must choose the same helper both times or the seams would stop short of the edge or run past it.
// Shading comes first because it would paint over the engraving.
void platedPart(cairo_t* cr, const P& half, Rgb c, double px, bool smooth = false, double depth = 2.0,
                double cell = 52) {
    part(cr, half, c, px, smooth, depth);
    engrave(
        cr, [&](cairo_t* k) { smooth ? smoothMirror(k, half) : mirrorPoly(k, half); }, cell, c, px);
}

// The grid is laid over the extents of both halves together, so it runs on from the left shape to
// the right one and is not mirrored. The left and right plates can therefore have their seams in
// different places although the outlines match.
void platedPair(cairo_t* cr, const P& right, Rgb c, double px, bool smooth = false, double depth = 2.0,
                double cell = 44) {
    pairPart(cr, right, c, px, smooth, depth);
    engrave(
        cr,
        [&](cairo_t* k) {
            if (smooth) {
                smoothClosed(k, right);
                smoothClosed(k, mirrorX(right));
            } else {
                polygon(k, right);
                polygon(k, mirrorX(right));
            }
        },
        cell, c, px);
}

// Engine exhaust: a teardrop pointing along +y of the user space, added on top.
void flame(cairo_t* cr, double x, double y, double w, double len, Rgb c, double alpha = 1.0) {
    // w is half the width at the base and y is the base line, with the tip at y + len. The last
    // curve bulges back behind the base by 0.45 w, since its control points lie 0.6 w away.
    // Callers draw flames before the hull parts, so those parts cover any overlap.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w, y + len * 0.35, x - w * 0.35, y + len * 0.7, x, y + len);
    cairo_curve_to(cr, x + w * 0.35, y + len * 0.7, x + w, y + len * 0.35, x + w, y);
    cairo_curve_to(cr, x + w, y - w * 0.6, x - w, y - w * 0.6, x - w, y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + len);
    // The stops run along the length: nearly white at the base, a lightened c at 0.22, plain c at
    // 0.6 and full transparency at the tip, so the point fades out without an edge. All of them
    // scale with alpha.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95 * alpha);
    Rgb l = c.lighter(0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.22, l.r, l.g, l.b, 0.9 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.55 * alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Drawn after the restore, so glowDot starts from the caller's operator and not from the
    // additive one set above. The glow sits 12 percent down the flame, near the base, and reaches
    // 2.4 times its half width.
    glowDot(cr, x, y + len * 0.12, w * 2.4, c, 0.45 * alpha);
}

// Glass canopy with its glint placed toward the light in device space.
void canopy(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb tint, double px) {
    // The centre is converted as a point and the radii as distances, which ignore translation.
    // drawEnemy flips y, which makes the converted ey negative, hence the absolute values. This
    // holds for scaling and flipping; a rotated matrix would mix the two radii.
    double dx = cx, dy = cy;
    cairo_user_to_device(cr, &dx, &dy);
    double ex = rx, ey = ry;
    cairo_user_to_device_distance(cr, &ex, &ey);
    ex = std::fabs(ex);
    ey = std::fabs(ey);
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    double lw = 1.0 * px;
    // Cairo keeps a finished path in device space, so the ellipse stays put when the matrix is
    // reset. From here on the gradient, outline width and glint are in device pixels, with the
    // bright spot up and to the left of the centre. Left in user space, the highlight of a flipped
    // enemy would land at the bottom.
    cairo_identity_matrix(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(dx - ex * 0.35, dy - ey * 0.45, 0, dx, dy, std::max(ex, ey) * 1.3);
    Rgb a = tint.lighter(0.75), b = tint, d = tint.darker(0.65);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, Rgb(0.05, 0.07, 0.1), 0.9);
    cairo_set_line_width(cr, std::fabs(lw));
    cairo_stroke(cr);
    // glint
    cairo_new_path(cr);
    ellipsePath(cr, dx - ex * 0.3, dy - ey * 0.4, ex * 0.28, ey * 0.3);
    setRgb(cr, Rgb(1, 1, 1), 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An unlit lamp is still drawn as a dark dot, so its place on the craft shows in all frames. A lit
// one gets a coloured halo of 4.5 radii and then a small white one of 1.4 on top.
void navLight(cairo_t* cr, double x, double y, double r, Rgb c, bool on) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setRgb(cr, on ? c.lighter(0.5) : c.darker(0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    if (on) {
        glowDot(cr, x, y, r * 4.5, c, 0.8);
        glowDot(cr, x, y, r * 1.4, Rgb(1, 1, 1), 0.8);
    }
}

// Expects a heat near 1, which callers take from the same flicker as the flame, so the throat dims
// when the flame shortens: 0.82 gives an alpha of about 0.92 and 1.0 gives 1.0. The inner ellipse
// is set 0.1 r further along +y, the side the flame leaves from. Drawn after the hull, so the rim
// stays visible.
void nozzle(cairo_t* cr, double x, double y, double r, double px, Rgb glow, double heat) {
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x, y, r, r * 0.75);
    setRgb(cr, pal::kDarkMetal);
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb(0.02, 0.02, 0.03));
    cairo_set_line_width(cr, userPx(cr, 0.9 * px));
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x, y + r * 0.1, r * 0.6, r * 0.45);
    setRgb(cr, glow.lighter(0.3), 0.55 + 0.45 * heat);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Spinning blades over a faint disc; angle in radians.
void rotor(cairo_t* cr, double cx, double cy, double r, int blades, double angle, double px, Rgb bladeColor) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setRgb(cr, Rgb(0.85, 0.85, 0.8), 0.12);
    cairo_fill(cr);
    for (int i = 0; i < blades; ++i) {
        // Blades are spread evenly from the given angle, so turning the rotor by 2 pi / blades
        // reproduces the same picture.
        double a = angle + i * 2 * kPi / blades;
        // motion blur: three fading copies behind each blade
        for (int k = 2; k >= 0; --k) {
            // k counts down so that the sharp blade is painted last, over its ghosts. The ghosts
            // lie 0.24 and 0.12 radians back with alphas of 0.14 and 0.22, against 0.95 for the
            // blade.
            double b = a - k * 0.12;
            cairo_save(cr);
            // Moving to the hub before rotating makes the blade turn about it. The inner save and
            // restore undo both for each copy; otherwise the rotations would add up.
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, b);
            cairo_new_path(cr);
            roundRect(cr, -r * 0.06, 0, r * 0.12, r * 0.98, r * 0.05);
            setRgb(cr, bladeColor, k == 0 ? 0.95 : 0.3 - 0.08 * k);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // The hub comes last and hides the inner ends of the blades, which all start at the centre.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.12, 0, 2 * kPi);
    setRgb(cr, pal::kGunmetal);
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb(0.05, 0.05, 0.05));
    cairo_set_line_width(cr, userPx(cr, 1.0 * px));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Engine flicker per frame (relative flame length) and light blink.
double flick(int frame) {
    // Six uneven factors, so the flames do not seem to grow and shrink steadily. Frames count from
    // 0; planes with four frames use only the first four values, 1.0 to 0.9.
    static const double k[] = {1.0, 0.82, 1.12, 0.9, 1.06, 0.86};
    return k[frame % 6];
}
bool blinkOn(int frame, int frames) {
    // Lit for the first half of the cycle, rounded up: frames 0 to 2 of 6, or 0 and 1 of 4. frames
    // has to agree with the plane's entry in kPlaneFrames, or the light would be on for more or
    // less than half the time.
    return frame < (frames + 1) / 2;
}

// ------------------------------------------------------------- player planes

const Rgb kP1 = Rgb::hex(0x2f6fd6), kP2 = Rgb::hex(0x17a79c), kP3 = Rgb::hex(0x6a55d9),
          kP4 = Rgb::hex(0x5d8fd0);

// Planes are drawn nose up around the origin with y growing downward, so the nose is at y -53 and
// the engines near 45. Painting goes from back to front: flames, wings, tail, fuselage, then
// canopy, nozzles and lights. f changes only the flames, nozzle heat and lights; the outlines stay
// the same, so the frames line up.
void plane1(cairo_t* cr, int f, double px) {
    double fl = flick(f);
    flame(cr, -4.5, 45, 3.4, 17 * fl, pal::kBlueFlame);
    flame(cr, 4.5, 45, 3.4, 17 * fl, pal::kBlueFlame);
    P wing = {{6, -10}, {46, 13}, {51, 19}, {50, 25}, {30, 26}, {8, 30}};
    pairPart(cr, wing, kP1, px);
    decal(cr, wing, {{24, 2}, {50, 18}, {50, 22}, {22, 7}}, Rgb::hex(0x9ff0ff), 0.85);
    decal(cr, wing, {{10, 22}, {50, 23}, {50, 27}, {10, 29}}, kP1.darker(0.35), 0.6);
    P stab = {{6, 32}, {21, 41}, {22, 47}, {6, 46}};
    pairPart(cr, stab, kP1.darker(0.1), px);
    P fin = {{7, 22}, {10, 22}, {12, 43}, {9, 44}};
    pairPart(cr, fin, kP1.darker(0.3), px, false, 1.0);
    // Half widths of 8 to 8.5 along the middle cover the wing roots, which begin at x 6 and 8.
    // Drawn before the wings, the fuselage would show their inner edges on top of it.
    P fus = {{0, -53}, {3.5, -44}, {6.5, -30}, {8, -14}, {8.5, 10}, {8, 36}, {6, 46}, {0, 47}};
    part(cr, fus, pal::kSteel, px, true);
    lines(cr, {{{3.2, -40}, {7.8, -6}}, {{8.2, 12}, {8.0, 34}}}, px, kP1, 0.9, 1.6);
    lines(cr, {{{0.0, -12}, {0.0, 40}}}, px, Rgb(0.2, 0.25, 0.3), 0.5);
    P intake = {{8, -14}, {11, -12}, {11, -2}, {8, -1}};
    pairPart(cr, intake, pal::kDarkMetal, px, false, 1.0);
    canopy(cr, 0, -27, 4.2, 10.5, pal::kGlass, px);
    nozzle(cr, -4.5, 45.5, 3.3, px, pal::kBlueFlame, fl);
    nozzle(cr, 4.5, 45.5, 3.3, px, pal::kBlueFlame, fl);
    bool on = blinkOn(f, 6);
    navLight(cr, -49, 22, 1.5, pal::kCyanGlow, on);
    navLight(cr, 49, 22, 1.5, pal::kCyanGlow, on);
}

void plane2(cairo_t* cr, int f, double px) {
    double fl = flick(f);
    flame(cr, -20, 47, 4.0, 18 * fl, pal::kBlueFlame);
    flame(cr, 20, 47, 4.0, 18 * fl, pal::kBlueFlame);
    P wing = {{8, -4}, {50, 8}, {56, 14}, {55, 21}, {8, 22}};
    pairPart(cr, wing, kP2, px);
    decal(cr, wing, {{30, 4}, {56, 12}, {56, 16}, {30, 10}}, Rgb::hex(0xb8fff4), 0.8);
    P canard = {{8, -30}, {20, -24}, {21, -19}, {8, -20}};
    pairPart(cr, canard, kP2.darker(0.15), px);
    // The tail bar runs from x -24 to 24, and its ends are hidden under the booms drawn next,
    // which span about 14 to 26 on each side. It has to come before them for the joint to look
    // closed.
    shade(
        cr, [](cairo_t* k) { roundRect(k, -24, 36, 48, 6, 2); }, bevel(kP2.darker(0.25), 1.5 * px, 1.2 * px));
    P boom = {{20, -34}, {25, -24}, {26, 10}, {25, 44}, {20, 48}, {15, 44}, {14, 10}, {15, -24}};
    pairPart(cr, boom, pal::kSteel.darker(0.08), px, true);
    lines(cr, {{{20, -20}, {20, 40}}}, px, kP2.darker(0.2), 0.9, 2.2);
    P fus = {{0, -44}, {5, -34}, {9, -14}, {9.5, 16}, {7, 30}, {0, 33}};
    part(cr, fus, pal::kSteel, px, true);
    lines(cr, {{{4.5, -30}, {8.8, 20}}}, px, kP2, 0.9, 1.5);
    canopy(cr, 0, -22, 5, 9.5, pal::kGlass, px);
    nozzle(cr, -20, 47.5, 3.8, px, pal::kBlueFlame, fl);
    nozzle(cr, 20, 47.5, 3.8, px, pal::kBlueFlame, fl);
    // gun ports
    for (double x : {-34.0, 34.0}) {
        cairo_new_path(cr);
        roundRect(cr, x - 1.5, -2, 3, 8, 1);
        setRgb(cr, pal::kDarkMetal);
        cairo_fill(cr);
    }
    bool on = blinkOn(f, 4);
    navLight(cr, -55, 18, 1.6, pal::kCyanGlow, on);
    navLight(cr, 55, 18, 1.6, pal::kCyanGlow, on);
}

void plane3(cairo_t* cr, int f, double px) {
    double fl = flick(f);
    flame(cr, 0, 30, 4.2, 18 * fl, pal::kBlueFlame);
    flame(cr, -18, 23, 3.2, 14 * fl, pal::kBlueFlame);
    flame(cr, 18, 23, 3.2, 14 * fl, pal::kBlueFlame);
    P wing = {{0, -38}, {10, -29}, {56, 5}, {61, 13}, {42, 14}, {26, 23}, {10, 21}, {0, 27}};
    // This wing runs from the centre line out and back to it, so it is one shape for part and not
    // a pair. The same points are written out again below as the clip of the band; a change to one
    // list has to be made in the other.
    part(cr, wing, kP3, px);
    decal(cr, {{0, -38}, {10, -29}, {56, 5}, {61, 13}, {42, 14}, {26, 23}, {10, 21}, {0, 27}},
          {{22, -16}, {58, 8}, {58, 12}, {20, -11}}, Rgb::hex(0xd9ccff), 0.75);
    // glowing leading edges
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_width(cr, userPx(cr, 1.6 * px));
    setRgb(cr, pal::kCyanGlow, 0.8);
    // The strokes run just inside the wing's front edge, which goes from (10, -29) to (56, 5).
    // Both sides are in one path and are stroked together with additive colour.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 12, -27);
        cairo_line_to(cr, s * 55, 4.5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    P pod = {{18, 0}, {22, 6}, {22, 20}, {18, 23}, {14, 20}, {14, 6}};
    pairPart(cr, pod, pal::kSteel.darker(0.1), px, true);
    P fus = {{0, -47}, {5, -38}, {8, -18}, {8.5, 10}, {6, 26}, {0, 30}};
    part(cr, fus, pal::kSteel, px, true);
    lines(cr, {{{5, -34}, {8.2, 8}}}, px, kP3, 0.9, 1.4);
    canopy(cr, 0, -24, 4.6, 9.5, pal::kGlass, px);
    nozzle(cr, 0, 30, 4.0, px, pal::kBlueFlame, fl);
    nozzle(cr, -18, 23, 3.0, px, pal::kBlueFlame, fl);
    nozzle(cr, 18, 23, 3.0, px, pal::kBlueFlame, fl);
    bool on = blinkOn(f, 4);
    navLight(cr, -59, 12, 1.6, pal::kCyanGlow, on);
    navLight(cr, 59, 12, 1.6, pal::kCyanGlow, on);
}

void plane4(cairo_t* cr, int f, double px) {
    double fl = flick(f);
    flame(cr, 0, 40, 5.0, 20 * fl, pal::kBlueFlame);
    P wing = {{6, -2}, {38, -19}, {44, -16}, {37, 8}, {8, 16}};
    pairPart(cr, wing, kP4, px);
    decal(cr, wing, {{20, -6}, {42, -17}, {43, -13}, {22, -1}}, Rgb::hex(0x2fa8ff), 0.9);
    P fin = {{5, 22}, {18, 33}, {19, 40}, {5, 36}};
    pairPart(cr, fin, kP4.darker(0.2), px);
    P fus = {{0, -49}, {4, -39}, {7, -20}, {8, 0}, {7.5, 26}, {5.5, 38}, {0, 40}};
    part(cr, fus, pal::kSteel, px, true);
    lines(cr, {{{3.6, -36}, {7.6, -4}}}, px, Rgb::hex(0x2fa8ff), 0.9, 1.5);
    canopy(cr, 0, -27, 3.8, 9, pal::kGlass, px);
    // energy core over the hit box
    double pulse = 0.75 + 0.25 * fl;
    // Only the halo breathes: its alpha goes from about 0.53 at the weakest flicker, 0.82, to
    // about 0.57 at 1.12. The dot drawn over it keeps its place and radius in all frames, so the
    // marked point stays steady.
    glowDot(cr, 0, 2, 11, pal::kCyanGlow, 0.55 * pulse);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 2, 3.6, 0, 2 * kPi);
    setRgb(cr, Rgb(0.9, 1, 1));
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb::hex(0x1a6fa8));
    cairo_set_line_width(cr, userPx(cr, 1.0 * px));
    cairo_stroke(cr);
    nozzle(cr, 0, 40, 4.6, px, pal::kBlueFlame, fl);
    bool on = blinkOn(f, 6);
    navLight(cr, -42, -16, 1.5, pal::kCyanGlow, on);
    navLight(cr, 42, -16, 1.5, pal::kCyanGlow, on);
}

// ------------------------------------------------------------- support units

void support1(cairo_t* cr, int f, double px) {  // winged twin-gun pod
    // Support units animate on odd and even frames instead of using flick: the flame is 6 units
    // long on even frames and 9 on odd ones. The wing lights are lit on the even ones, when the
    // flame is short.
    flame(cr, -4, 16, 2.4, 6 + 3 * (f % 2), pal::kBlueFlame);
    flame(cr, 4, 16, 2.4, 6 + 3 * (f % 2), pal::kBlueFlame);
    P wing = {{4, -4}, {17, 6}, {17, 11}, {4, 9}};
    pairPart(cr, wing, kP1, px);
    decal(cr, wing, {{10, 1}, {17, 6}, {17, 8}, {10, 4}}, Rgb::hex(0x9ff0ff), 0.9);
    P barrel = {{4.5, -21}, {6.5, -21}, {6.5, -9}, {4.5, -9}};
    pairPart(cr, barrel, pal::kGunmetal, px, false, 1.0);
    P body = {{0, -15}, {5, -12}, {8, -2}, {8, 10}, {6, 16}, {0, 17}};
    part(cr, body, pal::kSteel, px, true);
    lines(cr, {{{4.5, -9}, {7.6, 8}}}, px, kP1, 0.9, 1.4);
    canopy(cr, 0, -6, 3, 4.5, pal::kGlass, px);
    nozzle(cr, -4, 16, 2.2, px, pal::kBlueFlame, 1.0);
    nozzle(cr, 4, 16, 2.2, px, pal::kBlueFlame, 1.0);
    navLight(cr, -17, 9, 1.2, pal::kCyanGlow, f % 2 == 0);
    navLight(cr, 17, 9, 1.2, pal::kCyanGlow, f % 2 == 0);
}

void support2(cairo_t* cr, int f, double px) {
    // The ring goes down first, then a dark slot within it, and the round body of radius 10.5
    // covers the middle of both. What stays visible is the ring to the left and right, from about
    // x 10.5 to 17.
    shade(
        cr, [](cairo_t* k) { ellipsePath(k, 0, 2, 17, 6); }, bevel(kP2.darker(0.1), 1.5 * px, 1.1 * px));
    cairo_new_path(cr);
    ellipsePath(cr, 0, 2, 12, 3.4);
    setRgb(cr, Rgb(0, 0, 0), 0.5);
    cairo_fill(cr);
    shade(
        cr, [](cairo_t* k) { ellipsePath(k, 0, 0, 10.5, 10.5); }, bevel(pal::kSteel, 2 * px, 1.2 * px));
    double pulse = f % 2 == 0 ? 1.0 : 0.6;
    glowDot(cr, 0, -1, 9, pal::kCyanGlow, 0.8 * pulse);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -1, 3.5, 0, 2 * kPi);
    setRgb(cr, Rgb(0.85, 1, 1));
    cairo_fill(cr);
    // Lit on odd frames, when the centre glow is at its weaker 0.6, so the lights and the core
    // take turns.
    navLight(cr, -16, 2, 1.3, pal::kCyanGlow, f % 2 == 1);
    navLight(cr, 16, 2, 1.3, pal::kCyanGlow, f % 2 == 1);
}

void support3(cairo_t* cr, int f, double px) {
    flame(cr, 0, 15, 3.2, 7 + 4 * (f % 2), pal::kBlueFlame);
    P wing = {{0, -18}, {4, -12}, {17, 8}, {17, 13}, {5, 12}, {0, 15}};
    part(cr, wing, kP3, px);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_width(cr, userPx(cr, 1.3 * px));
    // The edges are brightest on even frames, while the flame above is at its shorter length, 7
    // against 11.
    setRgb(cr, pal::kCyanGlow, f % 2 == 0 ? 0.9 : 0.5);
    cairo_move_to(cr, -5, -11);
    cairo_line_to(cr, -16, 8);
    cairo_move_to(cr, 5, -11);
    cairo_line_to(cr, 16, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
    P body = {{0, -20}, {3.5, -12}, {4.5, 4}, {3, 14}, {0, 15}};
    part(cr, body, pal::kSteel, px, true);
    canopy(cr, 0, -6, 2.4, 4.6, pal::kGlass, px);
}

void support4(cairo_t* cr, int f, double px) {
    // arms
    P arm = {{4, -3}, {14, -13}, {16, -11}, {6, -1}};
    pairPart(cr, arm, pal::kGunmetal, px, false, 1.0);
    P arm2 = {{4, 3}, {14, 13}, {16, 11}, {6, 1}};
    pairPart(cr, arm2, pal::kGunmetal, px, false, 1.0);
    // Steps of 22.5 degrees per frame. supportFramePaths gives this unit four frames and the
    // others two, because turning blades need more steps than a blinking light.
    double a = f * kPi / 8;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{-14, -13}, {14, -13}, {-14, 13}, {14, 13}}) {
        // x * y is positive for the upper left and lower right rotors and negative for the other
        // two, so rotors on one diagonal turn alike and neighbours turn against each other.
        rotor(cr, x, y, 8.5, 2, (x * y > 0 ? a : -a), px, Rgb(0.88, 0.92, 0.96));
    }
    // The body is painted after the arms and rotors, so it hides the inner ends of the arms, which
    // start only 4 to 6 units from the centre.
    shade(
        cr, [](cairo_t* k) { roundRect(k, -7, -9, 14, 18, 5); }, bevel(kP4.darker(0.1), 1.6 * px, 1.1 * px));
    glowDot(cr, 0, -3, 7, pal::kCyanGlow, f % 2 == 0 ? 0.9 : 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -3, 2.4, 0, 2 * kPi);
    setRgb(cr, Rgb(0.9, 1, 1));
    cairo_fill(cr);
}

// ------------------------------------------------------------- enemies

const Rgb kRed = Rgb::hex(0xc8322b), kOrange = Rgb::hex(0xe27a24), kOlive = Rgb::hex(0x8d8a3e),
          kCrimson = Rgb::hex(0xb5203c), kRust = Rgb::hex(0xb65d2b), kDarkRed = Rgb::hex(0x8f2020),
          kTan = Rgb::hex(0xb98d52), kMaroon = Rgb::hex(0x742236), kHazard = Rgb::hex(0xf0b425),
          kGreyWarm = Rgb::hex(0x5a5450), kBone = Rgb::hex(0xd9cfbf);

// Enemy drawing in a nose-up design space scaled to the half box (hw, hh); the caller flips it.
struct EnemyPen {
    cairo_t* cr;
    // hw and hh are half of the picture box after drawEnemy has taken 6 percent off. px is the
    // number of picture pixels that make one screen pixel, 2.5 for a kind shown at 0.4, so line
    // widths and bevels look equally strong on kinds of different scale.
    double hw, hh, px;
    int frame;
    // Maps fractions of the half box to user units, with x and y scaled separately: -1 in y is the
    // nose and 1 the tail. For enemy1, whose half box is 145.7 by 211.5, (0.95, 0.32) becomes
    // about (138.4, 67.7). Changing a box stretches the shapes along with it.
    Pt s(double fx, double fy) const { return {fx * hw, fy * hh}; }
    P ps(std::initializer_list<std::pair<double, double>> l) const {
        P out;
        for (auto& [x, y] : l) out.push_back(s(x, y));
        return out;
    }
    double fl() const { return flick(frame); }
    // Lit in two of four frames, which matches the four pictures that addCraftJobs makes for an
    // enemy kind.
    bool on() const { return frame % 4 < 2; }
};

// The width follows hw and the length hh, so a tall narrow box gets a long narrow flame. The
// flicker is already applied here; callers pass the resting length.
void enemyFlame(const EnemyPen& e, double fx, double fy, double fw, double flen) {
    flame(e.cr, fx * e.hw, fy * e.hh, fw * e.hw, flen * e.hh * e.fl(), pal::kOrangeFlame);
}
void enemyNozzle(const EnemyPen& e, double fx, double fy, double fr) {
    nozzle(e.cr, fx * e.hw, fy * e.hh, fr * e.hw, e.px, pal::kOrangeFlame, e.fl());
}
void enemyCanopy(const EnemyPen& e, double fx, double fy, double frx, double fry) {
    canopy(e.cr, fx * e.hw, fy * e.hh, frx * e.hw, fry * e.hh, pal::kEnemyGlass, e.px);
}
void enemyLights(const EnemyPen& e, double fx, double fy) {
    // The radius depends on px and not on the box, so lamps come out the same size on screen for
    // big and small kinds. Passing one fx lights both sides.
    double r = 2.2 * e.px;
    navLight(e.cr, -fx * e.hw, fy * e.hh, r, Rgb::hex(0xff5a3a), e.on());
    navLight(e.cr, fx * e.hw, fy * e.hh, r, Rgb::hex(0xff5a3a), e.on());
}

// The enemy functions share the order of the planes: flames, wings and tail, fuselage, then
// canopy, nozzles and lights. They draw nose up and know nothing of the flip, which drawEnemy has
// already put into the matrix. Anything placed here with a smaller y therefore ends up nearer the
// bottom of the picture.
void enemy1(const EnemyPen& e) {  // slim interceptor
    enemyFlame(e, 0, 0.93, 0.09, 0.12);
    P wing = e.ps({{0.12, -0.2}, {0.95, 0.32}, {1.0, 0.42}, {0.92, 0.5}, {0.14, 0.46}});
    pairPart(e.cr, wing, kRed, e.px, false, 2.2);
    decal(e.cr, wing, e.ps({{0.5, 0.05}, {1.0, 0.36}, {1.0, 0.42}, {0.5, 0.13}}), kHazard, 0.9);
    P stab = e.ps({{0.1, 0.66}, {0.46, 0.86}, {0.46, 0.96}, {0.1, 0.92}});
    pairPart(e.cr, stab, kRed.darker(0.15), e.px);
    P fus = e.ps({{0, -1}, {0.06, -0.86}, {0.12, -0.55}, {0.16, -0.1}, {0.15, 0.6}, {0.1, 0.92}, {0, 0.95}});
    part(e.cr, fus, kGreyWarm, e.px, true, 2.2);
    lines(e.cr, {{e.s(0.08, -0.7), e.s(0.14, 0.5)}}, e.px, kRed, 0.9, 2.0);
    enemyCanopy(e, 0, -0.5, 0.07, 0.13);
    enemyNozzle(e, 0, 0.93, 0.075);
    enemyLights(e, 0.94, 0.45);
}

void enemy2(const EnemyPen& e) {  // fighter-bomber with engine pods
    // The flame, the pod and the nozzle all sit at x 0.55 and have to move together. The pods are
    // painted over the wing and the nozzles over the ends of the pods.
    enemyFlame(e, -0.55, 0.62, 0.08, 0.2);
    enemyFlame(e, 0.55, 0.62, 0.08, 0.2);
    P wing = e.ps({{0.14, -0.32}, {1.0, 0.12}, {1.0, 0.34}, {0.16, 0.36}});
    pairPart(e.cr, wing, kOrange, e.px, false, 2.2);
    decal(e.cr, wing, e.ps({{0.7, -0.05}, {1.0, 0.1}, {1.0, 0.34}, {0.7, 0.34}}), kGreyWarm, 0.85);
    P pod = e.ps({{0.55, -0.42}, {0.63, -0.3}, {0.64, 0.5}, {0.55, 0.62}, {0.46, 0.5}, {0.47, -0.3}});
    pairPart(e.cr, pod, kBone, e.px, true, 2.2);
    P stab = e.ps({{0.1, 0.6}, {0.4, 0.78}, {0.4, 0.9}, {0.1, 0.88}});
    pairPart(e.cr, stab, kOrange.darker(0.2), e.px);
    P fus = e.ps({{0, -1}, {0.08, -0.84}, {0.16, -0.5}, {0.18, 0.1}, {0.15, 0.7}, {0.08, 0.9}, {0, 0.92}});
    part(e.cr, fus, kGreyWarm, e.px, true, 2.2);
    lines(e.cr, {{e.s(0.1, -0.6), e.s(0.16, 0.4)}}, e.px, kOrange, 0.9, 2.2);
    enemyCanopy(e, 0, -0.48, 0.08, 0.14);
    enemyNozzle(e, -0.55, 0.6, 0.07);
    enemyNozzle(e, 0.55, 0.6, 0.07);
    enemyLights(e, 0.98, 0.24);
}

void enemy3(const EnemyPen& e) {  // heavy bomber, four propellers
    P wing = e.ps({{0.08, -0.28}, {1.0, -0.14}, {1.0, 0.1}, {0.08, 0.24}});
    pairPart(e.cr, wing, kOlive, e.px, false, 2.5);
    decal(e.cr, wing, e.ps({{0.84, -0.2}, {1.0, -0.2}, {1.0, 0.2}, {0.84, 0.2}}), kRed, 0.9);
    P stab = e.ps({{0.06, 0.72}, {0.34, 0.8}, {0.34, 0.95}, {0.06, 0.97}});
    pairPart(e.cr, stab, kOlive.darker(0.15), e.px);
    P fus = e.ps({{0, -1}, {0.07, -0.9}, {0.11, -0.6}, {0.12, 0.3}, {0.09, 0.85}, {0.04, 1.0}, {0, 1.0}});
    part(e.cr, fus, kOlive.lighter(0.1), e.px, true, 2.5);
    lines(e.cr, {{e.s(0.2, -0.24), e.s(0.95, -0.12)}, {e.s(0.2, 0.18), e.s(0.95, 0.06)}}, e.px,
          kOlive.darker(0.5), 0.7, 1.4);
    enemyCanopy(e, 0, -0.78, 0.05, 0.12);
    double a = e.frame * kPi / 8;
    for (double x : {0.34, 0.68}) {
        for (double sx : {-1.0, 1.0}) {
            // The sign is folded into x, so this is a complete outline for one side, shaded on its
            // own. Both sides cannot be drawn as one pair here, because each nacelle is followed
            // by its own rotor with its own direction.
            P nac = e.ps({{sx * x, -0.55},
                          {sx * (x + 0.06), -0.44},
                          {sx * (x + 0.065), 0.16},
                          {sx * x, 0.26},
                          {sx * (x - 0.065), 0.16},
                          {sx * (x - 0.06), -0.44}});
            shade(
                e.cr, [&](cairo_t* k) { smoothClosed(k, nac); }, bevel(kGreyWarm, 2.5 * e.px, 1.2 * e.px));
            // Left and right rotors turn in opposite directions through sx. The discs have a
            // radius of 0.17 and stand at 0.34 and 0.68, two radii apart, so neighbours touch
            // without overlapping. A larger radius would make blades of one disc cross the next.
            rotor(e.cr, sx * x * e.hw, -0.56 * e.hh, 0.17 * e.hw, 3, sx * a, e.px, Rgb(0.2, 0.18, 0.16));
        }
    }
    // gunner bubbles
    enemyCanopy(e, 0, 0.5, 0.035, 0.06);
    enemyLights(e, 0.98, -0.02);
}

void enemy4(const EnemyPen& e) {  // flying-wing drone
    enemyFlame(e, -0.22, 0.55, 0.08, 0.35);
    enemyFlame(e, 0.22, 0.55, 0.08, 0.35);
    P wing = e.ps(
        {{0, -1}, {0.18, -0.72}, {1.0, 0.3}, {0.96, 0.5}, {0.6, 0.34}, {0.35, 0.62}, {0.12, 0.44}, {0, 0.6}});
    part(e.cr, wing, kCrimson, e.px, false, 2.4);
    // The clip repeats the wing outline given above and has to be changed with it, or the hazard
    // band would be cut along the old edge.
    decal(e.cr,
          e.ps({{0, -1},
                {0.18, -0.72},
                {1.0, 0.3},
                {0.96, 0.5},
                {0.6, 0.34},
                {0.35, 0.62},
                {0.12, 0.44},
                {0, 0.6}}),
          e.ps({{0.5, -0.18}, {1.0, 0.3}, {0.98, 0.42}, {0.45, -0.06}}), kHazard, 0.9);
    P hull = e.ps({{0, -0.9}, {0.1, -0.6}, {0.13, 0.1}, {0.1, 0.5}, {0, 0.56}});
    part(e.cr, hull, kGreyWarm, e.px, true, 2.4);
    // sensor eye
    double ex = 0, ey = -0.3 * e.hh;
    // Only the glow blinks, between alphas of 0.9 and 0.5. The dot over it is the same in all
    // frames, so the eye never goes out.
    glowDot(e.cr, ex, ey, 0.16 * e.hw, Rgb::hex(0xff4020), e.on() ? 0.9 : 0.5);
    cairo_new_path(e.cr);
    cairo_arc(e.cr, ex, ey, 0.045 * e.hw, 0, 2 * kPi);
    setRgb(e.cr, Rgb(1, 0.85, 0.6));
    cairo_fill(e.cr);
    enemyNozzle(e, -0.22, 0.54, 0.06);
    enemyNozzle(e, 0.22, 0.54, 0.06);
}

void enemy5(const EnemyPen& e) {  // gunship helicopter
    P boom = e.ps({{0.05, 0.2}, {0.07, 0.95}, {0, 1.0}});
    part(e.cr, boom, kRust.darker(0.1), e.px, false, 2.2);
    P tailStab = e.ps({{0.02, 0.8}, {0.26, 0.84}, {0.26, 0.92}, {0.02, 0.92}});
    pairPart(e.cr, tailStab, kRust.darker(0.2), e.px);
    P stub = e.ps({{0.18, -0.12}, {0.62, -0.06}, {0.62, 0.08}, {0.18, 0.12}});
    pairPart(e.cr, stub, kGreyWarm, e.px, false, 2.0);
    P pod = e.ps({{0.52, -0.36}, {0.58, -0.3}, {0.58, 0.16}, {0.46, 0.16}, {0.46, -0.3}});
    pairPart(e.cr, pod, kBone.darker(0.15), e.px, false, 2.0);
    P body = e.ps({{0, -0.72}, {0.16, -0.6}, {0.24, -0.3}, {0.24, 0.1}, {0.15, 0.35}, {0, 0.42}});
    part(e.cr, body, kRust, e.px, true, 2.4);
    enemyCanopy(e, 0, -0.5, 0.12, 0.12);
    // The main rotor turns 22.5 degrees per frame, 90 in four frames, which is exactly the gap
    // between its four blades. The tail rotor turns twice as fast and covers 180 degrees, the gap
    // between two blades. Both are thus back at their first picture when the four frames repeat.
    double a = e.frame * kPi / 8;
    rotor(e.cr, 0, 0.96 * e.hh, 0.14 * e.hw, 2, a * 2, e.px, Rgb(0.2, 0.18, 0.16));
    // Drawn after the body and the canopy because the disc lies above them: it reaches 0.92 of the
    // half width, and its faint fill and blades cross the fuselage.
    rotor(e.cr, 0, -0.08 * e.hh, 0.92 * e.hw, 4, a, e.px, Rgb(0.16, 0.15, 0.14));
    enemyLights(e, 0.6, 0.1);
}

void enemy6(const EnemyPen& e) {  // heavy twin-tail fighter
    enemyFlame(e, -0.13, 0.9, 0.08, 0.14);
    enemyFlame(e, 0.13, 0.9, 0.08, 0.14);
    P wing = e.ps({{0.16, -0.3}, {0.96, 0.2}, {1.0, 0.34}, {0.9, 0.4}, {0.2, 0.44}});
    pairPart(e.cr, wing, kDarkRed, e.px, false, 2.2);
    decal(e.cr, wing, e.ps({{0.3, -0.18}, {0.96, 0.2}, {0.98, 0.27}, {0.28, -0.1}}), kBone, 0.85);
    P stab = e.ps({{0.16, 0.64}, {0.56, 0.78}, {0.56, 0.9}, {0.16, 0.92}});
    pairPart(e.cr, stab, kDarkRed.darker(0.1), e.px);
    // The fins stand against the sides of the hull: their inner edge starts at x 0.22, the half
    // width of the fuselage in that stretch, so both stay visible after the fuselage has been
    // painted.
    P fin = e.ps({{0.22, 0.5}, {0.27, 0.5}, {0.3, 0.9}, {0.25, 0.92}});
    pairPart(e.cr, fin, kGreyWarm, e.px, false, 1.5);
    P fus = e.ps({{0, -1}, {0.08, -0.84}, {0.17, -0.44}, {0.22, 0.0}, {0.22, 0.7}, {0.16, 0.9}, {0, 0.92}});
    part(e.cr, fus, kGreyWarm.lighter(0.05), e.px, true, 2.2);
    lines(e.cr, {{e.s(0.09, -0.72), e.s(0.2, 0.0)}}, e.px, kDarkRed, 0.9, 2.2);
    enemyCanopy(e, 0, -0.5, 0.08, 0.14);
    enemyNozzle(e, -0.13, 0.9, 0.07);
    enemyNozzle(e, 0.13, 0.9, 0.07);
    enemyLights(e, 0.96, 0.32);
}

void enemy7(const EnemyPen& e) {  // transport with two propellers
    P wing = e.ps({{0.08, -0.2}, {1.0, -0.08}, {1.0, 0.12}, {0.08, 0.22}});
    pairPart(e.cr, wing, kTan, e.px, false, 2.4);
    decal(e.cr, wing, e.ps({{0.86, -0.12}, {1.0, -0.12}, {1.0, 0.16}, {0.86, 0.16}}), kRed, 0.9);
    P stab = e.ps({{0.06, 0.72}, {0.4, 0.8}, {0.4, 0.94}, {0.06, 0.96}});
    pairPart(e.cr, stab, kTan.darker(0.15), e.px);
    P fus = e.ps({{0, -0.95}, {0.1, -0.86}, {0.15, -0.55}, {0.16, 0.4}, {0.1, 0.9}, {0, 0.98}});
    part(e.cr, fus, kTan.lighter(0.08), e.px, true, 2.4);
    lines(e.cr, {{e.s(0.0, -0.3), e.s(0.0, 0.7)}}, e.px, kTan.darker(0.5), 0.6, 1.4);
    enemyCanopy(e, 0, -0.72, 0.09, 0.09);
    double a = e.frame * kPi / 8;
    for (double sx : {-1.0, 1.0}) {
        double x = 0.5;
        P nac = e.ps({{sx * x, -0.45},
                      {sx * (x + 0.07), -0.36},
                      {sx * (x + 0.075), 0.3},
                      {sx * x, 0.38},
                      {sx * (x - 0.075), 0.3},
                      {sx * (x - 0.07), -0.36}});
        shade(
            e.cr, [&](cairo_t* k) { smoothClosed(k, nac); }, bevel(kGreyWarm, 2.4 * e.px, 1.2 * e.px));
        // Four blades and steps of 22.5 degrees bring the rotor back to its first position after
        // four frames. At x 0.5 with a radius of 0.25 a disc spans 0.25 to 0.75, clear of the
        // fuselage, whose half width is at most 0.16.
        rotor(e.cr, sx * x * e.hw, -0.47 * e.hh, 0.25 * e.hw, 4, sx * a, e.px, Rgb(0.18, 0.17, 0.15));
    }
    enemyLights(e, 0.98, 0.02);
}

void enemy8(const EnemyPen& e) {  // strike fighter with canards
    enemyFlame(e, -0.12, 0.9, 0.09, 0.14);
    enemyFlame(e, 0.12, 0.9, 0.09, 0.14);
    P wing = e.ps({{0.16, -0.1}, {1.0, 0.48}, {1.0, 0.6}, {0.2, 0.62}});
    pairPart(e.cr, wing, kMaroon, e.px, false, 2.2);
    P canard = e.ps({{0.12, -0.56}, {0.52, -0.36}, {0.52, -0.28}, {0.14, -0.34}});
    pairPart(e.cr, canard, kMaroon.lighter(0.08), e.px);
    P fus = e.ps({{0, -1}, {0.08, -0.82}, {0.16, -0.4}, {0.2, 0.2}, {0.18, 0.78}, {0.14, 0.92}, {0, 0.94}});
    part(e.cr, fus, kGreyWarm.darker(0.2), e.px, true, 2.2);
    // glowing conduits
    cairo_save(e.cr);
    cairo_set_operator(e.cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_width(e.cr, userPx(e.cr, 2.4 * e.px));
    // The conduits brighten together with the wing lights, and dim to 0.6 instead of going dark.
    // They begin at x 0.22, just beside the hull, and the additive operator lets the wing colour
    // show through.
    setRgb(e.cr, pal::kOrangeFlame, e.on() ? 0.95 : 0.6);
    for (double sx : {-1.0, 1.0}) {
        Pt a = e.s(sx * 0.22, 0.0), b = e.s(sx * 0.95, 0.5);
        cairo_move_to(e.cr, a.x, a.y);
        cairo_line_to(e.cr, b.x, b.y);
    }
    cairo_stroke(e.cr);
    cairo_restore(e.cr);
    enemyCanopy(e, 0, -0.48, 0.075, 0.14);
    enemyNozzle(e, -0.12, 0.9, 0.075);
    enemyNozzle(e, 0.12, 0.9, 0.075);
    enemyLights(e, 0.98, 0.56);
}

void enemy9(const EnemyPen& e) {  // dive missile
    enemyFlame(e, 0, 0.8, 0.22, 0.22);
    P fin = e.ps({{0.22, 0.3}, {0.98, 0.72}, {0.98, 0.86}, {0.22, 0.8}});
    pairPart(e.cr, fin, kGreyWarm, e.px, false, 2.2);
    P canard = e.ps({{0.2, -0.4}, {0.6, -0.2}, {0.6, -0.12}, {0.2, -0.2}});
    pairPart(e.cr, canard, kGreyWarm.lighter(0.1), e.px);
    P body = e.ps({{0, -1}, {0.12, -0.86}, {0.24, -0.55}, {0.27, -0.1}, {0.27, 0.7}, {0.22, 0.8}, {0, 0.82}});
    part(e.cr, body, kHazard, e.px, true, 2.4);
    // hazard stripes
    cairo_save(e.cr);
    // The clip uses smoothMirror on the same points as the body, which was drawn smooth, so the
    // stripes end at its curved edge. decal would cut them along polygon edges instead.
    cairo_new_path(e.cr);
    smoothMirror(e.cr, body);
    cairo_clip(e.cr);
    setRgb(e.cr, Rgb(0.1, 0.08, 0.06), 0.85);
    for (int i = 0; i < 6; ++i) {
        // Six slanted stripes start from -0.3 to 0.55 of the half height on the left and lie 0.2
        // higher on the right. Each is 0.07 thick in steps of 0.17, which leaves 0.1 of yellow
        // between them. They span the whole box and rely on the clip for their ends.
        double y0 = (-0.3 + i * 0.17) * e.hh;
        cairo_new_path(e.cr);
        cairo_move_to(e.cr, -e.hw, y0);
        cairo_line_to(e.cr, e.hw, y0 - 0.2 * e.hh);
        cairo_line_to(e.cr, e.hw, y0 - 0.13 * e.hh);
        cairo_line_to(e.cr, -e.hw, y0 + 0.07 * e.hh);
        cairo_close_path(e.cr);
        cairo_fill(e.cr);
    }
    cairo_restore(e.cr);
    // The red tip goes over the body and reuses its first two outline points, so that its front
    // edge follows the nose.
    P tip = e.ps({{0, -1}, {0.12, -0.86}, {0.17, -0.76}, {0, -0.74}});
    part(e.cr, tip, kRed, e.px, true, 2.0);
    enemyNozzle(e, 0, 0.8, 0.18);
    navLight(e.cr, 0, -0.62 * e.hh, 3 * e.px, Rgb::hex(0xff3a20), e.on());
}

void enemy10(const EnemyPen& e) {  // elite forward-swept fighter
    enemyFlame(e, -0.12, 0.92, 0.09, 0.14);
    enemyFlame(e, 0.12, 0.92, 0.09, 0.14);
    // Smaller y is nearer the nose, so a root starting at 0.1 and a tip at -0.24 give wings that
    // sweep forward. The lights at y -0.18 follow the tips.
    P wing = e.ps({{0.16, 0.1}, {0.9, -0.24}, {1.0, -0.16}, {0.92, 0.14}, {0.2, 0.5}});
    pairPart(e.cr, wing, kRed, e.px, false, 2.2);
    decal(e.cr, wing, e.ps({{0.6, -0.14}, {0.92, -0.26}, {1.0, -0.16}, {0.64, -0.02}}), pal::kGold, 0.95);
    P stab = e.ps({{0.14, 0.64}, {0.52, 0.74}, {0.54, 0.86}, {0.14, 0.9}});
    pairPart(e.cr, stab, kRed.darker(0.2), e.px);
    P canard = e.ps({{0.12, -0.6}, {0.42, -0.5}, {0.42, -0.42}, {0.13, -0.44}});
    pairPart(e.cr, canard, pal::kGold.darker(0.15), e.px);
    P fus = e.ps({{0, -1}, {0.07, -0.84}, {0.16, -0.46}, {0.2, 0.1}, {0.18, 0.78}, {0.14, 0.92}, {0, 0.94}});
    part(e.cr, fus, Rgb::hex(0x3b302c), e.px, true, 2.2);
    lines(e.cr, {{e.s(0.08, -0.75), e.s(0.18, 0.2)}}, e.px, pal::kGold, 0.95, 2.2);
    enemyCanopy(e, 0, -0.5, 0.07, 0.14);
    enemyNozzle(e, -0.12, 0.92, 0.075);
    enemyNozzle(e, 0.12, 0.92, 0.075);
    enemyLights(e, 0.98, -0.18);
}

// ------------------------------------------------------------- bosses

struct BossSpec {
    // The size the craft is centred in, before craftWithShadow adds its margin. In the table w is
    // hitW plus 60, which leaves 30 on each side for wing tips and lights beyond the hit box.
    int w, h;        // canvas
    // drawBoss builds its outlines from these two numbers, so changing a hit box also reshapes the
    // wing drawn around it.
    int hitW, hitH;  // hit box: full width, from the centre line upward
    Rgb hull, armour, glow;
    // Measured from the centre with y upward, while the drawing has y downward, so the sign of y
    // has to be turned before use. The list is empty for bosses whose turrets are placed by hand
    // in their case of drawBoss.
    std::vector<std::pair<double, double>> guns;  // launcher offsets (y up)
    bool gunDeck = true;  // outlying turrets stand on an armoured deck (off where the body carries them)
};

const std::vector<BossSpec>& bossSpecs() {
    // Row n - 1 belongs to case n in drawBoss, so rows cannot be reordered alone. The table is
    // built on the first call, and the language guarantees that this happens once even if several
    // threads get there together.
    static const std::vector<BossSpec> specs = {
        {495, 300, 435, 70, Rgb::hex(0xb8302a), Rgb::hex(0x4d4a4c), Rgb::hex(0xff7a2a), {}},
        {518, 300, 458, 64, Rgb::hex(0xd9762a), Rgb::hex(0x4f4640), Rgb::hex(0xffb03a), {}},
        {452, 310, 392, 76, Rgb::hex(0xc89a32), Rgb::hex(0x4a4338), Rgb::hex(0xff9a2a), {}},
        {604, 360, 544, 124, Rgb::hex(0xa4532c), Rgb::hex(0x3f3a36), Rgb::hex(0xff6a2a), {}},
        {567,
         320,
         507,
         67,
         Rgb::hex(0x962a2a),
         Rgb::hex(0x45403c),
         Rgb::hex(0xffc23a),
         {{-50, 134}, {50, 134}, {105, 25}, {-105, 25}, {-183, 95}, {183, 95}}},
        {567,
         300,
         507,
         67,
         Rgb::hex(0xb02850),
         Rgb::hex(0x3e3440),
         Rgb::hex(0xffa040),
         {{181, 3}, {198, 22}, {-147, 28}, {-171, -7}, {-181, 3}, {-198, 22}, {147, -28}, {171, -7}}},
        {452,
         300,
         392,
         76,
         Rgb::hex(0xc0602a),
         Rgb::hex(0x44403a),
         Rgb::hex(0xffa040),
         {{63, -93}, {-63, -93}, {172, -98}, {-172, -98}}},
        {614,
         370,
         554,
         142,
         Rgb::hex(0x5c5a5e),
         Rgb::hex(0x8a2a24),
         Rgb::hex(0xff4a2a),
         {{110, -138},
          {-110, -138},
          {97, -15},
          {-97, -15},
          {235, -115},
          {-235, -115},
          {207, -55},
          {-207, -55}},
         false},
        {495,
         320,
         435,
         70,
         Rgb::hex(0x9c3c1c),
         Rgb::hex(0x3a3430),
         Rgb::hex(0xffd040),
         {{0, -140}, {70, 0}, {-70, 0}, {150, 90}, {-150, 90}, {-60, -69}, {60, -69}}},
        {567,
         320,
         507,
         67,
         Rgb::hex(0x2e2a2c),
         Rgb::hex(0xc9a040),
         Rgb::hex(0xff3a3a),
         {{99, -67}, {-99, -67}, {0, -101}, {52, -119}, {-52, -119}, {205, -40}, {-205, -40}}},
    };
    return specs;
}

void turret(cairo_t* cr, double x, double y, double r, const BossSpec& s, int frame, double px) {
    // The base ring is shaded first and the barrel laid over it, running from the centre toward
    // +y, the direction the boss flies. For a radius of 13 the barrel is 5.72 wide and 19.5 long.
    shade(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r, r); }, bevel(s.armour.lighter(0.1), 2 * px, 1.3 * px));
    // barrel pointing down
    shade(
        cr, [&](cairo_t* k) { roundRect(k, x - r * 0.22, y, r * 0.44, r * 1.5, r * 0.15); },
        bevel(pal::kDarkMetal, 1.2 * px, 1.0 * px));
    // Even frames are hot and odd ones dim. The frame alone decides, so all turrets of a boss
    // flash together, with the stronger glow at the muzzle, 1.5 radii from the centre.
    double heat = (frame % 2 == 0) ? 1.0 : 0.55;
    glowDot(cr, x, y + r * 1.5, r * 1.1, s.glow, 0.7 * heat);
    glowDot(cr, x, y, r * 0.7, s.glow, 0.5 * heat);
}

void bossCore(cairo_t* cr, double x, double y, double r, const BossSpec& s, int frame, double px) {
    // Frames 0 to 3 give 0.7, 1.0, 0.7 and 0.4, one full beat in four pictures. The outer glow
    // takes it as a factor on its radius: for r 18 it reaches about 30, 43, 30 and 17 units.
    double pulse = 0.7 + 0.3 * std::sin(frame * kPi / 2);
    shade(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 1.25, r * 1.25); },
        bevel(s.armour, 2.5 * px, 1.4 * px));
    glowDot(cr, x, y, r * 2.4 * pulse, s.glow, 0.65);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    // The inner circle of the gradient is moved up and left by 0.3 r, so the ball looks lit from
    // the same side as the canopies.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    Rgb a = s.glow.lighter(0.7), b = s.glow, d = s.glow.darker(0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glowDot(cr, x, y, r * 0.8, Rgb(1, 1, 1), 0.5 * pulse);
}

// Rear engines: flames go up (toward -y on the picture).
void bossEngine(cairo_t* cr, double x, double y, double r, const BossSpec& s, int frame, double px) {
    double fl = flick(frame);
    cairo_save(cr);
    // Moving to the engine has to come before the flip, so that y is mirrored about the nozzle.
    // The other way round the engine itself would land on the opposite side of the centre. flame
    // and nozzle can then draw at the origin as if pointing along +y.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
    flame(cr, 0, 0, r * 0.9, r * 3.2 * fl, pal::kOrangeFlame);
    nozzle(cr, 0, 0, r, px, s.glow, fl);
    cairo_restore(cr);
}

void bossLights(cairo_t* cr, const std::vector<Pt>& pts, int frame, double px) {
    // The index shifts the phase by one frame per lamp, so light runs along the list: lamp 0 is on
    // in frames 0 and 1, lamp 1 in frames 3 and 0, lamp 2 in frames 2 and 3. The order of the
    // points therefore sets the direction.
    for (size_t i = 0; i < pts.size(); ++i)
        navLight(cr, pts[i].x, pts[i].y, 2.4 * px, Rgb::hex(0xff4a2a), (frame + int(i)) % 4 < 2);
}

void drawBoss(cairo_t* cr, int n, int frame) {
    // n has to be 1 to 10, since it is used as an index without clamping. The picture has y
    // downward with the nose at the bottom, so engines stand at negative y and guns point toward
    // positive y.
    const BossSpec& s = bossSpecs()[size_t(n - 1)];
    double hw = s.hitW / 2.0, hb = s.hitH;  // hit band: y from -hb to 0
    double px = 1.0;
    // Turns the y-up gun offsets of the table into picture coordinates. Cases call it after their
    // plates, because turrets drawn earlier would be painted over.
    auto gunTurrets = [&](double r) {
        for (auto [gx, gy] : s.guns) turret(cr, gx, -gy, r, s, frame, px);
    };
    // Turrets away from the body stand on an armoured deck: per side, the convex hull of the
    // turret rings and their anchors on the wing band, drawn under wing and hull.
    if (!s.guns.empty() && s.gunDeck) {
        P pts;
        for (auto [gx, gy] : s.guns) {
            // Only guns on the centre line or to the right of it are gathered, as platedPair adds
            // the mirror image.
            if (gx < 0) continue;
            // Two rings of twelve points with radius 20 are laid for a gun: one round the gun, one
            // at the same x halfway up the hit band. For boss 10 the gun at (99, -67) gives rings
            // at y 67 and y -33.5, so the deck reaches from the turret back to the wing. The
            // radius exceeds that of the turrets, which leaves a rim around them.
            for (double y : {-gy, -hb * 0.5})
                for (int k = 0; k < 12; ++k) {
                    double a = k * kPi / 6;
                    pts.push_back({gx + std::cos(a) * 20, y + std::sin(a) * 20});
                }
        }
        // The hull is built with the monotone chain method, which needs the points ordered by x
        // and then by y.
        std::sort(pts.begin(), pts.end(),
                  [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        // Twice the signed area of the triangle o, a, b. Its sign tells which way the path turns
        // at a, and zero means that the three lie on one line.
        auto cross = [](const Pt& o, const Pt& a, const Pt& b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
        };
        P hull;
        for (int pass = 0; pass < 2; ++pass) {
            // Remembers where this pass begins, so that the second chain cannot remove points of
            // the first while it straightens itself.
            size_t base = hull.size();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Pt& q = pass == 0 ? pts[i] : pts[pts.size() - 1 - i];
                // Drops the last point while it does not turn the right way; the equality also
                // removes points on a straight edge and duplicates. For the corners of a unit
                // square in sorted order, (0, 1) is dropped when (1, 0) arrives, and the first
                // chain becomes (0, 0), (1, 0), (1, 1).
                while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), q) <= 0)
                    hull.pop_back();
                hull.push_back(q);
            }
            // The last point of one chain is the first of the other, so it is taken off to keep it
            // from appearing twice. This needs pts not to be empty, which holds because the gun
            // lists that get here have a gun at x 0 or more.
            hull.pop_back();
        }
        if (hull.size() >= 3) platedPair(cr, hull, s.armour.lighter(0.08), px, false, 3, 40);
    }
    // The cases share one order: engines, wings, decals, hull, then core, turrets and lights,
    // which must end on top. Outlines use hb and hw where they should follow the hit box, and
    // plain numbers where they should not.
    switch (n) {
        case 1: {  // crimson flying fortress
            bossEngine(cr, -60, -hb - 40, 12, s, frame, px);
            bossEngine(cr, 60, -hb - 40, 12, s, frame, px);
            P wing = {{0, -hb - 30}, {90, -hb - 10}, {hw, -hb + 6}, {hw + 8, -10},
                      {hw - 30, 6},  {120, 10},      {60, 40},      {0, 60}};
            platedPart(cr, wing, s.hull, px, false, 3);
            // The clip is the wing outline written out a second time, so both lists have to change
            // together.
            decal(cr,
                  {{0, -hb - 30},
                   {90, -hb - 10},
                   {hw, -hb + 6},
                   {hw + 8, -10},
                   {hw - 30, 6},
                   {120, 10},
                   {60, 40},
                   {0, 60}},
                  {{150, -hb}, {hw, -hb + 8}, {hw + 4, -hb + 22}, {150, -hb + 14}}, pal::kGold, 0.9);
            P hull = {{0, -hb - 50}, {40, -hb - 30}, {52, 0}, {40, 80}, {18, 130}, {0, 140}};
            platedPart(cr, hull, s.armour, px, true, 3);
            lines(cr, {{{30, -hb - 20}, {44, 60}}, {{100, -hb + 4}, {190, -12}}}, px, s.hull.darker(0.5), 0.8,
                  1.6);
            bossCore(cr, 0, -20, 18, s, frame, px);
            // This boss has no guns in the table, so its three turrets are set here: one on the
            // centre line toward the nose and one on each wing.
            turret(cr, 0, 70, 13, s, frame, px);
            turret(cr, -120, -14, 10, s, frame, px);
            turret(cr, 120, -14, 10, s, frame, px);
            bossLights(cr, {{-hw - 2, -12}, {hw + 2, -12}}, frame, px);
            break;
        }
        case 2: {  // twin hull
            bossEngine(cr, -130, -hb - 70, 13, s, frame, px);
            bossEngine(cr, 130, -hb - 70, 13, s, frame, px);
            P wing = {{0, -hb}, {hw, -hb + 10}, {hw + 6, 0}, {hw - 20, 10}, {0, 16}};
            platedPart(cr, wing, s.hull, px, false, 3);
            // A closed outline around x 130, which is also the x of the engine, the seam, the
            // turret and the lamp of that side. Moving the hull means moving them all.
            P hullR = {{130, -hb - 64}, {152, -hb - 40}, {158, 40}, {148, 110},
                       {130, 130},      {112, 110},      {102, 40}, {108, -hb - 40}};
            platedPair(cr, hullR, s.armour, px, true, 3);
            lines(cr, {{{130, -hb - 30}, {130, 100}}}, px, s.hull, 0.9, 3);
            P bridge = {{0, -hb - 20}, {30, -hb}, {34, 30}, {20, 60}, {0, 66}};
            platedPart(cr, bridge, s.armour.lighter(0.1), px, true, 3);
            bossCore(cr, 0, -24, 16, s, frame, px);
            turret(cr, -130, 60, 14, s, frame, px);
            turret(cr, 130, 60, 14, s, frame, px);
            turret(cr, 0, 40, 11, s, frame, px);
            bossLights(cr, {{-hw - 2, -6}, {hw + 2, -6}, {-130, 125}, {130, 125}}, frame, px);
            break;
        }
        case 3: {  // hornet
            bossEngine(cr, 0, -hb - 70, 16, s, frame, px);
            P wing = {{0, -hb - 40}, {60, -hb - 30}, {hw, -hb - 20}, {hw + 4, -hb + 20},
                      {hw - 20, 0},  {80, 6},        {40, 30},       {0, 20}};
            platedPart(cr, wing, s.hull, px, false, 3);
            decal(cr, wing, {{120, -hb - 26}, {hw, -hb - 20}, {hw + 4, -hb - 4}, {120, -hb - 12}},
                  Rgb(0.1, 0.08, 0.06), 0.85);
            // The second dark stripe lies nearer the nose than the first. Both are cut to the
            // wing, and the body painted later covers the inner part of the wing but not the
            // stripes, which begin at x 100.
            decal(cr, wing, {{100, -hb + 6}, {hw - 10, -hb + 10}, {hw - 14, -hb + 24}, {100, -hb + 20}},
                  Rgb(0.1, 0.08, 0.06), 0.85);
            P pincer = {{30, 30}, {70, 80}, {62, 140}, {44, 100}, {22, 60}};
            platedPair(cr, pincer, s.armour, px, true, 3);
            P body = {{0, -hb - 70}, {30, -hb - 40}, {40, 0}, {30, 60}, {0, 90}};
            platedPart(cr, body, s.armour.lighter(0.12), px, true, 3);
            bossCore(cr, 0, 20, 17, s, frame, px);
            turret(cr, 0, -hb - 10, 11, s, frame, px);
            // The first two lamps sit at the tips of the pincers, (62, 140) in the outline above,
            // and the other two at the wing ends.
            bossLights(cr, {{-62, 140}, {62, 140}, {-hw, -hb}, {hw, -hb}}, frame, px);
            break;
        }
        case 4: {  // leviathan: a flying wing, one broad chevron with a saw-tooth trailing edge
            for (double x : {-190.0, -70.0, 70.0, 190.0}) bossEngine(cr, x, -hb - 22, 14, s, frame, px);
            // With hb 124 the rear edge runs through y -138, -158, -128, -150, -122 and -136, and
            // this alternation makes the saw teeth. The engines are painted first and stand behind
            // that edge.
            P wing = {{0, -hb - 14},  {55, -hb - 34},     {105, -hb - 4}, {165, -hb - 26}, {220, -hb + 2},
                      {hw, -hb - 12}, {hw + 8, -hb + 40}, {150, -10},     {60, 60},        {0, 96}};
            platedPart(cr, wing, s.hull, px, false, 3.5);
            decal(cr, wing, {{hw - 70, -hb - 14}, {hw + 8, -hb - 12}, {hw + 8, -hb + 40}, {hw - 70, -hb + 8}},
                  pal::kGold, 0.85);
            lines(cr, {{{60, -hb - 20}, {60, 50}}, {{130, -hb - 10}, {130, 0}}, {{200, -hb - 6}, {200, -60}}},
                  px, s.hull.darker(0.5), 0.7, 1.6);
            P hump = {{0, -hb - 30}, {44, -hb - 10}, {60, -20}, {40, 50}, {0, 76}};
            platedPart(cr, hump, s.armour, px, true, 3.5);
            bossCore(cr, 0, -50, 22, s, frame, px);
            // The outer pair stands lower than the inner one, following the edge of the wing: with
            // hb 124, x 120 gives y -84 and x 200 gives y -68. Both branches yield the same height
            // for mirrored positions.
            for (double x : {-200.0, -120.0, 120.0, 200.0})
                turret(cr, x, x < 0 ? -hb + 40 + (std::fabs(x) - 120) * 0.2 : -hb + 40 + (x - 120) * 0.2, 12,
                       s, frame, px);
            turret(cr, 0, 30, 15, s, frame, px);
            bossLights(cr, {{-hw - 4, -hb + 14}, {hw + 4, -hb + 14}}, frame, px);
            break;
        }
        case 5: {  // carrier: a round flight deck between two outrigger hulls
            bossEngine(cr, -200, -hb - 80, 13, s, frame, px);
            bossEngine(cr, 200, -hb - 80, 13, s, frame, px);
            bossEngine(cr, 0, -hb - 116, 15, s, frame, px);
            P spar = {{0, -hb + 4}, {hw - 10, -hb + 14}, {hw - 10, -hb + 44}, {0, -hb + 50}};
            platedPart(cr, spar, s.hull.darker(0.1), px, false, 3);
            P pod = {{200, -hb - 74}, {226, -hb - 40}, {232, 30}, {220, 110},
                     {200, 136},      {180, 110},      {168, 30}, {174, -hb - 40}};
            platedPair(cr, pod, s.hull, px, true, 3);
            // An ellipse is not a list of points, so the deck calls shade and engrave directly
            // instead of platedPart. It covers the middle of the spar. The two outlines must
            // agree, as the second one is the clip for the seams.
            shade(
                cr, [&](cairo_t* k) { ellipsePath(k, 0, -40, 150, 150); },
                bevel(s.armour, 3.5 * px, 1.4 * px));
            engrave(
                cr, [&](cairo_t* k) { ellipsePath(k, 0, -40, 150, 150); }, 40, s.armour, px);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -40, 118, 0, 2 * kPi);
            setRgb(cr, pal::kGold, 0.85);
            // A plain width is enough here, because bosses are drawn without scaling and one unit
            // is one pixel.
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            lines(cr, {{{0, -150}, {0, 70}}}, px, pal::kGold, 0.8, 2.5);
            gunTurrets(13);
            bossCore(cr, 0, -40, 20, s, frame, px);
            bossLights(cr, {{-hw + 10, -hb + 28}, {hw - 10, -hb + 28}, {-200, 134}, {200, 134}}, frame, px);
            break;
        }
        case 6: {  // stingray
            bossEngine(cr, -40, -hb - 60, 12, s, frame, px);
            bossEngine(cr, 40, -hb - 60, 12, s, frame, px);
            P ray = {{0, -hb - 60}, {110, -hb - 40}, {hw, -hb + 20}, {hw + 4, 10},
                     {180, 30},     {90, 60},        {0, 120}};
            platedPart(cr, ray, s.hull, px, true, 3);
            // The ray is drawn smooth, but decal clips it along straight lines between the same
            // points. The outer end of the band is therefore held 10 and 20 units inside hw, away
            // from the curved tip.
            decal(
                cr,
                {{0, -hb - 60}, {110, -hb - 40}, {hw, -hb + 20}, {hw + 4, 10}, {180, 30}, {90, 60}, {0, 120}},
                {{60, -hb - 30}, {hw - 10, -hb + 30}, {hw - 20, -hb + 42}, {60, -hb - 14}}, s.armour, 0.8);
            P tail = {{0, -hb - 60}, {8, -hb - 100}, {0, -hb - 140}};
            platedPart(cr, tail, s.armour, px, false, 2);
            gunTurrets(11);
            bossCore(cr, 0, 10, 18, s, frame, px);
            bossLights(cr, {{-hw, 6}, {hw, 6}}, frame, px);
            break;
        }
        case 7: {  // cross
            bossEngine(cr, -63, -hb - 60, 12, s, frame, px);
            bossEngine(cr, 63, -hb - 60, 12, s, frame, px);
            P wing = {{0, -hb}, {hw, -hb - 30}, {hw + 4, -hb - 6}, {60, 0}, {0, 10}};
            platedPart(cr, wing, s.hull, px, false, 3);
            // The forward arms end around (172, 90) and (164, 110), which is where the outer guns
            // at (172, -98) of the table land once y is turned. Arms and table have to be changed
            // together.
            P fwd = {{0, -10}, {60, 10}, {172, 90}, {164, 110}, {40, 60}, {0, 50}};
            platedPart(cr, fwd, s.hull.darker(0.1), px, false, 3);
            P hull = {{0, -hb - 70}, {36, -hb - 40}, {44, 40}, {24, 120}, {0, 130}};
            platedPart(cr, hull, s.armour, px, true, 3);
            gunTurrets(12);
            bossCore(cr, 0, -30, 16, s, frame, px);
            bossLights(cr, {{-hw, -hb - 20}, {hw, -hb - 20}, {-168, 104}, {168, 104}}, frame, px);
            break;
        }
        case 8: {  // titan: an armoured hexagon on forward-swept wings that carry the outer guns
            for (double x : {-150.0, -50.0, 50.0, 150.0}) bossEngine(cr, x, -hb - 40, 14, s, frame, px);
            // The outer part of this wing reaches forward to y 146 and carries the guns at x 235
            // and 207, which is why the table turns the separate deck off for this boss.
            P stub = {{0, -hb + 6}, {hw - 30, -70}, {hw, -40}, {hw, 130}, {hw - 34, 146}, {170, 70}, {0, 30}};
            platedPart(cr, stub, s.hull, px, false, 3.5);
            decal(cr, stub, {{hw - 36, -80}, {hw, -40}, {hw, 130}, {hw - 36, 140}}, s.armour, 0.9);
            P hex = {{0, -hb - 40}, {120, -hb - 40}, {190, -50}, {120, 150}, {0, 150}};
            platedPart(cr, hex, s.hull.lighter(0.12), px, false, 3.5, 44);
            // The inner hexagon repeats the outer one at a smaller size, and the three seams below
            // join matching corners, such as (120, 150) to (96, 116). Moving a corner of either
            // shape leaves its seam hanging.
            P inner = {{0, -hb - 6}, {96, -hb - 6}, {146, -50}, {96, 116}, {0, 116}};
            decal(cr, hex, inner, s.armour.darker(0.1), 0.55);
            lines(cr, {{{120, -hb - 40}, {96, -hb - 6}}, {{190, -50}, {146, -50}}, {{120, 150}, {96, 116}}},
                  px, Rgb(0.1, 0.1, 0.1), 0.8, 1.6);
            gunTurrets(13);
            bossCore(cr, 0, -50, 26, s, frame, px);
            bossLights(cr, {{-hw + 4, -20}, {hw - 4, -20}, {-120, 148}, {120, 148}}, frame, px);
            break;
        }
        case 9: {  // scorpion
            bossEngine(cr, -100, -hb - 50, 12, s, frame, px);
            bossEngine(cr, 100, -hb - 50, 12, s, frame, px);
            P wing = {{0, -hb - 10}, {hw - 40, -hb - 20}, {hw, -hb + 10}, {hw - 10, 0}, {100, 20}, {0, 24}};
            platedPart(cr, wing, s.hull, px, false, 3);
            P claw = {{40, 10}, {150, 40}, {180, 100}, {150, 130}, {140, 90}, {100, 60}, {30, 50}};
            platedPair(cr, claw, s.armour.lighter(0.15), px, true, 3);
            // The tail begins at -hb - 10 and the body painted after it at -hb - 20, so the body
            // hides the root of the tail.
            P tail = {{0, -hb - 10}, {22, -hb - 40}, {16, -130}, {0, -150}};
            platedPart(cr, tail, s.armour, px, true, 3);
            P body = {{0, -hb - 20}, {50, -hb}, {60, 40}, {30, 110}, {0, 120}};
            platedPart(cr, body, s.hull.lighter(0.1), px, true, 3);
            gunTurrets(11);
            bossCore(cr, 0, 30, 17, s, frame, px);
            bossLights(cr, {{-hw + 2, -hb + 6}, {hw - 2, -hb + 6}}, frame, px);
            break;
        }
        // Stands for boss 10, given that n is within 1 to 10. The horns are the points from (hw +
        // 4, 40) to (hw - 52, 92); their y is positive, so they point the way the boss flies.
        default: {  // overlord: a crescent whose horns reach forward
            for (double x : {-120.0, 0.0, 120.0}) bossEngine(cr, x, -hb - 78, 14, s, frame, px);
            P crescent = {{0, -hb - 70}, {150, -hb - 50}, {hw - 20, -hb + 10}, {hw + 4, 40}, {hw - 20, 120},
                          {hw - 52, 92}, {hw - 70, 30},   {150, -hb + 20},     {0, -hb + 4}};
            platedPart(cr, crescent, s.hull, px, true, 3);
            decal(cr, crescent, {{60, -hb - 60}, {hw, -hb}, {hw, -hb + 16}, {60, -hb - 44}}, s.armour, 0.95);
            P hull = {{0, -hb - 60}, {54, -hb - 30}, {62, 40}, {44, 110}, {0, 140}};
            platedPart(cr, hull, s.hull.lighter(0.12), px, true, 3);
            decal(cr, hull, {{0, -hb - 50}, {14, -hb - 50}, {14, 120}, {0, 120}}, s.armour, 0.9);
            gunTurrets(12);
            bossCore(cr, 0, 0, 22, s, frame, px);
            bossLights(cr, {{-hw + 18, 118}, {hw - 18, 118}, {-50, 108}, {50, 108}}, frame, px);
            break;
        }
    }
}

std::string bossName(int n) {
    // The zero is a fixed part of the name and not padding: 9 gives boss09 and 10 gives boss010.
    return "plane/boss/boss0" + std::to_string(n);
}

// ------------------------------------------------------------- registration helpers

void drawCentered(Canvas& c, const std::function<void(cairo_t*)>& draw, double scale = 1.0) {
    // Puts the origin at the middle of the canvas. The move comes before the scale, so the centre
    // stays in place whatever the scale is.
    cairo_save(c.cr());
    cairo_translate(c.cr(), c.width() / 2.0, c.height() / 2.0);
    cairo_scale(c.cr(), scale, scale);
    draw(c.cr());
    cairo_restore(c.cr());
}

// A craft picture with its soft shadow cast down and to the right onto the ground (light from
// the upper left), and optionally a light halo around it. The margin is kept on every side so
// the craft stays centred in the picture.
void craftWithShadow(Output& out, const std::string& rel, int w, int h, double margin, double dx, double dy,
                     int blur, const std::function<void(cairo_t*)>& draw, double haloAlpha = 0) {
    // The margin is added on both sides and rounded as a whole: a plane of 112 by 108 with margin
    // 11 gets a canvas of 134 by 130.
    int cw = w + int(std::lround(2 * margin)), ch = h + int(std::lround(2 * margin));
    // The craft is drawn alone on a canvas of its own, because the shadow is made from its
    // finished surface. The final picture is then built from the bottom up: shadow, halo if
    // wanted, craft.
    Canvas craft(cw, ch);
    drawCentered(craft, draw);
    Canvas c(cw, ch);
    shadowOf(c, craft.surface(), dx, dy, blur, 0.38);
    // a light halo hugging the outline, for craft that must read at a glance on dark ground
    if (haloAlpha > 0) shadowOf(c, craft.surface(), 0, 0, 2, haloAlpha, Rgb::hex(0xe8fbff));
    paintSurface(c, craft.surface(), 0, 0);
    c.savePng(out, rel);
}

// The wingmen are small and dark: a light halo makes them read on grass and night ground.
constexpr double kWingmanHalo = 0.9;

// Number of pictures for planes 1 to 4. The same counts are passed to blinkOn inside the plane
// functions, so both places change together.
const int kPlaneFrames[] = {6, 4, 4, 6};
const char* kHangarNames[] = {"lls", "krn", "kas", "als"};
// Scale of each plane in its large hangar picture. Plane 4 stands further left than the others,
// so it is drawn smaller for its wing to clear the bobbing left arrow.
const double kHangarScale[] = {2.55, 2.55, 2.55, 2.15};

std::vector<std::string> planeFramePaths(int type) {
    std::vector<std::string> v;
    std::string base = "plane/fighter/p" + std::to_string(type);
    // The first picture has no number and the rest count from 2, so the position in the list
    // equals the frame passed to the drawing code: for plane 1, index 1 is p1_2.png and index 5 is
    // p1_6.png.
    v.push_back(base + ".png");
    for (int f = 2; f <= kPlaneFrames[type - 1]; ++f) v.push_back(base + "_" + std::to_string(f) + ".png");
    return v;
}

std::vector<std::string> supportFramePaths(int type) {
    // The trailing 1 is a fixed digit after the type, so type 4 gives p41.png, p41_2.png and on to
    // p41_4.png, distinct from the plane files such as p4.png.
    std::string base = "plane/fighter/p" + std::to_string(type) + "1";
    std::vector<std::string> v{base + ".png", base + "_2.png"};
    if (type == 4) {
        v.push_back(base + "_3.png");
        v.push_back(base + "_4.png");
    }
    return v;
}

// Large menu picture of a plane: glow disc, shadow, the plane at a large scale.
void hangarPicture(Output& out, const std::string& rel, int type, int size, double scale, bool backdrop) {
    Canvas c(size, size);
    if (backdrop) {
        cairo_t* cr = c.cr();
        double r = size * 0.46;
        cairo_pattern_t* g =
            cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.75, 1.0, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.15, 0.4, 0.8, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.15, 0.4, 0);
        cairo_set_source(cr, g);
        // Painting the whole canvas is fine because a cairo gradient continues its last stop
        // outward, and that stop has no alpha. Beyond 0.46 of the size the corners stay
        // transparent.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    Canvas plane(size, size);
    // scale goes in twice: as the matrix it enlarges the shapes, and as px it enlarges lines and
    // bevels by the same factor. With px left at 1 the big picture would have hair-thin outlines.
    drawCentered(
        plane, [&](cairo_t* cr) { drawPlayerPlane(cr, type, 0, scale); }, scale);
    // The shadow grows with the picture: at size 320 it is shifted by 12.8 and 19.2 with a blur of
    // 11, at 120 by 4.8 and 7.2 with a blur of 5. The added 2 keeps a small picture from getting a
    // hard edge.
    shadowOf(c, plane.surface(), size * 0.04, size * 0.06, int(size * 0.03) + 2, 0.45);
    paintSurface(c, plane.surface(), 0, 0);
    c.savePng(out, rel);
}

void supportPicture(Output& out, const std::string& rel, int type, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double r = size * 0.47;
    cairo_pattern_t* g = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.7, 1.0, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.3, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    int w, h;
    supportSize(type, w, h);
    // The longer side fills 78 percent of the picture. Type 1, 36 by 44, at size 110 gets 85.8 /
    // 44 = 1.95, so units of different proportions look equally large.
    double scale = size * 0.78 / std::max(w, h);
    Canvas unit(size, size);
    drawCentered(
        unit, [&](cairo_t* k) { drawSupport(k, type, 0, scale); }, scale);
    shadowOf(c, unit.surface(), size * 0.04, size * 0.06, 4, 0.45);
    paintSurface(c, unit.surface(), 0, 0);
    c.savePng(out, rel);
}

// Scale at which an enemy picture is shown, by kind - 1. The pictures are drawn larger by its
// inverse, so a lower value means more pixels for the same size on screen.
const double kEnemyScale[] = {0.4, 0.4, 0.5, 0.5, 0.5, 0.4, 0.5, 0.6, 0.5, 0.6};
// Half width and half height on screen, in the order of kEnemyScale. Both tables are indexed by
// kind and must keep the same length and order.
const int kEnemyHalf[][2] = {{62, 90}, {80, 95},   {160, 97},  {79, 48},  {80, 85},
                             {80, 96}, {120, 102}, {107, 139}, {80, 100}, {107, 139}};

}  // namespace

// ------------------------------------------------------------- public drawing entry points

void playerPlaneSize(int type, int& w, int& h) {
    // Size of the plane without the margin. type must be 1 to 4, because the index is used as it
    // comes, whereas drawPlayerPlane clamps it.
    static const int s[][2] = {{112, 108}, {120, 112}, {124, 104}, {100, 100}};
    w = s[type - 1][0];
    h = s[type - 1][1];
}

void drawPlayerPlane(cairo_t* cr, int type, int frame, double px) {
    using Draw = void (*)(cairo_t*, int, double);
    static const Draw kPlanes[] = {plane1, plane2, plane3, plane4};
    // A type out of range draws the nearest plane, so 0 gives plane 1 and 9 gives plane 4.
    kPlanes[std::clamp(type, 1, 4) - 1](cr, frame, px);
}

void supportSize(int type, int& w, int& h) {
    static const int s[][2] = {{36, 44}, {40, 40}, {38, 44}, {44, 44}};
    w = s[type - 1][0];
    h = s[type - 1][1];
}

void drawSupport(cairo_t* cr, int type, int frame, double px) {
    using Draw = void (*)(cairo_t*, int, double);
    static const Draw kSupports[] = {support1, support2, support3, support4};
    kSupports[std::clamp(type, 1, 4) - 1](cr, frame, px);
}

void drawEnemy(cairo_t* cr, int kind, int frame, double w, double h, double px) {
    using Draw = void (*)(const EnemyPen&);
    static const Draw kKinds[] = {enemy1, enemy2, enemy3, enemy4, enemy5,
                                  enemy6, enemy7, enemy8, enemy9, enemy10};
    cairo_save(cr);
    // The flip mirrors about y 0, so the caller must have put the origin at the centre of the box,
    // as drawCentered does. Light-dependent code has to allow for it, which is why canopy works in
    // device space.
    cairo_scale(cr, 1, -1);  // designed nose up, flies nose down
    // The 0.94 keeps outlines at 1.0, and the strokes on them, a little inside the box. Flames may
    // reach past the tail and use the margin.
    EnemyPen e{cr, w / 2 * 0.94, h / 2 * 0.94, px, frame};
    kKinds[std::clamp(kind, 1, 10) - 1](e);
    cairo_restore(cr);
}

void addCraftJobs(Jobs& jobs) {
    for (int type = 1; type <= 4; ++type) {
        auto paths = planeFramePaths(type);
        // The job runs later than this loop, so it keeps its own copies of type and paths. The
        // inner lambda may capture by reference, since craftWithShadow calls it before it returns.
        jobs.push_back({"plane" + std::to_string(type), paths, [type, paths](Output& out) {
                            int w, h;
                            playerPlaneSize(type, w, h);
                            // The margin of 11 also gives room to the exhaust: plane 1 has its
                            // longest flame end near y 64, and half of the enlarged height of 130
                            // is 65.
                            for (size_t f = 0; f < paths.size(); ++f)
                                craftWithShadow(out, paths[f], w, h, 11, 6, 9, 5,
                                                [&](cairo_t* cr) { drawPlayerPlane(cr, type, int(f), 1.0); });
                        }});
        auto sup = supportFramePaths(type);
        jobs.push_back({"support" + std::to_string(type), sup, [type, sup](Output& out) {
                            int w, h;
                            supportSize(type, w, h);
                            for (size_t f = 0; f < sup.size(); ++f)
                                craftWithShadow(
                                    out, sup[f], w, h, 8, 4, 6, 3,
                                    [&](cairo_t* cr) { drawSupport(cr, type, int(f), 1.0); }, kWingmanHalo);
                        }});
        std::string big = std::string("GamePlane/") + kHangarNames[type - 1] + ".png";
        std::string small = "GamePlane/p" + std::to_string(type) + ".png";
        std::string unit = "GameItem/p" + std::to_string(type) + "1.png";
        // Three menu pictures in one job: the large plane with its glow disc, a small one without,
        // and the support unit. The cost of 2 marks the job as longer than the default of 1.
        jobs.push_back({"hangar" + std::to_string(type),
                        {big, small, unit},
                        [=](Output& out) {
                            hangarPicture(out, big, type, 320, kHangarScale[type - 1], true);
                            hangarPicture(out, small, type, 120, 1.0, false);
                            supportPicture(out, unit, type, 110);
                        },
                        2});
    }
    for (int kind = 1; kind <= 10; ++kind) {
        std::string base = "plane/enemy/plane_enemy_" + std::to_string(kind);
        std::vector<std::string> paths{base + ".png", base + "_2.png", base + "_3.png", base + "_4.png"};
        jobs.push_back({"enemy" + std::to_string(kind), paths,
                        [kind, paths](Output& out) {
                            double scale = kEnemyScale[kind - 1];
                            // The picture is the screen size divided by the scale: kind 1 is 124
                            // by 180 on screen, so at 0.4 it is drawn 310 by 450, and px becomes
                            // 2.5 to match. The blur below is cut to a whole number, 12 for this
                            // kind.
                            int w = int(std::lround(2 * kEnemyHalf[kind - 1][0] / scale));
                            int h = int(std::lround(2 * kEnemyHalf[kind - 1][1] / scale));
                            // shadow offset and blur in screen units, so every kind flies at one height
                            for (int f = 0; f < 4; ++f)
                                craftWithShadow(out, paths[size_t(f)], w, h, 10 / scale, 6 / scale, 9 / scale,
                                                int(5 / scale), [&](cairo_t* cr) {
                                                    drawEnemy(cr, kind, f, w, h, 1.0 / scale);
                                                });
                        },
                        4});
    }
    jobs.push_back({"enemy_bars",
                    {"plane/enemy/plane_enemy_hpbg.png", "plane/enemy/plane_enemy_hpred.png"},
                    [](Output& out) {
                        Canvas bg(256, 9);
                        cairo_t* cr = bg.cr();
                        setRgb(cr, Rgb(0.05, 0.05, 0.07), 0.85);
                        cairo_paint(cr);
                        // Offsets of half a pixel put the one-pixel outline exactly on the border
                        // pixels; on whole coordinates it would be smeared over two rows at
                        // reduced strength.
                        cairo_rectangle(cr, 0.5, 0.5, 255, 8);
                        setRgb(cr, Rgb(0.9, 0.9, 0.9), 0.7);
                        cairo_set_line_width(cr, 1);
                        cairo_stroke(cr);
                        bg.savePng(out, "plane/enemy/plane_enemy_hpbg.png");
                        // The same 256 by 9 as the background, so the red bar fits over it without
                        // an offset. The gradient runs over the height, lightest at the top, with
                        // its middle colour at 0.4 of the height, y 3.6.
                        Canvas red(256, 9);
                        fillLinear(
                            red.cr(), [](cairo_t* k) { cairo_rectangle(k, 0, 0, 256, 9); }, 0, 0, 0, 9,
                            {{0, Rgb::hex(0xff8a7a)}, {0.4, Rgb::hex(0xe8282a)}, {1, Rgb::hex(0x8a0c12)}});
                        red.savePng(out, "plane/enemy/plane_enemy_hpred.png");
                    }});
    for (int n = 1; n <= 10; ++n) {
        std::string base = bossName(n);
        std::vector<std::string> paths{base + ".png", base + "_2.png", base + "_3.png", base + "_4.png"};
        jobs.push_back({"boss" + std::to_string(n), paths,
                        [n, paths](Output& out) {
                            const BossSpec& s = bossSpecs()[size_t(n - 1)];
                            // Four frames fit the cycles in drawBoss: the core beats once and the
                            // lamps run through once in that time, and the turrets flash twice.
                            for (int f = 0; f < 4; ++f)
                                craftWithShadow(out, paths[size_t(f)], s.w, s.h, 16, 12, 18, 9,
                                                [&](cairo_t* cr) { drawBoss(cr, n, f); });
                        },
                        3});
    }
}

}  // namespace assetgen
