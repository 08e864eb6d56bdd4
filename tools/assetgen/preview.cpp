/*
 * Lays rendered pictures out in a grid of captioned cells and writes the result as PNG files to be
 * judged by eye. Both public writers go through grid, which sizes its cells from the largest
 * picture and then draws each one over a checkerboard, so transparent parts show. The contact
 * sheet keeps all frames in one file with bounds and centre crosses, while the image overview
 * splits its list over several files without marks.
 */
#include "tools/assetgen/preview.h"
#include "tools/assetgen/cairo_image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace assetgen {

// The cut is at the first dot of the whole path, so a double extension goes too: "game/a.png.webp"
// becomes "game_a.png". Paths that differ only after that dot share one name.
std::string previewNameOf(const std::string& assetPath) {
    std::string s = assetPath;
    for (char& ch : s)
        if (ch == '/') ch = '_';
    size_t dot = s.find('.');
    if (dot != std::string::npos) s.resize(dot);
    return s + ".png";
}

namespace {

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    // The clip trims squares that overhang the right and bottom edges when the cell size is not a
    // multiple of 16.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.30, 0.32, 0.36);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.38, 0.40, 0.44);
    for (double yy = y; yy < y + h; yy += 16)
        for (double xx = x + (int((yy - y) / 16) % 2) * 16; xx < x + w; xx += 32)
            cairo_rectangle(cr, xx, yy, 16, 16);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool grid(const std::vector<RenderedFrame>& frames, double maxCell, bool marks,
          const std::filesystem::path& file) {
    // Nothing to draw counts as success, and no file is written.
    if (frames.empty()) return true;
    const double label = 16, gap = 8;
    double cellW = 150, cellH = 96;
    for (const RenderedFrame& f : frames) {
        cellW = std::max(cellW, std::min<double>(maxCell, f.image.width));
        cellH = std::max(cellH, std::min<double>(maxCell, f.image.height));
    }
    // Aims at a sheet about 2400 pixels wide: the smallest cell, 150 plus the gap, gives
    // floor(2400 / 158) = 15 columns. One column is the minimum.
    int cols = std::max(1, int(std::floor(2400.0 / (cellW + gap))));
    cols = std::min<int>(cols, int(frames.size()));
    int rows = int((frames.size() + size_t(cols) - 1) / size_t(cols));
    int W = int(cols * (cellW + gap) + gap), H = int(rows * (cellH + label + gap) + gap);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Image& img = frames[i].image;
        double x = gap + double(i % size_t(cols)) * (cellW + gap),
               y = gap + double(i / size_t(cols)) * (cellH + label + gap);
        checker(cr, x, y, cellW, cellH);
        // Never enlarges; max(1, ...) avoids dividing by zero for an empty picture.
        double s = std::min({1.0, cellW / std::max(1, img.width), cellH / std::max(1, img.height)});
        // Small pictures are shown twice as large (marked) so details can be judged.
        bool zoom = marks && img.width * 2 <= cellW && img.height * 2 <= cellH;
        if (zoom) s = 2.0;
        double dw = img.width * s, dh = img.height * s;
        double ox = x + (cellW - dw) / 2, oy = y + (cellH - dh) / 2;
        CairoImage src(img);
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, src.surface(), 0, 0);
        if (zoom) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        if (marks) {
            cairo_set_line_width(cr, 1);
            cairo_set_source_rgba(cr, 1, 0.9, 0.2, 0.6);
            // The half-pixel inset keeps the one-pixel stroke just inside the picture's bounds.
            cairo_rectangle(cr, ox + 0.5, oy + 0.5, dw - 1, dh - 1);
            cairo_stroke(cr);
            cairo_move_to(cr, ox + dw / 2 - 5, oy + dh / 2);
            cairo_line_to(cr, ox + dw / 2 + 5, oy + dh / 2);
            cairo_move_to(cr, ox + dw / 2, oy + dh / 2 - 5);
            cairo_line_to(cr, ox + dw / 2, oy + dh / 2 + 5);
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, x, y + cellH + 12);
        std::string caption = frames[i].name + (zoom ? " (x2)" : "");
        cairo_show_text(cr, caption.c_str());
    }
    cairo_destroy(cr);
    std::error_code ec;
    // An error here is not checked, because the PNG write below then fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = cairo_surface_write_to_png(out, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}

}  // namespace

bool writeContactSheet(const std::vector<RenderedFrame>& frames, int density,
                       const std::filesystem::path& file) {
    return grid(frames, 400.0 * density, true, file);
}

bool writeImageOverview(const std::vector<RenderedFrame>& images, const std::filesystem::path& dir) {
    bool ok = true;
    const size_t per = 16;
    for (size_t start = 0, n = 0; start < images.size(); start += per, ++n) {
        std::vector<RenderedFrame> part(images.begin() + long(start),
                                        images.begin() + long(std::min(images.size(), start + per)));
        // grid stands before ok, so the remaining sheets are still written after a failure. 35
        // images give three files of 16, 16 and 3.
        ok = grid(part, 560, false, dir / ("images_game_" + std::to_string(n) + ".png")) && ok;
    }
    return ok;
}

}  // namespace assetgen
