/*
 * Draws the shared interface pieces onto a canvas supplied by the caller, which also saves it.
 * Rectangular and round buttons both work out a path and hand it to one routine for shadow, body,
 * gloss and rim, then call back for the label or icon with the pressed offset. Panels, banners,
 * captions and digit strips build up their own layers. Painting order matters throughout, because
 * later layers cover the edges of earlier ones.
 */
#include "UiKit.h"

#include <algorithm>
#include <array>

namespace assetgen::ui {

// Outline and shadow grow with the text but have lower limits so that small labels stay readable.
// Size 38 gives an outline of 3.42 and a shadow of 2.28; below about 16.7 the limits of 1.5 and 1
// take over.
TextStyle labelStyle(double size, Rgb outline) {
    TextStyle t = gradientText(size, Rgb(1, 1, 1), Rgb::hex(0xdfe8f5), std::max(1.5, size * 0.09), outline);
    t.shadow = std::max(1.0, size * 0.06);
    return t;
}

namespace {

// Disabled colours are first reduced to a weighted grey, then mixed half and half with a cool
// grey, so buttons of different colours end up looking alike. For kBlue the weighted grey is about
// 0.45.
Rgb stateColor(Rgb base, State s) {
    if (s == State::Disabled) {
        double g = base.r * 0.3 + base.g * 0.59 + base.b * 0.11;
        return Rgb(g, g, g).mix(Rgb(0.45, 0.47, 0.5), 0.5);
    }
    return s == State::Pressed ? base.darker(0.22) : base;
}

void glossyShape(Canvas& c, const PathFn& path, double top, double bottom, Rgb base, State s) {
    cairo_t* cr = c.cr();
    Rgb col = stateColor(base, s);
    // A pressed button has no shadow, which together with its 3 px shift makes it look pushed in.
    if (s != State::Pressed) dropShadow(c, path, 0, 3, 4, 0.45);
    // body
    fillLinear(cr, path, 0, top, 0, bottom,
               {{0, col.lighter(0.35)}, {0.45, col}, {0.55, col.darker(0.08)}, {1, col.darker(0.35)}});
    // upper gloss
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // The gloss stops at 48 percent of the height, close to where the body gradient turns darker.
    // For a 96 px round button, from 3 to 87, that is y = 43.3.
    double mid = top + (bottom - top) * 0.48;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, mid);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, s == State::Disabled ? 0.15 : 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, top, c.width(), mid - top);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The clip has to go before the rim is stroked, or the outer half of the line would be cut
    // off.
    cairo_restore(cr);
    // rims
    cairo_new_path(cr);
    path(cr);
    setRgb(cr, col.darker(0.62));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
}

}  // namespace

void button(Canvas& c, Rgb base, State s, const std::function<void(Canvas&, double, bool)>& content,
            double radius) {
    double w = c.width(), h = c.height();
    double dy = s == State::Pressed ? 3 : 0;
    // The face of a 96 px high button spans y 3 to 89, or 6 to 92 when pressed, so the space below
    // holds either the shadow or the shift. A negative radius selects 32 percent of the face
    // height, here 27.5.
    double x0 = 4, y0 = 3 + dy, bw = w - 8, bh = h - 10;
    double r = radius < 0 ? bh * 0.32 : radius;
    PathFn path = [&](cairo_t* k) { roundRect(k, x0, y0, bw, bh, r); };
    glossyShape(c, path, y0, y0 + bh, base, s);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    roundRect(cr, x0 + 3.5, y0 + 3.5, bw - 7, bh - 7, std::max(2.0, r - 3));
    setRgb(cr, Rgb(1, 1, 1), s == State::Disabled ? 0.15 : 0.35);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    content(c, dy, s == State::Disabled);
}

void textButton(Canvas& c, const std::string& text, Rgb base, State s, double textSize) {
    button(c, base, s, [&](Canvas& k, double dy, bool disabled) {
        // A text size of 0 or less means automatic: 46 percent of the face height, about 39.6 on a
        // 96 px canvas.
        double size = textSize > 0 ? textSize : (k.height() - 10) * 0.46;
        TextStyle t = labelStyle(size, stateColor(base, s).darker(0.65));
        if (disabled) {
            t.fill = Rgb(0.82, 0.83, 0.85);
            t.fill2 = Rgb(0.7, 0.71, 0.74);
        }
        t = fitText(text, t, k.width() - 30);
        drawText(k, text, k.width() / 2.0, (k.height() - 7) / 2.0 + dy, t);
    });
}

void roundButton(Canvas& c, Rgb base, State s, const std::function<void(Canvas&, double, bool)>& content) {
    double w = c.width(), h = c.height();
    double dy = s == State::Pressed ? 3 : 0;
    // Taking 6 px off the height keeps room below the circle for the shadow and the pressed shift.
    // A 96 px canvas gives r = 42 and a centre at y = 45, or 48 when pressed.
    double r = std::min(w, h - 6) / 2 - 3;
    double cx = w / 2, cy = r + 3 + dy;
    PathFn path = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, r, 0, 2 * kPi);
    };
    glossyShape(c, path, cy - r, cy + r, base, s);
    content(c, dy, s == State::Disabled);
}

