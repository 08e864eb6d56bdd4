// Pieces every boss is built from: armour plates, barrels, mounts, lenses, gears, racks, damage.
#include <algorithm>

#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

// Moves the origin to the canvas centre while y still points down, so a point the game gives as
// (-48, -95) with y up is drawn near y = +95. The shift stays in the matrix and a second call
// would add to it, so call it once, before any centred drawing.
void bossSpace(Canvas& c) {
    cairo_translate(c.cr(), c.w() / 2, c.h() / 2);
}

// Flips x about the current origin, so it mirrors a part across the boss only after bossSpace.
// Callers wrap it in save and restore, otherwise everything drawn later would be flipped too.
void mirrorX(cairo_t* cr) {
    cairo_scale(cr, -1, 1);
}

// Measures the current path in user units and ignores line width; the x extents are thrown away.
static void pathExtentsY(cairo_t* cr, double* y0, double* y1) {
    double x0, x1;
    cairo_path_extents(cr, &x0, y0, &x1, y1);
}

// Takes a flat list of x, y pairs. The polygon's own top and bottom are measured and passed on, so
// the shading spans the shape wherever it sits. Without the new path, leftover segments would
// widen that span and be filled as well.
void plate(cairo_t* cr, const std::vector<double>& xy, Rgb col, double outline) {
    cairo_new_path(cr);
    polyPath(cr, xy);
    double y0, y1;
    pathExtentsY(cr, &y0, &y1);
    fillBody(cr, {col, y0, y1, outline, 0.45, 3, 0.35});
}

void plateRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb col, double outline) {
    cairo_new_path(cr);
    roundRect(cr, x, y, w, h, r);
    // The sixth value is held to a fifth of the height so that it suits thin plates: a 7 high
    // cooling band gets 1.4, and from 15 upwards it stays at 3.
    fillBody(cr, {col, y, y + h, outline, 0.45, std::min(3.0, h * 0.2), 0.35});
}

// y0 is the mount end and y1 the muzzle, and the tube may run either way. The bands and the brake
// are placed from that direction, so swapping the two ends turns the gun round.
void barrel(cairo_t* cr, double x, double y0, double y1, double w, const Look& L) {
    double top = std::min(y0, y1), len = std::abs(y1 - y0);
    bool down = y1 > y0;
    // Lit from the left: a horizontal gradient reads as a round tube.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w / 2, top, w, len);
    // Only x varies along this gradient, so the zero y values don't matter. The brightest stop
    // lies 35% across, left of the middle.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    Rgb a = shade(L.dark, 0.25), b = shade(L.dark, 0.6), c = shade(L.dark, -0.4);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    // The path is kept because outlinePath strokes the same rectangle after the pattern is
    // released.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outlinePath(cr, shade(L.dark, -0.75), 1.8);
    // Cooling bands.
    for (int i = 1; i <= 2; ++i) {
        // The bands sit 42% and 62% of the way from mount to muzzle. With y0 = 39 and y1 = 135 the
        // first is centred near 79. On an upward barrel both move 4 further up.
        double by = y0 + (y1 - y0) * (0.22 + 0.2 * i) - (down ? 0 : 4);
        plateRect(cr, x - w * 0.62, by - 3, w * 1.24, 7, 2, L.armour, 1.4);
    }
    // Muzzle brake.
    double my = down ? y1 - w * 0.7 : y1;
    // The brake ends exactly at y1 in both directions: it starts 0.7 w before y1 when pointing
    // down, and at y1 itself when pointing up.
    plateRect(cr, x - w * 0.75, my, w * 1.5, w * 0.7, 3, shade(L.dark, 0.15), 1.8);
    cairo_new_path(cr);
    // The dark slot covers 0.28 w to 0.42 w of a brake 0.7 w tall, which is its middle fifth.
    cairo_rectangle(cr, x - w * 0.75, my + w * 0.28, w * 1.5, w * 0.14);
    setRgb(cr, hex(0x101010), 0.8);
    cairo_fill(cr);
}

