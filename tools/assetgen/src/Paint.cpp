/*
 * Turns vector drawing commands into PNG and JPEG pictures. The shape functions append to a cairo
 * path, while the effects take a PathFn and run it again whenever they need the outline, shifted
 * by a few pixels or on a scratch canvas, so a PathFn must give the same shape on each call. Glows
 * and shadows fill such a scratch canvas, blur its pixels in place and composite the result back
 * under an identity matrix. Text becomes positioned glyphs, then a PathFn, and so shares the same
 * glow code. The font faces are shared state, opened on first use.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace assetgen {

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    // The pixel loops in saveJpg and boxPass read this format directly: one native-endian 32-bit
    // word per pixel, alpha in the top byte, colour already multiplied by alpha. Changing the
    // format means changing both.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// cairo_create took its own reference to the surface, so both objects have to be released.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Write callback for cairo: the PNG arrives in chunks, and each is appended to the vector passed
// as closure.
static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* v = static_cast<std::vector<uint8_t>*>(closure);
    v->insert(v->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Canvas::pngBytes() {
    // Finishes any pending drawing so that the pixels are up to date before they are read.
    cairo_surface_flush(surface_);
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("png encoding failed");
    return bytes;
}

void Canvas::savePng(Output& out, const std::string& rel) {
    out.writeBytes(rel, pngBytes());
    out.recordPicture(rel, w_, h_);
}

// Flattens the canvas onto bg as packed 8-bit RGB, then compresses that in memory. The canvas
// itself is not changed.
void Canvas::saveJpg(Output& out, const std::string& rel, int quality, Rgb bg) {
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The product is computed in size_t, so a large picture does not overflow int.
    std::vector<unsigned char> rgb(size_t(w_) * h_ * 3);
    for (int y = 0; y < h_; ++y) {
        // Rows are found through cairo's stride, which is in bytes and may exceed w_ * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * stride);
        for (int x = 0; x < w_; ++x) {
            uint32_t p = row[x];
            double a = ((p >> 24) & 255) / 255.0;
            double r = ((p >> 16) & 255) / 255.0, g = ((p >> 8) & 255) / 255.0, b = (p & 255) / 255.0;
            // premultiplied colour over the background
            r += bg.r * (1 - a);
            g += bg.g * (1 - a);
            b += bg.b * (1 - a);
            unsigned char* d = &rgb[(size_t(y) * w_ + x) * 3];
            d[0] = (unsigned char)std::lround(std::clamp(r, 0.0, 1.0) * 255);
            d[1] = (unsigned char)std::lround(std::clamp(g, 0.0, 1.0) * 255);
            d[2] = (unsigned char)std::lround(std::clamp(b, 0.0, 1.0) * 255);
        }
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard handler ends the process on a fatal libjpeg error, which is why the calls below
    // have no status checks.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // libjpeg allocates the buffer and updates mem and memSize; their values are final once
    // jpeg_finish_compress has run.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(w_);
    cinfo.image_height = JDIMENSION(h_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set before. It also resets quality, sampling factors
    // and coding options, so those must be set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // full-resolution colour: the ground's fine detail would smear at 4:2:0
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    // Spends an extra pass on Huffman tables fitted to this picture, which makes the file smaller
    // without changing its pixels.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * w_ * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> bytes(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    // jpeg_destroy_compress does not release the output buffer; it belongs to the caller and is
    // freed after the copy into bytes.
    std::free(mem);
    out.writeBytes(rel, bytes);
    out.recordPicture(rel, w_, h_);
}

// ---------------------------------------------------------------- paths

void setRgb(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap. A 10 x 4 box
    // with r = 3 gets r = 2, and its short ends become half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to whatever point the path
    // had reached. The straight sides need no calls, because cairo_arc draws a line from the
    // current point to its start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// Completes a right half by walking it backwards with x negated, so the outline runs down the
// right side and up the left without crossing itself. A first or last point on x = 0 is not
// repeated: (0,-5), (3,0), (0,5) gains only (-3,0). Points on x = 0 elsewhere in the list are
// repeated.
static std::vector<Pt> mirrored(const std::vector<Pt>& half) {
    std::vector<Pt> all(half);
    for (size_t i = half.size(); i-- > 0;) {
        if (half[i].x == 0 && (i == 0 || i + 1 == half.size())) continue;  // centre-line points once
        all.push_back({-half[i].x, half[i].y});
    }
    return all;
}

void mirrorPoly(cairo_t* cr, const std::vector<Pt>& rightHalf) {
    polygon(cr, mirrored(rightHalf));
}

// Draws a closed curve through all points, one Bezier segment per pair of neighbours, with indices
// wrapping at the ends. Fewer than three points fall back to a polygon.
void smoothClosed(cairo_t* cr, const std::vector<Pt>& p) {
    size_t n = p.size();
    if (n < 3) {
        polygon(cr, p);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        // Catmull-Rom to Bezier: the tangent at a point is half the vector between its neighbours,
        // and a control point lies a third of that away, hence the 6. For the square (0,0), (6,0),
        // (6,6), (0,6), the first segment gets the controls (1,-1) and (5,-1), so the side bulges
        // outwards by 0.75 at its middle.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void smoothMirror(cairo_t* cr, const std::vector<Pt>& rightHalf) {
    smoothClosed(cr, mirrored(rightHalf));
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale has no inverse and would put the whole cairo context into an error state, so
    // flat ellipses add nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path is not part of the saved state, so the ellipse survives the restore. Undoing the
    // scale here keeps a later stroke evenly wide instead of stretched by rx and ry.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between ro and ri in steps of kPi / points. With y pointing down,
        // -kPi / 2 puts the first tip straight up when rot is 0; five points give ten vertices, 36
        // degrees apart.
        double a = rot - kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? ro : ri;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// ---------------------------------------------------------------- shading

namespace {

// Builds the path under the saved user matrix, shifted in device space by (dx, dy), and leaves
// the context with the identity matrix so sources and line widths are in device pixels.
void pathAt(cairo_t* cr, const cairo_matrix_t& m, const PathFn& path, double dx, double dy) {
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, dx, dy);
    cairo_transform(cr, &m);
    path(cr);
    cairo_identity_matrix(cr);
}

}  // namespace

// Layers three offset copies of the shape to form the rims, then strokes the outline. The path
// function runs up to six times, because clipping and filling both consume the path. Its current
// matrix is honoured, but depth and outline are device pixels.
void shade(cairo_t* cr, const PathFn& path, const Bevel& b) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(cr);
    pathAt(cr, m, path, 0, 0);
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // An empty shape has no box to span a gradient, so nothing is drawn.
    if (x2 <= x1 || y2 <= y1) {
        cairo_restore(cr);
        return;
    }
    // Everything is drawn opaque into a group first, so b.alpha fades the finished shape as one
    // and the hidden layers do not show through. Clip changes inside the group end with it.
    cairo_push_group(cr);
    pathAt(cr, m, path, 0, 0);
    cairo_clip(cr);
    double d = b.depth;
    setRgb(cr, b.base.darker(b.rimDark));
    cairo_paint(cr);
    // The light copy is moved up and left, leaving a dark band uncovered along the lower-right
    // edges. With depth 2 the shift is 2 pixels each way.
    pathAt(cr, m, path, -d, -d);
    setRgb(cr, b.base.lighter(b.rimLight));
    cairo_fill(cr);
    // Clips intersect, so this second clip protects the dark band from the gradient fill that
    // follows.
    pathAt(cr, m, path, -d, -d);
    cairo_clip(cr);
    // The face is moved down and right by less than the rim depth, leaving a light band at the
    // upper left: 1.4 pixels each way at depth 2.
    pathAt(cr, m, path, d * 0.7, d * 0.7);
    // light from the upper left: the gradient runs along the diagonal of the shape's box
    double len = std::max(x2 - x1, y2 - y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + len * 0.8, y1 + len);
    Rgb hi = b.base.lighter(b.gloss), lo = b.base.darker(b.shadow);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, b.base.r, b.base.g, b.base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The stroke is centred on the edge, so its outer half would be cut away if the clips stayed
    // in force.
    cairo_reset_clip(cr);
    if (b.outline > 0) {
        pathAt(cr, m, path, 0, 0);
        setRgb(cr, b.base.darker(b.outlineDarken));
        cairo_set_line_width(cr, b.outline);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, b.alpha);
    cairo_restore(cr);
    cairo_set_matrix(cr, &m);
}

// The gradient's coordinates are bound to the user space in force at cairo_set_source, which comes
// after the path is built, so the path function must leave the matrix as it found it. alpha
// applies to each stop alike.
void fillLinear(cairo_t* cr, const PathFn& path, double x0, double y0, double x1, double y1,
                const std::vector<std::pair<double, Rgb>>& stops, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, alpha);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Shared by glowDot and softDot. Opacity falls quickly near the centre and slowly outside, which
// looks softer than a straight ramp: an alpha of 0.9 is 0.54 at a quarter of the radius, 0.162 at
// 0.6 and 0 at the rim. A radius of zero or less draws nothing.
static void radial(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha, bool add) {
    if (radius <= 0) return;
    cairo_save(cr);
    if (add) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.25, c.r, c.g, c.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, alpha * 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Each ray is a triangle, so its outer edge is a straight chord rather than an arc. Closer to the
// centre than fadeStart the gradient is padded with its first stop, so that part has the plain
// inner colour. The context is not saved: its current path and source are replaced.
void wheelRays(cairo_t* cr, double cx, double cy, double radius, int n, double halfWidth, double fadeStart,
               Rgba inner, Rgba outer) {
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * kPi / n;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - halfWidth) * radius, cy + std::sin(a - halfWidth) * radius);
        cairo_line_to(cr, cx + std::cos(a + halfWidth) * radius, cy + std::sin(a + halfWidth) * radius);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, fadeStart, cx, cy, radius);
        cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
        cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, outer.a);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void glowDot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    radial(cr, cx, cy, radius, c, alpha, true);
}

void softDot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    radial(cr, cx, cy, radius, c, alpha, false);
}

// ---------------------------------------------------------------- blur and glow

static void boxPass(uint32_t* data, int w, int h, int stride32, int r, bool horizontal) {
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    // The line is read from a copy, since results are written back while the window still needs
    // the original values behind it.
    std::vector<uint32_t> line(static_cast<size_t>(n));
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < n; ++i)
            line[size_t(i)] = horizontal ? data[size_t(l) * stride32 + i] : data[size_t(i) * stride32 + l];
        uint32_t acc[4] = {0, 0, 0, 0};
        int win = 2 * r + 1;
        auto add = [&](int i, int sign) {
            // Pixels beyond the ends count as transparent, while the divisor stays at the full
            // window, so shapes fade out at the border of the surface.
            if (i < 0 || i >= n) return;
            uint32_t p = line[size_t(i)];
            // A sign of -1 becomes the largest uint32_t, and the wrapping arithmetic then
            // subtracts exactly. The sums never end below zero, because a pixel is removed only
            // after it was added.
            for (int k = 0; k < 4; ++k) acc[k] += uint32_t(sign) * ((p >> (8 * k)) & 255);
        };
        for (int i = -r; i <= r; ++i) add(i, 1);
        for (int i = 0; i < n; ++i) {
            uint32_t p = 0;
            // Adding half the window rounds to nearest. With r = 1, a lone 255 becomes (255 + 1) /
            // 3 = 85 in each of three pixels.
            for (int k = 0; k < 4; ++k) p |= ((acc[k] + uint32_t(win / 2)) / uint32_t(win)) << (8 * k);
            if (horizontal)
                data[size_t(l) * stride32 + i] = p;
            else
                data[size_t(i) * stride32 + l] = p;
            // Moves the window one step for the next i: the pixel leaving on the left is dropped
            // and the one entering on the right is added.
            add(i - r, -1);
            add(i + r + 1, 1);
        }
    }
}

// Works in place on an ARGB32 image surface. A radius below 1 leaves it sharp.
void blurSurface(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride32 = cairo_image_surface_get_stride(s) / 4;
    // Each pass uses half the radius, as three passes add up: radius 8 gives r = 4, a 9-pixel
    // window and a total reach of 12 pixels. Radius 1 still blurs with r = 1.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, stride32, r, true);
        boxPass(data, w, h, stride32, r, false);
    }
    // Tells cairo that the pixels were changed behind its back, so that it does not use stale
    // cached contents.
    cairo_surface_mark_dirty(s);
}

// Common part of outerGlow and dropShadow. The layer is as large as the canvas, so its pixels line
// up with the canvas when it is painted back at (0, 0).
static void blurredLayer(Canvas& c, const PathFn& path, Rgb color, int radius, double alpha, double dx,
                         double dy, cairo_operator_t op) {
    cairo_matrix_t m;
    cairo_get_matrix(c.cr(), &m);
    Canvas layer(c.width(), c.height());
    cairo_t* l = layer.cr();
    // Translating before applying the canvas matrix keeps the offset in device pixels: on a canvas
    // scaled by 2, dx = 3 moves the shadow 3 pixels, not 6.
    cairo_translate(l, dx, dy);
    cairo_transform(l, &m);
    // The colour is set before the path runs because a path function may also stroke, as the one
    // for text glow does. Opacity is left to the final paint, so overlapping strokes and fills do
    // not build up.
    setRgb(l, color);
    cairo_new_path(l);
    path(l);
    cairo_fill(l);
    blurSurface(layer.surface(), radius);
    cairo_save(c.cr());
    cairo_identity_matrix(c.cr());
    cairo_set_operator(c.cr(), op);
    cairo_set_source_surface(c.cr(), layer.surface(), 0, 0);
    cairo_paint_with_alpha(c.cr(), alpha);
    cairo_restore(c.cr());
}

void outerGlow(Canvas& c, const PathFn& path, Rgb color, int radius, double alpha, bool additive) {
    blurredLayer(c, path, color, radius, alpha, 0, 0, additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
}

void dropShadow(Canvas& c, const PathFn& path, double dx, double dy, int radius, double alpha) {
    blurredLayer(c, path, Rgb(0, 0, 0), radius, alpha, dx, dy, CAIRO_OPERATOR_OVER);
}

void shadowOf(Canvas& dst, cairo_surface_t* src, double dx, double dy, int radius, double alpha, Rgb color) {
    Canvas layer(dst.width(), dst.height());
    cairo_set_source_rgb(layer.cr(), color.r, color.g, color.b);
    // Uses the alpha of src as a stencil for the plain colour, so the colours painted on src do
    // not matter.
    cairo_mask_surface(layer.cr(), src, dx, dy);
    blurSurface(layer.surface(), radius);
    cairo_save(dst.cr());
    cairo_identity_matrix(dst.cr());
    cairo_set_source_surface(dst.cr(), layer.surface(), 0, 0);
    cairo_paint_with_alpha(dst.cr(), alpha);
    cairo_restore(dst.cr());
}

void paintSurface(Canvas& dst, cairo_surface_t* src, double x, double y, double scale, double alpha) {
    cairo_save(dst.cr());
    cairo_identity_matrix(dst.cr());
    // Translating before scaling leaves x and y in canvas pixels, unaffected by scale. The
    // canvas's own transform is ignored.
    cairo_translate(dst.cr(), x, y);
    cairo_scale(dst.cr(), scale, scale);
    cairo_set_source_surface(dst.cr(), src, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(dst.cr()), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(dst.cr(), alpha);
    cairo_restore(dst.cr());
}

// ---------------------------------------------------------------- text

namespace {

// In the arrays, index 0 is the regular face and 1 the bold one. The cairo faces use the FreeType
// faces without owning them, so both are kept in static storage for the rest of the run.
struct Fonts {
    FT_Library lib = nullptr;
    FT_Face face[2] = {nullptr, nullptr};
    cairo_font_face_t* cairoFace[2] = {nullptr, nullptr};
    std::string files[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
};

Fonts& fonts() {
    static Fonts f;
    static std::once_flag once;
    // Opens both fonts once, even if several threads ask at the same time. A failure throws to the
    // caller and leaves the flag unset, so a later call tries again.
    std::call_once(once, [] {
        if (FT_Init_FreeType(&f.lib)) throw std::runtime_error("freetype init failed");
        for (int i = 0; i < 2; ++i) {
            if (FT_New_Face(f.lib, f.files[i].c_str(), 0, &f.face[i]))
                throw std::runtime_error("cannot open font " + f.files[i]);
            f.cairoFace[i] = cairo_ft_font_face_create_for_ft_face(f.face[i], 0);
        }
    });
    return f;
}

constexpr double kCapHeight = 0.729;  // DejaVu Sans cap height in ems

// Converts text to glyphs whose first pen position is (x, baseline), and reports the advance
// width, which can differ from the width of the ink. Leaves the font selected on cr.
void glyphRun(cairo_t* cr, const std::string& text, const TextStyle& s, double x, double baseline,
              std::vector<cairo_glyph_t>& out, double& width) {
    selectFont(cr, s.bold, s.size);
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(sf, 0, 0, text.c_str(), int(text.size()), &glyphs, &count, nullptr,
                                     nullptr, nullptr);
    out.assign(glyphs, glyphs + count);
    cairo_glyph_free(glyphs);
    cairo_text_extents_t ext;
    // Tracking is added before measuring, so width includes it between letters but not after the
    // last: three glyphs with tracking 2 grow by 4.
    for (int i = 0; i < count; ++i) out[size_t(i)].x += s.tracking * i;
    cairo_scaled_font_glyph_extents(sf, out.data(), count, &ext);
    width = ext.x_advance;
    for (auto& g : out) {
        g.x += x;
        g.y += baseline;
    }
}

}  // namespace

// Goes through fonts(), so asking for the path also opens the fonts and can throw.
const std::string& fontFile(bool bold) {
    return fonts().files[bold ? 1 : 0];
}

void selectFont(cairo_t* cr, bool bold, double size) {
    cairo_set_font_face(cr, fonts().cairoFace[bold ? 1 : 0]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // Without hinting, advances are not rounded to whole pixels, so text width grows in proportion
    // to size. fitText depends on that when it scales by a plain ratio.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double textWidth(const std::string& text, const TextStyle& s) {
    // Only the context is needed for measuring; nothing is painted, so the canvas can be tiny.
    Canvas scratch(4, 4);
    std::vector<cairo_glyph_t> g;
    double w = 0;
    glyphRun(scratch.cr(), text, s, 0, 0, g, w);
    return w;
}

TextStyle fitText(const std::string& text, TextStyle s, double maxWidth) {
    double w = textWidth(text, s) + 2 * s.outline;
    if (w > maxWidth && w > 0) {
        // Size and tracking shrink by the same ratio, as the width is linear in both. Without an
        // outline, text 120 wide at size 24 with a limit of 60 becomes size 12. Text that already
        // fits is returned unchanged.
        s.size *= maxWidth / w;
        s.tracking *= maxWidth / w;
    }
    return s;
}

TextStyle gradientText(double size, Rgb top, Rgb bottom, double outline, Rgb outlineColor) {
    TextStyle t;
    t.size = size;
    t.fill = top;
    t.fill2 = bottom;
    t.gradient = true;
    t.outline = outline;
    t.outlineColor = outlineColor;
    return t;
}

// Paints from back to front: glow, shadow, outline, fill. The glyphs are laid out at the origin
// first, because centre and right alignment need the width. The font, matrix and source of the
// canvas are restored at the end.
void drawText(Canvas& c, const std::string& text, double x, double y, const TextStyle& s, Align align) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    std::vector<cairo_glyph_t> glyphs;
    double w = 0;
    glyphRun(cr, text, s, 0, 0, glyphs, w);
    double x0 = align == Align::Left ? x : (align == Align::Center ? x - w / 2 : x - w);
    // Puts the middle of the capitals on y: for size 100 and y = 50 the baseline is 86.45 and the
    // cap tops are at 13.55. Descenders do not affect the placement.
    double baseline = y + s.size * kCapHeight / 2;
    for (auto& g : glyphs) {
        g.x += x0;
        g.y += baseline;
    }
    int n = int(glyphs.size());
    PathFn path = [&](cairo_t* k) {
        // The font is selected inside the path function because the glow runs it on another
        // context, the scratch layer's.
        selectFont(k, s.bold, s.size);
        cairo_glyph_path(k, glyphs.data(), n);
    };
    if (s.glow > 0) {
        // Thickens the text for the halo: it strokes straight into the layer and keeps the path
        // for blurredLayer to fill. The stroke reaches one pixel past the outline, so a narrow
        // glow still shows around it.
        PathFn fat = [&](cairo_t* k) {
            path(k);
            cairo_set_line_width(k, s.outline * 2 + 2);
            cairo_stroke_preserve(k);
        };
        outerGlow(c, fat, s.glowColor, int(s.glow), s.glowAlpha, false);
    }
    if (s.shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, s.shadow * 0.6, s.shadow);
        cairo_new_path(cr);
        path(cr);
        if (s.outline > 0) {
            cairo_set_line_width(cr, s.outline * 2);
            setRgb(cr, Rgb(0, 0, 0), 0.45);
            cairo_stroke_preserve(cr);
        }
        setRgb(cr, Rgb(0, 0, 0), 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (s.outline > 0) {
        cairo_new_path(cr);
        path(cr);
        // The stroke is centred on the glyph edge and the fill later covers its inner half, so
        // doubling the width leaves s.outline visible outside.
        cairo_set_line_width(cr, s.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setRgb(cr, s.outlineColor);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    path(cr);
    if (s.gradient) {
        // The gradient spans cap top to baseline. Parts that hang below the baseline take the
        // bottom colour, since cairo pads gradients with their end stops.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - s.size * kCapHeight, 0, baseline);
        cairo_pattern_add_color_stop_rgb(g, 0, s.fill.r, s.fill.g, s.fill.b);
        cairo_pattern_add_color_stop_rgb(g, 1, s.fill2.r, s.fill2.g, s.fill2.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        setRgb(cr, s.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
