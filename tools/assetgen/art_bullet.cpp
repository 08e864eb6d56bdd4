// Projectiles. The tank's shots are elongated bolts in its own colour; enemy shots are round, dark-cored and
// red so the two sides never look alike. Everything that flies is drawn pointing up.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

const char* kSheet = "game/bullet.plist";
// Both the bolts and their hit flashes read this table, so a shot and its impact match. Index 0 is
// the colour used in file names numbered 1.
const Rgb kTankShot[3] = {hex(0xc6ff3a), hex(0x5ff2ff), hex(0xffe26a)};

// Three layers make the bolt: a blurred halo, a gradient body with a white tip, and a near-white
// core. The halo scales with the frame's width, but the body's sideways offsets are fixed points,
// so a wider frame would only widen the halo.
void drawBolt(Canvas& c, Rgb col) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, h = c.h();
    c.blurred(3, [&](cairo_t* g) {
        ellipsePath(g, cx, h * 0.5, c.w() * 0.36, h * 0.44);
        setRgb(g, col, 0.9);
        cairo_fill(g);
    });
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 3);
    // The 7 and 5 are control points, which the curve never reaches. At its middle the side lies
    // 0.375 * 7 + 0.375 * 5 = 4.5 points from the centre line, giving a body about 9 points wide.
    cairo_curve_to(cr, cx + 7, h * 0.3, cx + 5, h * 0.75, cx, h - 4);
    cairo_curve_to(cr, cx - 5, h * 0.75, cx - 7, h * 0.3, cx, 3);
    cairo_close_path(cr);
    fillGradient(cr, 3, h - 4, {hex(0xffffff), col, shade(col, -0.2)});
    ellipsePath(cr, cx, h * 0.3, 2.2, h * 0.16);
    setRgb(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

// Parts are painted back to front: fins, body, nose, band, nozzle. The body hides the fin roots,
// which start at 0.4 of its width from the centre, inside its own half width of 0.5. A 22-point
// frame without big fins and a 20-point frame with them both put the fin tips 8 points out.
void drawRocket(Canvas& c, Rgb bodyCol, Rgb noseCol, bool finsBig) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, h = c.h();
    double bw = c.w() * 0.36;
    // Fins, their tips two points (outline included) short of the frame's sides.
    double span = c.w() / 2 - (finsBig ? 2 : 3);
    // Runs with s as -1 and then 1, mirroring one fin about the centre line.
    for (int s = -1; s <= 1; s += 2) {
        polyPath(cr, {cx + s * bw * 0.4, h * 0.62, cx + s * span, h * 0.9, cx + s * bw * 0.4, h * 0.86});
        fillBody(cr, {shade(bodyCol, -0.3), h * 0.62, h * 0.9, 1.2, 0.4, 1, 0});
    }
    roundRect(cr, cx - bw / 2, h * 0.22, bw, h * 0.66, bw * 0.3);
    fillBody(cr, {bodyCol, h * 0.2, h * 0.9, 1.4, 0.5, 1.5, 0.2});
    // Nose cone.
    cairo_new_path(cr);
    // The nose begins below the body's top edge so that it covers the rounded shoulders. At a
    // height of 58 the overlap is about 2.3 points against a corner radius of 2.4.
    cairo_move_to(cr, cx - bw / 2, h * 0.26);
    cairo_curve_to(cr, cx - bw / 2, h * 0.12, cx - bw * 0.2, h * 0.05, cx, 2);
    cairo_curve_to(cr, cx + bw * 0.2, h * 0.05, cx + bw / 2, h * 0.12, cx + bw / 2, h * 0.26);
    cairo_close_path(cr);
    fillBody(cr, {noseCol, 0, h * 0.26, 1.4, 0.5, 1.5, 0.2});
    cairo_rectangle(cr, cx - bw / 2, h * 0.5, bw, h * 0.05);
    setRgb(cr, noseCol);
    cairo_fill(cr);
    roundRect(cr, cx - bw * 0.35, h * 0.87, bw * 0.7, h * 0.08, 1);
    setRgb(cr, hex(0x2a2a2a));
    cairo_fill(cr);
}

// The factor (frame * 3) % 5 gives 3, 1, 4, 2, 0 for frames 1 to 5, so the length jumps about
// between 0.7 and 1.0 of the maximum instead of growing steadily. The 15 is the flame's top at 12
// plus the margin of 3, and 1.12 is the greatest stretch drawFlame gives its outer layer.
void drawExhaust(Canvas& c, int frame, Rgb outer, Rgb inner) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2;
    // The flame starts at the nozzle and flickers in length; its longest tip (wobble included) fades out
    // three points above the frame's bottom.
    double len = (c.h() - 15) / 1.12 * (0.7 + 0.075 * ((frame * 3) % 5));
    glow(cr, cx, 16, c.w() * 0.55, outer, 0.45, 0.1);
    // Dividing by 5 spreads one full wobble over the five frames, so frame 5 ends the cycle with
    // no sideways lean.
    drawFlame(cr, cx, 12, len, c.w() * 0.7, outer, inner, frame / 5.0);
}