// Concentric layers painted from the back forwards. Draw it after the barrel, so that the ball
// covers the barrel's root.
void mountBall(cairo_t* cr, double x, double y, double r, const Look& L) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillBody(cr, {L.armour, y - r, y + r, 2.2, 0.55, 3, 0.4});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.55, 0, 2 * M_PI);
    fillBody(cr, {L.dark, y - r * 0.55, y + r * 0.55, 1.6, 0.3, 2, 0.2});
    glow(cr, x, y, r * 0.5, L.glow, 0.95, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.16, 0, 2 * M_PI);
    setRgb(cr, shade(L.glow, 0.7));
    cairo_fill(cr);
    shine(cr, x - r * 0.35, y - r * 0.45, r * 0.35, r * 0.18, 0.5);
}

void lens(cairo_t* cr, double x, double y, double r, Rgb glowCol, const Look& L) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 1.25, 0, 2 * M_PI);
    fillBody(cr, {L.dark, y - r * 1.25, y + r * 1.25, 2, 0.4, 2, 0.3});
    // The halo reaches 1.6 r, past the 1.25 r rim, and is painted before the glass so that it
    // tints the rim but not the lens.
    glow(cr, x, y, r * 1.6, glowCol, 0.55, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The small bright circle is shifted up and left yet stays inside the outer one (about 0.42 r
    // + 0.1 r, less than r), so the gradient covers the whole disc.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    Rgb hot = shade(glowCol, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, glowCol.r, glowCol.g, glowCol.b);
    Rgb deep = shade(glowCol, -0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    shine(cr, x - r * 0.3, y - r * 0.35, r * 0.4, r * 0.22, 0.7);
}

void gearWheel(cairo_t* cr, double x, double y, double r, int teeth, const Look& L, double phase) {
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four points. The integer division i / 4 picks the tooth and i % 4 the
        // quarter within it; points 1 and 2 lie on r, points 0 and 3 at 0.84 r. With 8 teeth, i =
        // 5 gives 1.25 / 8 of a turn, on the outer radius.
        double a = phase + 2 * M_PI * (i / 4 + (i % 4) * 0.25) / teeth;
        double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.84;
        if (i == 0)
            cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        else
            cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    fillBody(cr, {L.accent, y - r, y + r, 2, 0.45, 2.5, 0.35});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.68, 0, 2 * M_PI);
    fillBody(cr, {shade(L.accent, -0.25), y - r * 0.68, y + r * 0.68, 1.6, 0.2, 2, 0.3});
    // Spokes with holes between them make the turning visible.
    for (int i = 0; i < 5; ++i) {
        // The holes carry the same phase as the teeth, so both turn together. They span 0.32 r to
        // 0.58 r, clear of the hub at 0.24 r and the disc edge at 0.68 r.
        double a = phase + i * 2 * M_PI / 5 + 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45, r * 0.13, 0, 2 * M_PI);
        setRgb(cr, hex(0x161412));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.24, 0, 2 * M_PI);
    fillBody(cr, {L.dark, y - r * 0.24, y + r * 0.24, 1.5, 0.5, 1.5, 0});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.09, 0, 2 * M_PI);
    setRgb(cr, L.glow);
    cairo_fill(cr);
}

// Splits the width into n equal cells with one missile in each. The tips stick out 22% of the
// height beyond the rack, above or below according to up, so the canvas needs room outside the
// given box.
void missileRack(cairo_t* cr, double x, double y, double w, double h, int n, const Look& L, bool up) {
    plateRect(cr, x, y, w, h, 4, L.dark, 2);
    double cw = w / n;
    for (int i = 0; i < n; ++i) {
        double cx = x + cw * (i + 0.5), mw = cw * 0.62;
        double tip = up ? y - h * 0.22 : y + h * 1.22;
        double base = up ? y + h * 0.8 : y + h * 0.2;
        // Body of the missile with a red warhead: the part to shoot at.
        cairo_new_path(cr);
        // The body stops one missile width short of the tip to leave room for the warhead. For w =
        // 60, h = 40, n = 3 the missile is 12.4 wide and its body 40.8 - 12.4 = 28.4 long; a
        // missile wider than 1.02 h would leave no body.
        cairo_rectangle(cr, cx - mw / 2, std::min(base, tip + (up ? mw : -mw)), mw,
                        std::abs(base - tip) - mw);
        fillBody(cr, {hex(0xe8e6dc), std::min(base, tip), std::max(base, tip), 1.4, 0.45, 1.5, 0.25});
        double hy = up ? tip + mw : tip - mw;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - mw / 2, hy);
        cairo_line_to(cr, cx, tip);
        cairo_line_to(cr, cx + mw / 2, hy);
        cairo_close_path(cr);
        fillBody(cr, {hex(0xe0261c), std::min(hy, tip), std::max(hy, tip), 1.4, 0.5, 1.5, 0.2});
    }
    cairo_new_path(cr);
    // Painted after the missiles so that the band lies across them.
    cairo_rectangle(cr, x + 2, y + h * 0.45, w - 4, h * 0.18);
    setRgb(cr, L.accent, 0.9);
    cairo_fill(cr);
    (void)L;
}

