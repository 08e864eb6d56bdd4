// Super-skill and power-mode pictures: the lightning strike, the nuclear blast and its clouds, the ground
// light, the shield bubble, the tank's appearance effect and the power-mode streak.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

// A full-height bolt; frame 1 is the brightest, the last fades out.
void strike(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2;
    // Frames 1 and 2 hold full strength; frames 3, 4 and 5 drop to 0.75, 0.5 and 0.25. A sixth
    // frame would get 0, so the divisor has to change if the frame count grows.
    double fade = f <= 2 ? 1.0 : 1.0 - (f - 2) * 0.25;
    // The integer division gives frames 1 and 2 the same seed, frames 3 and 4 the next and frame 5
    // its own. The bolt therefore holds its shape for two frames and then jumps to a new one.
    Rng rng(fmt("strike%d", (f + 1) / 2));
    std::vector<std::pair<double, double>> pts;
    int n = 14;
    for (int i = 0; i <= n; ++i) {
        // The bolt's zigzag and its blurred halo keep clear of the frame's sides; it leaves the sky and
        // strikes near the middle, so the impact flash fits too.
        double x = i == 0 || i == n ? cx + rng.range(-10, 10) : cx + rng.range(-W * 0.22, W * 0.22);
        pts.push_back({x, H * i / n});
    }
    // Takes the context as a parameter because the halo is drawn on the one blurred() hands over,
    // while the core goes to cr. cairo_stroke clears the current path, so the path has to be
    // rebuilt before each stroke.
    auto path = [&](cairo_t* g) {
        cairo_new_path(g);
        cairo_move_to(g, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(g, pts[i].first, pts[i].second);
    };
    c.blurred(12, [&](cairo_t* g) {
        path(g);
        setRgb(g, hex(0x5aa8ff), 0.9 * fade);
        cairo_set_line_width(g, 40);
        cairo_stroke(g);
    });
    // The four side branches go on after the halo and before the core, so the core strokes cover
    // the points where they join. Starting the index at 2 keeps them off the top of the bolt.
    for (int b = 0; b < 4; ++b) {
        size_t k = size_t(2 + rng.below(n - 4));
        double x = pts[k].first, y = pts[k].second, dir = rng.uniform() < 0.5 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int s = 1; s <= 4; ++s) {
            // dir is fixed for the whole branch, and the check below flips a single step. On a
            // 200-wide canvas the limit is 80 from the centre: at 70 a step of 15 would reach 85,
            // so the branch goes back to 55, and the next step tries outwards again.
            double step = dir * rng.range(8, 22);
            // A branch that would run out of the frame turns back towards the bolt.
            if (std::abs(x + step - cx) > W * 0.4) step = -step;
            x += step;
            y += rng.range(18, 34);
            cairo_line_to(cr, x, y);
        }
        setRgb(cr, hex(0xc8e8ff), 0.8 * fade);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The same path is stroked twice, 12 wide in blue and then 5 wide in white, which leaves 3.5
    // points of blue on either side of the white core.
    path(cr);
    setRgb(cr, hex(0xa8d8ff), fade);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    path(cr);
    setRgb(cr, {1, 1, 1}, fade);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Impact flash at the bottom.
    glow(cr, pts.back().first, H - 30, W * 0.48, hex(0x9fd0ff), 0.8 * fade, 0.2);
}

// Nuclear blast seen at twice its size, centred a little below the screen centre.
void nuke(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2, cy = H * 0.55;
    // Maps frames 1 to 8 onto 0 to 1. The 7 is the frame count less one and must follow the loop
    // in addSkillEffectArt.
    double t = (f - 1) / 7.0;
    // Applies to the shock ring: full up to frame 5, then 0.7, 0.4 and 0.1 for frames 6, 7 and 8.
    double fade = f < 6 ? 1.0 : 1.0 - (f - 5) * 0.3;
    // White flash, then a fireball, then a spreading shock ring.
    glow(cr, cx, cy, W * (0.3 + 0.2 * t), hex(0xfff2c0), (1 - t) * 0.95, 0.3);
    double ring = W * (0.12 + 0.4 * t);
    // The squash is active only while the arc is added. Cairo keeps path points already
    // transformed, so after the restore the ellipse stays flat but the stroke has an even width;
    // stroking before the restore would thin the line at the front and back.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + H * 0.2);
    cairo_scale(cr, 1, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, ring, 0, 2 * M_PI);
    cairo_restore(cr);
    setRgb(cr, hex(0xffffff), 0.8 * fade);
    cairo_set_line_width(cr, 6 * (1 - t) + 2);
    cairo_stroke(cr);
    BlastLook look;
    look.hot = hex(0xffffff);
    look.mid = hex(0xffb030);
    look.dark = hex(0xd0400c);
    look.debris = 16;
    // The flattened shock ring has already been stroked above, so the blast is asked for none of
    // its own.
    look.ring = false;
    // The seed does not depend on f, so each frame hands drawBlast the same random sequence and
    // the frames differ through t, not through a fresh scatter.
    Rng rng("nuke");
    drawBlast(c, cx, cy, W * (0.5 + 0.4 * t), std::min(1.0, t * 0.8), look, rng);
    // Drawn after the blast so that it whites out the fireball in the first two frames, at 0.95
    // and then 0.6.
    if (f <= 2) glow(cr, cx, cy, W * 0.5, {1, 1, 1}, f == 1 ? 0.95 : 0.6, 0.5);
}

void cloud(Canvas& c, const std::string& seed, Rgb col, Rgb lit, int puffs, double flatten) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(seed);
    // All puffs go into one blurred group. They are opaque, so later ones cover earlier ones, and
    // the blur then softens the joins between them.
    c.blurred(4, [&](cairo_t* g) {
        for (int i = 0; i < puffs; ++i) {
            double x = W / 2 + rng.range(-0.36, 0.36) * W, y = H / 2 + rng.range(-0.3, 0.3) * H * flatten;
            // Each puff draws x, y and radius in that order from one generator. An extra draw or a
            // new order would rearrange the puffs that follow.
            double r = std::min(W, H) * rng.range(0.16, 0.28);
            cairo_new_path(g);
            cairo_arc(g, x, y, r, 0, 2 * M_PI);
            // The small inner circle sits up and to the left, which puts the lit side there. Its
            // centre is half a radius away and its own radius is a tenth, so it stays within the
            // puff and the gradient covers the whole disc.
            cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
            cairo_pattern_add_color_stop_rgba(p, 0, lit.r, lit.g, lit.b, 1);
            cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 1);
            cairo_set_source(g, p);
            cairo_fill(g);
            // The context holds its own reference to the source pattern; this releases the one
            // returned by the create call.
            cairo_pattern_destroy(p);
        }
    });
    (void)cr;
}

