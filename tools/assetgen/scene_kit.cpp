/*
 * Draws the shared scenery of the scrolling scenes with cairo and finds the painter for a scene by
 * name. Ridges, clouds, trees, buildings and rocks are built from cairo paths in y-down
 * coordinates, mostly filled through the helpers of paint.h, which clear the path after use.
 * Random shapes take their numbers from the caller's Rng, so the order of draws is part of the
 * picture. The drawScene functions look up the scene in one list, joined from two painter sets on
 * first use, and pass the layer or object number on.
 */
#include "tools/assetgen/scene_kit.h"

#include <cstring>

namespace assetgen {

// fn runs three times, so random numbers drawn inside it must be replayed from the same seed, as
// cloudBand does, or the copies will not match at the seam.
void wrapped(double W, const std::function<void(double)>& fn) {
    fn(-W);
    fn(0);
    fn(W);
}

// Waves are subtracted because y grows downwards, so a positive sine raises the ridge. With base
// 100, one wave (1, 20) and phase 0, x = W / 4 gives 80. There must be a phase for each wave.
double Ridge::at(double x, double W) const {
    double y = base;
    for (size_t i = 0; i < waves.size(); ++i)
        y -= waves[i].second * std::sin(2 * M_PI * waves[i].first * x / W + phases[i]);
    return y;
}

// Takes one number from rng per wave, so adding a wave changes what later users of the same rng
// get.
Ridge makeRidge(Rng& rng, double base, std::vector<std::pair<int, double>> waves) {
    Ridge r;
    r.base = base;
    r.waves = std::move(waves);
    for (size_t i = 0; i < r.waves.size(); ++i) r.phases.push_back(rng.range(0, 2 * M_PI));
    return r;
}

void fillRidge(cairo_t* cr, const Ridge& r, double W, double bottom, Rgb top, Rgb low, Rgb edge,
               double edgeW) {
    // Tracks the highest point of the ridge so the gradient starts there and its full colour range
    // is used.
    double minY = bottom;
    cairo_new_path(cr);
    // The outline runs 2 points past both sides and the bottom, keeping its soft antialiased
    // border outside the layer.
    cairo_move_to(cr, -2, bottom + 2);
    for (double x = -2; x <= W + 2; x += 2) {
        double y = r.at(x, W);
        minY = std::min(minY, y);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W + 2, bottom + 2);
    cairo_close_path(cr);
    fillGradient(cr, minY, bottom, {top, low});
    if (edgeW > 0) {
        cairo_new_path(cr);
        for (double x = -2; x <= W + 2; x += 2) {
            // Moved down by half the line width, so the lit edge lies on the ridge's own fill and
            // does not stick out above it.
            double y = r.at(x, W) + edgeW / 2;
            if (x == -2)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        setRgb(cr, edge, 0.8);
        cairo_set_line_width(cr, edgeW);
        cairo_stroke(cr);
    }
}

void sky(Canvas& c, const ScenePalette& p) {
    cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
    fillGradient(c.cr(), 0, c.h(), {p.skyTop, p.skyMid, p.skyLow});
}

// Painted from the outside in: a wide faint glow, a tighter brighter one, then the solid disc over
// both.
void sunDisc(cairo_t* cr, double x, double y, double r, Rgb col, double glowAlpha) {
    glow(cr, x, y, r * 3.2, col, glowAlpha * 0.5, 0.1);
    glow(cr, x, y, r * 1.6, shade(col, 0.3), glowAlpha, 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setRgb(cr, shade(col, 0.6));
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, Rgb col, double alpha, Rng& rng) {
    int n = 5 + rng.below(3);
    struct P {
        double x, y, r;
    };
    std::vector<P> puffs;
    for (int i = 0; i < n; ++i) {
        double px = x + (i - (n - 1) / 2.0) * s * 0.32 + rng.range(-s * 0.05, s * 0.05);
        // The sine makes the middle puffs the largest: with n = 5 and before the random factor,
        // the outer radius is about 0.22 * s and the middle one 0.32 * s.
        double r = s * (0.18 + 0.14 * std::sin(M_PI * (i + 0.5) / n)) * rng.range(0.85, 1.15);
        puffs.push_back({px, y - r * 0.6, r});
    }
    // The puffs go into a group so that the clearing below erases only cloud, not the sky behind,
    // and alpha applies once to the whole shape instead of building up where puffs overlap.
    cairo_push_group(cr);
    for (const P& p : puffs) {
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, p.r, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, p.y - p.r, 0, p.y + p.r);
        Rgb lit = shade(col, 0.5), dim = shade(col, -0.12);
        cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dim.r, dim.g, dim.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Flat base.
    cairo_rectangle(cr, x - s * 2.5, y, s * 5, s);
    // Puff centres sit 0.6 radii above y, so each puff hangs below it and this cuts the overhang
    // off. Popping the group restores the normal operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void cloudBand(Canvas& c, Rng& rng, int n, double y0, double y1, double s, Rgb col, double alpha) {
    for (int i = 0; i < n; ++i) {
        // Each cloud stays within its own slot of width w / n, which spreads them evenly without
        // looking regular.
        double x = (i + rng.range(0.1, 0.9)) * c.w() / n, y = rng.range(y0, y1), sc = s * rng.range(0.7, 1.3);
        uint64_t seed = rng.next();
        wrapped(c.w(), [&](double dx) {
            // A fresh generator from the saved seed makes all three copies identical, and the
            // shared rng advances equally whatever a cloud uses.
            Rng local(seed);
            cloud(c.cr(), x + dx, y, sc, col, alpha, local);
        });
    }
}

// The canvas above kGroundTop is left untouched. The detail callback may be empty; it runs last,
// so it draws over the strip and its highlight.
void groundStrip(Canvas& c, const ScenePalette& p, const std::function<void(cairo_t*, double)>& detail) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), top = kGroundTop;
    cairo_rectangle(cr, 0, top, W, H - top);
    fillGradient(cr, top, H, {p.groundLit, p.ground, p.groundDark});
    cairo_rectangle(cr, 0, top, W, 3);
    setRgb(cr, shade(p.groundLit, 0.35));
    cairo_fill(cr);
    if (detail) detail(cr, top);
}

void pine(cairo_t* cr, double x, double base, double h, Rgb col, Rgb snow, bool snowy) {
    cairo_rectangle(cr, x - h * 0.04, base - h * 0.18, h * 0.08, h * 0.18);
    setRgb(cr, hex(0x4a3020));
    cairo_fill(cr);
    for (int t = 0; t < 3; ++t) {
        // Tiers go from the bottom up, each overlapping the one below. Their half widths are 0.36,
        // 0.28 and 0.20 of h, and the last tip reaches 1.07 * h above base.
        double ty = base - h * (0.15 + t * 0.26), tw = h * (0.36 - t * 0.08);
        polyPath(cr, {x - tw, ty, x, ty - h * 0.4, x + tw, ty});
        fillBody(cr, {col, ty - h * 0.4, ty, 1.5, 0.3, 2, 0.25});
        if (snowy) {
            // The cap's outer corners lie on the tier's slopes: at 0.22 of the 0.4 height the half
            // width is 1 - 0.22 / 0.4 = 0.45 of tw.
            polyPath(cr, {x - tw * 0.45, ty - h * 0.22, x, ty - h * 0.4, x + tw * 0.45, ty - h * 0.22,
                          x + tw * 0.2, ty - h * 0.25, x, ty - h * 0.21, x - tw * 0.2, ty - h * 0.25});
            setRgb(cr, snow);
            cairo_fill(cr);
        }
    }
}

void roundTree(cairo_t* cr, double x, double base, double h, Rgb leaf, Rgb trunk) {
    roundRect(cr, x - h * 0.05, base - h * 0.45, h * 0.1, h * 0.45, 3);
    fillBody(cr, {trunk, base - h * 0.45, base, 1.5, 0.3, 2, 0.2});
    for (int i = 0; i < 4; ++i) {
        // Four overlapping discs in two alternating heights. The lowest reach down to 0.40 * h,
        // hiding the trunk's top at 0.45 * h; the last disc below tops out at exactly h.
        double px = x + (i - 1.5) * h * 0.16, py = base - h * (0.62 + 0.12 * (i % 2));
        cairo_new_path(cr);
        cairo_arc(cr, px, py, h * 0.22, 0, 2 * M_PI);
        fillBody(cr, {leaf, py - h * 0.22, py + h * 0.22, 1.8, 0.35, 3, 0.25});
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, base - h * 0.8, h * 0.2, 0, 2 * M_PI);
    fillBody(cr, {shade(leaf, 0.08), base - h, base - h * 0.6, 1.8, 0.45, 3, 0.2});
}

void palm(cairo_t* cr, double x, double base, double h, Rgb leaf, Rgb trunk, double lean) {
    // The lean moves only the top: with h = 100 and lean = 1 it sits 30 points to the right and 82
    // up.
    double tx = x + lean * h * 0.3, ty = base - h * 0.82;
    cairo_new_path(cr);
    cairo_move_to(cr, x - h * 0.035, base);
    cairo_curve_to(cr, x, base - h * 0.4, tx - h * 0.05, ty + h * 0.2, tx - h * 0.02, ty);
    cairo_line_to(cr, tx + h * 0.02, ty);
    cairo_curve_to(cr, tx, ty + h * 0.2, x + h * 0.05, base - h * 0.4, x + h * 0.035, base);
    cairo_close_path(cr);
    fillBody(cr, {trunk, ty, base, 1.5, 0.3, 2, 0.3});
    for (int i = 0; i < 7; ++i) {
        // Fronds fan from 189 to about 351 degrees, which is the upper half since y grows
        // downwards.
        double a = M_PI * (1.05 + i * 0.15) + (i % 2) * 0.05;
        double lx = tx + std::cos(a) * h * 0.34, ly = ty + std::sin(a) * h * 0.22 + h * 0.08;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * h * 0.15, ty - h * 0.12, lx, ly - h * 0.06, lx, ly + h * 0.06);
        cairo_curve_to(cr, lx - std::cos(a) * h * 0.1, ly - h * 0.02, tx + std::cos(a) * h * 0.1,
                       ty - h * 0.02, tx, ty + h * 0.02);
        cairo_close_path(cr);
        fillBody(cr, {i % 2 ? leaf : shade(leaf, 0.1), ty - h * 0.15, ty + h * 0.25, 1.4, 0.3, 2, 0.2});
    }
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, tx + (i - 1) * h * 0.025, ty + h * 0.03, h * 0.025, 0, 2 * M_PI);
        setRgb(cr, hex(0x5a3a1a));
        cairo_fill(cr);
    }
}

