#include "tools/assetgen/edge_rule.h"

#include "tools/assetgen/generator.h"

#include <algorithm>
#include <memory>
#include <regex>
#include <vector>

namespace assetgen {
namespace {

const std::vector<EdgeAllowance> kMayTouch = {
    // Repeating scene layers, beams and lightning built from stacked pieces.
    {R"(game/scene_\w+_bg_[1-4]\.png\.webp)", kEdgeAll},
    {R"(game/laser\.png|game/self[1-3]_laser\.png\.webp)", kEdgeAll},
    {R"(light[1-5]\.png)", kEdgeTop | kEdgeBottom},
    {R"(shandian[1-5]\.png)", kEdgeTop | kEdgeBottom},
    {R"(game/gaming_scene_boss_warning_belt\.png\.webp)", kEdgeAll},
    // Full-screen backgrounds and the help page.
    {R"(ui/\w+\.jpg\.webp)", kEdgeAll},
    // Bar fills and the solid flash and mask squares.
    {R"(ui/gaming_scene_index_(hp[23]_lv[0-3]|pw[23])\.png\.webp)", kEdgeAll},
    {R"(game/gaming_scene_boss_blood(1|2|_middle)\.png\.webp)", kEdgeAll},
    {R"((game/)?(2X2_white|2X2_red|mask_black)\.png)", kEdgeAll},
    // The top banner hangs from the screen's top edge across its whole width.
    {R"(upgrade_scene_top_banner\.png)", kEdgeLeft | kEdgeRight | kEdgeTop},
};

constexpr double kClearance = 1.5;  // points kept free next to a side that may not be touched

struct InkBox {
    double x0, y0, x1, y1;  // frame points; empty when x1 <= x0
};

// Where the ink of p falls, in frame points, when drawn shrunk by (sx, sy): drawn at half size (at
// twice the density) so ink up to half a frame beyond every side still lands on the canvas.
InkBox inkOf(const Picture& p, double sx, double sy) {
    Canvas c(p.w, p.h, 2);
    c.shrinkAboutCentre(sx * 0.5, sy * 0.5);
    p.draw(c);
    Image img = c.finish();
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (Image::alphaOf(img.at(x, y)) >= kEdgeInkAlpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    double cx = p.w / 2.0, cy = p.h / 2.0;
    auto backX = [&](double t) { return cx + (t / 2 - cx) / 0.5; };
    auto backY = [&](double t) { return cy + (t / 2 - cy) / 0.5; };
    return {backX(x0), backY(y0), backX(x1 + 1), backY(y1 + 1)};
}

// The shrink along one axis that brings [lo, hi] inside [clear, size - clear] on the sides that count.
double shrinkFor(double lo, double hi, double size, bool low, bool high) {
    double c = size / 2, s = 1;
    if (low && lo < kClearance && c > lo) s = std::min(s, (c - kClearance) / (c - lo));
    if (high && hi > size - kClearance && hi > c) s = std::min(s, (size - kClearance - c) / (hi - c));
    return std::max(s, 0.1);
}

// The factors p is drawn at to stay inside its frame; 1, 1 when it fits as drawn.
FitShrink fit(Picture& p) {
    FitShrink none{p.name, 1, 1};
    int held = kEdgeAll & ~sidesAllowedToTouch(p.name);
    if (!held || p.w < 4 || p.h < 4) return none;
    // Pictures already inside their frame keep their drawing exactly.
    bool cut = false;
    for (int density : {1, 2}) {
        Canvas c(p.w, p.h, density);
        p.draw(c);
        cut = cut || (inkedSides(c.finish()) & held);
    }
    if (!cut) return none;
    double sx = 1, sy = 1;
    // Blurs keep their width in texels while the shape shrinks, so a second look catches what is left.
    for (int pass = 0; pass < 4; ++pass) {
        InkBox b = inkOf(p, sx, sy);
        if (b.x1 <= b.x0) return none;
        double fx = shrinkFor(b.x0, b.x1, p.w, held & kEdgeLeft, held & kEdgeRight);
        double fy = shrinkFor(b.y0, b.y1, p.h, held & kEdgeTop, held & kEdgeBottom);
        if (fx >= 1 && fy >= 1) break;
        sx *= fx;
        sy *= fy;
    }
    if (sx >= 1 && sy >= 1) return none;
    DrawFn drawn = std::move(p.draw);
    p.draw = [drawn, sx, sy](Canvas& c) {
        c.shrinkAboutCentre(sx, sy);
        drawn(c);
    };
    return {p.name, sx, sy};
}

}  // namespace

int inkedSides(const Image& img) {
    int sides = 0;
    auto inked = [&](int x, int y) { return Image::alphaOf(img.at(x, y)) >= kEdgeInkAlpha; };
    for (int y = 0; y < img.height; ++y) {
        if (inked(0, y)) sides |= kEdgeLeft;
        if (inked(img.width - 1, y)) sides |= kEdgeRight;
    }
    for (int x = 0; x < img.width; ++x) {
        if (inked(x, 0)) sides |= kEdgeTop;
        if (inked(x, img.height - 1)) sides |= kEdgeBottom;
    }
    return sides;
}

const std::vector<EdgeAllowance>& edgeAllowances() {
    return kMayTouch;
}

int sidesAllowedToTouch(const std::string& name) {
    static const std::vector<std::pair<std::regex, int>> compiled = [] {
        std::vector<std::pair<std::regex, int>> v;
        for (const EdgeAllowance& a : kMayTouch) v.emplace_back(std::regex(a.pattern), a.sides);
        return v;
    }();
    int sides = 0;
    for (const auto& [re, s] : compiled)
        if (std::regex_match(name, re)) sides |= s;
    return sides;
}

std::string edgeSideNames(int sides) {
    std::string s;
    for (auto [bit, name] : {std::pair{kEdgeLeft, "left"}, std::pair{kEdgeRight, "right"},
                             std::pair{kEdgeTop, "top"}, std::pair{kEdgeBottom, "bottom"}})
        if (sides & bit) s += s.empty() ? name : std::string(", ") + name;
    return s;
}

void fitInsideFrames(Catalogue& cat) {
    std::vector<Picture*> all;
    for (SheetEntry& s : cat.sheets)
        for (Picture& p : s.frames) all.push_back(&p);
    for (ImageEntry& i : cat.images) all.push_back(&i.picture);
    for (ParticleEntry& p : cat.particles) all.push_back(&p.texture);
    std::vector<FitShrink> fits(all.size());
    parallelFor(all.size(), 0, [&](size_t i) { fits[i] = fit(*all[i]); });
    cat.shrunkToFit.clear();
    for (const FitShrink& f : fits)
        if (f.sx < 1 || f.sy < 1) cat.shrunkToFit.push_back(f);
    std::stable_sort(
        cat.shrunkToFit.begin(), cat.shrunkToFit.end(),
        [](const FitShrink& a, const FitShrink& b) { return std::min(a.sx, a.sy) < std::min(b.sx, b.sy); });
}

}  // namespace assetgen