void fireColumn(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // The column's ends and the puffs along it fade out inside the frame: the blur spreads a shape's
    // edge by about eight points before it is too faint to see.
    double top = 12, bottom = H - 12;
    c.blurred(6, [&](cairo_t* g) {
        cairo_new_path(g);
        cairo_move_to(g, W * 0.3, bottom);
        cairo_curve_to(g, W * 0.35, H * 0.6, W * 0.3, H * 0.3, W * 0.4, top);
        // The control points lie 4 points beyond top, which rounds the end. A curve does not reach
        // its control points, so it bulges by 3 points at most; the bottom end works the same way.
        cairo_curve_to(g, W * 0.45, top - 4, W * 0.55, top - 4, W * 0.6, top);
        cairo_curve_to(g, W * 0.7, H * 0.3, W * 0.65, H * 0.6, W * 0.7, bottom);
        cairo_curve_to(g, W * 0.6, bottom + 4, W * 0.4, bottom + 4, W * 0.3, bottom);
        cairo_close_path(g);
        fillGradient(g, top, bottom, {hex(0xff7020), hex(0xffb040), hex(0xffe080)});
    });
    Rng rng("column");
    c.blurred(4, [&](cairo_t* g) {
        for (int i = 0; i < 8; ++i) {
            // On the 240 by 320 canvas a puff's centre is at most 96 from the middle and its
            // radius at most 52.8, so it reaches 148.8 of the 160 points to the top or bottom
            // edge.
            double x = W / 2 + rng.range(-0.18, 0.18) * W, y = H / 2 + rng.range(-0.3, 0.3) * H;
            double r = W * rng.range(0.12, 0.22);
            cairo_new_path(g);
            cairo_arc(g, x, y, r, 0, 2 * M_PI);
            cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
            cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.63, 0.25, 1);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.19, 0.06, 1);
            cairo_set_source(g, p);
            cairo_fill(g);
            cairo_pattern_destroy(p);
        }
    });
    glow(cr, W / 2, H * 0.7, W * 0.3, hex(0xffe8a0), 0.6, 0.3);
}

