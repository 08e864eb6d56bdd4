/*
 * Computes the region shapes in one chain: control points are smoothed into a closed loop, the
 * loop becomes an Outline, and coverage turns a point's distance to the edge into alpha. alphaAt
 * handles one texel and rasterise a whole picture, and both end in coverage. mask reads alphaAt at
 * density 1, while sampleMask reads a finished picture; coverage bends the edge away from the
 * sample points, so both give the same cells for a picture from rasterise. Outlines and masks are
 * built on first use and then kept unchanged.
 */
#include "screens/map/map_part_shapes.h"

#include <algorithm>
#include <cmath>

namespace mapparts {

namespace {

// Control points of the eight region outlines in canvas points, fitted once so that sampling each outline
// gives the filled-cell count and bounding box the stage map was balanced for.
const std::vector<Pt> kControls[kSilhouettes] = {
    {{428.45f, 195.99f}, {427.29f, 231.91f}, {392.44f, 256.44f}, {347.36f, 263.75f}, {319.21f, 268.95f},
     {315.78f, 295.20f}, {318.69f, 345.63f}, {300.66f, 379.83f}, {265.45f, 359.72f}, {238.73f, 306.90f},
     {227.66f, 263.81f}, {223.33f, 241.71f}, {219.43f, 232.11f}, {214.72f, 226.90f}, {210.07f, 221.97f},
     {205.51f, 216.71f}, {198.06f, 211.98f}, {182.27f, 206.74f}, {152.31f, 195.99f}, {108.80f, 171.23f},
     {74.30f, 131.32f},  {80.80f, 97.46f},   {125.82f, 93.61f},  {174.95f, 113.85f}, {206.60f, 135.86f},
     {222.89f, 148.97f}, {231.92f, 154.23f}, {238.73f, 155.58f}, {245.27f, 155.93f}, {252.24f, 155.89f},
     {260.75f, 154.78f}, {272.78f, 152.14f}, {290.95f, 148.65f}, {317.73f, 146.70f}, {354.60f, 150.42f},
     {397.22f, 165.79f}},
    {{363.34f, 239.68f}, {371.52f, 250.37f}, {395.11f, 268.93f}, {424.45f, 300.26f}, {440.00f, 338.64f},
     {422.63f, 362.91f}, {380.26f, 357.37f}, {339.31f, 332.23f}, {313.24f, 307.02f}, {299.05f, 289.23f},
     {291.00f, 277.89f}, {277.37f, 289.53f}, {267.35f, 285.62f}, {257.57f, 281.04f}, {224.08f, 292.32f},
     {167.86f, 303.06f}, {99.67f, 300.40f},  {64.00f, 274.36f},  {90.86f, 239.68f},  {144.35f, 216.86f},
     {165.98f, 199.15f}, {149.06f, 167.22f}, {138.56f, 127.00f}, {167.00f, 108.00f}, {219.01f, 123.69f},
     {261.73f, 153.88f}, {285.40f, 174.92f}, {299.05f, 179.14f}, {314.51f, 166.34f}, {341.41f, 142.32f},
     {381.71f, 119.88f}, {422.03f, 117.05f}, {439.51f, 141.07f}, {426.77f, 177.98f}, {399.30f, 209.15f},
     {374.73f, 228.52f}},
    {{445.03f, 249.65f}, {456.93f, 277.72f}, {464.31f, 309.76f}, {440.35f, 333.80f}, {393.25f, 339.99f},
     {345.26f, 331.69f}, {309.22f, 318.40f}, {285.62f, 306.24f}, {270.40f, 296.64f}, {260.16f, 290.22f},
     {251.67f, 288.58f}, {240.88f, 292.49f}, {223.24f, 301.37f}, {193.18f, 314.21f}, {145.18f, 327.69f},
     {83.97f, 331.93f},  {37.40f, 315.23f},  {37.96f, 281.34f},  {82.23f, 249.65f},  {133.37f, 231.57f},
     {160.61f, 220.34f}, {159.82f, 202.79f}, {149.78f, 174.73f}, {151.38f, 144.79f}, {171.90f, 126.00f},
     {204.75f, 126.51f}, {237.07f, 143.74f}, {260.16f, 167.28f}, {273.63f, 187.82f}, {282.34f, 200.34f},
     {295.22f, 200.53f}, {324.62f, 187.50f}, {377.13f, 170.25f}, {440.51f, 165.42f}, {471.68f, 187.38f},
     {458.12f, 221.41f}},
    {{341.38f, 241.27f}, {364.27f, 249.54f}, {395.08f, 263.51f}, {428.53f, 285.47f}, {448.00f, 313.05f},
     {433.50f, 335.24f}, {385.49f, 339.43f}, {329.58f, 326.02f}, {288.38f, 308.27f}, {262.80f, 293.57f},
     {245.35f, 286.99f}, {224.69f, 289.65f}, {192.93f, 297.17f}, {149.98f, 303.38f}, {105.08f, 302.41f},
     {69.92f, 292.71f},  {56.00f, 276.04f},  {66.44f, 257.27f},  {94.12f, 241.27f},  {123.47f, 229.93f},
     {138.66f, 220.40f}, {135.07f, 207.21f}, {121.96f, 186.69f}, {121.54f, 163.51f}, {140.77f, 143.64f},
     {177.18f, 132.61f}, {222.23f, 134.99f}, {262.80f, 148.58f}, {291.25f, 166.76f}, {307.74f, 184.25f},
     {315.54f, 199.08f}, {317.83f, 210.98f}, {315.80f, 220.74f}, {316.81f, 226.87f}, {321.41f, 231.42f},
     {325.76f, 236.15f}},
    {{326.33f, 248.05f}, {334.49f, 258.07f}, {341.66f, 270.60f}, {343.95f, 284.76f}, {339.78f, 298.90f},
     {328.74f, 310.83f}, {312.44f, 319.03f}, {293.52f, 323.35f}, {273.89f, 323.57f}, {255.33f, 319.26f},
     {239.85f, 311.03f}, {228.76f, 300.43f}, {221.77f, 289.76f}, {216.58f, 281.18f}, {210.92f, 274.79f},
     {203.97f, 269.33f}, {194.85f, 263.85f}, {183.12f, 257.19f}, {171.21f, 248.05f}, {162.81f, 236.35f},
     {160.00f, 223.16f}, {163.77f, 210.12f}, {174.58f, 199.44f}, {190.02f, 192.21f}, {205.29f, 185.87f},
     {218.98f, 176.41f}, {234.66f, 163.96f}, {255.33f, 152.96f}, {279.91f, 148.00f}, {304.28f, 151.55f},
     {323.60f, 163.20f}, {335.17f, 179.78f}, {338.89f, 197.74f}, {335.44f, 214.86f}, {327.89f, 229.10f},
     {323.26f, 239.46f}},
    {{342.17f, 214.93f}, {296.72f, 231.39f}, {268.00f, 237.82f}, {251.49f, 241.11f}, {242.53f, 245.00f},
     {250.75f, 268.04f}, {241.43f, 274.97f}, {231.60f, 281.52f}, {225.19f, 313.76f}, {208.77f, 353.94f},
     {178.82f, 395.27f}, {138.46f, 420.00f}, {106.88f, 402.29f}, {100.40f, 352.04f}, {112.98f, 300.26f},
     {129.78f, 263.34f}, {145.82f, 239.26f}, {153.85f, 225.21f}, {150.86f, 214.93f}, {138.32f, 201.74f},
     {118.40f, 180.01f}, {95.09f, 145.26f},  {80.22f, 100.42f},  {88.58f, 62.87f},   {120.25f, 52.16f},
     {158.99f, 69.72f},  {189.75f, 100.41f}, {208.77f, 128.81f}, {220.11f, 146.66f}, {231.11f, 149.79f},
     {248.40f, 142.08f}, {282.24f, 121.98f}, {337.12f, 100.61f}, {397.74f, 99.11f},  {424.00f, 131.77f},
     {395.95f, 179.89f}},
    {{368.00f, 203.59f}, {352.99f, 231.41f}, {315.93f, 242.84f}, {283.64f, 240.70f}, {265.87f, 237.44f},
     {257.71f, 238.55f}, {253.49f, 244.53f}, {250.15f, 256.19f}, {245.32f, 275.20f}, {235.95f, 302.83f},
     {218.60f, 336.28f}, {192.66f, 363.96f}, {164.23f, 371.08f}, {147.37f, 345.92f}, {148.75f, 302.24f},
     {160.95f, 261.97f}, {174.06f, 233.96f}, {180.45f, 216.79f}, {173.52f, 203.59f}, {153.16f, 183.91f},
     {132.33f, 152.75f}, {129.47f, 120.71f}, {150.39f, 106.80f}, {181.29f, 115.76f}, {206.14f, 133.98f},
     {221.07f, 148.47f}, {229.58f, 154.88f}, {235.95f, 150.62f}, {244.21f, 140.50f}, {257.12f, 125.19f},
     {276.34f, 109.30f}, {300.39f, 100.06f}, {322.24f, 105.99f}, {334.68f, 126.75f}, {341.84f, 151.64f},
     {355.46f, 175.18f}},
    {{342.75f, 225.20f}, {351.88f, 249.09f}, {346.70f, 272.30f}, {328.01f, 287.24f}, {303.79f, 291.47f},
     {282.95f, 290.15f}, {269.77f, 292.76f}, {261.38f, 305.27f}, {251.44f, 324.25f}, {236.58f, 341.21f},
     {218.15f, 348.00f}, {200.92f, 340.33f}, {189.60f, 320.82f}, {185.78f, 296.34f}, {186.65f, 274.43f},
     {185.47f, 259.88f}, {177.58f, 250.43f}, {165.88f, 239.85f}, {156.26f, 225.20f}, {152.10f, 207.70f},
     {153.78f, 189.79f}, {159.35f, 172.80f}, {167.02f, 156.61f}, {177.16f, 141.99f}, {190.36f, 131.14f},
     {205.61f, 125.23f}, {221.43f, 124.22f}, {236.58f, 128.24f}, {249.78f, 137.21f}, {259.75f, 150.41f},
     {265.81f, 165.70f}, {269.57f, 178.99f}, {275.44f, 186.88f}, {287.38f, 190.74f}, {305.03f, 195.93f},
     {325.01f, 206.88f}},
};

constexpr int kSmoothSteps = 6;  // the fit used the same smoothing

}  // namespace

// Each span runs from p1 to p2, with p0 and p3 shaping its ends. The point at t = 1 is left out
// because the next span starts there, so 36 controls at 6 steps give 216 points. Fewer than three
// controls or a step count below one return the input as it is.
std::vector<Pt> smoothLoop(const std::vector<Pt>& c, int steps) {
    std::vector<Pt> out;
    size_t n = c.size();
    if (n < 3 || steps < 1) return c;
    out.reserve(n * size_t(steps));
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping: i = 0 with n = 36
        // gives 35, the last control.
        const Pt& p0 = c[(i + n - 1) % n];
        const Pt& p1 = c[i];
        const Pt& p2 = c[(i + 1) % n];
        const Pt& p3 = c[(i + 2) % n];
        for (int k = 0; k < steps; ++k) {
            float t = float(k) / float(steps), t2 = t * t, t3 = t2 * t;
            auto f = [&](float a, float b, float d, float e) {
                // At t = 0 this is b, so the curve passes through each control. Evenly spaced
                // values 0, 10, 20, 30 at t = 0.5 give 15, halfway between the middle two.
                return 0.5f * (2 * b + (-a + d) * t + (2 * a - 5 * b + 4 * d - e) * t2 +
                               (-a + 3 * b - 3 * d + e) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return out;
}

// Prepares two lookups beside the points: the edges near each tile for rasterise, and the inside
// flag of each mask sample for coverage. Edge i joins point i to the next one, and the last edge
// closes the loop.
Outline::Outline(std::vector<Pt> points) : pts_(std::move(points)) {
    all_.resize(pts_.size());
    for (size_t i = 0; i < pts_.size(); ++i) all_[i] = int(i);
    // Rounded up so that a partial tile at the right or bottom still has a list: 32 columns for
    // 504 points and 29 rows for 459.
    tilesX_ = (kCanvasW + kTile - 1) / kTile;
    tilesY_ = (kCanvasH + kTile - 1) / kTile;
    tileEdges_.assign(size_t(tilesX_ * tilesY_), {});
    // An edge joins every tile its box, grown by a point, touches: every edge near enough to change a
    // texel's coverage is then listed in the texel's tile.
    for (size_t i = 0; i < pts_.size(); ++i) {
        const Pt& a = pts_[i];
        const Pt& b = pts_[(i + 1) % pts_.size()];
        // An edge from x = 30 to 31.5 grows to 29..32.5 and is listed in tile columns 1 and 2. The
        // clamps keep indices within the table.
        int x0 = std::max(0, int(std::floor((std::min(a.x, b.x) - 1) / kTile)));
        int x1 = std::min(tilesX_ - 1, int(std::floor((std::max(a.x, b.x) + 1) / kTile)));
        int y0 = std::max(0, int(std::floor((std::min(a.y, b.y) - 1) / kTile)));
        int y1 = std::min(tilesY_ - 1, int(std::floor((std::max(a.y, b.y) + 1) / kTile)));
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = x0; tx <= x1; ++tx) tileEdges_[size_t(ty * tilesX_ + tx)].push_back(int(i));
    }
    // inside needs only pts_, so it can run during construction; coverage must not run before
    // these flags are filled.
    sampleIn_.assign(size_t(kMaskRows * kMaskCols), false);
    for (int r = 0; r < kMaskRows; ++r)
        for (int c = 0; c < kMaskCols; ++c)
            sampleIn_[size_t(r * kMaskCols + c)] =
                inside(float(kMaskLeft + kCell * c), float(kMaskTop + kCell * r));
}

void Outline::crossings(float y, std::vector<float>& xs) const {
    xs.clear();
    size_t n = pts_.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = pts_[i];
        const Pt& b = pts_[(i + 1) % n];
        // Counting y itself with one side makes a vertex on the line count once where the outline
        // passes through and zero or two times at a tip, so the parity holds. Level edges are
        // skipped, so the divisor is never zero. An edge from (10, 0) to (20, 10) meets y = 5 at x
        // = 15.
        if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
}

// Even-odd rule: a point is inside when an odd number of crossings lie strictly to its left. With
// crossings at 100 and 300, x = 200 is inside and x = 350, with two, is outside.
bool Outline::inside(float x, float y) const {
    std::vector<float> xs;
    crossings(y, xs);
    int left = 0;
    for (float cx : xs) left += cx < x;
    return left % 2 == 1;
}

float Outline::edgeDistance(float x, float y, const std::vector<int>& edges) const {
    // Squared distances are compared and one root is taken at the end; an empty list yields a huge
    // distance, not zero.
    float best = 1e30f;
    size_t n = pts_.size();
    for (int i : edges) {
        const Pt& a = pts_[size_t(i)];
        const Pt& b = pts_[(size_t(i) + 1) % n];
        float ex = b.x - a.x, ey = b.y - a.y, px = x - a.x, py = y - a.y;
        float len2 = ex * ex + ey * ey;
        // Clamping stays on the segment instead of its endless line: for the edge (0, 0) to (10,
        // 0) and the point (13, 4), t = 1.3 becomes 1 and the distance is 5. A zero-length edge
        // uses its start point, which avoids dividing by zero.
        float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float dx = px - t * ex, dy = py - t * ey;
        best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best);
}

float Outline::signedDistance(float x, float y) const {
    float d = edgeDistance(x, y, all_);
    return inside(x, y) ? -d : d;
}

uint8_t Outline::coverage(float x, float y, bool in, float distance, int density) const {
    float sd = in ? -distance : distance;
    // Within a couple of points of a sample the edge bulges out to take the sample in or dents to leave it
    // out, as the sample point itself lies; a texel under a sample is then fully in or out at any density.
    int c = std::clamp(int(std::lround((x - float(kMaskLeft)) / kCell)), 0, kMaskCols - 1);
    // y = 120 gives row (120 - 40) / 8 = 10, while y = 10 rounds to -4 and is held at row 0.
    int r = std::clamp(int(std::lround((y - float(kMaskTop)) / kCell)), 0, kMaskRows - 1);
    float dx = x - float(kMaskLeft + kCell * c), dy = y - float(kMaskTop + kCell * r);
    float toSample = std::sqrt(dx * dx + dy * dy);
    // At density 1 a texel centre is about 0.71 from its sample. An inside sample therefore pulls
    // sd to -1.29 or less and an outside one pushes it to 1.29 or more, both beyond the ends of
    // the ramp below.
    if (sampleIn_[size_t(r * kMaskCols + c)])
        sd = std::min(sd, toSample - kSampleClearance);
    else
        sd = std::max(sd, kSampleClearance - toSample);
    // A ramp one texel wide, centred on the edge: at density 2, sd = 0.25 gives 0, sd = -0.25
    // gives 255 and sd = 0 gives 128.
    float v = 0.5f - sd * float(density);
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Evaluates the texel at its centre, so texel 41 at density 2 stands for x = 20.75. It scans every
// edge for one texel, which suits single lookups; density must be at least 1.
uint8_t Outline::alphaAt(int tx, int ty, int density) const {
    float x = (float(tx) + 0.5f) / float(density), y = (float(ty) + 0.5f) / float(density);
    return coverage(x, y, inside(x, y), edgeDistance(x, y, all_), density);
}

// The crossings depend on y alone, so one list serves a whole row. A density of 2 gives 1008 x 918
// bytes, and 0 gives an empty picture.
std::vector<uint8_t> Outline::rasterise(int density) const {
    int w = kCanvasW * density, h = kCanvasH * density;
    std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
    std::vector<float> xs;
    static const std::vector<int> kNone;
    for (int ty = 0; ty < h; ++ty) {
        float y = (float(ty) + 0.5f) / float(density);
        crossings(y, xs);
        int tileRow = std::min(tilesY_ - 1, int(y) / kTile);
        for (int tx = 0; tx < w; ++tx) {
            float x = (float(tx) + 0.5f) / float(density);
            int left = 0;
            for (float cx : xs) left += cx < x;
            const std::vector<int>& near =
                tileEdges_[size_t(tileRow * tilesX_ + std::min(tilesX_ - 1, int(x) / kTile))];
            // An edge missing from the tile's list is more than a point away, where the ramp has
            // already reached 0 or 255. A farther edge, or the huge value for an empty list,
            // therefore gives the same byte as the true distance.
            float d = near.empty() ? 1e30f : edgeDistance(x, y, near);
            out[size_t(ty) * size_t(w) + size_t(tx)] = coverage(x, y, left % 2 == 1, d, density);
        }
    }
    return out;
}

const Outline* silhouette(int s) {
    // The first call, whatever its index, builds all eight outlines. The vector does not change
    // afterwards, so returned pointers stay valid; callers do not own them.
    static const std::vector<Outline> outlines = [] {
        std::vector<Outline> v;
        for (const std::vector<Pt>& c : kControls) v.emplace_back(smoothLoop(c, kSmoothSteps));
        return v;
    }();
    if (s < 0 || s >= kSilhouettes) return nullptr;
    return &outlines[size_t(s)];
}

int silhouetteOfTag(int tag) {
    return tag >= 0 && tag < 2 * kSilhouettes ? tag % kSilhouettes : -1;
}

Mask sampleMask(const std::vector<uint8_t>& alpha, int texelW, int texelH, int density) {
    Mask m{};
    // A buffer shorter than its stated size would be read past its end, so it gives an all-zero
    // mask.
    if (density < 1 || alpha.size() < size_t(texelW) * size_t(texelH)) return m;
    for (int r = 0; r < kMaskRows; ++r)
        for (int c = 0; c < kMaskCols; ++c) {
            // Cell (0, 1) at density 2 reads texel (56, 80).
            int tx = (kMaskLeft + kCell * c) * density, ty = (kMaskTop + kCell * r) * density;
            if (tx >= texelW || ty >= texelH) continue;
            m[size_t(r * kMaskCols + c)] = alpha[size_t(ty) * size_t(texelW) + size_t(tx)] != 0;
        }
    return m;
}

const Mask& mask(int s) {
    // Filling the masks takes 8 * 49 * 58 = 22736 alphaAt calls, each scanning a whole outline, so
    // it is done once and kept.
    static const std::array<Mask, kSilhouettes> masks = [] {
        std::array<Mask, kSilhouettes> all{};
        for (int k = 0; k < kSilhouettes; ++k)
            for (int r = 0; r < kMaskRows; ++r)
                for (int c = 0; c < kMaskCols; ++c)
                    all[size_t(k)][size_t(r * kMaskCols + c)] =
                        silhouette(k)->alphaAt(kMaskLeft + kCell * c, kMaskTop + kCell * r, 1) != 0;
        return all;
    }();
    // Static, so that the reference returned for a bad index outlives the call.
    static const Mask kEmpty{};
    if (s < 0 || s >= kSilhouettes) return kEmpty;
    return masks[size_t(s)];
}

}  // namespace mapparts
