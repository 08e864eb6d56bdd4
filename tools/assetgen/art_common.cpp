/*
 * Paints the vehicle parts and fire that several art families share, at positions and sizes the
 * caller gives. The track places wheels by calling the wheel painter, while the flame and the
 * blast stand alone. Nothing is remembered between calls: animation comes from calling again with
 * another turn, phase or time. The blast works on copies of the caller's generator and leaves the
 * original unmoved, so its frames match only when each call starts from the same generator state.
 * Within each piece the layers go down back to front, so the order of the drawing calls matters.
 */
#include "tools/assetgen/art_common.h"

#include <algorithm>

namespace assetgen {

// With twelve tread blocks and five spokes, the pattern repeats only after a full turn, so smaller
// rotations always show. The blocks cover 0.80 to 0.96 of the radius, outside the rim at 0.64.
void drawWheel(cairo_t* cr, double cx, double cy, double r, Rgb rim, double turn) {
    Rgb tyre = hex(0x26282b);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillBody(cr, {tyre, cy - r, cy + r, 2.0, 0.25, 2, 0.3});
    // Tread blocks.
    setRgb(cr, hex(0x44474c));
    for (int i = 0; i < 12; ++i) {
        double a = turn + i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * r * 0.88, cy + std::sin(a) * r * 0.88);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -r * 0.08, -r * 0.12, r * 0.16, r * 0.24);
        // A path is not part of the saved state, so the block keeps its rotated shape after the
        // restore and the fill still finds it.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // The last fill emptied the path. With a point left over, the arc would be joined to it by a
    // straight line.
    cairo_arc(cr, cx, cy, r * 0.64, 0, 2 * M_PI);
    fillBody(cr, {rim, cy - r * 0.64, cy + r * 0.64, 1.5, 0.5, 1.5, 0.3});
    // Spokes make the spin visible.
    for (int i = 0; i < 5; ++i) {
        double a = turn + i * 2 * M_PI / 5;
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, r * 0.1, 0, 2 * M_PI);
        setRgb(cr, shade(rim, -0.5));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * M_PI);
    fillBody(cr, {shade(rim, 0.25), cy - r * 0.2, cy + r * 0.2, 1.2, 0.5, 1, 0});
}

void drawTrack(cairo_t* cr, double x0, double x1, double y1, double h, Rgb wheelColour, double phase) {
    double y0 = y1 - h, r = h / 2;
    roundRect(cr, x0, y0, x1 - x0, h, r);
    fillBody(cr, {hex(0x2a2c30), y0, y1, 2.2, 0.3, 2, 0.3});
    // Track links.
    cairo_save(cr);
    roundRect(cr, x0, y0, x1 - x0, h, r);
    cairo_clip(cr);
    setRgb(cr, hex(0x4a4e55));
    // Links are 12 points apart and phase shifts them by up to one spacing. Starting one link
    // early and ending one late leaves no gap at either end, and the clip trims what sticks out
    // past the rounded band.
    for (double x = x0 - 12 + phase * 12; x < x1 + 12; x += 12) {
        cairo_rectangle(cr, x, y0, 5, 4);
        cairo_rectangle(cr, x, y1 - 4, 5, 4);
    }
    cairo_fill(cr);
    // Lifts the clip before the wheels are drawn.
    cairo_restore(cr);
    // A track 100 long and 20 high gives int(80 / 18) + 1 = 5 wheels, spaced 20 apart. The minimum
    // of two also keeps the division by n - 1 below from dividing by zero.
    int n = std::max(2, int((x1 - x0 - h) / (h * 0.9)) + 1);
    for (int i = 0; i < n; ++i) {
        double cx = x0 + r + (x1 - x0 - 2 * r) * i / (n - 1);
        double rr = (i == 0 || i == n - 1) ? r * 0.78 : r * 0.66;
        // Adding i turns each wheel one radian further than the last, so their spokes do not line
        // up.
        drawWheel(cr, cx, y1 - r, rr, wheelColour, phase * 2 + i);
    }
}