void panel(Canvas& c, double x, double y, double w, double h, double radius, double alpha) {
    cairo_t* cr = c.cr();
    PathFn path = [&](cairo_t* k) { roundRect(k, x, y, w, h, radius); };
    dropShadow(c, path, 0, 5, 8, 0.5);
    fillLinear(cr, path, 0, y, 0, y + h,
               {{0, Rgb::hex(0x1d3354)}, {0.5, color::kNavy}, {1, Rgb::hex(0x0c1626)}}, alpha);
    // faint grid, like a cockpit display
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    setRgb(cr, color::kRim, 0.05);
    cairo_set_line_width(cr, 1);
    // All grid lines are collected and stroked once, so the faint colour does not double up where
    // they cross.
    for (double gx = x + 16; gx < x + w; gx += 24) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx, y + h);
    }
    for (double gy = y + 16; gy < y + h; gy += 24) {
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    path(cr);
    setRgb(cr, Rgb::hex(0x06101c), 0.9);
    // The wide dark line lies under the 2.2 px cyan one and shows 1.4 px on either side of it.
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path(cr);
    setRgb(cr, color::kRim, 0.95);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundRect(cr, x + 6, y + 6, w - 12, h - 12, std::max(2.0, radius - 5));
    setRgb(cr, color::kRim, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // corner accents
    setRgb(cr, color::kRim);
    // Each row holds a corner point 10 px inside the panel and the signs that point its two 16 px
    // arms inwards.
    for (auto [cx, cy, sx, sy] : std::vector<std::array<double, 4>>{{x + 10, y + 10, 1, 1},
                                                                    {x + w - 10, y + 10, -1, 1},
                                                                    {x + 10, y + h - 10, 1, -1},
                                                                    {x + w - 10, y + h - 10, -1, -1}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy + sy * 16);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + sx * 16, cy);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void banner(Canvas& c, const std::string& text, Rgb base) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double tail = h * 0.35;
    // ribbon ends
    for (double s : {-1.0, 1.0}) {
        double x = s < 0 ? 2 : w - 2;
        // The ends are drawn first and reach under the body, which hides their inner edge. With h
        // = 110 the left end runs from 2 to 58.5 while the body starts at 38.5. The last point
        // cuts the notch.
        std::vector<Pt> end = {{x, h * 0.3},
                               {x - s * (tail + 18), h * 0.3},
                               {x - s * (tail + 18), h * 0.92},
                               {x, h * 0.92},
                               {x - s * tail * 0.55, h * 0.61}};
        fillLinear(cr, [&](cairo_t* k) { polygon(k, end); }, 0, 0, 0, h,
                   {{0, base.darker(0.25)}, {1, base.darker(0.55)}});
    }
    PathFn body = [&](cairo_t* k) { roundRect(k, tail, 4, w - 2 * tail, h * 0.8, 8); };
    dropShadow(c, body, 0, 4, 5, 0.45);
    fillLinear(cr, body, 0, 4, 0, h * 0.84, {{0, base.lighter(0.3)}, {0.5, base}, {1, base.darker(0.35)}});
    cairo_new_path(cr);
    body(cr);
    setRgb(cr, base.darker(0.65));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundRect(cr, tail + 5, 9, w - 2 * tail - 10, h * 0.8 - 10, 5);
    setRgb(cr, color::kGold, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    TextStyle t = labelStyle(h * 0.42, base.darker(0.7));
    t.tracking = 2;
    drawText(c, text, w / 2, 4 + h * 0.4, fitText(text, t, w - 2 * tail - 30));
}

void caption(Canvas& c, const std::string& text, Rgb fill, Align align) {
    TextStyle t;
    t.size = c.height() * 0.62;
    t.fill = fill.lighter(0.3);
    t.fill2 = fill;
    t.gradient = true;
    t.outline = 2;
    t.outlineColor = Rgb::hex(0x061020);
    t.shadow = 1.5;
    t = fitText(text, t, c.width() - 6);
    // The 3 px inset at either side matches the width limit of c.width() - 6, leaving room for the
    // outline.
    double x = align == Align::Left ? 3 : (align == Align::Right ? c.width() - 3.0 : c.width() / 2.0);
    drawText(c, text, x, c.height() / 2.0, t, align);
}

void digitStrip(Canvas& c, int cellW, int cellH, const TextStyle& style) {
    // condensed digits: as tall as the cell allows, squeezed sideways to fit its width
    TextStyle t = style;
    // This replaces the size in the given style, so the cell height decides how tall the glyphs
    // are. A 26 px cell with an outline of 2 gives 20 / 0.729 = 27.4.
    t.size = (cellH - 2 * t.outline - 2) / 0.729;
    double widest = textWidth("0", t) + 2 * t.outline + 1;
    // One factor, measured on "0", applies to all glyphs so that they match in weight. The limit
    // of 1 means wide cells never stretch them.
    double squeeze = std::min(1.0, cellW / widest);
    const char glyphs[] = "./0123456789";
    for (int i = 0; i < 12; ++i) {
        cairo_t* cr = c.cr();
        // The state is saved per glyph because clips only ever shrink: without the restore, the
        // second cell would have nothing left to draw in. The clip is set before the scaling so
        // that it covers the true cell. The digit 7 is at index 9, so with 24 px cells it is
        // centred on x = 228.
        cairo_save(cr);
        cairo_rectangle(cr, i * cellW, 0, cellW, cellH);
        cairo_clip(cr);
        cairo_translate(cr, i * cellW + cellW / 2.0, 0);
        cairo_scale(cr, squeeze, 1);
        drawText(c, std::string(1, glyphs[i]), 0, cellH / 2.0, t);
        cairo_restore(cr);
    }
}

}  // namespace assetgen::ui
