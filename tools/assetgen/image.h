#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A picture in cairo's native layout: 32-bit premultiplied ARGB per texel, rows from the top, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> px;

    Image() = default;
    Image(int w, int h) : width(w), height(h), px(size_t(w) * size_t(h), 0u) {}
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& at(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
    static uint8_t alphaOf(uint32_t p) { return uint8_t(p >> 24); }
};

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const IRect&) const = default;
};

// Smallest rectangle holding every texel with non-zero alpha; an empty rect for a fully clear image.
IRect opaqueBounds(const Image& img);
// Copies src (or src turned 90 degrees clockwise) into dst with its top-left at (x, y); no blending.
void blit(Image& dst, const Image& src, int x, int y, bool rotateClockwise);
// Copies the region r of src into a new image.
Image crop(const Image& src, const IRect& r);
// Repeats the outermost texels of the region r of img outward by n texels (for linear filtering).
void extrude(Image& img, const IRect& r, int n);
// Straight (unpremultiplied) RGBA bytes, rows from the top.
std::vector<uint8_t> toRGBA(const Image& img);

// Encoders; false and a log line on failure. Output depends only on the pixels.
bool savePng(const Image& img, const std::string& path);
bool saveWebp(const Image& img, const std::string& path);
// Decodes a PNG written by savePng (any 8-bit RGBA PNG); empty image on failure.
Image loadPng(const std::string& path);

}  // namespace assetgen
