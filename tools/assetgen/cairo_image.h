/*
 * Copies an Image's texels into a buffer of its own and wraps that in a cairo surface, so the
 * picture can be painted from while the Image itself changes or goes away.
 */
#pragma once
#include <cairo.h>

#include <cstring>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// A cairo surface over a copy of an Image, for painting it onto another canvas.
class CairoImage {
  public:
    explicit CairoImage(const Image& img) {
        int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, img.width);
        data_.assign(size_t(stride) * size_t(img.height), 0);
        // Rows are copied one by one because cairo's stride may be larger than width * 4.
        for (int y = 0; y < img.height; ++y)
            std::memcpy(&data_[size_t(y) * size_t(stride)], &img.px[size_t(y) * size_t(img.width)],
                        size_t(img.width) * 4);
        surface_ = cairo_image_surface_create_for_data(data_.data(), CAIRO_FORMAT_ARGB32, img.width,
                                                       img.height, stride);
    }
    ~CairoImage() { cairo_surface_destroy(surface_); }
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    cairo_surface_t* surface() const { return surface_; }

  private:
    // surface_ reads this memory directly, so it must not be resized; the destructor body drops
    // the surface before the vector is freed.
    std::vector<unsigned char> data_;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace assetgen