// Expects an empty current path, because the clip rectangle is added to whatever path is there.
void hazard(cairo_t* cr, double x, double y, double w, double h, double stripe) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setRgb(cr, hex(0xf4c021));
    cairo_paint(cr);
    setRgb(cr, hex(0x1c1a18));
    // Each stripe leans right by h, so the first starts h plus one full period to the left and no
    // corner stays bare. For x = -60, w = 120, h = 8, stripe = 6 the starts run from -80 in steps
    // of 12 while below 68.
    for (double sx = x - h - stripe * 2; sx < x + w + h; sx += stripe * 2) {
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + h, y);
        cairo_line_to(cr, sx + h + stripe, y);
        cairo_line_to(cr, sx + stripe, y + h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // The border is stroked after the restore, since the clip would cut off its outer half.
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    outlinePath(cr, hex(0x1c1a18), 1.5);
}

// Each slot is 2.5 shorter than its pitch, so h must exceed 2.5 n. With h = 30 and n = 3 the pitch
// is 10 and a slot is 7.5 high.
void vents(cairo_t* cr, double x, double y, double w, double h, int n, Rgb col) {
    for (int i = 0; i < n; ++i) {
        double vy = y + h * i / n;
        cairo_new_path(cr);
        roundRect(cr, x, vy + 1, w, h / n - 2.5, 1.5);
        setRgb(cr, hex(0x121212), 0.85);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x + 2, vy + 1 + (h / n - 2.5) * 0.55, w - 4, 1.2);
        setRgb(cr, col, 0.9);
        cairo_fill(cr);
    }
}