void drawHitFlash(Canvas& c, int frame, Rgb col) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, R = c.w() / 2;
    // The flash pulses rather than fading: k is about 0.96, 0.44, 0.71, 0.96 and 0.44 for frames 1
    // to 5. It scales both glows and the rays together.
    double k = 0.7 + 0.3 * std::sin(frame * 2.1);
    glow(cr, cx, cy, R * 0.95 * k, col, 0.8, 0.15);
    // The frame number is part of the seed, so the rays jump to new angles each frame. The red
    // channel varies them between colours; two colours with equal red, such as the third tank shot
    // and the enemy red, share a pattern.
    Rng rng(fmt("hit%d", frame) + std::to_string(int(col.r * 255)));
    for (int i = 0; i < 6; ++i) {
        double a = rng.range(0, 2 * M_PI), l = R * rng.range(0.5, 0.9) * k;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * l, cy + std::sin(a) * l);
        setRgb(cr, shade(col, 0.5), 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Painted last so the white centre hides the point where the six rays meet.
    glow(cr, cx, cy, R * 0.4 * k, {1, 1, 1}, 1, 0.35);
}

void drawEnemyBall(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, r = c.w() * 0.3;
    glow(cr, cx, cy, c.w() / 2, hex(0xff3020), 0.7, 0.3);
    // The star's inner radius is smaller than the ball's, so only its spikes show. In a 34-point
    // frame the ball is 10.2, the spikes reach 13.8 and the notches sink to 9.7.
    starPath(cr, cx, cy, r * 1.35, r * 0.95, 8);
    setRgb(cr, hex(0x5a0a08));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 1.0, 0.25, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.02, 0.02);
    cairo_set_source(cr, g);
    // The path must survive this fill because the outline that follows traces the same circle.
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source pattern, so releasing ours here is correct
    // and leaves the source usable.
    cairo_pattern_destroy(g);
    outlinePath(cr, hex(0x2a0000), 1.5);
    shine(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.22, 0.8);
}

// In a 22-point frame the ball is only 5.7 points in radius while the glow reaches 11, so the glow
// gives the shot most of its visible size.
void drawBean(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, r = c.w() * 0.26;
    glow(cr, cx, cy, c.w() / 2, hex(0xff3cf0), 0.75, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.55, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.1, 0.7);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Only the fuse light changes between frames. Its strength is 0.15, 0.45 and 1.0 in the order
// frame 3, 1, 2, and any number other than 1 or 2 gives the dim state.
void drawFallingBomb(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, h = c.h(), bw = c.w() * 0.62;
    // Tail fins at the bottom; the nose points up (it turns nose-down as it falls).
    roundRect(cr, cx - bw * 0.55, h * 0.77, bw * 1.1, h * 0.17, 2);
    fillBody(cr, {hex(0x3b3f36), h * 0.77, h * 0.94, 1.4, 0.4, 1, 0.2});
    cairo_rectangle(cr, cx - 2, h * 0.7, 4, h * 0.24);
    setRgb(cr, hex(0x25281f));
    cairo_fill(cr);
    ellipsePath(cr, cx, h * 0.45, bw / 2, h * 0.35);
    fillBody(cr, {hex(0x5a6048), h * 0.1, h * 0.8, 1.6, 0.5, 2, 0.3});
    // The one-point inset keeps the stripe's square ends inside the curved hull: its half width is
    // 7.7 points, where the hull at the stripe's lower edge still has about 8.1.
    cairo_rectangle(cr, cx - bw / 2 + 1, h * 0.52, bw - 2, h * 0.06);
    setRgb(cr, hex(0xf0c020));
    cairo_fill(cr);
    // Blinking fuse light on the nose; its glow is flattened so it fades out above the nose, inside the
    // frame.
    double on = frame == 2 ? 1.0 : (frame == 1 ? 0.45 : 0.15), fy = h * 0.2;
    cairo_save(cr);
    // Moving the origin to the light before scaling makes the glow flatten about its own centre.
    // Its radius of 12.9 becomes 7.7 vertically, so from a centre at 9.2 it stops at 1.5;
    // unflattened it would be cut off at the top.
    cairo_translate(cr, cx, fy);
    cairo_scale(cr, 1, 0.6);
    glow(cr, 0, 0, c.w() * 0.46, hex(0xff2a10), on, 0.2);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, fy, 2.5, 0, 2 * M_PI);
    setRgb(cr, mix(hex(0x801010), hex(0xffe0c0), on));
    cairo_fill(cr);
}

void drawCannonBlast(Canvas& c, int frame) {
    // The same seed for every frame keeps puffs and shards on their own paths, so the frames read
    // as one blast developing.
    Rng rng("canon_blast");
    BlastLook look;
    look.hot = hex(0xfffbe0);
    look.mid = hex(0xffc43a);
    look.dark = hex(0xd05a10);
    look.smokeAmount = 0.6;
    look.debris = 10;
    // Dividing by 4.6 puts frame 5 at about 0.87, before the blast has run out, so some smoke is
    // still visible.
    drawBlast(c, c.w() / 2, c.h() / 2, c.w() * 0.95, (frame - 1) / 4.6, look, rng);
}

