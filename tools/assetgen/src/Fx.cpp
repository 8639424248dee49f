// Explosion frame sheet ("explosion.plist" + "explosion.png"), the additive spark pictures
// ("hit.jpg", "explode1.jpg" … "explode3.jpg") and the particle pictures.
#include <algorithm>
#include <sstream>

#include "Paint.h"

namespace assetgen {

namespace {

// Paints the explosion sheet, the spark flashes and the particle pictures with cairo, grouped into
// three jobs. explosionSheet makes one set of puffs and sparks and hands it to explosionFrame for
// every time step, so the same pieces travel through the whole animation. The flashes and
// particles are built in separate blocks, most with their own Canvas, and share helpers such as
// rays and softBlob. Random shapes come from Rng objects with fixed seeds, so adding or reordering
// a draw changes the shapes that follow it.
constexpr int kFrame = 192, kFrames = 14, kCols = 4;

Rgb fireColor(double heat) {
    static const std::vector<std::pair<double, Rgb>> stops = {
        {0.0, Rgb::hex(0x454040)},  {0.18, Rgb::hex(0x66503e)}, {0.35, Rgb::hex(0xb8341a)},
        {0.55, Rgb::hex(0xf07a1a)}, {0.75, Rgb::hex(0xffc040)}, {0.9, Rgb::hex(0xfff0a0)},
        {1.0, Rgb::hex(0xffffff)}};
    // explosionFrame passes values outside the ramp, up to about 1.24 at the start and below zero
    // near the end.
    heat = std::clamp(heat, 0.0, 1.0);
    for (size_t i = 1; i < stops.size(); ++i)
        if (heat <= stops[i].first)
            return stops[i - 1].second.mix(
                stops[i].second, (heat - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
    return stops.back().second;
}

// One moving piece, used for both fire puffs and sparks. (dx, dy) is the direction, of length 1
// for sparks and up to 1 for puffs, and speed is the distance covered by the end. Sparks leave r0,
// grow and heatVar at zero, and lobe is a starting angle.
struct Puff {
    double dx, dy, speed, r0, grow, heatVar, lobe;
};

// One frame of the fireball at time t in [0, 1], centred in a kFrame square at (ox, oy).
void explosionFrame(cairo_t* cr, double ox, double oy, double t, const std::vector<Puff>& puffs,
                    const std::vector<Puff>& sparks) {
    double cx = ox + kFrame / 2.0, cy = oy + kFrame / 2.0;
    // Fast start, slow finish: t = 0.5 already gives about 0.82. t must not exceed 1, since a
    // negative base with a fractional exponent yields NaN.
    double ease = 1 - std::pow(1 - t, 2.5);
    // shock ring
    if (t < 0.38) {
        // On the sheet the last frame with a ring is t = 4/13, where rr is about 90 and the outer
        // edge about 94, just inside the 96 pixel half frame.
        double rr = 24 + ease * 110, a = (0.38 - t) / 0.38;
        // Inside the inner circle the gradient continues its first stop, which has zero alpha, so
        // filling a full disc still leaves a ring.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, rr - 10, cx, cy, rr + 4);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.95, 0.8, 0.6 * a);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rr + 4, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // debris chunks thrown out and pulled down
    if (t > 0.05 && t < 0.85) {
        // Opaque until 0.6, then down to zero exactly where the enclosing condition ends at 0.85.
        double a = t < 0.6 ? 1.0 : (0.85 - t) / 0.25;
        // Every second spark also carries a chunk, so debris and streaks share directions.
        for (size_t i = 0; i < sparks.size(); i += 2) {
            const Puff& d = sparks[i];
            double dist = 12 + d.speed * 0.9 * ease;
            // User space y grows downwards, so the added 40 * t * t acts as gravity.
            double x = cx + d.dx * dist, y = cy + d.dy * dist + 40 * t * t;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, d.lobe + t * 9);
            cairo_new_path(cr);
            cairo_rectangle(cr, -2.5, -1.8, 5, 3.6);
            setRgb(cr, Rgb::hex(0x2a2220), 0.9 * a);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // fire and smoke puffs, cooler ones first so the hot core sits on top
    std::vector<std::pair<double, const Puff*>> order;
    // Heat drops with time, and sooner for fast puffs. At t = 0.5 with speed 60 and heatVar 0 it
    // is 1.1 - 0.575 - 0.181, about 0.34. The stored pointers stay valid because puffs is not
    // changed during the frame.
    for (auto& p : puffs) order.push_back({1.1 - t * 1.15 + p.heatVar - 0.22 * p.speed / 60 * ease, &p});
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [heat, p] : order) {
        double dist = p->speed * ease;
        double x = cx + p->dx * dist, y = cy + p->dy * dist - t * t * 26;  // smoke rises at the end
        double r = p->r0 + p->grow * ease;
        // Holds until 0.62 and then falls linearly, reaching 0.5 at t = 0.81. The max stops
        // rounding from pushing the last frame below zero. Since the other layers have ended by
        // then, the frame at t = 1 is practically empty.
        double fade = t < 0.62 ? 1.0 : std::max(0.0, 1 - (t - 0.62) / 0.38);
        Rgb c = fireColor(heat);
        double alpha = (heat < 0.22 ? 0.8 : 0.97) * fade;
        // three lobes give each puff a billowing outline
        for (int l = 0; l < 3; ++l) {
            // 2.1 radians is about a third of a turn, so the lobes sit evenly around the puff.
            double a = p->lobe + l * 2.1;
            double lx = x + std::cos(a) * r * 0.32, ly = y + std::sin(a) * r * 0.32,
                   lr = r * (0.78 - l * 0.06);
            // The highlight is shifted up and left for a lit look. Its offset is about 0.46 * lr,
            // so the focus stays inside the outer circle, which the gradient needs to cover the
            // whole disc.
            cairo_pattern_t* g = cairo_pattern_create_radial(lx - lr * 0.3, ly - lr * 0.35, 0, lx, ly, lr);
            Rgb hi = c.lighter(heat > 0.5 ? 0.35 : 0.15), lo = c.darker(0.35);
            cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, alpha);
            cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, alpha * 0.95);
            cairo_pattern_add_color_stop_rgba(g, 0.85, lo.r, lo.g, lo.b, alpha * 0.7);
            cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, 0);
            cairo_new_path(cr);
            cairo_arc(cr, lx, ly, lr, 0, 2 * kPi);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    // white-hot flash at the start
    if (t < 0.3) {
        double a = 1 - t / 0.3;
        glowDot(cr, cx, cy, 46 + 50 * t, Rgb(1, 0.97, 0.85), 0.95 * a);
        glowDot(cr, cx, cy, 20, Rgb(1, 1, 1), a);
    }
    // sparks streaking out and curving down
    if (t < 0.7) {
        double a = 1 - t / 0.7;
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (auto& sp : sparks) {
            // d0 is the tail and d1 the head of a streak. Its length shrinks from 26 towards 8 as
            // a fades.
            double d0 = 16 + sp.speed * ease, d1 = d0 + 8 + 18 * a;
            double x0 = cx + sp.dx * d0, y0 = cy + sp.dy * d0 + 30 * t * t;
            double x1 = cx + sp.dx * d1, y1 = cy + sp.dy * d1 + 30 * t * t * 1.15;
            // Drops a streak whose head comes within 4 pixels of the frame edge instead of letting
            // the clip cut it. At t = 5/13 a spark of speed 80 has d1 near 88.3: flying straight
            // down, the fall adds 5.1 and it is skipped, while straight up it is still drawn.
            if (std::hypot(x1 - cx, y1 - cy) > kFrame / 2.0 - 4) continue;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            setRgb(cr, Rgb::hex(0xffe9a0), a);
            cairo_set_line_width(cr, 2.4 * a + 0.6);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

void explosionSheet(Output& out) {
    Rng rng(1401);
    std::vector<Puff> puffs, sparks;
    for (int i = 0; i < 30; ++i) {
        // The square root spreads the puffs evenly over the disc. A plain uniform radius would
        // crowd them at the centre.
        double a = rng.range(0, 2 * kPi), k = std::sqrt(rng.uniform());
        // Items in braces are evaluated left to right, so the order of the rng calls is fixed.
        // Reordering the fields of Puff would change the picture.
        puffs.push_back({std::cos(a) * k, std::sin(a) * k, rng.range(40, 72), rng.range(12, 24),
                         rng.range(14, 30), rng.range(-0.14, 0.14), rng.range(0, 2 * kPi)});
    }
    for (int i = 0; i < 20; ++i) {
        double a = rng.range(0, 2 * kPi);
        sparks.push_back({std::cos(a), std::sin(a), rng.range(55, 80), 0, 0, 0, rng.range(0, 2 * kPi)});
    }
    // Rounds up: (14 + 3) / 4 gives 4 rows, a 768 x 768 sheet whose last two cells stay blank.
    int rows = (kFrames + kCols - 1) / kCols;
    Canvas sheet(kCols * kFrame, rows * kFrame);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (int i = 0; i < kFrames; ++i) {
        // Cells fill row by row: i = 6 lands at x = 384, y = 192.
        int x = (i % kCols) * kFrame, y = (i / kCols) * kFrame;
        cairo_save(sheet.cr());
        // The clip keeps glow and smoke from spilling into neighbouring cells, and the restore
        // lifts it again before the next cell.
        cairo_rectangle(sheet.cr(), x, y, kFrame, kFrame);
        cairo_clip(sheet.cr());
        // Dividing by kFrames - 1 makes the first frame exactly t = 0 and the last exactly t = 1.
        explosionFrame(sheet.cr(), x, y, i / double(kFrames - 1), puffs, sparks);
        cairo_restore(sheet.cr());
        // Frame keys count from 1 while i counts from 0.
        plist << "    <key>explosion_" << fmt2(i + 1) << ".png</key>\n    <dict>\n"
              << "      <key>x</key><integer>" << x << "</integer>\n"
              << "      <key>y</key><integer>" << y << "</integer>\n"
              << "      <key>w</key><integer>" << kFrame << "</integer>\n"
              << "      <key>h</key><integer>" << kFrame << "</integer>\n    </dict>\n";
    }
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
             "    <key>textureFileName</key><string>explosion.png</string>\n  </dict>\n</dict>\n</plist>\n";
    sheet.savePng(out, "explosion.png");
    out.writeText("explosion.plist", plist.str());
}

// Additive flashes on black (the game blends them source-alpha/one).
void rays(cairo_t* cr, double cx, double cy, int n, double r0, double r1, double width, Rgb c, double alpha,
          double rot) {
    // The save and restore confine the additive operator to the rays, so the caller's operator
    // comes back afterwards.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < n; ++i) {
        double a = rot + i * 2 * kPi / n;
        // Odd rays are 65% as long, which gives a star of alternating points. A call with n = 1
        // draws a single full-length ray.
        double len = (i % 2 == 0) ? r1 : r1 * 0.65;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        // A ray is a thin kite: it starts at r0, is widest at twice r0 and ends in a point at len.
        // Keep len well above 2 * r0 or the point folds back.
        cairo_line_to(cr, cx + std::cos(a + width) * r0 * 2, cy + std::sin(a + width) * r0 * 2);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_line_to(cr, cx + std::cos(a - width) * r0 * 2, cy + std::sin(a - width) * r0 * 2);
        cairo_close_path(cr);
        // The gradient ends at this ray's own len, so long and short rays both fade out at their
        // tips.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, len);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

void sparkPictures(Output& out) {
    {
        Canvas c(64, 64);
        glowDot(c.cr(), 32, 32, 30, Rgb::hex(0x4ab8ff), 0.9);
        // The rays go on top of the coloured glow, and the white core drawn after them hides where
        // they meet.
        rays(c.cr(), 32, 32, 8, 3, 31, 0.12, Rgb::hex(0xbff4ff), 1.0, 0.2);
        glowDot(c.cr(), 32, 32, 11, Rgb(1, 1, 1), 1.0);
        c.saveJpg(out, "hit.jpg", 92);
    }
    {
        Canvas c(112, 112);
        glowDot(c.cr(), 56, 56, 54, Rgb::hex(0xff7a20), 0.95);
        rays(c.cr(), 56, 56, 12, 5, 55, 0.09, Rgb::hex(0xffd070), 0.9, 0.0);
        glowDot(c.cr(), 56, 56, 20, Rgb(1, 1, 0.9), 1.0);
        c.saveJpg(out, "explode1.jpg", 92);
    }
    {
        Canvas c(112, 112);
        cairo_t* cr = c.cr();
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        // The strokes get wider as their radius shrinks, so the outer edge stays between 40 and
        // 41.5 while the inner edge moves from 36 to 22.5. The glow therefore spreads inwards from
        // a crisp white rim.
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 56, 56, 38 - i * 2, 0, 2 * kPi);
            setRgb(cr, i == 0 ? Rgb::hex(0xffffff) : Rgb::hex(0xffa040), 0.5 - i * 0.1);
            cairo_set_line_width(cr, 4 + i * 5);
            cairo_stroke(cr);
        }
        glowDot(cr, 56, 56, 30, Rgb::hex(0xff6a10), 0.7);
        c.saveJpg(out, "explode2.jpg", 92);
    }
    {
        Canvas c(112, 112);
        Rng rng(31);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 9; ++i) {
            double a = rng.range(0, 2 * kPi), len = rng.range(30, 54);
            // One ray per call lets every streak have its own random length and angle, which the
            // even spacing inside rays would not allow.
            rays(cr, 56, 56, 1, 4, len, 0.05, Rgb::hex(0xfff0b0), 0.95, a);
        }
        glowDot(cr, 56, 56, 26, Rgb::hex(0xffb040), 0.8);
        c.saveJpg(out, "explode3.jpg", 92);
    }
}

// Soft white blob: the basic particle (tinted by the particle colour).
void softBlob(Output& out, const std::string& rel, int size, double core) {
    Canvas c(size, size);
    double r = size / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    // core places the end of the bright middle and should stay below the fixed stop at 0.7. A
    // value of 0.18 gives a small point, 0.4 a fuller blob.
    cairo_pattern_add_color_stop_rgba(g, core, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    // Painting the whole canvas is enough: beyond radius r the gradient continues its transparent
    // last stop, so the corners stay clear.
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    c.savePng(out, rel);
}

void particlePictures(Output& out) {
    softBlob(out, "particle/spark.png", 64, 0.18);
    softBlob(out, "particle/flame.png", 64, 0.4);
    {  // four-point flare
        Canvas c(64, 64);
        glowDot(c.cr(), 32, 32, 30, Rgb(1, 1, 1), 0.8);
        // Because rays shortens odd ones, the horizontal points reach 32 pixels and the vertical
        // ones about 21.
        rays(c.cr(), 32, 32, 4, 2, 32, 0.08, Rgb(1, 1, 1), 1.0, 0);
        c.savePng(out, "particle/flare.png");
    }
    {  // smoke puff: lumpy soft cloud
        Canvas c(64, 64);
        Rng rng(64);
        for (int i = 0; i < 9; ++i) {
            // An offset of at most 10 plus a radius of at most 20 stays within the 32 pixel half
            // size, so no lump is cut off at the border.
            double x = 32 + rng.range(-10, 10), y = 32 + rng.range(-10, 10), r = rng.range(12, 20);
            softDot(c.cr(), x, y, r, Rgb(1, 1, 1), 0.55);
        }
        c.savePng(out, "particle/smoke.png");
    }
    {  // ring
        Canvas c(128, 128);
        cairo_t* cr = c.cr();
        // Four faint strokes, from 16 down to 7 wide, build a soft halo, and the last one, 4 wide,
        // is the bright line. The widest reaches 54 + 8 = 62, inside the 64 pixel half size.
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 64, 64, 54, 0, 2 * kPi);
            setRgb(cr, Rgb(1, 1, 1), i == 4 ? 0.95 : 0.15);
            cairo_set_line_width(cr, 16 - i * 3);
            cairo_stroke(cr);
        }
        c.savePng(out, "particle/ring.png");
    }
    {  // speed streak, square so particles keep its proportions
        Canvas c(64, 64);
        fillLinear(
            c.cr(), [](cairo_t* k) { roundRect(k, 29, 0, 6, 64, 3); }, 0, 0, 0, 64,
            {{0, Rgb(1, 1, 1)}, {1, Rgb(1, 1, 1)}}, 0.9);
        cairo_save(c.cr());
        // DEST_IN keeps what is already drawn and multiplies it by the alpha of the new source, so
        // the black in the gradient never shows. The streak peaks at 0.3 * 64, about 19 pixels
        // down, and fades to both ends.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_DEST_IN);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.3, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        cairo_restore(c.cr());
        c.savePng(out, "particle/streak.png");
    }
    {  // red edges of the screen, clear centre
        Canvas c(256, 256);
        // The pixels are white and only alpha varies. The middle of a side, 128 pixels out, gets
        // about 0.35, while the corners, about 181 out, are almost opaque.
        cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 60, 128, 128, 182);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        c.savePng(out, "particle/vignette.png");
    }
    {  // invincibility bubble with a hexagon pattern
        Canvas c(160, 160);
        cairo_t* cr = c.cr();
        cairo_pattern_t* g = cairo_pattern_create_radial(80, 80, 40, 80, 80, 78);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.9, 1, 0.05);
        cairo_pattern_add_color_stop_rgba(g, 0.8, 0.4, 0.9, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 1, 1, 0.0);
        cairo_new_path(cr);
        cairo_arc(cr, 80, 80, 78, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 80, 80, 74, 0, 2 * kPi);
        // Clipping also clears the current path, so the hexagons below start from an empty one.
        // The grid is larger than the circle and relies on this clip for its round edge.
        cairo_clip(cr);
        setRgb(cr, Rgb::hex(0x9ff4ff), 0.35);
        cairo_set_line_width(cr, 1.2);
        double s = 12;
        for (int row = -8; row <= 8; ++row)
            for (int col = -8; col <= 8; ++col) {
                // Columns are 18 pixels apart and rows about 20.8, with odd columns shifted half a
                // row so that the cells interlock. For negative odd columns col % 2 is -1, which
                // still counts as true.
                double x = 80 + col * s * 1.5, y = 80 + row * s * 1.732 + (col % 2 ? s * 0.866 : 0);
                cairo_new_sub_path(cr);
                for (int k = 0; k < 6; ++k) {
                    double a = k * kPi / 3;
                    if (k == 0)
                        cairo_move_to(cr, x + s * std::cos(a), y + s * std::sin(a));
                    else
                        cairo_line_to(cr, x + s * std::cos(a), y + s * std::sin(a));
                }
                cairo_close_path(cr);
            }
        // All hexagons are stroked as one path, so edges shared by two cells do not get their
        // transparency applied twice.
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 80, 80, 74, 0, 2 * kPi);
        setRgb(cr, Rgb::hex(0xcffaff), 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // With y pointing down, these angles cover the upper left, where the arc reads as a
        // reflection.
        cairo_arc(cr, 80, 80, 66, kPi * 1.1, kPi * 1.45);
        setRgb(cr, Rgb(1, 1, 1), 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        c.savePng(out, "particle/shield.png");
    }
    {  // magnet field: dashed arcs
        Canvas c(160, 160);
        cairo_t* cr = c.cr();
        double dash[] = {10, 8};
        // The dash pattern stays set on this context for all three rings: 10 units drawn, 8
        // skipped.
        cairo_set_dash(cr, dash, 2, 0);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // Radii are 40, 57 and 74. The outer rings are thinner and fainter, so the field fades
            // outwards.
            cairo_arc(cr, 80, 80, 40 + i * 17, 0, 2 * kPi);
            setRgb(cr, Rgb(1, 1, 1), 0.8 - i * 0.22);
            cairo_set_line_width(cr, 3 - i * 0.6);
            cairo_stroke(cr);
        }
        c.savePng(out, "particle/magnet_ring.png");
    }
    {  // dash aura: a pointed energy sheath around the plane, nose up
        Canvas c(160, 220);
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 80, 6);
        cairo_curve_to(cr, 150, 70, 150, 170, 80, 216);
        cairo_curve_to(cr, 10, 170, 10, 70, 80, 6);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(80, 90, 20, 80, 110, 110);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.85, 1, 0.05);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.4, 0.75, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.95, 1, 0.0);
        cairo_set_source(cr, g);
        // fill_preserve keeps the outline so that the stroke below can use the same path. A plain
        // fill would clear it and nothing would be stroked.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, Rgb::hex(0xbfefff), 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        c.savePng(out, "particle/dash.png");
    }
    {  // WARNING banner on a square transparent picture (particles are square)
        Canvas c(512, 512);
        cairo_t* cr = c.cr();
        fillLinear(
            cr, [](cairo_t* k) { cairo_rectangle(k, 0, 196, 512, 120); }, 0, 196, 0, 316,
            {{0, Rgb::hex(0x5a0808)}, {0.5, Rgb::hex(0xb01010)}, {1, Rgb::hex(0x5a0808)}}, 0.85);
        cairo_save(cr);
        // The two 14 pixel strips along the top and bottom of the banner form one clip, so the
        // warning stripes show only there and leave the middle free for the text.
        cairo_rectangle(cr, 0, 196, 512, 14);
        cairo_rectangle(cr, 0, 302, 512, 14);
        cairo_clip(cr);
        setRgb(cr, Rgb::hex(0xffc020));
        cairo_paint(cr);
        setRgb(cr, Rgb(0.1, 0.05, 0));
        for (int x = -20; x < 540; x += 28) {
            cairo_new_path(cr);
            // Stripes are 14 wide and repeat every 28, slanting 20 pixels to the left over the
            // full banner height, so the top and bottom strips show parts of the same bars. The
            // cast to double is needed because an int variable may not narrow inside braces.
            polygon(cr, {{double(x), 196}, {x + 14.0, 196}, {x - 6.0, 316}, {x - 20.0, 316}});
            cairo_fill(cr);
        }
        cairo_restore(cr);
        TextStyle t = gradientText(74, Rgb::hex(0xfff4c0), Rgb::hex(0xffa020), 4, Rgb(0.25, 0, 0));
        t.glow = 10;
        t.glowColor = Rgb::hex(0xff3010);
        t.tracking = 4;
        drawText(c, "WARNING", 256, 256, fitText("WARNING", t, 480));
        c.savePng(out, "particle/warning.png");
    }
    {  // target marker that pulses where a diving plane will strike
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_arc(cr, 32, 32, 22, 0, 2 * kPi);
        setRgb(cr, Rgb::hex(0xff3a20), 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 32, 32, 8, 0, 2 * kPi);
        setRgb(cr, Rgb::hex(0xffd040));
        cairo_fill(cr);
        glowDot(cr, 32, 32, 30, Rgb::hex(0xff4020), 0.5);
        c.savePng(out, "particle/wsparticle_09.png");
    }
    {  // turning reticle around the marker
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        // Butt caps end each arc at its exact angle. Round or square caps would reach into the
        // gaps left for the pointers.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        for (int i = 0; i < 4; ++i) {
            double a = i * kPi / 2;
            cairo_new_path(cr);
            // Leaving out 0.25 radians at both ends opens a gap of 0.5 radians around each
            // multiple of a quarter turn. The pointer drawn there spans only 0.24, with its tip
            // inwards at radius 30 and its base at 44.
            cairo_arc(cr, 48, 48, 40, a + 0.25, a + kPi / 2 - 0.25);
            setRgb(cr, Rgb::hex(0xff5a30), 0.95);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            cairo_new_path(cr);
            polygon(cr, {{48 + std::cos(a) * 30, 48 + std::sin(a) * 30},
                         {48 + std::cos(a + 0.12) * 44, 48 + std::sin(a + 0.12) * 44},
                         {48 + std::cos(a - 0.12) * 44, 48 + std::sin(a - 0.12) * 44}});
            setRgb(cr, Rgb::hex(0xffd040));
            cairo_fill(cr);
        }
        c.savePng(out, "particle/wsparticle_23.png");
    }
    {  // danger lane, stretched across the screen height by the game: the deadliest hazard, so
       // near-black edges (they show on sand and snow) around a red band and a white-hot
       // middle (they show on dark ground)
        Canvas c(16, 32);
        // Colour varies only across the width, so every row is the same and stretching the picture
        // vertically does not alter it. The stops mirror each other around 0.5, so a change on one
        // side needs its twin on the other.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 16, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.25, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.1, 0.25, 0, 0, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.22, 0.3, 0.02, 0.02, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 0.1, 0.05, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.97, 0.85, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.1, 0.05, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.78, 0.3, 0.02, 0.02, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.9, 0.25, 0, 0, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0, 0, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        c.savePng(out, "particle/wsparticle_24.png");
    }
}

}  // namespace

void addFxJobs(Jobs& jobs) {
    jobs.push_back({"explosion", {"explosion.plist", "explosion.png"}, explosionSheet, 2});
    jobs.push_back({"sparks", {"hit.jpg", "explode1.jpg", "explode2.jpg", "explode3.jpg"}, sparkPictures});
    // The names follow the order in which particlePictures writes them. A new picture needs both a
    // block there and an entry here.
    jobs.push_back(
        {"particles",
         {"particle/spark.png", "particle/flame.png", "particle/flare.png", "particle/smoke.png",
          "particle/ring.png", "particle/streak.png", "particle/vignette.png", "particle/shield.png",
          "particle/magnet_ring.png", "particle/dash.png", "particle/warning.png",
          "particle/wsparticle_09.png", "particle/wsparticle_23.png", "particle/wsparticle_24.png"},
         particlePictures});
}

}  // namespace assetgen
