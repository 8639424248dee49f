// Drawing toolkit over cairo: canvases, shapes, bevelled shading lit from the upper left,
// glows, blur and outlined text in DejaVu.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "Common.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

class Canvas {
  public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }

    void savePng(Output& out, const std::string& rel);
    // JPEG has no alpha: the picture is laid over the background colour first.
    void saveJpg(Output& out, const std::string& rel, int quality, Rgb background = Rgb(0, 0, 0));
    std::vector<uint8_t> pngBytes();

  private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

void setRgb(cairo_t* cr, Rgb c, double a = 1.0);

// Paths (appended to the current path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
// Right half of a left-right symmetric outline, listed from the top of the centre line down the
// right side to the bottom of the centre line; mirrored for the left side around x = 0.
void mirrorPoly(cairo_t* cr, const std::vector<Pt>& rightHalf);
// The same with a smooth Catmull-Rom curve through the points.
void smoothMirror(cairo_t* cr, const std::vector<Pt>& rightHalf);
void smoothClosed(cairo_t* cr, const std::vector<Pt>& pts);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation);

// Bevelled fill: linear gradient across the shape, a light rim on the upper-left edges and a dark
// rim on the lower-right ones (both in device space, so flipped drawings keep the light), then
// an outline.
struct Bevel {
    Rgb base;
    double depth = 2.0;    // rim width in device pixels
    double gloss = 0.30;   // how much lighter the lit side of the gradient is
    double shadow = 0.35;  // how much darker the far side is
    double rimLight = 0.45;
    double rimDark = 0.45;
    double outline = 1.2;  // device pixels; 0 = none
    double outlineDarken = 0.72;
    double alpha = 1.0;
};
void shade(cairo_t* cr, const PathFn& path, const Bevel& bevel);
inline Bevel bevel(Rgb base, double depth = 2.0, double outline = 1.2) {
    Bevel b;
    b.base = base;
    b.depth = depth;
    b.outline = outline;
    return b;
}

// Flat fill of a path with a device-space linear gradient from (x0,y0) to (x1,y1) in user units.
void fillLinear(cairo_t* cr, const PathFn& path, double x0, double y0, double x1, double y1,
                const std::vector<std::pair<double, Rgb>>& stops, double alpha = 1.0);
// Radial glow added on top (additive): centre colour fading to nothing at radius.
void glowDot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha = 1.0);
// n wedges of half-angle halfWidth (radians) spread evenly around (cx, cy) out to radius, each
// filled with a radial fade from inner (rgba, at fadeStart) to outer (rgba, at radius).
struct Rgba {
    double r, g, b, a;
};
void wheelRays(cairo_t* cr, double cx, double cy, double radius, int n, double halfWidth, double fadeStart,
               Rgba inner, Rgba outer);
// Soft radial blob painted normally.
void softDot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha = 1.0);

// Blur of a whole ARGB32 surface (three box passes, close to a gaussian of sigma ~ radius/1.7).
void blurSurface(cairo_surface_t* s, int radius);
// Halo: the path filled into a scratch layer, blurred and added to the canvas under the current
// transform of the canvas.
void outerGlow(Canvas& c, const PathFn& path, Rgb color, int radius, double alpha, bool additive = true);
// Soft drop shadow of a path, offset in device pixels, painted underneath what follows.
void dropShadow(Canvas& c, const PathFn& path, double dx, double dy, int radius, double alpha);

// Soft shadow cast by everything painted on another surface (its alpha), offset in pixels.
void shadowOf(Canvas& dst, cairo_surface_t* src, double dx, double dy, int radius, double alpha,
              Rgb color = Rgb(0, 0, 0));
// Paints a surface onto the canvas at (x, y) with the given scale.
void paintSurface(Canvas& dst, cairo_surface_t* src, double x, double y, double scale = 1.0,
                  double alpha = 1.0);

// Text.
enum class Align { Left, Center, Right };
struct TextStyle {
    double size = 24;
    bool bold = true;
    Rgb fill = Rgb(1, 1, 1);
    Rgb fill2 = Rgb(1, 1, 1);  // bottom of a vertical gradient when gradient is set
    bool gradient = false;
    double outline = 0;  // stroke width in pixels, drawn under the fill
    Rgb outlineColor = Rgb(0.05, 0.07, 0.12);
    double glow = 0;  // blur radius of a coloured halo behind the text
    Rgb glowColor = Rgb(0.3, 0.8, 1.0);
    double glowAlpha = 0.9;
    double shadow = 0;    // drop offset in pixels
    double tracking = 0;  // extra pixels between letters
};
// Bold text filled with a vertical gradient from top to bottom over an outline.
TextStyle gradientText(double size, Rgb top, Rgb bottom, double outline, Rgb outlineColor);
// Draws text with its ink box centred vertically on y (cap-height based) and anchored at x.
void drawText(Canvas& c, const std::string& text, double x, double y, const TextStyle& style,
              Align align = Align::Center);
double textWidth(const std::string& text, const TextStyle& style);
// Shrinks the size until the text fits the width.
TextStyle fitText(const std::string& text, TextStyle style, double maxWidth);
// Selects a DejaVu face on the context (for font tools that need glyph metrics).
void selectFont(cairo_t* cr, bool bold, double size);
const std::string& fontFile(bool bold);

}  // namespace assetgen
