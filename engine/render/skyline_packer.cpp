/*
 * Finds room for rectangles by tracking only the outline of what is placed. The segments in sky_
 * run left to right without gaps and together cover the full width. insert asks fitAt for the
 * resting row at each segment, takes the smallest, then rewrites the outline. Gaps buried under a
 * placed rectangle are not used again.
 */
#include "engine/render/skyline_packer.h"

#include <algorithm>
#include <climits>

namespace eng {

SkylinePacker::SkylinePacker(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    if (width_ > 0) sky_.push_back({0, 0, width_});
}

int SkylinePacker::fitAt(size_t i, int w, int h) const {
    int x = sky_[i].x;
    if (x + w > width_) return -1;
    int y = 0;
    int left = w;
    for (size_t j = i; left > 0; ++j) {
        if (j >= sky_.size()) return -1;
        // The rectangle rests on the tallest segment it spans, so y is the maximum over them.
        y = std::max(y, sky_[j].y);
        if (y + h > height_) return -1;
        left -= sky_[j].w;
    }
    return y;
}

bool SkylinePacker::insert(int w, int h, int& outX, int& outY) {
    if (w <= 0 || h <= 0) return false;
    size_t best = sky_.size();
    int bestY = INT_MAX;
    for (size_t i = 0; i < sky_.size(); ++i) {
        int y = fitAt(i, w, h);
        // Strictly less keeps the leftmost of equally low places.
        if (y >= 0 && y < bestY) {
            best = i;
            bestY = y;
        }
    }
    if (best == sky_.size()) return false;
    outX = sky_[best].x;
    outY = bestY;

    // The new top covers [x, x + w); segments under it shrink or go.
    Segment top{outX, bestY + h, w};
    // In a 10-wide area, a 4x2 at (0,0) shrinks {0,0,10} to {4,0,6} and puts {0,2,4} before it.
    size_t j = best;
    int end = outX + w;
    while (j < sky_.size() && sky_[j].x < end) {
        int segEnd = sky_[j].x + sky_[j].w;
        if (segEnd <= end) {
            sky_.erase(sky_.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            sky_[j].w = segEnd - end;
            sky_[j].x = end;
            break;
        }
    }
    sky_.insert(sky_.begin() + static_cast<std::ptrdiff_t>(best), top);
    // Neighbours at one height become one segment, so wide images find room again.
    for (size_t k = 0; k + 1 < sky_.size();) {
        if (sky_[k].y == sky_[k + 1].y) {
            sky_[k].w += sky_[k + 1].w;
            sky_.erase(sky_.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else {
            ++k;
        }
    }
    return true;
}

}  // namespace eng