void lamp(cairo_t* cr, double x, double y, double r, Rgb col) {
    glow(cr, x, y, r * 3, col, 0.6, 0.15);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setRgb(cr, shade(col, 0.5));
    cairo_fill_preserve(cr);
    outlinePath(cr, shade(col, -0.7), 1.2);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// A dark line with a pale one 1.4 below it reads as a groove. The offset is only in y, so on a
// vertical line the pale stroke falls on top of the dark one.
void panelLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb col) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setRgb(cr, shade(col, -0.55), 0.55);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0 + 1.4);
    cairo_line_to(cr, x1, y1 + 1.4);
    setRgb(cr, shade(col, 0.4), 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void rivetRow(cairo_t* cr, double x0, double x1, double y, int n, Rgb col) {
    rivets(cr, x0, x1, y, n, 1.8, col);
}

// Layers soot, hole, curled edges, cracks and wires around (x, y), taking the shapes from rng. The
// caller's generator advances, so a second hole from the same rng looks different. Heat only
// scales the glow and the rim; the random draws don't depend on it, so a cold hole keeps the shape
// of a hot one.
void damage(Canvas& c, double x, double y, double r, Rng& rng, double heat) {
    cairo_t* cr = c.cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Soot spreading past the hole, drawn soft.
    c.blurred(r * 0.18, [&](cairo_t* g) {
        // The soot is drawn through another context, so the caller's matrix is copied in to make x
        // and y mean the same place.
        cairo_set_matrix(g, &m);
        // A copy is used so that soot draws don't advance rng; changing the number of blobs leaves
        // the hole and cracks as they were.
        Rng local = rng;
        for (int i = 0; i < 7; ++i) {
            double a = local.range(0, 2 * M_PI), d = local.range(0, 0.55) * r;
            cairo_new_path(g);
            cairo_arc(g, x + std::cos(a) * d, y + std::sin(a) * d * 0.8, r * local.range(0.3, 0.55), 0,
                      2 * M_PI);
            cairo_set_source_rgba(g, 0.07, 0.06, 0.05, 0.55);
            cairo_fill(g);
        }
    });
    // The torn hole: a jagged polygon, dark inside with a hot rim.
    std::vector<double> hole;
    int n = 14;
    for (int i = 0; i < n; ++i) {
        // Even points fall at 0.42 to 0.6 r and odd ones at 0.25 to 0.38 r. The ranges don't
        // overlap, so the outline always has seven spikes.
        double a = 2 * M_PI * i / n, rr = r * (i % 2 ? rng.range(0.25, 0.38) : rng.range(0.42, 0.6));
        hole.push_back(x + std::cos(a) * rr);
        hole.push_back(y + std::sin(a) * rr * 0.8);
    }
    cairo_new_path(cr);
    polyPath(cr, hole);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.05, 0.02);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.04, 0.04);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, hex(0xff7a1a), 0.85 * heat);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    if (heat > 0) glow(cr, x, y, r * 0.45, hex(0xff5a10), 0.55 * heat, 0.1);
    // Curled plate edges.
    for (int i = 0; i < 4; ++i) {
        double a = rng.range(0, 2 * M_PI), d = r * 0.48;
        double px = x + std::cos(a) * d, py = y + std::sin(a) * d * 0.8;
        cairo_new_path(cr);
        // The flap's base runs 0.14 r to each side across the radius, and its point faces
        // outwards.
        cairo_move_to(cr, px - std::sin(a) * r * 0.14, py + std::cos(a) * r * 0.14);
        cairo_line_to(cr, px + std::cos(a) * r * 0.3, py + std::sin(a) * r * 0.25);
        cairo_line_to(cr, px + std::sin(a) * r * 0.14, py - std::cos(a) * r * 0.14);
        cairo_close_path(cr);
        setRgb(cr, hex(0x6a625a));
        cairo_fill_preserve(cr);
        outlinePath(cr, hex(0x1a1614), 1.4);
    }
    // Cracks running out.
    for (int i = 0; i < 5; ++i) {
        double a = rng.range(0, 2 * M_PI);
        double px = x + std::cos(a) * r * 0.4, py = y + std::sin(a) * r * 0.32;
        cairo_new_path(cr);
        cairo_move_to(cr, px, py);
        for (int k = 0; k < 3; ++k) {
            // The heading drifts by up to 0.6 radians a step. Starting at 0.4 r with three steps
            // of 0.2 r, a crack can't go beyond r.
            a += rng.range(-0.6, 0.6);
            px += std::cos(a) * r * 0.2;
            py += std::sin(a) * r * 0.16;
            cairo_line_to(cr, px, py);
        }
        setRgb(cr, hex(0x141210), 0.9);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // Loose wires with sparking ends.
    for (int i = 0; i < 3; ++i) {
        // Angles between 0.3 and pi - 0.3 have a positive sine, and y points down, so the wires
        // hang below the centre.
        double a = rng.range(0.3, M_PI - 0.3);
        double ex = x + std::cos(a) * r * 0.55, ey = y + std::sin(a) * r * 0.55;
        cairo_new_path(cr);
        cairo_move_to(cr, x + rng.range(-r * 0.15, r * 0.15), y);
        cairo_curve_to(cr, x, y + r * 0.3, ex, ey - r * 0.2, ex, ey);
        setRgb(cr, i == 0 ? hex(0xd8342a) : (i == 1 ? hex(0xf0c020) : hex(0x3a8ad8)));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        if (heat > 0) glow(cr, ex, ey, 5, hex(0xfff0a0), 0.9 * heat, 0.3);
    }
}

// Only the glow is squashed by flatten; the bright mouth keeps its shape. For w = 40 and flatten =
// 0.5 the glow is centred 6 below y and reaches 48 sideways but 24 vertically. Flatten must not be
// zero, as cairo rejects a scale that can't be inverted.
void thruster(cairo_t* cr, double x, double y, double w, Rgb col, double flatten) {
    cairo_save(cr);
    cairo_translate(cr, x, y + w * 0.3 * flatten);
    cairo_scale(cr, 1, flatten);
    glow(cr, 0, 0, w * 1.2, col, 0.5, 0.1);
    cairo_restore(cr);
    cairo_new_path(cr);
    ellipsePath(cr, x, y, w / 2, w * 0.16);
    setRgb(cr, shade(col, 0.6));
    cairo_fill(cr);
}

}  // namespace assetgen::boss
