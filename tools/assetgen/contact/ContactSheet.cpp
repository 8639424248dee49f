// contact_sheet ASSET_DIR OUT.png [--filter PREFIX] [--cell N] [--cols N]
// Draws every picture of the asset manifest, scaled into a cell over a checkerboard, with its
// name and size, onto one grid picture.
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

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(e->jump, 1);
}

cairo_surface_t* loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    cairo_surface_t* s = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(f);
        if (s) cairo_surface_destroy(s);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    int w = int(info.output_width), h = int(info.output_height);
    s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(size_t(w) * 3);
    while (info.output_scanline < info.output_height) {
        int y = int(info.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&info, &r, 1);
        auto* dst = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x)
            dst[x] = (uint32_t(row[size_t(x) * 3]) << 16) | (uint32_t(row[size_t(x) * 3 + 1]) << 8) |
                     row[size_t(x) * 3 + 2];
    }
    cairo_surface_mark_dirty(s);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return s;
}

cairo_surface_t* loadPicture(const std::string& path) {
    std::string ext = path.substr(path.size() - 4);
    if (ext == ".jpg") return loadJpeg(path);
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: contact_sheet ASSET_DIR OUT.png [--filter PREFIX] [--cell N] [--cols N]\n");
        return 2;
    }
    std::string root = argv[1], outPath = argv[2];
    std::vector<std::string> filters;
    int cell = 150, cols = 0;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string a = argv[i];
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
        std::string rel = line.substr(0, line.find('\t'));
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
    if (cols == 0) cols = std::max(1, int(std::ceil(std::sqrt(double(names.size()) * 1.2))));
    int rows = int((names.size() + size_t(cols) - 1) / size_t(cols));
    int label = 26, pad = 6;
    int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cw, rows * ch);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
    cairo_paint(cr);
    int failed = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        int cx = int(i % size_t(cols)) * cw + pad, cy = int(i / size_t(cols)) * ch + pad;
        // checkerboard shows transparency
        for (int y = 0; y < cell; y += 12)
            for (int x = 0; x < cell; x += 12) {
                bool dark = ((x / 12) + (y / 12)) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.32 : 0.42, dark ? 0.33 : 0.43, dark ? 0.36 : 0.46);
                cairo_rectangle(cr, cx + x, cy + y, std::min(12, cell - x), std::min(12, cell - y));
                cairo_fill(cr);
            }
        cairo_surface_t* pic = loadPicture(root + "/" + names[i]);
        std::string caption = names[i];
        if (pic) {
            int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            double k = std::min({double(cell) / w, double(cell) / h, 3.0});
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * k) / 2, cy + (cell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            caption += " " + std::to_string(w) + "x" + std::to_string(h);
            cairo_surface_destroy(pic);
        } else {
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
