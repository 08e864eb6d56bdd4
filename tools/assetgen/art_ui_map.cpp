// The stage map: sixteen terrain regions whose outlines come from the shared silhouettes (so the touch
// masks match what is drawn), the spots and dots of the paths, the page buttons, the sea backgrounds
// and the stage-info panel with its boss portraits.
#include <cstring>

#include "screens/map/map_part_shapes.h"
#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/scene_kit.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen::ui {

namespace {

const char* kMap = "ui/MapScene.plist";
const char* kInfo = "ui/MapInfoScene.plist";

// Part centres on the two page backgrounds (y up, 1365 x 768 layout).
const double kCentres[2][8][2] = {
    {{318, 250}, {488, 382}, {472, 545}, {599, 237}, {835, 380}, {914, 257}, {742, 501}, {944, 543}},
    {{333, 295}, {497, 159}, {499, 401}, {481, 525}, {747, 497}, {847, 377}, {979, 545}, {815, 265}}};

// base paints the ground, lit the beach and the top of the boss card, dark the coast edge, the
// dune lines and the foot of the card, and rim the thin line along the coast.
struct Terrain {
    Rgb base, lit, dark, rim;
};
// Scene order of the stages: coast, city, snow, factory, jungle, desert, plain, volcano.
const Terrain kTerrain[8] = {{hex(0x8fcf5a), hex(0xf0d890), hex(0x4f8f3a), hex(0xf6e6b0)},
                             {hex(0x8a949e), hex(0xc8d0d8), hex(0x50585f), hex(0xdde3ea)},
                             {hex(0xe6f2fa), hex(0xffffff), hex(0x9ab8d0), hex(0xffffff)},
                             {hex(0x8a7a66), hex(0xb8a88e), hex(0x4e4236), hex(0xd8c8a8)},
                             {hex(0x3f8f3a), hex(0x6fbf4a), hex(0x1f5a22), hex(0xa8e070)},
                             {hex(0xe8c070), hex(0xf8dca0), hex(0xb88a40), hex(0xfff0c0)},
                             {hex(0x9fd060), hex(0xd0ec90), hex(0x5f9a3a), hex(0xe8f8b0)},
                             {hex(0x5a4444), hex(0x8a6a5a), hex(0x2a1c1c), hex(0xff8a3a)}};

// Replaces the current path with the closed outline and leaves it for the caller to stroke, fill
// or clip. Each y is scaled by sy before the shift, so a point at y 10 with sy 1 and dy 100 lands
// at 110.
void outlinePathOf(cairo_t* cr, const mapparts::Outline& o, double dx = 0, double dy = 0, double sy = 1) {
    cairo_new_path(cr);
    const std::vector<mapparts::Pt>& p = o.points();
    for (size_t i = 0; i < p.size(); ++i) {
        double x = p[i].x + dx, y = dy + sy * p[i].y;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Points well inside the outline for the scenery.
std::vector<std::pair<double, double>> scatter(const mapparts::Outline& o, Rng& rng, int n, double inset) {
    std::vector<std::pair<double, double>> out;
    // Rejection sampling with a fixed budget: n = 12 allows 480 tries, so a narrow region ends
    // with fewer points instead of looping on. Callers must accept fewer than n, even none.
    for (int tries = 0; tries < n * 40 && int(out.size()) < n; ++tries) {
        double x = rng.range(20, mapparts::kCanvasW - 20), y = rng.range(30, mapparts::kCanvasH - 20);
        // The distance is negative inside the outline. With inset 26 a point at -20 is too near
        // the coast and is dropped, while one at -30 goes on to the spacing test, which asks for
        // 31.2 between points.
        if (o.signedDistance(float(x), float(y)) > -inset) continue;
        bool crowded = false;
        for (auto& q : out) crowded |= std::hypot(q.first - x, q.second - y) < inset * 1.2;
        if (!crowded) out.push_back({x, y});
    }
    // Back to front so nearer scenery overlaps farther.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return out;
}

// Adds one piece of scenery, with sizes drawn from rng. In the shapes built here y is the foot and
// the body rises towards smaller y, which is why scatter can order pieces by y alone. A scene
// outside 0 to 7 draws nothing.
void sceneryAt(cairo_t* cr, int scene, double x, double y, Rng& rng, const Terrain& t) {
    switch (scene) {
        case 0:
            palm(cr, x, y, rng.range(34, 46), hex(0x3a9a3a), hex(0x8a5a2a), rng.range(-0.3, 0.3));
            break;
        case 1:
            building(cr, x - 12, y, rng.range(20, 30), rng.range(30, 60), hex(0x6a7a8c), hex(0xfff2a0), rng,
                     true);
            break;
        case 2:
            pine(cr, x, y, rng.range(30, 44), hex(0x2f6a5a), hex(0xffffff), true);
            break;
        case 3: {
            // With w 40, h 25 and the foot at (100, 200), the shed covers x 80 to 120 and y 175 to
            // 200, the chimney stands on the roof from x 108 to 115 up to y 153, and the smoke is
            // centred at (112, 147), just above it.
            double w = rng.range(30, 44), h = rng.range(20, 30);
            cairo_rectangle(cr, x - w / 2, y - h, w, h);
            fillBody(cr, {hex(0x9a6a4a), y - h, y, 1.5, 0.4, 2, 0.3});
            cairo_rectangle(cr, x + w * 0.2, y - h - 22, 7, 22);
            fillBody(cr, {hex(0x6a5a52), y - h - 22, y - h, 1.2, 0.3, 1, 0.2});
            glow(cr, x + w * 0.2 + 4, y - h - 28, 10, hex(0xb0b0b0), 0.5, 0.3);
            break;
        }
        case 4:
            roundTree(cr, x, y, rng.range(30, 42), hex(0x2f7f2a), hex(0x5a3a1a));
            break;
        case 5:
            rock(cr, x, y, rng.range(20, 34), rng.range(12, 20), hex(0xc08a50), rng);
            break;
        case 6:
            if (rng.uniform() < 0.5)
                roundTree(cr, x, y, rng.range(22, 30), hex(0x5a9a3a), hex(0x6a4a2a));
            else {
                // A farm house with a red roof.
                cairo_rectangle(cr, x - 10, y - 12, 20, 12);
                fillBody(cr, {hex(0xf0e8d0), y - 12, y, 1.2, 0.3, 1, 0.2});
                polyPath(cr, {x - 13, y - 12, x, y - 22, x + 13, y - 12});
                fillBody(cr, {hex(0xc8402a), y - 22, y - 12, 1.2, 0.3, 1, 0.2});
            }
            break;
        case 7:
            rock(cr, x, y, rng.range(18, 30), rng.range(12, 22), hex(0x3a2a2a), rng);
            break;
    }
    (void)t;
}

// Ground features under the scenery: beaches, roads, ice, lava.
void groundFeatures(cairo_t* cr, int scene, const mapparts::Outline& o, Rng& rng, const Terrain& t) {
    // The cap style stays set on the context after this returns. It rounds the open strokes below,
    // such as roads, dunes and lava; the closed coast lines that mapPart strokes later have no
    // ends for it to act on.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (scene) {
        case 0:
            // A sandy beach band just inside the coast.
            outlinePathOf(cr, o);
            setRgb(cr, t.lit);
            // mapPart has already clipped to the outline, and the stroke is centred on it, so of
            // the 44 units only the inner 22 show as sand.
            cairo_set_line_width(cr, 44);
            cairo_stroke(cr);
            break;
        case 1:
        case 3:
        case 6:
            for (int i = 0; i < 4; ++i) {
                double y = rng.range(120, 360), x0 = 40, x1 = 470;
                cairo_move_to(cr, x0, y);
                cairo_curve_to(cr, 180, y + rng.range(-60, 60), 320, y + rng.range(-60, 60), x1,
                               y + rng.range(-40, 40));
                setRgb(cr, scene == 6 ? hex(0xc8b078) : hex(0x4a4e54), 0.9);
                cairo_set_line_width(cr, scene == 6 ? 6 : 9);
                cairo_stroke(cr);
            }
            if (scene == 6)
                for (int i = 0; i < 14; ++i) {
                    double x = rng.range(60, 440), y = rng.range(80, 380);
                    cairo_rectangle(cr, x, y, rng.range(30, 60), rng.range(20, 40));
                    setRgb(cr, i % 2 ? hex(0xe8d870) : hex(0x7fbf4a), 0.55);
                    cairo_fill(cr);
                }
            break;
        case 2:
            for (int i = 0; i < 10; ++i) {
                double x = rng.range(60, 440), y = rng.range(80, 380);
                polyPath(cr, {x - 40, y + 14, x, y - 34, x + 40, y + 14});
                fillGradient(cr, y - 34, y + 14, {hex(0xffffff), hex(0xb8cce0)});
            }
            break;
        case 5:
            for (int i = 0; i < 9; ++i) {
                double x = rng.range(40, 460), y = rng.range(80, 400);
                cairo_move_to(cr, x - 50, y);
                // Both control points sit 14 above the ends, which lifts the middle of the dune
                // line by three quarters of that, 10.5.
                cairo_curve_to(cr, x - 20, y - 14, x + 20, y - 14, x + 50, y);
                setRgb(cr, t.dark, 0.5);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            break;
        case 7:
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 250, 230);
                double a = rng.range(0, 2 * M_PI);
                cairo_curve_to(cr, 250 + std::cos(a) * 80, 230 + std::sin(a) * 60,
                               250 + std::cos(a + 0.6) * 140, 230 + std::sin(a + 0.6) * 110,
                               250 + std::cos(a + 0.3) * 260, 230 + std::sin(a + 0.3) * 200);
                setRgb(cr, hex(0xff5a10), 0.95);
                cairo_set_line_width(cr, 7);
                // Keeping the path lets the yellow core follow the same curve: 2.5 on top of 7
                // leaves 2.25 of orange on each side.
                cairo_stroke_preserve(cr);
                setRgb(cr, hex(0xffd040));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            break;
        default:
            break;
    }
}

// Paints the region for a stage from 1 to 16. The order matters: ground over the full canvas,
// clip, shading, ground features, scenery, coast lines, and last the alpha taken from the
// silhouette. Stages 9 to 16 reuse the outlines and scenes of 1 to 8, so stage 11 gives index 2,
// the same as stage 3, but with hard set.
void mapPart(Canvas& c, int stage) {
    int sil = (stage - 1) % 8, scene = sil;
    bool hard = stage > 8;
    const mapparts::Outline& o = *mapparts::silhouette(sil);
    cairo_t* cr = c.cr();
    // A copy, because the evening tint below must not change the shared table that bossIcon also
    // reads.
    Terrain t = kTerrain[scene];
    if (hard) {
        // The second tour wears an evening light so the two pages look different.
        t.base = mix(t.base, hex(0x5a3a6a), 0.22);
        t.lit = mix(t.lit, hex(0xffb080), 0.2);
        t.dark = mix(t.dark, hex(0x1a1030), 0.3);
    }
    // Stages 3 and 11 share an outline, but each seeds from its own frame name. The ground
    // features and the scenery then draw from this one generator in turn, so an extra draw in
    // groundFeatures shifts every tree or house after it.
    Rng rng(fmt("mission_map_part%d", stage));
    // The whole canvas is painted opaque, outside the region too. The alpha step at the end relies
    // on that: it takes the colour bytes as they are, and the edge texels get ground colour
    // instead of a dark fringe from an empty background.
    cairo_set_source_rgb(cr, t.base.r, t.base.g, t.base.b);
    cairo_paint(cr);
    outlinePathOf(cr, o);
    cairo_clip(cr);
    // Soft height shading: light from the top-left.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.w(), c.h());
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.22);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    groundFeatures(cr, scene, o, rng, t);
    for (auto& p : scatter(o, rng, 12, 26)) sceneryAt(cr, scene, p.first, p.second, rng, t);
    // Coast: a dark edge and a bright rim inside it, so the region reads as a raised plate.
    outlinePathOf(cr, o);
    setRgb(cr, t.dark, 0.95);
    // Under the clip only the inner half of a stroke shows, 7 units here. The rim of width 5 then
    // covers the outermost 2.5, leaving the dark band from 2.5 to 7 inside the outline.
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    outlinePathOf(cr, o);
    setRgb(cr, t.rim, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_reset_clip(cr);
    // The region's alpha is exactly the shared silhouette's, so the mask the game samples matches.
    int d = c.density();
    // One alpha byte per texel, row by row, indexed below with the canvas's own texel width. The
    // sizes must therefore agree, which holds because addMapArt registers these frames at exactly
    // kCanvasW by kCanvasH and the same density is passed here.
    std::vector<uint8_t> alpha = o.rasterise(d);
    cairo_surface_t* s = cairo_get_target(cr);
    // Pending drawing has to reach the pixel memory before it is read and written by hand;
    // mark_dirty after the loop tells cairo that the memory has changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < c.texelH(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < c.texelW(); ++x) {
            uint32_t a = alpha[size_t(y) * size_t(c.texelW()) + size_t(x)], p = row[x];
            // ARGB32 holds colours multiplied by alpha, so each channel is scaled along with it:
            // red 200 under alpha 128 becomes 100, and alpha 0 clears the texel fully. The old
            // alpha byte of p is ignored, since the canvas was opaque.
            uint32_t r = ((p >> 16) & 255u) * a / 255u, gg = ((p >> 8) & 255u) * a / 255u,
                     b = (p & 255u) * a / 255u;
            row[x] = (a << 24) | (r << 16) | (gg << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
}

// Builds the disc from the outside in. On the 44-unit frame r is 19: the shadow sits 1.5 lower and
// still ends at 42.5, and the coloured disc of radius 15 leaves a white ring 4 wide.
void spot(Canvas& c, Rgb col, bool star) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, r = c.w() / 2 - 3;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 1.5, r, 0, 2 * M_PI);
    setRgb(cr, {0, 0, 0}, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    fillBody(cr, {col, cy - r, cy + r, 1.5, 0.6, 3, 0.3});
    if (star) starIcon(cr, cx, cy, r * 0.5, hex(0xfff6c0));
    shine(cr, cx - r * 0.25, cy - r * 0.4, r * 0.35, r * 0.18, 0.7);
}

void pageButton(Canvas& c, bool left, bool enabled) {
    cairo_t* cr = c.cr();
    double r = roundButton(c, enabled ? Tone::Orange : Tone::Grey);
    arrowIcon(cr, c.w() / 2, c.h() / 2 - 1, r * 1.5, left);
    if (!enabled) {
        // The veil goes over the arrow as well as the disc, 8 beyond the radius that roundButton
        // returned, so the whole button fades together.
        cairo_new_path(cr);
        cairo_arc(cr, c.w() / 2, c.h() / 2 - 1, r + 8, 0, 2 * M_PI);
        setRgb(cr, hex(0x202020), 0.35);
        cairo_fill(cr);
    }
}

// Layers the sea from the bottom up: gradient, wave marks, shallow water, grid, compass rose,
// frame. page must be 1 or 2, since page - 1 indexes kCentres. The regions themselves are not
// drawn here; mapPart makes them as separate frames to be placed over this picture.
void mapBackground(Canvas& c, int page) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rgb deep = page == 1 ? hex(0x145a8c) : hex(0x2a3a78), shallow = page == 1 ? hex(0x3aa0c8) : hex(0x5a6ab8);
    cairo_rectangle(cr, 0, 0, W, H);
    fillGradient(cr, 0, H, {shade(deep, 0.15), deep, shade(deep, -0.3)});
    Rng rng(fmt("mission_map_bg%d", page));
    for (int i = 0; i < 160; ++i) {
        double x = rng.range(0, W), y = rng.range(0, H), w = rng.range(10, 26);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 2, y - 4, x + w / 2, y - 4, x + w, y);
        setRgb(cr, {1, 1, 1}, 0.12);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Shallow water around every region, from the same outlines placed where the map puts them.
    c.blurred(18, [&](cairo_t* g) {
        for (int k = 0; k < 8; ++k) {
            const double* ctr = kCentres[page - 1][k];
            // The table has y up and the canvas y down, so y is flipped first, and half the
            // outline canvas is then taken off to get from centre to corner. On a height of 768,
            // the first region of page 1 at y 250 is centred at 518.
            double dx = ctr[0] - mapparts::kCanvasW / 2.0, dy = (H - ctr[1]) - mapparts::kCanvasH / 2.0;
            outlinePathOf(g, *mapparts::silhouette(k), dx, dy);
            setRgb(g, shallow, 0.9);
            // Half of the 40 lies outside the outline, so the water reaches 20 beyond the coast
            // before the blur spreads it.
            cairo_set_line_width(g, 40);
            cairo_stroke_preserve(g);
            cairo_fill(g);
        }
    });
    // Chart grid, a compass rose and a frame.
    for (double x = 0; x < W; x += 97.5) {
        // All grid lines go into one path with a single stroke at the end, so crossings are no
        // brighter than the lines. A width of 1365 makes 14 columns, and a height of 768 makes 8
        // rows.
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, H);
    }
    for (double y = 0; y < H; y += 96) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    setRgb(cr, {1, 1, 1}, 0.06);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    double cx = page == 1 ? 1180 : 170, cy = page == 1 ? 620 : 150;
    starPath(cr, cx, cy, 70, 14, 4, -M_PI / 2);
    fillGradient(cr, cy - 70, cy + 70, {hex(0xf6e6b0), hex(0xb8904a)}, 0.55);
    starPath(cr, cx, cy, 44, 10, 4, -M_PI / 4);
    setRgb(cr, hex(0xf6e6b0), 0.35);
    cairo_fill(cr);
    roundRect(cr, 8, 8, W - 16, H - 16, 20);
    setRgb(cr, hex(0xd9a441), 0.8);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Boss portraits, one per scene: a framed card over the scene's colours.
void bossFigure(cairo_t* cr, int scene, double cx, double cy, double s) {
    // Fills the path the caller has just built. y0 and y1 give the top and bottom for the shading,
    // so they have to change along with the shape when a part is moved or resized. Positions are
    // fractions of s around (cx, cy), which lets a figure scale as one piece.
    auto body = [&](Rgb c, double y0, double y1) { fillBody(cr, {c, y0, y1, 2.5, 0.5, 4, 0.4}); };
    switch (scene) {
        case 0: {  // jungle crawler: tracked fortress with camouflage and guns
            roundRect(cr, cx - s * 0.45, cy + s * 0.05, s * 0.9, s * 0.22, s * 0.1);
            body(hex(0x2e3236), cy + s * 0.05, cy + s * 0.27);
            polyPath(cr, {cx - s * 0.42, cy + s * 0.08, cx - s * 0.32, cy - s * 0.22, cx + s * 0.3,
                          cy - s * 0.22, cx + s * 0.42, cy + s * 0.08});
            body(hex(0x4f7a2e), cy - s * 0.22, cy + s * 0.08);
            for (int i = 0; i < 3; ++i) {
                roundRect(cr, cx - s * (0.55 - i * 0.12), cy - s * (0.14 - i * 0.07), s * 0.3, s * 0.05, 2);
                body(hex(0x3a4a2a), cy - s * 0.14, cy);
            }
            roundTree(cr, cx + s * 0.15, cy - s * 0.2, s * 0.22, hex(0x2f7f2a), hex(0x5a3a1a));
            break;
        }
        case 1: {  // walking giant
            roundRect(cr, cx - s * 0.2, cy - s * 0.3, s * 0.4, s * 0.36, s * 0.06);
            body(hex(0x6a7a8e), cy - s * 0.3, cy + s * 0.06);
            roundRect(cr, cx - s * 0.08, cy - s * 0.42, s * 0.16, s * 0.12, s * 0.04);
            body(hex(0x8a9aae), cy - s * 0.42, cy - s * 0.3);
            glow(cr, cx, cy - s * 0.36, s * 0.05, hex(0xff3020), 1, 0.4);
            // k is -1 and then 1, which mirrors legs and arms about cx. The legs are centred 0.08
            // s out and are 0.12 s wide, leaving a gap of 0.04 s between them.
            for (int k = -1; k <= 1; k += 2) {
                roundRect(cr, cx + k * s * 0.08 - s * 0.06, cy + s * 0.06, s * 0.12, s * 0.36, s * 0.04);
                body(hex(0x4a5666), cy + s * 0.06, cy + s * 0.42);
                roundRect(cr, cx + k * s * 0.3 - s * 0.07, cy - s * 0.28, s * 0.14, s * 0.36, s * 0.05);
                body(hex(0x5a687a), cy - s * 0.28, cy + s * 0.08);
            }
            roundRect(cr, cx - s * 0.52, cy - s * 0.05, s * 0.22, s * 0.06, 2);
            body(hex(0x2a2e34), cy - s * 0.05, cy + s * 0.01);
            break;
        }
        case 2: {  // ice fortress
            polyPath(cr, {cx - s * 0.46, cy + s * 0.28, cx - s * 0.36, cy - s * 0.12, cx - s * 0.1,
                          cy - s * 0.3, cx + s * 0.2, cy - s * 0.26, cx + s * 0.44, cy - s * 0.06,
                          cx + s * 0.46, cy + s * 0.28});
            body(hex(0xb8d4ea), cy - s * 0.3, cy + s * 0.28);
            for (int i = 0; i < 4; ++i) {
                double x = cx - s * 0.3 + i * s * 0.2;
                polyPath(cr, {x - s * 0.05, cy - s * 0.16, x, cy - s * 0.4, x + s * 0.05, cy - s * 0.16});
                body(hex(0xe6f6ff), cy - s * 0.4, cy - s * 0.16);
            }
            roundRect(cr, cx - s * 0.46, cy + s * 0.22, s * 0.92, s * 0.1, s * 0.05);
            body(hex(0x3a4a5a), cy + s * 0.22, cy + s * 0.32);
            break;
        }
        case 3: {  // warship
            polyPath(cr, {cx - s * 0.5, cy + s * 0.02, cx + s * 0.5, cy + s * 0.02, cx + s * 0.38,
                          cy + s * 0.22, cx - s * 0.42, cy + s * 0.22});
            body(hex(0x5a6a7a), cy + s * 0.02, cy + s * 0.22);
            roundRect(cr, cx - s * 0.16, cy - s * 0.24, s * 0.3, s * 0.27, s * 0.03);
            body(hex(0x7a8a9a), cy - s * 0.24, cy + s * 0.03);
            for (int k = -1; k <= 1; k += 2) {
                roundRect(cr, cx + k * s * 0.32 - s * 0.08, cy - s * 0.06, s * 0.16, s * 0.09, s * 0.03);
                body(hex(0x4a5a6a), cy - s * 0.06, cy + s * 0.03);
                // Barrels point outwards: on the right the rectangle starts at the turret centre,
                // on the left it starts 0.16 s earlier so that it ends there.
                roundRect(cr, cx + k * s * 0.32 + (k > 0 ? 0 : -s * 0.16), cy - s * 0.04, s * 0.16, s * 0.03,
                          1);
                body(hex(0x2a323a), cy - s * 0.04, cy - s * 0.01);
            }
            // Painted last so the sea hides the lowest 0.02 s of the hull. At the s of 241.5 that
            // bossIcon gets from a 320 x 230 frame, the width of 1.2 s is 289.8 and still fits the
            // 300-wide card.
            cairo_rectangle(cr, cx - s * 0.6, cy + s * 0.2, s * 1.2, s * 0.2);
            fillGradient(cr, cy + s * 0.2, cy + s * 0.4, {hex(0x3aa0d8), hex(0x1a5a9a)});
            break;
        }
        case 4: {  // rotor gunship
            ellipsePath(cr, cx, cy, s * 0.36, s * 0.15);
            body(hex(0x4a6a3a), cy - s * 0.15, cy + s * 0.15);
            roundRect(cr, cx + s * 0.25, cy - s * 0.05, s * 0.3, s * 0.08, s * 0.04);
            body(hex(0x3a5a2a), cy - s * 0.05, cy + s * 0.03);
            for (int k = -1; k <= 1; k += 2) {
                ellipsePath(cr, cx + k * s * 0.2, cy - s * 0.22, s * 0.32, s * 0.025);
                setRgb(cr, hex(0x202428), 0.7);
                cairo_fill(cr);
            }
            ellipsePath(cr, cx - s * 0.2, cy - s * 0.02, s * 0.09, s * 0.07);
            body(hex(0x9ad0f0), cy - s * 0.09, cy + s * 0.05);
            roundRect(cr, cx - s * 0.25, cy + s * 0.12, s * 0.3, s * 0.05, 2);
            body(hex(0x2a2e34), cy + s * 0.12, cy + s * 0.17);
            break;
        }
        case 5: {  // sand crawler
            roundRect(cr, cx - s * 0.5, cy + s * 0.1, s, s * 0.18, s * 0.09);
            body(hex(0x3a3230), cy + s * 0.1, cy + s * 0.28);
            polyPath(cr, {cx - s * 0.48, cy + s * 0.12, cx - s * 0.3, cy - s * 0.24, cx + s * 0.34,
                          cy - s * 0.24, cx + s * 0.48, cy + s * 0.12});
            body(hex(0xc89a58), cy - s * 0.24, cy + s * 0.12);
            for (int k = -1; k <= 1; k += 2) {
                roundRect(cr, cx + k * s * 0.25 - s * 0.05, cy - s * 0.34, s * 0.1, s * 0.12, s * 0.02);
                body(hex(0x8a6a3a), cy - s * 0.34, cy - s * 0.22);
            }
            break;
        }
        case 6: {  // factory train
            for (int i = 0; i < 3; ++i) {
                // Cars are 0.3 s long at a step of 0.34 s, leaving gaps of 0.04 s.
                double x = cx - s * 0.5 + i * s * 0.34;
                roundRect(cr, x, cy - s * 0.16, s * 0.3, s * 0.3, s * 0.03);
                body(i == 0 ? hex(0x9a4a2a) : hex(0x6a5a4a), cy - s * 0.16, cy + s * 0.14);
                for (int w = 0; w < 2; ++w) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x + s * (0.07 + w * 0.16), cy + s * 0.17, s * 0.05, 0, 2 * M_PI);
                    body(hex(0x2a2e34), cy + s * 0.12, cy + s * 0.22);
                }
            }
            cairo_rectangle(cr, cx - s * 0.42, cy - s * 0.34, s * 0.07, s * 0.18);
            body(hex(0x4a3a32), cy - s * 0.34, cy - s * 0.16);
            glow(cr, cx - s * 0.38, cy - s * 0.4, s * 0.1, hex(0x9a9a9a), 0.6, 0.3);
            break;
        }
        case 7: {  // lava titan
            polyPath(cr, {cx - s * 0.3, cy + s * 0.34, cx - s * 0.36, cy - s * 0.04, cx - s * 0.2,
                          cy - s * 0.34, cx + s * 0.18, cy - s * 0.36, cx + s * 0.36, cy - s * 0.06,
                          cx + s * 0.3, cy + s * 0.34});
            body(hex(0x3a2a2a), cy - s * 0.36, cy + s * 0.34);
            for (int i = 0; i < 5; ++i) {
                double a = -1.2 + i * 0.6;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.3, cy + std::sin(a) * s * 0.3);
            }
            setRgb(cr, hex(0xff6a10));
            cairo_set_line_width(cr, s * 0.025);
            cairo_stroke(cr);
            glow(cr, cx - s * 0.08, cy - s * 0.2, s * 0.05, hex(0xffd040), 1, 0.4);
            glow(cr, cx + s * 0.08, cy - s * 0.2, s * 0.05, hex(0xffd040), 1, 0.4);
            break;
        }
    }
}