// Three nested layers, at 1.0, 0.7 and 0.4 of the size, go from the outer colour to the inner. The
// wobble stretches the inner ones more: at phase 0.25 the lengths are 1.12, 0.87 and 0.54 of len,
// and each tip leans right by 0.12 of its layer's width.
void drawFlame(cairo_t* cr, double cx, double top, double len, double w, Rgb outer, Rgb inner, double phase) {
    double wob = std::sin(phase * 2 * M_PI) * 0.12;
    for (int layer = 0; layer < 3; ++layer) {
        double k = 1.0 - layer * 0.3;
        double L = len * k * (1 + wob * (layer + 1)), W = w * k;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - W / 2, top);
        cairo_curve_to(cr, cx - W * 0.6, top + L * 0.35, cx - W * 0.15, top + L * 0.7, cx + wob * W, top + L);
        cairo_curve_to(cr, cx + W * 0.15, top + L * 0.7, cx + W * 0.6, top + L * 0.35, cx + W / 2, top);
        cairo_close_path(cr);
        Rgb c = layer == 0 ? outer : (layer == 1 ? mix(outer, inner, 0.6) : inner);
        // The gradient spans this layer's own stretched length, so the tip is fully transparent
        // whatever the wobble.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + L);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Growth is complete at t = 0.625. Capping t * 1.6 at 1 is essential, since a negative base with
// the exponent 2.2 would give NaN.
void drawBlast(Canvas& c, double cx, double cy, double s, double t, const BlastLook& look, Rng& rng) {
    cairo_t* cr = c.cr();
    double R = s / 2;
    // Growth eases out; heat fades over the second half.
    double grow = 1 - std::pow(1 - std::min(1.0, t * 1.6), 2.2);
    // Heat holds at 1 until t is about 0.27 and reaches 0 at about 0.93, after which the glow and
    // fire core are skipped.
    double heat = std::clamp(1.4 - t * 1.5, 0.0, 1.0);
    double fade = std::clamp(1.25 - t * 1.1, 0.0, 1.0);
    Rng local = rng;
    // Outer glow.
    if (heat > 0) glow(cr, cx, cy, R * (0.55 + 0.45 * grow), look.mid, 0.55 * heat, 0.2);
    // Shock ring.
    if (look.ring && t < 0.75) {
        // The ring widens from 0.3 to 0.95 of R by t = 0.56, and its opacity reaches 0 just as the
        // condition stops drawing it at 0.75.
        double rr = R * (0.3 + 0.65 * std::min(1.0, t * 1.8));
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
        cairo_set_line_width(cr, std::max(1.0, R * 0.07 * (1 - t)));
        setRgb(cr, look.hot, 0.7 * (1 - t / 0.75));
        cairo_stroke(cr);
    }
    // Smoke puffs, growing darker as the fire dies.
    int puffs = 9;
    for (int i = 0; i < puffs; ++i) {
        double a = local.range(0, 2 * M_PI), d = local.range(0.1, 0.45) * R * (0.4 + grow);
        double pr = R * local.range(0.2, 0.32) * (0.5 + grow * 0.7);
        double px = cx + std::cos(a) * d, py = cy + std::sin(a) * d - t * R * 0.25;
        Rgb col = mix(mix(look.mid, look.dark, 0.5), look.smoke, std::clamp(t * 1.6, 0.0, 1.0));
        double alpha = look.smokeAmount * fade * (t < 0.15 ? t / 0.15 : 1.0) * 0.85;
        // Skipping comes after the random draws, so every puff uses up the same numbers in every
        // frame and the shards below keep their paths, even with no smoke at all.
        if (alpha <= 0.01) continue;
        cairo_new_path(cr);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(px - pr * 0.3, py - pr * 0.3, pr * 0.1, px, py, pr);
        Rgb lit = shade(col, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 0, lit.r, lit.g, lit.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.8, col.r, col.g, col.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Fire core: lobed ball shrinking and cooling.
    if (heat > 0) {
        // The core swells from 0.25 R to about 0.49 R at t = 0.25, then shrinks towards 0.33 R as
        // the heat goes.
        double fr = R * (0.25 + 0.35 * grow) * (0.55 + 0.45 * heat);
        c.blurred(R * 0.06, [&](cairo_t* g) {
            Rng lobes = rng;
            for (int i = 0; i < 7; ++i) {
                double a = lobes.range(0, 2 * M_PI), d = lobes.range(0, 0.5) * fr;
                double lr = fr * lobes.range(0.45, 0.7);
                cairo_new_path(g);
                cairo_arc(g, cx + std::cos(a) * d, cy + std::sin(a) * d, lr, 0, 2 * M_PI);
                // Centred on the blast rather than on the lobe, so the seven lobes shade as one
                // fireball.
                cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, fr * 1.2);
                Rgb h = mix(look.mid, look.hot, heat), m = mix(look.dark, look.mid, heat);
                cairo_pattern_add_color_stop_rgba(p, 0, h.r, h.g, h.b, heat);
                cairo_pattern_add_color_stop_rgba(p, 0.6, m.r, m.g, m.b, heat * 0.95);
                cairo_pattern_add_color_stop_rgba(p, 1, look.dark.r, look.dark.g, look.dark.b, heat * 0.6);
                cairo_set_source(g, p);
                cairo_fill(g);
                cairo_pattern_destroy(p);
            }
        });
        if (t < 0.3) glow(cr, cx, cy, fr * 0.8, {1, 1, 0.95}, (0.3 - t) / 0.3, 0.3);
    }
    // Debris shards flying out.
    for (int i = 0; i < look.debris; ++i) {
        double a = local.range(0, 2 * M_PI), sp = local.range(0.5, 1.0);
        double d = R * (0.15 + 0.78 * sp * grow);
        double px = cx + std::cos(a) * d, py = cy + std::sin(a) * d + t * t * R * 0.2;
        double sz = R * local.range(0.04, 0.08) * (1 - t * 0.5);
        double alpha = std::clamp(1.3 - t * 1.3, 0.0, 1.0);
        if (alpha <= 0.02) continue;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a + t * 6);
        polyPath(cr, {-sz, -sz * 0.6, sz * 1.2, -sz * 0.2, sz * 0.3, sz * 0.9});
        Rgb col = mix(look.hot, hex(0x3a2a20), std::min(1.0, t * 2));
        setRgb(cr, col, alpha);
        cairo_fill(cr);
        cairo_restore(cr);
        if (t < 0.5) {
            // Spark trail.
            cairo_new_path(cr);
            cairo_move_to(cr, px, py);
            // The trail points back towards the centre. Its opacity falls to 0 at t = 0.5, where
            // the enclosing condition ends it.
            cairo_line_to(cr, px - std::cos(a) * R * 0.12, py - std::sin(a) * R * 0.12);
            cairo_set_line_width(cr, std::max(0.8, sz * 0.5));
            setRgb(cr, look.hot, alpha * 0.7 * (1 - t * 2));
            cairo_stroke(cr);
        }
    }
}

}  // namespace assetgen