void groundLight(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2, cy = H / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Everything up to the restore is drawn as a circle of radius W / 2 and squashed to the canvas
    // height, a factor of 0.3 at 300 by 90. The strokes are squashed too, so the rings look
    // thinner at the front and back, as a pattern lying on the ground should.
    cairo_scale(cr, 1, H / W);
    double R = W / 2;
    glow(cr, 0, 0, R, hex(0x6ff0ff), 0.55, 0.35);
    // Rotating rays.
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart and turn 6 degrees per frame, so the pattern repeats every
        // five frames and the ten-frame loop closes without a jump.
        double a = i * M_PI / 6 + f * M_PI / 30;
        cairo_new_path(cr);
        cairo_move_to(cr, std::cos(a - 0.06) * R * 0.3, std::sin(a - 0.06) * R * 0.3);
        cairo_line_to(cr, std::cos(a) * R * 0.95, std::sin(a) * R * 0.95);
        cairo_line_to(cr, std::cos(a + 0.06) * R * 0.3, std::sin(a + 0.06) * R * 0.3);
        cairo_close_path(cr);
        setRgb(cr, hex(0xd0ffff), 0.35);
        cairo_fill(cr);
    }
    for (int k = 0; k < 2; ++k) {
        // Ten steps of 0.63 make 6.3, almost a full sine turn, so the breathing of the rings joins
        // up at the loop's end. Adding k shifts the phase, so the two rings do not swell together.
        double r = R * (0.5 + 0.22 * k + 0.04 * std::sin(f * 0.63 + k));
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        setRgb(cr, hex(0xe8ffff), 0.7 - 0.25 * k);
        cairo_set_line_width(cr, 8 - 3 * k);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void shield(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2, cy = H / 2;
    // The 4-point margin leaves room for the outer half of the 3-point rim stroke.
    double rx = W / 2 - 4, ry = H / 2 - 4;
    // One sine turn takes six frames, matching the six registered for the shield.
    double pulse = 0.5 + 0.5 * std::sin(f * M_PI / 3);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.9, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.4, 0.9, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 1, 1, 0.55);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Hexagon cells shimmering across the bubble.
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    // The cell grid overshoots the bubble on all sides, and the clip trims it to the ellipse. The
    // restore after the loop lifts the clip; without it the rim stroke would lose its outer half.
    cairo_clip(cr);
    double s = 18;
    for (int row = -1; row < H / (s * 1.5) + 1; ++row)
        for (int col = -1; col < W / (s * 1.732) + 1; ++col) {
            // Pointed-top hexagons: columns are 1.732 s apart, rows 1.5 s, and odd rows shift by
            // half a column. In row -1 the remainder is -1, so that row shifts left instead, which
            // still gives the half-column offset.
            double hx = col * s * 1.732 + (row % 2) * s * 0.866, hy = row * s * 1.5;
            double d = std::hypot((hx - cx) / rx, (hy - cy) / ry);
            // d is 0 at the centre and 1 on the rim. Subtracting the frame phase makes the crests
            // travel outwards, and six steps of 1.05 come to about one turn, so the ripple loops.
            double wave = 0.5 + 0.5 * std::sin(d * 6 - f * 1.05);
            cairo_new_path(cr);
            for (int k = 0; k < 6; ++k) {
                double a = M_PI / 6 + k * M_PI / 3;
                double px = hx + std::cos(a) * s * 0.9, py = hy + std::sin(a) * s * 0.9;
                if (k == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
            // The ripple is weighted by d, so the centre stays at 0.08 while cells near the rim
            // rise to about 0.33.
            setRgb(cr, hex(0xbff8ff), 0.08 + 0.25 * wave * d);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    setRgb(cr, hex(0xe0ffff), 0.6 + 0.3 * pulse);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shine(cr, cx - rx * 0.45, cy - ry * 0.55, rx * 0.3, ry * 0.12, 0.5);
}

// Tank (re)appearance on the preview: a light pillar, a ring and sparkles; 20 frames.
void appear(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2, cy = H / 2;
    double t = (f - 1) / 19.0;
    double fade = t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.3 * 0.9;
    // The pillar opens during the first fifth and narrows afterwards. At 160 wide it starts at 0,
    // peaks near 55 in frame 5 and ends at 11.2.
    double pillarW = W * 0.35 * (t < 0.2 ? t / 0.2 : 1.0) * (1.2 - t);
    cairo_rectangle(cr, cx - pillarW / 2, 0, pillarW, cy + H * 0.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - pillarW / 2, 0, cx + pillarW / 2, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.85, 0.8 * fade);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + H * 0.2);
    cairo_scale(cr, 1, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, W * (0.15 + 0.33 * t), 0, 2 * M_PI);
    // Restored before stroking so that the flattened ring keeps an even 4-point line. Its final
    // radius of 76.8 plus half the line still fits the 80-point half-width.
    cairo_restore(cr);
    setRgb(cr, hex(0xffe070), 0.9 * fade);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Reseeded alike in each frame, so sparkle i keeps its start and speed, and t alone moves it
    // upwards.
    Rng rng("appear");
    for (int i = 0; i < 16; ++i) {
        double x = cx + rng.range(-0.4, 0.4) * W, y0 = rng.range(0.3, 0.9) * H, sp = rng.range(0.3, 0.7) * H;
        double y = y0 - sp * t;
        double tw = 0.5 + 0.5 * std::sin(f * 0.9 + i);
        // Drops a sparkle that has risen to the top edge. Its random values are already drawn by
        // then, so skipping it does not disturb the others.
        if (y < 4) continue;
        starPath(cr, x, y, 4 + 3 * tw, 1.2, 4);
        setRgb(cr, hex(0xfff6c0), fade * (0.4 + 0.6 * tw));
        cairo_fill(cr);
    }
}

void streak(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.5, 0);
    // Transparent at both ends and strongest at 15 percent of the width, so the streak has a
    // bright head on the left and a long fading tail.
    cairo_pattern_add_color_stop_rgba(g, 0.15, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_save(cr);
    cairo_new_path(cr);
    // Starts at a point on the left, swells quickly and tapers to a tenth of the height on the
    // right.
    cairo_move_to(cr, 0, H / 2);
    cairo_curve_to(cr, W * 0.1, H * 0.1, W * 0.2, H * 0.2, W, H * 0.45);
    cairo_line_to(cr, W, H * 0.55);
    cairo_curve_to(cr, W * 0.2, H * 0.8, W * 0.1, H * 0.9, 0, H / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
    glow(cr, W * 0.1, H / 2, H * 0.5, {1, 1, 0.9}, 0.9, 0.3);
}

// "POWER MODE!" with flames licking up behind it; frames change the flames.
void powerBanner(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // A fixed seed keeps each flame's sideways jitter the same in all frames; only length and
    // flame phase change.
    Rng rng("burn");
    c.blurred(3, [&](cairo_t* g) {
        for (int i = 0; i < 14; ++i) {
            double x = W * (0.08 + 0.84 * i / 13.0) + rng.range(-6, 6);
            // The length swings between 0.2 and 0.7 of the height. Seven steps of 0.9 are about
            // one sine turn, so the seven frames loop, and the i term keeps neighbours out of
            // step.
            double len = H * (0.45 + 0.25 * std::sin(f * 0.9 + i * 1.7));
            double w = W * 0.09;
            cairo_save(g);
            cairo_translate(g, x, H * 0.78);
            // Turns the y axis over about the flame's foot, so that lengths count upwards from
            // 0.78 of the height.
            cairo_scale(g, 1, -1);
            drawFlame(g, 0, 0, len, w, hex(0xff3a10), hex(0xffe060), (f + i) / 7.0);
            cairo_restore(g);
        }
    });
    TextStyle st;
    st.size = 86;
    st.top = hex(0xffffff);
    st.bottom = hex(0xffb020);
    st.outline = hex(0x6a1000);
    st.outlineW = 5;
    st.skew = 0.15;
    // drawText must use the style returned here, since fitting to the banner less its margins may
    // change it. The text comes after the flames so that it stays readable in front of them.
    st = fitText(cr, "POWER MODE!", st, W - 20, H - 12);
    drawText(cr, "POWER MODE!", W / 2, H * 0.55, st);
}

}  // namespace

// Frame counts here are tied to constants in the drawing functions: 8 to the 7 in nuke, 20 to the
// 19 in appear, and the loop lengths of the ground light, shield and banner to their sine steps.
// The lambdas capture f by value, so each picture keeps its own frame number after the loop moves
// on.
void addSkillEffectArt(Catalogue& cat) {
    for (int f = 1; f <= 5; ++f)
        cat.addFrame("game/effect_shandian.plist",
                     {fmt("shandian%d.png", f), 200, 700, [f](Canvas& c) { strike(c, f); }});
    const char* hedan = "game/effect_hedan.plist";
    for (int f = 1; f <= 8; ++f)
        cat.addFrame(hedan, {fmt("hedantexiao%d.png", f), 400, 384, [f](Canvas& c) { nuke(c, f); }});
    cat.addFrame(hedan, {"gaming_scene_explode_cloud_gray1.png", 720, 220,
                         [](Canvas& c) { cloud(c, "gray1", hex(0x5a524c), hex(0xb0a89c), 22, 0.6); }});
    cat.addFrame(hedan, {"gaming_scene_explode_cloud_gray2.png", 560, 280,
                         [](Canvas& c) { cloud(c, "gray2", hex(0x5e5650), hex(0xd0c4b4), 20, 0.7); }});
    cat.addFrame(hedan, {"gaming_scene_explode_cloud_red1.png", 620, 170,
                         [](Canvas& c) { cloud(c, "red1", hex(0xc0300c), hex(0xffc050), 18, 0.6); }});
    // fireColumn needs no frame or colour arguments, so it is passed directly instead of through a
    // lambda.
    cat.addFrame(hedan, {"gaming_scene_explode_cloud_red2.png", 240, 320, fireColumn});
    for (int f = 1; f <= 10; ++f)
        cat.addFrame("game/effect_tanke_ground.plist",
                     {fmt("tank_groud_light%d.png", f), 300, 90, [f](Canvas& c) { groundLight(c, f); }});
    for (int f = 1; f <= 6; ++f)
        cat.addFrame("game/effect_tanke_super.plist",
                     {fmt("tanke_protect%d.png", f), 300, 230, [f](Canvas& c) { shield(c, f); }});
    for (int f = 1; f <= 20; ++f)
        cat.addFrame("game/effect_upgrade.plist",
                     {fmt("tanke_upgrade%d.png", f), 160, 160, [f](Canvas& c) { appear(c, f); }});
    const char* bonus = "game/effect_bonus.plist";
    for (int f = 1; f <= 7; ++f)
        cat.addFrame(bonus, {fmt("text_burn%d.png", f), 560, 150, [f](Canvas& c) { powerBanner(c, f); }});
    cat.addFrame(bonus, {"effect_light.png", 900, 36, streak});
}

}  // namespace assetgen
