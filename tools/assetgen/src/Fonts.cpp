// Fonts: the DejaVu files for system-font labels, Liberation Sans as "Arial", and the bitmap
// font "arial-14.fnt" (AngelCode text format) with its page, drawn from DejaVu Sans Bold.
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Paint.h"

namespace assetgen {

namespace {

// Registers three font jobs: two copy existing font files into the output, and the third draws the
// printable ASCII characters onto one page picture. In bitmapFont a single loop both paints a
// glyph and writes its record, so the picture and the coordinates come from the same numbers. The
// header is put together after that loop because it carries the character count, and both outputs
// are written last.
constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kLiberationLicence = "/usr/share/doc/fonts-liberation2/copyright";

// Packs glyphs left to right in rows, each row as high as its tallest padded glyph.
void bitmapFont(Output& out) {
    constexpr int kSize = 14, kPageW = 256, kPageH = 128, kPad = 1, kSpacing = 1;
    Canvas page(kPageW, kPageH);
    cairo_t* cr = page.cr();
    selectFont(cr, true, kSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    int lineHeight = int(std::ceil(fe.height)), base = int(std::ceil(fe.ascent));
    // The scaled font is borrowed from cr, so it is not destroyed here.
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);

    std::ostringstream chars;
    int x = 0, y = 0, rowH = 0, count = 0;
    for (int ch = 32; ch <= 126; ++ch, ++count) {
        std::string s(1, char(ch));
        cairo_glyph_t* glyphs = nullptr;
        int n = 0;
        // With glyphs null on entry cairo allocates the array, hence the cairo_glyph_free at the
        // end of the pass.
        cairo_scaled_font_text_to_glyphs(sf, 0, 0, s.c_str(), 1, &glyphs, &n, nullptr, nullptr, nullptr);
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(sf, glyphs, n, &te);
        int adv = int(std::lround(te.x_advance));
        int gx0 = int(std::floor(te.x_bearing)), gy0 = int(std::floor(te.y_bearing));
        // Rounding outwards keeps partly covered pixels: a bearing of 0.6 and a width of 7.9 give
        // ceil(8.5) - 0 + 2 = 11. The space gets an empty box but keeps its advance.
        int gw = ch == 32 ? 0 : int(std::ceil(te.x_bearing + te.width)) - gx0 + 2 * kPad;
        int gh = ch == 32 ? 0 : int(std::ceil(te.y_bearing + te.height)) - gy0 + 2 * kPad;
        if (x + gw > kPageW) {
            x = 0;
            y += rowH + kSpacing;
            rowH = 0;
        }
        if (gw > 0) {
            // glyph origin so that its padded box starts at (x, y)
            double ox = x - gx0 + kPad, oy = y - gy0 + kPad;
            glyphs[0].x = ox;
            glyphs[0].y = oy;
            cairo_new_path(cr);
            cairo_glyph_path(cr, glyphs, n);
            cairo_set_source_rgba(cr, 0.04, 0.06, 0.12, 0.9);
            // Half of the 2 unit stroke falls outside the glyph shape, which is the 1 pixel that
            // kPad reserves. The white fill then covers the inner half.
            cairo_set_line_width(cr, 2.0);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_glyph_path(cr, glyphs, n);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        cairo_glyph_free(glyphs);
        // yoffset runs from the line top to the padded box: base 13 and gy0 -10 give 2.
        chars << "char id=" << ch << " x=" << (gw ? x : 0) << " y=" << (gw ? y : 0) << " width=" << gw
              << " height=" << gh << " xoffset=" << (gw ? gx0 - kPad : 0)
              << " yoffset=" << (gw ? base + gy0 - kPad : 0) << " xadvance=" << adv << " page=0 chnl=15\n";
        x += gw + kSpacing;
        rowH = std::max(rowH, gh);
    }
    // rowH still holds the last row here, so this catches an overfull page before either output is
    // written.
    if (y + rowH > kPageH) throw std::runtime_error("bitmap font page too small");
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans\" size=" << kSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=1,1,1,1 spacing=1,1 "
           "outline=1\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kPageW
        << " scaleH=" << kPageH << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n"
        << "page id=0 file=\"arial-14.png\"\n"
        << "chars count=" << count << "\n"
        << chars.str();
    page.savePng(out, "arial-14.png");
    out.writeText("arial-14.fnt", fnt.str());
}

}  // namespace

// The names listed for a job repeat the paths its callback writes, so change both together.
void addFontJobs(Jobs& jobs) {
    jobs.push_back({"ttf", {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}, [](Output& out) {
                        out.copyFile("fonts/DejaVuSans.ttf", fontFile(false));
                        out.copyFile("fonts/DejaVuSans-Bold.ttf", fontFile(true));
                    }});
    // The face the layouts and labels ask for by the name "Arial": Liberation Sans (the same
    // metrics, under the SIL Open Font License), unaltered, with its licence beside it, so every
    // machine draws the same text.
    jobs.push_back({"arial", {"fonts/Arial.ttf", "fonts/Arial-LICENSE.txt"}, [](Output& out) {
                        out.copyFile("fonts/Arial.ttf", kLiberationSans);
                        out.copyFile("fonts/Arial-LICENSE.txt", kLiberationLicence);
                    }});
    jobs.push_back({"bitmap_font", {"arial-14.fnt", "arial-14.png"}, bitmapFont});
}

}  // namespace assetgen
