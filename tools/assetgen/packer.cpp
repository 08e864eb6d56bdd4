/*
 * Places padded rectangles on a page without overlap. packPage sorts the requests from large to
 * small and tries candidate pages by rising area, each with a fresh packer, until one takes them
 * all. The packer keeps a list of free rectangles that may overlap one another. Each insert picks
 * the tightest of them, cuts the used space out of every free rectangle it touches and then drops
 * those lying inside another.
 */
#include "tools/assetgen/packer.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetgen {

MaxRectsPacker::MaxRectsPacker(int pageW, int pageH, int padding, bool allowRotate)
    : padding_(padding), allowRotate_(allowRotate) {
    free_.push_back({0, 0, pageW, pageH});
}

bool MaxRectsPacker::insert(int w, int h, Placement* out) {
    // The padded size is what gets placed: 30 x 10 with padding 2 takes 34 x 14. The padding is
    // taken off again when the position is reported.
    int pw = w + 2 * padding_, ph = h + 2 * padding_;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    R best{0, 0, 0, 0};
    bool bestRot = false;
    for (const R& f : free_) {
        for (int rot = 0; rot < (allowRotate_ ? 2 : 1); ++rot) {
            int rw = rot ? ph : pw, rh = rot ? pw : ph;
            if (rw > f.w || rh > f.h) continue;
            int dw = f.w - rw, dh = f.h - rh;
            // The smaller leftover decides and the larger one breaks ties. In a 64 x 36 space, 34
            // x 14 leaves 30 and 22, but turned it leaves 50 and 2, so turned wins.
            int s = std::min(dw, dh), l = std::max(dw, dh);
            // Ties go to the unrotated placement and then to the top-left most, so output is stable.
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                best = {f.x, f.y, rw, rh};
                bestRot = rot == 1;
            }
        }
    }
    if (bestShort == INT_MAX) return false;
    splitFree(best);
    pruneFree();
    out->x = best.x + padding_;
    out->y = best.y + padding_;
    out->rotated = bestRot;
    return true;
}

// Replaces each free rectangle that u overlaps by up to four strips, each running the full height
// or width of the old one. Taking 30 x 20 from the top left of 100 x 100 leaves 70 x 100 on the
// right and 100 x 80 below, which share a corner.
void MaxRectsPacker::splitFree(const R& u) {
    std::vector<R> next;
    next.reserve(free_.size() * 2);
    for (const R& f : free_) {
        // The comparisons are strict, so rectangles that merely touch are left whole.
        bool overlap = u.x < f.x + f.w && u.x + u.w > f.x && u.y < f.y + f.h && u.y + u.h > f.y;
        if (!overlap) {
            next.push_back(f);
            continue;
        }
        if (u.x > f.x) next.push_back({f.x, f.y, u.x - f.x, f.h});
        if (u.x + u.w < f.x + f.w) next.push_back({u.x + u.w, f.y, f.x + f.w - (u.x + u.w), f.h});
        if (u.y > f.y) next.push_back({f.x, f.y, f.w, u.y - f.y});
        if (u.y + u.h < f.y + f.h) next.push_back({f.x, u.y + u.h, f.w, f.y + f.h - (u.y + u.h)});
    }
    free_ = std::move(next);
}

// Compares every pair, skipping those already dropped. That skip matters for duplicates: of two
// equal rectangles the first is dropped and the second stays.
void MaxRectsPacker::pruneFree() {
    std::vector<bool> dead(free_.size(), false);
    for (size_t i = 0; i < free_.size(); ++i) {
        if (dead[i]) continue;
        for (size_t j = 0; j < free_.size(); ++j) {
            if (i == j || dead[j]) continue;
            const R& a = free_[i];
            const R& b = free_[j];
            bool aInB = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
            if (aInB) {
                dead[i] = true;
                break;
            }
        }
    }
    std::vector<R> kept;
    for (size_t i = 0; i < free_.size(); ++i)
        if (!dead[i]) kept.push_back(free_[i]);
    free_ = std::move(kept);
}

bool packPage(const std::vector<PackRequest>& reqs, int padding, bool allowRotate, int maxSide,
              std::vector<Placement>* out, int* pageW, int* pageH) {
    std::vector<size_t> order(reqs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Longest side first, then area. The stable sort keeps equal requests in their given order, so
    // the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int la = std::max(reqs[a].w, reqs[a].h), lb = std::max(reqs[b].w, reqs[b].h);
        if (la != lb) return la > lb;
        return reqs[a].w * reqs[a].h > reqs[b].w * reqs[b].h;
    });
    // The padded area is a lower bound that rules out pages too small to try.
    long long area = 0;
    for (const PackRequest& r : reqs) area += (long long)(r.w + 2 * padding) * (r.h + 2 * padding);
    // Candidate pages by area, square before wide before tall at equal area.
    std::vector<std::pair<int, int>> sizes;
    // Sides double from 16 and the longer may be at most four times the shorter: 64 x 16
    // qualifies, 128 x 16 does not.
    for (int w = 16; w <= maxSide; w *= 2)
        for (int h = 16; h <= maxSide; h *= 2)
            if ((long long)w * h >= area && std::max(w, h) <= 2 * std::min(w, h) * 2) sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long long aa = (long long)a.first * a.second, bb = (long long)b.first * b.second;
        if (aa != bb) return aa < bb;
        return std::abs(a.first - a.second) < std::abs(b.first - b.second) ||
               (std::abs(a.first - a.second) == std::abs(b.first - b.second) && a.first > b.first);
    });
    for (auto [w, h] : sizes) {
        MaxRectsPacker packer(w, h, padding, allowRotate);
        // Indexed by request rather than by insertion order, so the results line up with reqs.
        std::vector<Placement> placed(reqs.size());
        bool ok = true;
        for (size_t i : order) {
            if (!packer.insert(reqs[i].w, reqs[i].h, &placed[i])) {
                ok = false;
                break;
            }
        }
        if (ok) {
            *out = std::move(placed);
            *pageW = w;
            *pageH = h;
            return true;
        }
    }
    return false;
}

}  // namespace assetgen
