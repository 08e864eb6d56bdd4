// The volcano region's boss: a basalt fortress veined with lava. Drawn on the body: the magma maw of the
// main cannon at (0, -25), turbines at (+-110, 49), rocket pods at (+-40, -50) and four small laser
// lenses at (+-87, -8) and (+-100, -86). The two side lasers are their own pods at (+-200, 64), the beam
// leaving 40 below their centre.
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

// Draws the volcano boss as vector art and registers its frames: the body, one side laser pod and
// four damage overlays. addVolcanoBoss hands the catalogue a size and a drawing callback per
// frame, and the callbacks paint back to front, so statement order decides what covers what.
// Positions in the comments have y up while the drawing calls have y down: the maw at (0, -25) is
// drawn at y 25. The overlays use the body's canvas size, so they line up when placed on the same
// centre.
const char* kSheet = "game/huoshan.plist";
const Look kLook{hex(0x4a403c), hex(0x231e1d), hex(0xff7a1a), hex(0xffb030)};
constexpr int kBodyW = 480, kBodyH = 280;

// `pts` is a flat list x0, y0, x1, y1 and so on, and must hold at least one point because the
// first pair is read unchecked. A leftover single value at the end is ignored.
void lavaCrack(cairo_t* cr, std::vector<double> pts) {
    // The first pass lays a wide, faint orange band and the second a thin bright core over it. The
    // path is rebuilt each time because cairo_stroke clears it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0], pts[1]);
        for (size_t i = 2; i + 1 < pts.size(); i += 2) cairo_line_to(cr, pts[i], pts[i + 1]);
        setRgb(cr, pass == 0 ? hex(0xff5a10) : hex(0xffd070), pass == 0 ? 0.55 : 1.0);
        cairo_set_line_width(cr, pass == 0 ? 5 : 1.8);
        cairo_stroke(cr);
    }
}

void turbine(cairo_t* cr, double x, double y, double r, const Look& L) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillBody(cr, {L.armour, y - r, y + r, 2.4, 0.5, 3, 0.4});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.8, 0, 2 * M_PI);
    setRgb(cr, hex(0x120e0c));
    cairo_fill(cr);
    glow(cr, x, y, r * 0.8, L.accent, 0.6, 0.1);
    // Nine blades, 40 degrees apart, each drawn along the x axis of its own rotated frame. For r =
    // 36 they run from 7.2 to about 28, just inside the dark well of radius 28.8.
    for (int i = 0; i < 9; ++i) {
        double a = i * 2 * M_PI / 9;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_move_to(cr, r * 0.2, -3);
        cairo_curve_to(cr, r * 0.5, -8, r * 0.7, -4, r * 0.78, 2);
        cairo_line_to(cr, r * 0.2, 4);
        cairo_close_path(cr);
        setRgb(cr, hex(0x5a504a));
        cairo_fill_preserve(cr);
        outlinePath(cr, hex(0x151010), 1);
        cairo_restore(cr);
    }
    // Drawn last so that the hub, radius 0.28 r, hides the blade roots at 0.2 r.
    mountBall(cr, x, y, r * 0.28, L);
}

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // Struts out to the side laser pods.
    for (int s = -1; s <= 1; s += 2) {
        // Shapes are written for the left side and mirrored for the right. The struts reach x
        // -236, close to the canvas edge at -240, so a longer strut needs a larger kBodyW. Their
        // rivets lie at y -64, level with the pod centres.
        cairo_save(cr);
        if (s > 0) mirrorX(cr);
        plate(cr, {-150, -92, -236, -84, -236, -48, -150, -36}, L.dark);
        rivetRow(cr, -226, -160, -64, 5, L.dark);
        // Horn on the shoulder.
        plate(cr, {-150, -96, -176, -136, -124, -108}, shade(L.armour, 0.15));
        cairo_restore(cr);
    }
    std::vector<double> core = {-170, -70, -118, -112, 118, -112, 170,  -70, 186,  20,
                                140,  104, 56,   124,  -56, 124,  -140, 104, -186, 20};
    plate(cr, core, L.armour, 2.8);
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, core);
    // The clip confines the cracks to the hull outline. It has to be lifted before the crown,
    // whose spikes rise above the hull's top edge at -112 and would be cut off.
    cairo_clip(cr);
    lavaCrack(cr, {-160, -40, -130, -20, -140, 10, -118, 40});
    lavaCrack(cr, {160, -40, 132, -16, 146, 14, 120, 46});
    lavaCrack(cr, {-30, -110, -20, -84, -40, -64});
    lavaCrack(cr, {34, -110, 22, -88, 42, -70});
    lavaCrack(cr, {-20, 120, -12, 100, -30, 86});
    lavaCrack(cr, {24, 120, 14, 96, 30, 88});
    cairo_restore(cr);
    // Crown of spikes.
    for (int i = -2; i <= 2; ++i)
        plate(cr, {i * 34.0 - 12, -110, i * 34.0, -132 + std::abs(i) * 6.0, i * 34.0 + 12, -110},
              shade(L.armour, 0.2));
    // Shoulder turbines at (+-110, 49).
    turbine(cr, -110, -49, 36, L);
    turbine(cr, 110, -49, 36, L);
    // Main cannon: the magma maw at (0, -25).
    plate(cr, {-44, -10, 44, -10, 52, 54, -52, 54}, L.dark, 2.4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 25, 32, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 25, 2, 0, 25, 32);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 0.55, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.06, 0.02);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this releases only the one obtained at
    // creation.
    cairo_pattern_destroy(g);
    glow(cr, 0, 25, 56, L.accent, 0.45, 0.2);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // A tooth pointing inward: its tip at radius 30 reaches 2 into the maw of radius 32, while
        // its base lies at radius 40, 0.2 radians to either side. The first one has its tip at
        // (30, 25).
        plate(cr,
              {std::cos(a) * 30, 25 + std::sin(a) * 30, std::cos(a + 0.2) * 40, 25 + std::sin(a + 0.2) * 40,
               std::cos(a - 0.2) * 40, 25 + std::sin(a - 0.2) * 40},
              shade(L.armour, 0.1), 1.4);
    }
    // Rocket pods at (+-40, -50).
    for (int s = -1; s <= 1; s += 2) missileRack(cr, s * 40 - 18, 58, 36, 26, 2, L, false);
    // Small lasers: upper (+-87, -8), lower (+-100, -86).
    for (int s = -1; s <= 1; s += 2) {
        plateRect(cr, s * 87 - 14, -4, 28, 22, 5, L.dark, 2);
        lens(cr, s * 87, 8, 8, hex(0xff3a1a), L);
        plateRect(cr, s * 100 - 14, 70, 28, 22, 5, L.dark, 2);
        lens(cr, s * 100, 86, 8, hex(0xff3a1a), L);
    }
    vents(cr, -30, -100, 60, 24, 3, L.accent);
}

