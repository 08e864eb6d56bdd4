/*
 * Tracks the empty room as a list of free rectangles that may overlap. Placing one picks a corner
 * from that list, then takes the same path as reserving: each free rectangle it cuts is split, and
 * the pieces lying within another are pruned. Both steps must see the whole list, since one
 * placement can cut several entries.
 */
#include "engine/render/rect_packer.h"

#include <algorithm>
#include <climits>

namespace eng {

RectPacker::RectPacker(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {
    if (width_ > 0 && height_ > 0) free_.push_back({0, 0, width_, height_});
}

bool RectPacker::insert(int w, int h, int& outX, int& outY) {
    if (w <= 0 || h <= 0) return false;
    const Box* best = nullptr;
    for (const Box& f : free_) {
        if (w > f.w || h > f.h) continue;
        if (!best || f.y < best->y || (f.y == best->y && f.x < best->x)) best = &f;
    }
    if (!best) return false;
    // Copied out before reserve, which rebuilds the list that best points into.
    outX = best->x;
    outY = best->y;
    reserve(outX, outY, w, h);
    return true;
}

void RectPacker::reserve(int x, int y, int w, int h) {
    const Box r{x, y, w, h};
    if (w <= 0 || h <= 0) return;
    // Every free rectangle the new one cuts into leaves up to four maximal ones around it.
    std::vector<Box> next;
    next.reserve(free_.size() + 8);
    for (const Box& f : free_) {
        // Edges that merely touch are no overlap, so such a neighbour stays whole.
        if (r.x >= f.x + f.w || r.x + r.w <= f.x || r.y >= f.y + f.h || r.y + r.h <= f.y) {
            next.push_back(f);
            continue;
        }
        // Each strip keeps the full height or width of f: a 4x3 box at the corner of an empty
        // 10x10 area leaves {4, 0, 6, 10} and {0, 3, 10, 7}.
        if (r.x > f.x) next.push_back({f.x, f.y, r.x - f.x, f.h});
        if (r.x + r.w < f.x + f.w) next.push_back({r.x + r.w, f.y, f.x + f.w - (r.x + r.w), f.h});
        if (r.y > f.y) next.push_back({f.x, f.y, f.w, r.y - f.y});
        if (r.y + r.h < f.y + f.h) next.push_back({f.x, r.y + r.h, f.w, f.y + f.h - (r.y + r.h)});
    }
    // One inside another adds nothing.
    auto inside = [](const Box& a, const Box& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    };
    free_.clear();
    for (size_t i = 0; i < next.size(); ++i) {
        bool redundant = false;
        for (size_t j = 0; j < next.size() && !redundant; ++j) {
            // Of two equal ones, the first stays.
            if (i != j && inside(next[i], next[j]) && (!inside(next[j], next[i]) || j < i)) redundant = true;
        }
        if (!redundant) free_.push_back(next[i]);
    }
}

}  // namespace eng