void building(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb window, Rng& rng,
              bool lit) {
    cairo_rectangle(cr, x, base - h, w, h);
    fillBody(cr, {wall, base - h, base, 1.5, 0.25, 2, 0.2});
    double ww = std::max(3.0, w * 0.12), wh = ww * 1.3;
    // For w = 100 the windows are 12 wide and start 9.6 from the left, 22.8 apart, giving four
    // columns.
    for (double wy = base - h + 8; wy < base - wh - 4; wy += wh * 1.8)
        for (double wx = x + ww * 0.8; wx < x + w - ww * 1.2; wx += ww * 1.9) {
            // The random number is drawn only when lit is set, so an unlit building leaves rng
            // where it was.
            bool on = lit && rng.uniform() < 0.55;
            cairo_rectangle(cr, wx, wy, ww, wh);
            setRgb(cr, on ? window : shade(wall, -0.35), on ? 1.0 : 0.8);
            cairo_fill(cr);
        }
    cairo_rectangle(cr, x - 2, base - h - 4, w + 4, 5);
    setRgb(cr, shade(wall, -0.25));
    cairo_fill(cr);
}

void rock(cairo_t* cr, double x, double base, double w, double h, Rgb col, Rng& rng) {
    std::vector<double> pts;
    int n = 7;
    for (int i = 0; i <= n; ++i) {
        // Eight points run from the left foot over the top to the right foot, and closing the
        // polygon forms the flat base. The radius factor can lift a point up to 1.1 * h.
        double a = M_PI + M_PI * i / n;
        double rr = rng.range(0.8, 1.1);
        pts.push_back(x + std::cos(a) * w / 2 * rr);
        pts.push_back(base + std::sin(a) * h * rr);
    }
    polyPath(cr, pts);
    fillBody(cr, {col, base - h, base, 1.8, 0.45, 3, 0.3});
}

// The list is built once and never changed afterwards, so pointers into it, such as those from
// find, stay valid.
const std::vector<ScenePainter>& scenePainters() {
    static const std::vector<ScenePainter> all = [] {
        std::vector<ScenePainter> v = seasideCityPainters();
        for (ScenePainter& p : jungleVolcanoPainters()) v.push_back(std::move(p));
        return v;
    }();
    return all;
}

static const ScenePainter* find(const char* scene) {
    for (const ScenePainter& p : scenePainters())
        if (std::strcmp(p.name, scene) == 0) return &p;
    return nullptr;
}

// An unknown scene name draws nothing.
void drawSceneLayer(Canvas& c, const char* scene, int layer) {
    if (const ScenePainter* p = find(scene)) p->layer(c, layer);
}

void drawSceneObject(Canvas& c, const char* scene, int index) {
    if (const ScenePainter* p = find(scene)) p->object(c, index);
}

// index counts from 1 to 4, matching sizes[0] to sizes[3]. An unknown scene gets 200 x 200.
ObjectSize sceneObjectSize(const char* scene, int index) {
    const ScenePainter* p = find(scene);
    return p ? p->sizes[index - 1] : ObjectSize{200, 200};
}

}  // namespace assetgen