// Follows the same stage to scene rule as mapPart but takes the untinted colours from the table,
// so stages 3 and 11 share card and figure. Only the red frame and the two stars set the second
// tour apart.
void bossIcon(Canvas& c, int stage) {
    cairo_t* cr = c.cr();
    int scene = (stage - 1) % 8;
    double W = c.w(), H = c.h();
    const Terrain& t = kTerrain[scene];
    roundRect(cr, 6, 6, W - 12, H - 12, 18);
    setRgb(cr, hex(0x120a04));
    cairo_fill(cr);
    roundRect(cr, 10, 10, W - 20, H - 20, 15);
    fillGradient(cr, 10, H - 10, {mix(t.lit, hex(0xffffff), 0.2), t.base, t.dark});
    glow(cr, W / 2, H * 0.45, H * 0.5, hex(0xfff2c0), 0.35, 0.1);
    bossFigure(cr, scene, W / 2, H * 0.52, std::min(W * 0.8, H * 1.05));
    // The path is built again because bossFigure has replaced it, and the frame comes after the
    // figure so that it covers any part reaching the card edge.
    roundRect(cr, 10, 10, W - 20, H - 20, 15);
    outlinePath(cr, stage > 8 ? hex(0xff5a3a) : hex(0xd9a441), 5);
    if (stage > 8)
        for (int i = 0; i < 2; ++i) starIcon(cr, W - 30 - i * 30, 32, 12, hex(0xff6a3a));
}

}  // namespace

