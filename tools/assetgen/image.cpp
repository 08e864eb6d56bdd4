/*
 * Pixel work on 32-bit premultiplied ARGB images: measuring, copying and padding regions, then
 * converting to and from image files. Cropping, blitting and extruding move texels as whole 32-bit
 * values, so they need no knowledge of the channels. The premultiplied layout is the one cairo
 * uses, so PNG data passes through as it is, while WebP needs the straight RGBA bytes built by
 * toRGBA. File errors come back as false or an empty image.
 */
#include "tools/assetgen/image.h"

#include <cairo.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace assetgen {

// Scans every texel once and widens the bounds at each one whose alpha byte is not zero. The
// minima start past the far edge and the maxima at -1, so the first hit sets all four.
IRect opaqueBounds(const Image& img) {
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        const uint32_t* row = &img.px[size_t(y) * size_t(img.width)];
        for (int x = 0; x < img.width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            // Rows are visited in rising order, so the current row is already the largest.
            maxY = y;
        }
    }
    // No hit leaves maxX at -1, which also covers an image without texels.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Clear source texels overwrite the destination too, and texels falling outside dst are dropped
// one by one. Turned, a source 3 wide and 2 high fills 2 x 3: its texel (0, 0) lands at x + 1, y.
void blit(Image& dst, const Image& src, int x, int y, bool rotateClockwise) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            // Turned clockwise, source column sx becomes destination row sx.
            int dx = rotateClockwise ? x + (src.height - 1 - sy) : x + sx;
            int dy = rotateClockwise ? y + sx : y + sy;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            dst.at(dx, dy) = src.at(sx, sy);
        }
    }
}

// Copies row by row without clipping, so r must lie wholly inside src.
Image crop(const Image& src, const IRect& r) {
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(&out.px[size_t(y) * size_t(r.w)],
                    &src.px[size_t(r.y + y) * size_t(src.width) + size_t(r.x)], size_t(r.w) * 4);
    return out;
}

// The region r must lie inside img, because its edge texels are read without a check. Only the
// copies are tested against the image borders: with r.x = 1 and n = 2, the second copy to the left
// would land at -1 and is skipped.
void extrude(Image& img, const IRect& r, int n) {
    if (r.w <= 0 || r.h <= 0) return;
    for (int k = 1; k <= n; ++k) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            if (r.x - k >= 0) img.at(r.x - k, y) = img.at(r.x, y);
            if (r.x + r.w - 1 + k < img.width) img.at(r.x + r.w - 1 + k, y) = img.at(r.x + r.w - 1, y);
        }
    }
    // Rows after columns so the corners are filled too.
    int x0 = std::max(0, r.x - n), x1 = std::min(img.width - 1, r.x + r.w - 1 + n);
    for (int k = 1; k <= n; ++k) {
        for (int x = x0; x <= x1; ++x) {
            if (r.y - k >= 0) img.at(x, r.y - k) = img.at(x, r.y);
            if (r.y + r.h - 1 + k < img.height) img.at(x, r.y + r.h - 1 + k) = img.at(x, r.y + r.h - 1);
        }
    }
}

// Divides colour by alpha with rounding: alpha 128 and red 64 give (64 * 255 + 64) / 128 = 128.
// Alpha 255 needs no division and alpha 0 allows none, so both keep their colour bytes. The cap at
// 255 catches a colour larger than its alpha.
std::vector<uint8_t> toRGBA(const Image& img) {
    std::vector<uint8_t> out(img.px.size() * 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        uint32_t p = img.px[i];
        uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (a != 0 && a != 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        out[i * 4 + 0] = uint8_t(r);
        out[i * 4 + 1] = uint8_t(g);
        out[i * 4 + 2] = uint8_t(b);
        out[i * 4 + 3] = uint8_t(a);
    }
    return out;
}

bool savePng(const Image& img, const std::string& path) {
    if (img.width <= 0 || img.height <= 0) {
        std::fprintf(stderr, "assetgen: refusing to write an empty image %s\n", path.c_str());
        return false;
    }
    // Rows are laid out at the stride cairo asks for. The surface borrows this buffer, so data has
    // to outlive it.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, img.width);
    std::vector<unsigned char> data(size_t(stride) * size_t(img.height));
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&data[size_t(y) * size_t(stride)], &img.px[size_t(y) * size_t(img.width)],
                    size_t(img.width) * 4);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32, img.width, img.height, stride);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

bool saveWebp(const Image& img, const std::string& path) {
    std::vector<uint8_t> rgba = toRGBA(img);
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 3)) return false;
    config.exact = 1;  // keep the colour of clear texels: linear filtering at alpha edges stays clean
    WebPPicture pic;
    if (!WebPPictureInit(&pic)) return false;
    // Must be set before the import, which otherwise converts the pixels to YUV and loses exact
    // colour.
    pic.use_argb = 1;
    pic.width = img.width;
    pic.height = img.height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    bool ok = WebPPictureImportRGBA(&pic, rgba.data(), img.width * 4) && WebPEncode(&config, &pic);
    WebPPictureFree(&pic);
    if (ok) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ok = f && std::fwrite(writer.mem, 1, writer.size, f) == writer.size;
        // Buffered bytes may only reach the disk on close, so a failing close counts as a failed
        // write.
        if (f) ok = (std::fclose(f) == 0) && ok;
    }
    WebPMemoryWriterClear(&writer);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

Image loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    Image out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        out = Image(w, h);
        bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; y < h; ++y) {
            std::memcpy(&out.px[size_t(y) * size_t(w)], d + size_t(y) * size_t(stride), size_t(w) * 4);
            // Without an alpha channel the top byte is undefined, so it is set to opaque.
            if (!hasAlpha)
                for (int x = 0; x < w; ++x) out.at(x, y) |= 0xff000000u;
        }
    }
    cairo_surface_destroy(s);
    return out;
}

}  // namespace assetgen
