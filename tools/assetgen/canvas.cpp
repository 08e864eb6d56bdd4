/*
 * Turns drawing code written in points into texels held in an ARGB32 cairo surface. The
 * points-to-texels matrix base_ ties the parts together: the constructor sets it,
 * shrinkAboutCentre narrows it, and blurred starts its separate layer from it so that soft and
 * sharp shapes line up. Blurring goes through an Image and back, and finish hands out a copy of
 * the surface's texels.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

Canvas::Canvas(int wPoints, int hPoints, int density)
    : w_(wPoints), h_(hPoints), density_(density), tw_(wPoints * density), th_(hPoints * density) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw_, th_);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, density, density);
    cairo_get_matrix(cr_, &base_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// Starts again from base_, so a transform the caller had set on cr_ is dropped, and repeated calls
// multiply. At width 100, density 2 and sx 0.5, x = 0 lands on texel 50 and x = 100 on texel 150.
void Canvas::shrinkAboutCentre(double sx, double sy) {
    cairo_set_matrix(cr_, &base_);
    cairo_translate(cr_, w_ / 2, h_ / 2);
    cairo_scale(cr_, sx, sy);
    cairo_translate(cr_, -w_ / 2, -h_ / 2);
    cairo_get_matrix(cr_, &base_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

static Image fromSurface(cairo_surface_t* s) {
    // Cairo may still hold pending drawing; the flush puts it into memory before the bytes are
    // read directly.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&img.px[size_t(y) * size_t(w)], d + size_t(y) * size_t(stride), size_t(w) * 4);
    return img;
}

static void toSurface(const Image& img, cairo_surface_t* s) {
    cairo_surface_flush(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(d + size_t(y) * size_t(stride), &img.px[size_t(y) * size_t(img.width)],
                    size_t(img.width) * 4);
    // Tells cairo the memory changed behind its back, so it does not paint from stale cached
    // contents.
    cairo_surface_mark_dirty(s);
}

void Canvas::blurred(double radius, const std::function<void(cairo_t*)>& shape, bool under) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw_, th_);
    cairo_t* lc = cairo_create(layer);
    // The layer starts from base_, not from cr_'s current matrix: translations or scales the
    // caller has applied to cr_ do not reach `shape`.
    cairo_set_matrix(lc, &base_);
    cairo_set_line_join(lc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
    shape(lc);
    cairo_destroy(lc);
    Image img = fromSurface(layer);
    // The radius follows density but not the shrink in base_: 1.5 points at density 2 is int(3.5)
    // = 3 texels.
    blurImage(img, std::max(1, int(radius * density_ + 0.5)));
    toSurface(img, layer);
    cairo_save(cr_);
    // The layer is already in texels, so it is laid down unscaled; a clip set on cr_ still
    // applies.
    cairo_identity_matrix(cr_);
    if (under) cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_surface(cr_, layer, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(layer);
}

Image Canvas::finish() {
    return fromSurface(surface_);
}

void blurImage(Image& img, int radius) {
    if (radius <= 0 || img.width == 0 || img.height == 0) return;
    int w = img.width, h = img.height;
    std::vector<uint32_t> tmp(img.px.size());
    auto pass = [&](const std::vector<uint32_t>& src, std::vector<uint32_t>& dst, bool horizontal) {
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        int win = 2 * radius + 1;
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) {
                i = std::clamp(i, 0, n - 1);
                return horizontal ? size_t(l) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(l);
            };
            uint32_t sum[4] = {0, 0, 0, 0};
            // Edges count as clear so glows fade out inside the canvas.
            auto get = [&](int i, int c) -> uint32_t {
                if (i < 0 || i >= n) return 0;
                return (src[idx(i)] >> (8 * c)) & 255u;
            };
            for (int i = -radius; i <= radius; ++i)
                for (int c = 0; c < 4; ++c) sum[c] += get(i, c);
            for (int i = 0; i < n; ++i) {
                uint32_t p = 0;
                for (int c = 0; c < 4; ++c) p |= ((sum[c] + uint32_t(win / 2)) / uint32_t(win)) << (8 * c);
                dst[idx(i)] = p;
                // The window slides by adding the entering texel and removing the leaving one, so
                // cost does not grow with radius. The difference may wrap below zero, but unsigned
                // addition brings the sum back right.
                for (int c = 0; c < 4; ++c) sum[c] += get(i + radius + 1, c) - get(i - radius, c);
            }
        }
    };
    int r = radius;
    // `pass` captures radius by reference, so this halved value is the one its window uses: 6
    // becomes 3, a window of 7 texels, and three rounds spread ink up to 9 texels.
    radius = std::max(1, r / 2);
    for (int k = 0; k < 3; ++k) {
        pass(img.px, tmp, true);
        pass(tmp, img.px, false);
    }
}

}  // namespace assetgen