// Side laser pod, drawn for the left side: the clamp arm reaches right, toward the body.
void drawSideLaser(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // The arm goes first so the pod's hull covers its inner end. It stops at x 50, the edge of the
    // 100-wide frame.
    plate(cr, {6, -36, 50, -32, 50, -14, 6, -8}, L.dark);
    plate(cr, {-26, -58, 26, -58, 30, 6, 14, 26, -14, 26, -30, 6}, L.armour, 2.4);
    lavaCrack(cr, {-18, -48, -8, -30, -16, -10});
    vents(cr, 2, -50, 18, 30, 3, L.accent);
    plate(cr, {-16, 22, 16, 22, 10, 34, -10, 34}, L.dark);
    // The lens centre marks where the beam leaves, so moving it means moving that point too.
    lens(cr, 0, 40, 9, hex(0xff3a1a), L);
}

// Each spot is x, y and radius in drawing coordinates. One generator serves all spots in turn, so
// adding or reordering spots can change the look of those after it.
void drawDirt(Canvas& c, std::vector<std::array<double, 3>> spots, const char* seed) {
    bossSpace(c);
    Rng rng(seed);
    for (const auto& s : spots) damage(c, s[0], s[1], s[2], rng);
}

}  // namespace

void addVolcanoBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_huoshan_body1.png", kBodyW, kBodyH, drawBody});
    cat.addFrame(kSheet, {"boss_huoshan_body2.png", 100, 140, drawSideLaser});
    cat.addFrame(kSheet, {"boss_huoshan_body_dirt1.png", kBodyW, kBodyH, [](Canvas& c) {
                              drawDirt(c, {{-62, 34, 40}, {62, 34, 40}}, "volcano-front");
                          }});
    cat.addFrame(kSheet, {"boss_huoshan_body_dirt2.png", kBodyW, kBodyH, [](Canvas& c) {
                              drawDirt(c, {{0, 10, 66}, {-20, -80, 30}}, "volcano-core");
                          }});
    // This overlay and the next have spots at positive x only; the left side gets the same frame
    // flipped, whereas the first overlay already contains both sides.
    cat.addFrame(kSheet, {"boss_huoshan_body_dirt3.png", kBodyW, kBodyH, [](Canvas& c) {
                              drawDirt(c, {{112, -46, 38}, {96, 50, 38}}, "volcano-side");
                          }});
    cat.addFrame(kSheet, {"boss_huoshan_body_dirt4.png", kBodyW, kBodyH, [](Canvas& c) {
                              drawDirt(c, {{168, -62, 34}, {150, 84, 30}}, "volcano-wing");
                          }});
}

}  // namespace assetgen::boss
