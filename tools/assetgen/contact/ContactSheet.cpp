// contact_sheet ASSET_DIR OUT.png [--filter PREFIX] [--cell N] [--cols N]
// Draws every picture of the asset manifest, scaled into a cell over a checkerboard, with its
// name and size, onto one grid picture.
// contact_sheet ASSET_DIR OUT.png --mock-battle LEVEL
// Lays the battle pictures of a level out at their in-game scales on a 640 x 960 screen
// (ground, enemies, boss, plane, bullets, pickups, display) to judge them together.
// contact_sheet ASSET_DIR OUT.png --mock-clear LEVEL
// The level-clear animation at its end, with the pictures where the game puts them.
#include <cairo.h>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The error manager must stay the first member: libjpeg hands back a pointer to it, and
// onJpegError casts that pointer to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. A fatal-error handler must not
// return to libjpeg, so it jumps back to the setjmp in loadJpeg with the value 1.
void onJpegError(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(e->jump, 1);
}

// Decodes a JPEG row by row into a new RGB24 surface that the caller must destroy. Returns null
// when the file cannot be opened or decoded.
cairo_surface_t* loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    jpeg_decompress_struct info;
    JpegError err;
    // The handlers are installed before the decompressor is created, since that call can already
    // report an error. jpeg_std_error fills in the whole table, so the own error_exit has to be
    // set after it.
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    cairo_surface_t* s = nullptr;
    // The direct call returns 0 and decoding goes on below. A libjpeg error raised later arrives
    // here again with 1, which makes the function return null.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(f);
        if (s) cairo_surface_destroy(s);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    // Has to be set between reading the header and starting the decompression. It makes grey and
    // YCbCr files come out as three bytes per pixel, which the row buffer and the packing loop
    // rely on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is valid only once decompression has started.
    int w = int(info.output_width), h = int(info.output_height);
    s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(size_t(w) * 3);
    while (info.output_scanline < info.output_height) {
        // The row number is taken before the read, because jpeg_read_scanlines advances
        // output_scanline.
        int y = int(info.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&info, &r, 1);
        auto* dst = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        // RGB24 holds one native 32-bit word per pixel with red in bits 16 to 23. The bytes 255,
        // 128, 0 become 0x00FF8000.
        for (int x = 0; x < w; ++x)
            dst[x] = (uint32_t(row[size_t(x) * 3]) << 16) | (uint32_t(row[size_t(x) * 3 + 1]) << 8) |
                     row[size_t(x) * 3 + 2];
    }
    // Cairo must be told that the pixels were written behind its back, or it may go on using
    // cached contents.
    cairo_surface_mark_dirty(s);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return s;
}

