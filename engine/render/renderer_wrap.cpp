// Texture wrapping for quads whose uv leaves 0..1. SDL_Renderer samples only inside the texture, so a
// repeating quad is cut at every integer uv line into pieces that each map into one copy of the texture,
// and a clamped quad is cut at 0 and 1 so the parts beyond the texture show its edge texels.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Beyond this many pieces on one axis (a runaway texture rectangle) the quad is clamped instead.
constexpr size_t kMaxCutsPerAxis = 4096;
constexpr size_t kMaxPieces = 65536;
constexpr double kParamEps = 1e-6;

// Bilinear over the quad: s runs bottom-left to bottom-right, t bottom-left to top-left.
double lerp2(const double (&c)[4], double s, double t) {
    double bottom = c[0] + (c[1] - c[0]) * s;
    double top = c[2] + (c[3] - c[2]) * s;
    return bottom + (top - bottom) * t;
}

uint8_t lerpChannel(uint8_t bl, uint8_t br, uint8_t tl, uint8_t tr, double s, double t) {
    const double c[4] = {double(bl), double(br), double(tl), double(tr)};
    return static_cast<uint8_t>(std::lround(std::clamp(lerp2(c, s, t), 0.0, 255.0)));
}

bool same(double a, double b, double scale) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, scale);
}

// A clamped piece lying beyond the texture shows the edge texel: it maps onto the outer part of that
// texel (distance from the seam scaled into it), so it keeps an area in the texture; SDL draws nothing
// useful from an empty source rectangle.
void mapBeyondEdge(double (&c)[4], double edgeSpan) {
    double centre = (c[0] + c[1] + c[2] + c[3]) / 4;
    if (centre >= 0 && centre <= 1) {
        for (double& x : c) x = std::clamp(x, 0.0, 1.0);
        return;
    }
    const double edge = centre < 0 ? 0 : 1;
    double near = 1e300, far = 0;
    for (double x : c) {
        near = std::min(near, std::fabs(x - edge));
        far = std::max(far, std::fabs(x - edge));
    }
    for (double& x : c) {
        double k = far > near ? (std::fabs(x - edge) - near) / (far - near) : 0;
        x = edge == 0 ? k * edgeSpan : 1 - k * edgeSpan;
    }
}

void sortCuts(std::vector<double>& cuts) {
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < kParamEps; }),
               cuts.end());
}

// Adds the quad parameters (0..1 exclusive) where c0 + (c1 - c0) * p crosses a seam: every integer when
// repeating, 0 and 1 when clamping. False when there would be too many.
bool buildCuts(double c0, double c1, bool repeat, std::vector<double>& cuts) {
    double lo = std::min(c0, c1), hi = std::max(c0, c1);
    if (hi - lo <= 0) return true;
    auto addAt = [&](double k) {
        double p = (k - c0) / (c1 - c0);
        if (p > kParamEps && p < 1 - kParamEps) cuts.push_back(p);
    };
    if (!repeat) {
        if (lo < 0 && hi > 0) addAt(0);
        if (lo < 1 && hi > 1) addAt(1);
        return true;
    }
    double first = std::floor(lo) + 1, last = std::ceil(hi) - 1;
    if (last - first + 1 > double(kMaxCutsPerAxis)) return false;
    for (double k = first; k <= last; k += 1) addAt(k);
    return true;
}

}  // namespace