// Hands the catalogue a name, a size and a painter for each picture of the map. The painters rely
// on the sizes given here, and the preview screens look the pictures up by the same names, so
// renaming or resizing an entry affects both. Loop variables are captured by value, as each
// painter needs its own stage.
void addMapArt(Catalogue& cat) {
    for (int s = 1; s <= 16; ++s)
        cat.addFrame(kMap, {fmt("mission_map_part%d.png", s), mapparts::kCanvasW, mapparts::kCanvasH,
                            [s](Canvas& c) { mapPart(c, s); }});
    cat.addFrame(kMap,
                 {"mission_map_previous_btn.png", 110, 110, [](Canvas& c) { pageButton(c, true, true); }});
    cat.addFrame(kMap, {"mission_map_previous_btn_disabled.png", 110, 110,
                        [](Canvas& c) { pageButton(c, true, false); }});
    cat.addFrame(kMap, {"mission_map_next_btn.png", 110, 110, [](Canvas& c) { pageButton(c, false, true); }});
    cat.addFrame(kMap, {"mission_map_next_btn_disabled.png", 110, 110,
                        [](Canvas& c) { pageButton(c, false, false); }});
    cat.addFrame(kMap,
                 {"mission_map_spot_green.png", 44, 44, [](Canvas& c) { spot(c, hex(0x3fbf3a), true); }});
    cat.addFrame(kMap,
                 {"mission_map_spot_red.png", 44, 44, [](Canvas& c) { spot(c, hex(0xe0302a), false); }});
    cat.addFrame(kMap,
                 {"mission_map_spot_grey.png", 44, 44, [](Canvas& c) { spot(c, hex(0x8a9098), false); }});
    cat.addFrame(kMap, {"mission_map_spot_flash.png", 64, 64, [](Canvas& c) {
                            cairo_t* cr = c.cr();
                            glow(cr, 32, 32, 30, hex(0xff5a3a), 0.9, 0.35);
                            cairo_new_path(cr);
                            cairo_arc(cr, 32, 32, 24, 0, 2 * M_PI);
                            setRgb(cr, hex(0xffe0c0), 0.9);
                            cairo_set_line_width(cr, 3);
                            cairo_stroke(cr);
                        }});
    cat.addFrame(kMap, {"map_point.png", 14, 14, [](Canvas& c) {
                            cairo_t* cr = c.cr();
                            cairo_new_path(cr);
                            cairo_arc(cr, 7, 7, 5.5, 0, 2 * M_PI);
                            setRgb(cr, hex(0x3a1a00));
                            cairo_fill(cr);
                            cairo_arc(cr, 7, 7, 3.8, 0, 2 * M_PI);
                            setRgb(cr, hex(0xfff0b0));
                            cairo_fill(cr);
                        }});
    cat.addImage({"ui/mission_map_bg1.jpg.webp", 1365, 768, [](Canvas& c) { mapBackground(c, 1); }});
    cat.addImage({"ui/mission_map_bg2.jpg.webp", 1365, 768, [](Canvas& c) { mapBackground(c, 2); }});

    // The well runs from 40 to 290 below the top. The stage-info preview centres the 230-high
    // portrait 155 below the top, from 40 to 270, so it lies within the well; move either and the
    // other has to follow.
    cat.addFrame(kInfo, {"mission_map_pop_infor_bg.png", 560, 620, [](Canvas& c) {
                             panel(c.cr(), 4, 4, c.w() - 8, c.h() - 8, 0, hex(0x2c3e57));
                             // A darker well behind the boss portrait.
                             roundRect(c.cr(), 40, 40, c.w() - 80, 250, 16);
                             setRgb(c.cr(), hex(0x000000), 0.25);
                             cairo_fill(c.cr());
                         }});
    for (int s = 1; s <= 16; ++s) {
        cat.addFrame(kInfo,
                     {fmt("mission_map_boss_icon%d.png", s), 320, 230, [s](Canvas& c) { bossIcon(c, s); }});
        std::string text = fmt("mission_map_pop_text%d.png", s);
        cat.addFrame(kInfo,
                     {text, 500, 150, [text](Canvas& c) {
                          const std::vector<std::string>& l = words(text);
                          TextStyle t = titleStyle();
                          t.size = 46;
                          // The first entry is the title, so words has to return at least one for
                          // this name; the rest becomes the body. The title box ends at 58 and the
                          // body box runs from 60 to 148 in the 150-high frame.
                          textBlock(c.cr(), {l[0]}, 6, 2, c.w() - 12, 56, t);
                          textBlock(c.cr(), {l.begin() + 1, l.end()}, 6, 60, c.w() - 12, 88, bodyStyle());
                      }});
    }
    cat.addFrame(kInfo, {"not_open_description_text.png", 500, 90,
                         [](Canvas& c) { textImage(c, "not_open_description_text.png", bodyStyle()); }});
    cat.addFrame(kInfo, {"mission_map_start_btn.png", 280, 92,
                         [](Canvas& c) { pillButton(c, Tone::Green, word("mission_map_start_btn.png")); }});
}

}  // namespace assetgen::ui
