// The program's icon: the first player plane climbing across a round badge of sky over
// farmland, framed by a gold ring. Drawn at every size the desktop and the web manifest ask
// for, so small sizes get their own outlines instead of a blurred copy of the large one.
#include <algorithm>

#include "Craft.h"
#include "Paint.h"

namespace assetgen {

namespace {

const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

std::string iconPath(int size) {
    return "icons/skyraid-" + std::to_string(size) + ".png";
}

// Sky, horizon and fields inside a circle of radius r around (cx, cy).
void drawBadge(cairo_t* cr, double cx, double cy, double r, double size) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    // A pale sky so the blue plane stands out from it.
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.24, 0.52, 0.86);
    cairo_pattern_add_color_stop_rgb(sky, 0.40, 0.52, 0.78, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 0.60, 0.84, 0.94, 1.00);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The ground bulges up a little: the badge reads as a view over a curved horizon.
    double horizon = cy + r * (size <= 32 ? 0.05 : 0.22);
    auto groundPath = [&](double lift) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.1, horizon + r * 0.12 - lift);
        cairo_curve_to(cr, cx - r * 0.4, horizon - r * 0.08 - lift, cx + r * 0.4, horizon - r * 0.08 - lift,
                       cx + r * 1.1, horizon + r * 0.12 - lift);
        cairo_line_to(cr, cx + r * 1.1, cy + r * 1.1);
        cairo_line_to(cr, cx - r * 1.1, cy + r * 1.1);
        cairo_close_path(cr);
    };
    // Far hills in haze, then the near fields.
    groundPath(r * 0.06);
    setRgb(cr, Rgb::hex(0x6f9fb0));
    cairo_fill(cr);
    groundPath(0);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, horizon - r * 0.1, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(ground, 0.0, 0.42, 0.66, 0.30);
    cairo_pattern_add_color_stop_rgb(ground, 1.0, 0.16, 0.36, 0.14);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    if (size >= 48) {
        // Field strips and a river converging on the horizon.
        groundPath(0);
        cairo_clip(cr);
        setRgb(cr, Rgb::hex(0xc9b45a), 0.55);
        for (int i = -3; i <= 3; i += 2) {
            cairo_move_to(cr, cx + i * r * 0.09, horizon);
            cairo_line_to(cr, cx + i * r * 0.55, cy + r);
            cairo_line_to(cr, cx + (i + 1) * r * 0.55, cy + r);
            cairo_line_to(cr, cx + (i + 1) * r * 0.09, horizon);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        setRgb(cr, Rgb::hex(0x7fd0f0), 0.9);
        cairo_move_to(cr, cx + r * 0.05, horizon);
        cairo_curve_to(cr, cx + r * 0.3, cy + r * 0.45, cx - r * 0.5, cy + r * 0.6, cx - r * 0.2,
                       cy + r * 1.1);
        cairo_line_to(cr, cx + r * 0.05, cy + r * 1.1);
        cairo_curve_to(cr, cx - r * 0.25, cy + r * 0.6, cx + r * 0.45, cy + r * 0.45, cx + r * 0.08, horizon);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // A soft light from the upper left.
    cairo_reset_clip(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    softDot(cr, cx - r * 0.45, cy - r * 0.5, r * 0.9, Rgb(1, 1, 1), 0.28);
    cairo_restore(cr);
}

void drawIcon(Output& out, int size) {
    double s = size;
    double cx = s / 2, cy = s / 2;
    // The ring takes more of a small icon so it stays visible as a frame.
    double ring = std::max(1.2, s * (size <= 24 ? 0.07 : 0.05));
    double r = s * 0.5 - ring - std::max(0.5, s * 0.01);
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    drawBadge(cr, cx, cy, r, s);

    // Gold ring with a dark edge on both sides.
    auto ringPath = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, r + ring, 0, 2 * kPi);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, cx, cy, r, 2 * kPi, 0);
    };
    Bevel gold = bevel(pal::kGold, std::max(0.6, ring * 0.35), std::max(0.7, s * 0.008));
    shade(cr, ringPath, gold);

    // The plane, nose up and a little to the right, its wings reaching the ring; the smallest
    // icons keep it upright, where a tilted outline would break into stray pixels.
    int w, h;
    playerPlaneSize(1, w, h);
    double span = s * (size <= 32 ? 0.80 : 0.86);
    double scale = span / std::max(w, h);
    double px = std::max(scale, size <= 32 ? 0.9 : 0.6);
    Canvas plane(size, size);
    cairo_t* pc = plane.cr();
    cairo_translate(pc, cx, cy - s * 0.02);
    cairo_rotate(pc, size <= 24 ? 0 : kPi / 10);
    cairo_scale(pc, scale, scale);
    drawPlayerPlane(pc, 1, 0, px);
    shadowOf(c, plane.surface(), s * 0.05, s * 0.07, std::max(1, int(s * 0.025)), 0.5);
    if (size <= 64) {
        // A dark edge all round keeps the outline readable where the plane covers a few pixels.
        shadowOf(c, plane.surface(), 0, 0, 1, 0.9);
        shadowOf(c, plane.surface(), 0, 0, 1, 0.6);
    }
    paintSurface(c, plane.surface(), 0, 0);
    c.savePng(out, iconPath(size));
}

}  // namespace

void addIconJobs(Jobs& jobs) {
    std::vector<std::string> paths;
    for (int size : kIconSizes) paths.push_back(iconPath(size));
    jobs.push_back({"icons", paths, [](Output& out) {
                        for (int size : kIconSizes) drawIcon(out, size);
                    }});
}

}  // namespace assetgen