void Renderer::emitSplitQuad(const Vertex (&corners)[4], const Texture& texture) {
    const TexParams& params = texture.params();
    // Pieces beyond a clamped edge sample the outer half of the edge texel, where linear filtering
    // gives the edge colour alone; the software renderer needs a whole texel to draw anything.
    const double edgeTexels = software_ ? 1.0 : 0.5;
    const double edgeSpanU = edgeTexels / std::max(1, texture.pixelWidth());
    const double edgeSpanV = edgeTexels / std::max(1, texture.pixelHeight());
    const bool repeatU = params.wrapS == Wrap::Repeat, repeatV = params.wrapT == Wrap::Repeat;
    double x[4], y[4], u[4], v[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = corners[i].pos.x;
        y[i] = corners[i].pos.y;
        u[i] = std::isfinite(corners[i].uv.x) ? corners[i].uv.x : 0;
        v[i] = std::isfinite(corners[i].uv.y) ? corners[i].uv.y : 0;
    }
    // Drop the whole repeats first so a scroll offset in the thousands keeps its fraction.
    if (repeatU) {
        double base = std::floor(*std::min_element(u, u + 4));
        for (double& c : u) c -= base;
    }
    if (repeatV) {
        double base = std::floor(*std::min_element(v, v + 4));
        for (double& c : v) c -= base;
    }

    cutsS_.clear();
    cutsT_.clear();
    bool ok = true;
    // Each uv axis is cut along the quad side it varies on; a sheared mapping (varying along both) is
    // left uncut and just clamped per corner.
    auto cutAxis = [&](const double(&c)[4], bool repeat) {
        double scale = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2]), std::fabs(c[3])});
        bool alongS = same(c[0], c[2], scale) && same(c[1], c[3], scale);
        bool alongT = same(c[0], c[1], scale) && same(c[2], c[3], scale);
        if (alongS && !alongT) ok = ok && buildCuts(c[0], c[1], repeat, cutsS_);
        if (alongT && !alongS) ok = ok && buildCuts(c[0], c[2], repeat, cutsT_);
    };
    cutAxis(u, repeatU);
    cutAxis(v, repeatV);
    if ((cutsS_.size() + 1) * (cutsT_.size() + 1) > kMaxPieces) ok = false;
    if (!ok) {
        if (!loggedSplitLimit_) {
            log("Renderer: a repeating quad spans more than %zu texture copies; clamping it", kMaxPieces);
            loggedSplitLimit_ = true;
        }
        cutsS_.clear();
        cutsT_.clear();
    }
    cutsS_.push_back(0);
    cutsS_.push_back(1);
    cutsT_.push_back(0);
    cutsT_.push_back(1);
    sortCuts(cutsS_);
    sortCuts(cutsT_);

    const Color4B* col[4] = {&corners[0].color, &corners[1].color, &corners[2].color, &corners[3].color};
    const bool oneColor = corners[0].color == corners[1].color && corners[0].color == corners[2].color &&
                          corners[0].color == corners[3].color;
    auto colorAt = [&](double s, double t) {
        if (oneColor) return corners[0].color;
        return Color4B{lerpChannel(col[0]->r, col[1]->r, col[2]->r, col[3]->r, s, t),
                       lerpChannel(col[0]->g, col[1]->g, col[2]->g, col[3]->g, s, t),
                       lerpChannel(col[0]->b, col[1]->b, col[2]->b, col[3]->b, s, t),
                       lerpChannel(col[0]->a, col[1]->a, col[2]->a, col[3]->a, s, t)};
    };

    for (size_t j = 0; j + 1 < cutsT_.size(); ++j) {
        const double t0 = cutsT_[j], t1 = cutsT_[j + 1];
        for (size_t i = 0; i + 1 < cutsS_.size(); ++i) {
            const double s0 = cutsS_[i], s1 = cutsS_[i + 1];
            // The copy of the texture this piece lies in, from its centre.
            const double sc = (s0 + s1) / 2, tc = (t0 + t1) / 2;
            const double tileU = repeatU ? std::floor(lerp2(u, sc, tc)) : 0;
            const double tileV = repeatV ? std::floor(lerp2(v, sc, tc)) : 0;
            const int base = static_cast<int>(colors_.size());
            const double ps[4][2] = {{s0, t0}, {s1, t0}, {s0, t1}, {s1, t1}};
            double pu[4], pv[4];
            for (int k = 0; k < 4; ++k) {
                pu[k] = lerp2(u, ps[k][0], ps[k][1]) - tileU;
                pv[k] = lerp2(v, ps[k][0], ps[k][1]) - tileV;
            }
            if (repeatU) {
                for (double& c : pu) c = std::clamp(c, 0.0, 1.0);
            } else {
                mapBeyondEdge(pu, edgeSpanU);
            }
            if (repeatV) {
                for (double& c : pv) c = std::clamp(c, 0.0, 1.0);
            } else {
                mapBeyondEdge(pv, edgeSpanV);
            }
            for (int k = 0; k < 4; ++k) {
                const double s = ps[k][0], t = ps[k][1];
                pushVertex(static_cast<float>(lerp2(x, s, t)), static_cast<float>(lerp2(y, s, t)),
                           static_cast<float>(pu[k]), static_cast<float>(pv[k]), colorAt(s, t));
            }
            pushQuadIndices(base, corners);
        }
    }
}

}  // namespace eng