// Picks the decoder by a case-sensitive ".jpg" ending and treats other names as PNG. The path
// needs at least four characters. The returned surface belongs to the caller, and null means
// unreadable.
cairo_surface_t* loadPicture(const std::string& path) {
    std::string ext = path.substr(path.size() - 4);
    if (ext == ".jpg") return loadJpeg(path);
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load as a surface in an error state, not as null. Turning it into
    // null gives callers one test for both formats.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Pastes a picture centred at design point (x, y) (y up, 640 x 960) with a scale.
void place(cairo_t* cr, const std::string& root, const std::string& rel, double x, double y, double scale,
           double rotation = 0, bool additive = false) {
    // The file is decoded again on each call, so a picture placed several times is read several
    // times.
    cairo_surface_t* pic = loadPicture(root + "/" + rel);
    if (!pic) {
        // An unreadable picture is named on stderr and left out. The mock-up goes on, and its exit
        // code depends on writing the PNG alone.
        std::fprintf(stderr, "contact_sheet: cannot read %s\n", rel.c_str());
        return;
    }
    int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    cairo_save(cr);
    // Design points count y upward and cairo counts it downward, so y 200 lands 760 pixels below
    // the top. Only the position is flipped, not the picture, so a positive rotation turns
    // clockwise on the screen.
    cairo_translate(cr, x, 960 - y);
    cairo_rotate(cr, rotation * 3.14159265358979 / 180);
    cairo_scale(cr, scale, scale);
    if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // The offset of half the size is applied inside the rotation and scale, so the picture turns
    // and grows about its own centre.
    cairo_set_source_surface(cr, pic, -w / 2.0, -h / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
}

// Paints from back to front, so the order of the calls decides what covers what. Returns 0, or 1
// when the PNG cannot be written.
int mockBattle(const std::string& root, const std::string& outPath, int level) {
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 960);
    cairo_t* cr = cairo_create(screen);
    std::string n = std::to_string(level);
    // The two copies are centred at y 312 and 1336, 1024 apart, so a ground picture 1024 high
    // continues without a gap at y 824.
    place(cr, root, "plane/bg/ground0" + n + ".jpg", 320, 512 - 200, 1);
    place(cr, root, "plane/bg/ground0" + n + ".jpg", 320, 512 + 824, 1);
    place(cr, root, "plane/boss/boss0" + n + ".png", 320, 790, 1);
    // Indexed by kind - 1. These are the values of kEnemyScale in Craft.cpp, by which the enemy
    // pictures are drawn larger, so the two lists have to change together.
    const double kindScale[] = {0.4, 0.4, 0.5, 0.5, 0.5, 0.4, 0.5, 0.6, 0.5, 0.6};
    const double spots[][2] = {{110, 600}, {520, 610}, {320, 520}, {120, 430}, {530, 440},
                               {90, 300},  {560, 300}, {200, 660}, {440, 680}, {330, 380}};
    for (int k = 0; k < 10; ++k) {
        // The level shifts which kind stands at which spot, and each of the ten kinds appears
        // once. At level 3 the first spot gets kind 3 and the ninth gets (8 + 2) % 10 + 1 = 1.
        int kind = (k + level - 1) % 10 + 1;
        place(cr, root, "plane/enemy/plane_enemy_" + std::to_string(kind) + ".png", spots[k][0], spots[k][1],
              kindScale[kind - 1]);
    }
    const char* orbs[] = {"e1", "e2a", "e3a", "e4a", "bomb23"};
    // The multipliers scatter the orbs in a repeatable way within x 60 to 599 and y 250 to 669.
    // Orb 7 lands at 60 + 581 % 540 = 101 and 250 + 959 % 420 = 369.
    for (int i = 0; i < 15; ++i)
        place(cr, root, std::string("plane/bomb/") + orbs[i % 5] + ".png", 60 + (i * 83) % 540,
              250 + (i * 137) % 420, 1);
    // The four planes take turns over the levels: level 5 shows plane 1 again and level 10 shows
    // plane 2.
    int type = (level - 1) % 4 + 1;
    const char* shots[] = {"p1c", "p2c", "p3d", "p4d"};
    for (int i = 0; i < 6; ++i) {
        place(cr, root, std::string("plane/bomb/") + shots[type - 1] + ".png", 305, 260 + i * 55, 1);
        place(cr, root, std::string("plane/bomb/") + shots[type - 1] + ".png", 335, 260 + i * 55, 1);
    }
    place(cr, root, "plane/fighter/p" + std::to_string(type) + ".png", 320, 200, 1);
    place(cr, root, "plane/fighter/p" + std::to_string(type) + "1.png", 262, 210, 1);
    place(cr, root, "plane/fighter/p" + std::to_string(type) + "1.png", 378, 210, 1);
    place(cr, root, "plane/star/01.png", 420, 330, 1);
    place(cr, root, "plane/star/04.png", 460, 360, 1);
    place(cr, root, "plane/item/item5.png", 220, 340, 1);
    place(cr, root, "plane/item/item8.png", 250, 480, 1);
    // The centre lies far outside the screen, so a picture of ordinary size stays invisible, but
    // it is still loaded and reported when unreadable.
    place(cr, root, "explosion.png", -1000, -1000, 1);
    // Adding the colours makes the black parts of the JPEG, which has no alpha, disappear. It sits
    // on the third enemy spot.
    place(cr, root, "hit.jpg", 320, 520, 0.75, 30, true);
    // display
    place(cr, root, "plane/gameover/blood2.png", 330 + 115.5, 940 - 15, 0.5);
    // Same place and scale as the bar before it, so it has to come second to lie on top.
    place(cr, root, "plane/gameover/blood1.png", 330 + 115.5, 940 - 15, 0.5);
    place(cr, root, "plane/xue.png", 310 - 36, 940 - 20, 1);
    place(cr, root, "plane/success_star0.png", 50, 920, 2);
    place(cr, root, "plane/gameover/ztan.png", 600, 910, 1);
    place(cr, root, "plane/gameover/bomb.png", 50, 250, 1);
    place(cr, root, "GameItem/itemnum.png", 50 - 13, 250 + 72, 1);
    place(cr, root, "GameItem/speed.png", 50, 400, 1);
    place(cr, root, "plane/item/img_ui5.png", 600, 780, 1);
    place(cr, root, "plane/item/img_ui8.png", 600, 710, 1);
    // Shares its position with img_ui8 and must follow it to be seen over it.
    place(cr, root, "plane/item/img_ui0.png", 600, 710, 1);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(screen, outPath.c_str());
    cairo_surface_destroy(screen);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Paints an atlas-label number from a digit strip whose first glyph is '.'.
void placeDigits(cairo_t* cr, const std::string& root, const std::string& strip, const std::string& text,
                 double cx, double cy, int cellW, int cellH) {
    // Unlike place, an unreadable strip is skipped without a message.
    cairo_surface_t* pic = loadPicture(root + "/" + strip);
    if (!pic) return;
    // Left edge of the first cell such that the whole text is centred on cx. Two digits of width
    // 25 around 320 start at 295.
    double x0 = cx - text.size() * cellW / 2.0, top = 960 - cy - cellH / 2.0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The strip follows ASCII order from '.', so '/' is cell 1, '0' is cell 2 and '9' is cell
        // 11. The text must not hold characters below '.'.
        int glyph = text[i] - '.';
        cairo_save(cr);
        // The clip leaves one cell open and the strip is shifted left behind it: for '3' by 5
        // cells, 125 pixels at width 25. A clip can only shrink, so each digit needs its own save
        // and restore.
        cairo_rectangle(cr, x0 + i * cellW, top, cellW, cellH);
        cairo_clip(cr);
        cairo_set_source_surface(cr, pic, x0 + i * cellW - glyph * cellW, top);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(pic);
}

// Lays out the end state of the animation from back to front, with the panel's lower left corner
// at (100, 490). Returns 0, or 1 when the PNG cannot be written.
int mockClear(const std::string& root, const std::string& outPath, int level) {
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 960);
    cairo_t* cr = cairo_create(screen);
    place(cr, root, "plane/bg/ground0" + std::to_string(level) + ".jpg", 320, 512, 1);
    place(cr, root, "plane/bg/gameClear.png", 320, 480, 1);
    place(cr, root, "plane/fighter/p1.png", 320, 200, 1);
    // the white panel (440 x 280) is centred at (320, 630); its children use its own coordinates
    double px = 320 - 220, py = 630 - 140;
    place(cr, root, "GamePlane/clearlight.png", 320, 630, 1);
    // Loaded by hand because place can neither mirror a picture nor anchor it at a corner.
    cairo_surface_t* wing = loadPicture(root + "/GamePlane/clearCB.png");
    if (wing) {
        int ww = cairo_image_surface_get_width(wing), wh = cairo_image_surface_get_height(wing);
        for (int side : {1, -1}) {  // anchor (0, 0) on the right, (1, 0) mirrored on the left
            cairo_save(cr);
            // Moves the origin to the anchor, at x 400 for the right wing and 240 for the left,
            // 365 pixels below the top. The negative x scale after it then mirrors the left wing
            // about that point.
            cairo_translate(cr, px + 220 + side * 80, 960 - (py + 105));
            cairo_scale(cr, side, 1);
            // Shifted up by its height so that the bottom edge, not the top, rests on the anchor.
            cairo_set_source_surface(cr, wing, 0, -wh);
            cairo_paint(cr);
            cairo_restore(cr);
            (void)ww;
        }
        cairo_surface_destroy(wing);
    }
    // Comes after the light and the wings because it covers their inner parts.
    place(cr, root, "GamePlane/clearDbg.png", px + 220, py + 140, 1);
    place(cr, root, "GamePlane/clearfont.png", px + 220, py + 65, 1);
    placeDigits(cr, root, "GamePlane/num.png", std::to_string(level), px + 220, py + 108, 25, 35);
    place(cr, root, "GamePlane/SSS.png", px + 220, py + 190, 1);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(screen, outPath.c_str());
    cairo_surface_destroy(screen);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

}  // namespace

// Goes to stdout when asked for and to stderr on a usage error. The level range quoted here is
// enforced by the clamps in main.
constexpr const char* kUsage =
    "usage: contact_sheet ASSET_DIR OUT.png [--filter PREFIX] [--cell N] [--cols N]\n"
    "         every picture of the asset manifest in a grid (names starting with PREFIX only)\n"
    "       contact_sheet ASSET_DIR OUT.png --mock-battle LEVEL\n"
    "         the battle pictures of level LEVEL (1-10) at their in-game scales on a 640 x 960 screen\n"
    "       contact_sheet ASSET_DIR OUT.png --mock-clear LEVEL\n"
    "         the level-clear animation at its end, where the game puts its pictures\n";

// Exit codes are 0 for success, 1 for a failed run, which includes a single unreadable picture on
// the sheet, and 2 for too few arguments.
int main(int argc, char** argv) {
    // Searched before anything else, so help works even when the two required arguments are
    // absent.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    if (argc < 3) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::string root = argv[1], outPath = argv[2];
    std::vector<std::string> filters;
    // Zero columns means that the number is worked out from the picture count later.
    int cell = 150, cols = 0;
    // Options are read as pairs of name and value. A last argument without a partner is not looked
    // at, and a pair with an unknown name is passed over.
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        // The mock-ups leave at once and need no manifest. Text that is not a number reads as 0
        // and is clamped to level 1.
        if (a == "--mock-battle") return mockBattle(root, outPath, std::clamp(std::atoi(argv[i + 1]), 1, 10));
        if (a == "--mock-clear") return mockClear(root, outPath, std::clamp(std::atoi(argv[i + 1]), 1, 10));
        // May be given several times; a name is kept when it starts with at least one of the
        // prefixes.
        if (a == "--filter")
            filters.push_back(argv[i + 1]);
        else if (a == "--cell")
            cell = std::max(32, std::atoi(argv[i + 1]));
        else if (a == "--cols")
            cols = std::max(1, std::atoi(argv[i + 1]));
    }
    std::ifstream in(root + "/assetgen-manifest.txt");
    if (!in) {
        std::fprintf(stderr, "contact_sheet: no manifest in %s\n", root.c_str());
        return 1;
    }
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // The name ends at the first tab. Without a tab, find returns npos and the whole line is
        // the name.
        std::string rel = line.substr(0, line.find('\t'));
        // Shorter lines cannot hold a name and an extension, and taking their last four characters
        // would fail.
        if (rel.size() < 5) continue;
        std::string ext = rel.substr(rel.size() - 4);
        if (ext != ".png" && ext != ".jpg") continue;
        bool keep = filters.empty();
        for (auto& f : filters) keep = keep || rel.rfind(f, 0) == 0;
        if (keep) names.push_back(rel);
    }
    if (names.empty()) {
        std::fprintf(stderr, "contact_sheet: no pictures selected\n");
        return 1;
    }
    // Slightly more columns than rows: 100 pictures give the root of 120, 10.95, rounded up to 11
    // columns.
    if (cols == 0) cols = std::max(1, int(std::ceil(std::sqrt(double(names.size()) * 1.2))));
    // Division rounded up, so a partly filled last row still gets its space: (100 + 10) / 11 = 10
    // rows.
    int rows = int((names.size() + size_t(cols) - 1) / size_t(cols));
    int label = 26, pad = 6;
    // With the default cell of 150, a tile takes 162 x 188 pixels including padding and caption.
    int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cw, rows * ch);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
    cairo_paint(cr);
    int failed = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        // Top left corner of the picture area. With 11 columns, picture 13 is in column 2 of row
        // 1, at (330, 194).
        int cx = int(i % size_t(cols)) * cw + pad, cy = int(i / size_t(cols)) * ch + pad;
        // checkerboard shows transparency
        for (int y = 0; y < cell; y += 12)
            for (int x = 0; x < cell; x += 12) {
                bool dark = ((x / 12) + (y / 12)) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.32 : 0.42, dark ? 0.33 : 0.43, dark ? 0.36 : 0.46);
                // The last squares are cut at the cell border: in a cell of 150 the thirteenth
                // square starts at 144 and is 6 wide.
                cairo_rectangle(cr, cx + x, cy + y, std::min(12, cell - x), std::min(12, cell - y));
                cairo_fill(cr);
            }
        cairo_surface_t* pic = loadPicture(root + "/" + names[i]);
        std::string caption = names[i];
        if (pic) {
            int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // Fits the tighter side and enlarges at most three times. A 256 x 9 bar shrinks by 150
            // / 256, and a 20 x 20 icon grows to 60 instead of filling the cell.
            double k = std::min({double(cell) / w, double(cell) / h, 3.0});
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * k) / 2, cy + (cell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, pic, 0, 0);
            // The filter belongs to the source pattern, so it can only be set once the picture is
            // the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            caption += " " + std::to_string(w) + "x" + std::to_string(h);
            cairo_surface_destroy(pic);
        } else {
            // The tile turns red but keeps its place, and the sheet is still written; the count
            // decides the exit code.
            ++failed;
            cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
            cairo_rectangle(cr, cx, cy, cell, cell);
            cairo_fill(cr);
            caption += " UNREADABLE";
        }
        // name, shortened from the left when it is too long
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        std::string shown = caption;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, shown.c_str(), &ext);
        // The first cut drops four characters. In later rounds the four bytes are the three UTF-8
        // bytes of the ellipsis and one character, so "…efgh" becomes "…fgh". The size test ends
        // the loop when hardly anything is left.
        while (ext.x_advance > cell + pad && shown.size() > 4) {
            shown = "…" + shown.substr(4);
            cairo_text_extents(cr, shown.c_str(), &ext);
        }
        cairo_set_source_rgb(cr, 0.9, 0.92, 0.95);
        cairo_move_to(cr, cx, cy + cell + 14);
        cairo_show_text(cr, shown.c_str());
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(sheet, outPath.c_str());
    cairo_surface_destroy(sheet);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("contact_sheet: %zu pictures, %d unreadable -> %s\n", names.size(), failed, outPath.c_str());
    return failed ? 1 : 0;
}