// Lightning segments: each starts at its top centre and ends at its bottom centre so five of them
// stacked make one bolt.
void drawLightSegment(Canvas& c, int seg) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, h = c.h();
    Rng rng(fmt("light%d", seg));
    std::vector<std::pair<double, double>> pts = {{cx, 0}};
    int n = 6;
    // The five inner points wander up to 0.32 of the width either way, at even heights. The first
    // and last points get no random shift, because a shift there would break the joint with the
    // neighbouring segment.
    for (int i = 1; i < n; ++i) pts.push_back({cx + rng.range(-c.w() * 0.32, c.w() * 0.32), h * i / n});
    pts.push_back({cx, h});
    // Each stroke consumes its path and the halo is drawn on another context, so the same points
    // are traced afresh for all three strokes: wide halo, blue body, thin white core.
    auto path = [&](cairo_t* g) {
        cairo_new_path(g);
        cairo_move_to(g, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(g, pts[i].first, pts[i].second);
    };
    c.blurred(5, [&](cairo_t* g) {
        path(g);
        setRgb(g, hex(0x6fb8ff), 0.95);
        cairo_set_line_width(g, 14);
        cairo_stroke(g);
    });
    // A side branch.
    size_t b = 2 + size_t(rng.below(3));
    cairo_new_path(cr);
    cairo_move_to(cr, pts[b].first, pts[b].second);
    // The branch is stroked before the bolt's body, which then covers its root. Even from the
    // fifth of the seven points, two thirds of the way down, it ends at about 0.89 of the height,
    // above the joint.
    cairo_line_to(cr, pts[b].first + rng.range(-20, 20), pts[b].second + h * 0.12);
    cairo_line_to(cr, pts[b].first + rng.range(-26, 26), pts[b].second + h * 0.22);
    setRgb(cr, hex(0xbfe6ff), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    path(cr);
    setRgb(cr, hex(0xa8dcff));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    path(cr);
    setRgb(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

// Pairs each file name and frame size with the function that draws it. The lambdas capture their
// indices by value, so a frame keeps its own number however late it is drawn.
void addBulletArt(Catalogue& cat) {
    for (int t = 0; t < 3; ++t)
        cat.addFrame(kSheet, {fmt("tank%d_bullet_sandan.png", t + 1), 22, 46,
                              [t](Canvas& c) { drawBolt(c, kTankShot[t]); }});
    cat.addFrame(kSheet, {"self_weapon_rocket.png", 22, 58,
                          [](Canvas& c) { drawRocket(c, hex(0xe8ece0), hex(0x6f9c2e), false); }});
    cat.addFrame(kSheet, {"self_weapon_track.png", 20, 50,
                          [](Canvas& c) { drawRocket(c, hex(0xdfe8f4), hex(0x3576c4), true); }});
    // Numbers start at 1 because the names do, and drawCannonBlast subtracts 1 to begin at time
    // zero.
    for (int f = 1; f <= 5; ++f) {
        cat.addFrame(kSheet, {fmt("missile_ejection%d.png", f), 26, 44,
                              [f](Canvas& c) { drawExhaust(c, f, hex(0xff7a1a), hex(0xfff4c0)); }});
        cat.addFrame(kSheet, {fmt("track_ejection%d.png", f), 22, 40,
                              [f](Canvas& c) { drawExhaust(c, f, hex(0xff5030), hex(0xfff0d0)); }});
        cat.addFrame(kSheet, {fmt("canon_normal_explode%d.png", f), 120, 120,
                              [f](Canvas& c) { drawCannonBlast(c, f); }});
        cat.addFrame(kSheet, {fmt("light%d.png", f), 70, 120, [f](Canvas& c) { drawLightSegment(c, f); }});
        for (int t = 0; t < 3; ++t)
            cat.addFrame(kSheet, {fmt("laser_normal_explode_%d_%d.png", t + 1, f), 48, 48,
                                  [t, f](Canvas& c) { drawHitFlash(c, f, kTankShot[t]); }});
        cat.addFrame(kSheet, {fmt("laser_enemy_explode%d.png", f), 48, 48,
                              [f](Canvas& c) { drawHitFlash(c, f, hex(0xff3a28)); }});
    }
    cat.addFrame(kSheet, {"enemy_weapon_bomb.png", 34, 34, drawEnemyBall});
    for (int f = 1; f <= 3; ++f)
        cat.addFrame(kSheet,
                     {fmt("enemy_weapon_bomb%d.png", f), 28, 46, [f](Canvas& c) { drawFallingBomb(c, f); }});
    cat.addFrame(kSheet, {"enemy_weapon_track.png", 18, 50,
                          [](Canvas& c) { drawRocket(c, hex(0x3a3a40), hex(0xe0302a), true); }});
    cat.addFrame(kSheet, {"enemy_weapon_bean.png", 22, 22, drawBean});
}

}  // namespace assetgen
