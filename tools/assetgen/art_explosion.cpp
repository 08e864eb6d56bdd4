// Explosions: five-frame bursts for enemies, enemy shots, the tank's shots and missiles, and the tank's
// own 25-frame destruction. The last frame is nearly spent smoke, since it stays up for one more frame.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

// The generator is rebuilt from the seed on every call, so calls with one seed and a rising t show
// a single explosion developing. The default size leaves a small margin: 2.8 points on each side
// of a 140-point frame.
void burst(Canvas& c, const std::string& seed, double t, const BlastLook& look, double size = 0.96) {
    Rng rng(seed);
    drawBlast(c, c.w() / 2, c.h() / 2, c.w() * size, t, look, rng);
}

// Enemy shots bursting on the ground: a red energy splash with dirt thrown up.
void groundBurst(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double t = (f - 1) / 4.5, cx = c.w() / 2, cy = c.h() * 0.6, R = c.w() / 2;
    Rng rng("ground_burst");
    // Spread slows as it goes: k is 0 at the first frame, about 0.4 at the second and 0.99 at the
    // fifth.
    double k = 1 - std::pow(1 - t, 2);
    glow(cr, cx, cy, R * (0.5 + 0.5 * k), hex(0xff3a2a), 0.7 * (1 - t), 0.2);
    for (int i = 0; i < 9; ++i) {
        // With y growing downwards, the negative angles throw dirt up, between 18 and 162 degrees.
        // The t * t term below then pulls each clod back down.
        double a = -M_PI * rng.range(0.1, 0.9), d = R * (0.2 + 0.7 * k) * rng.range(0.6, 1.0);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * R * 0.5;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, R * 0.07 * (1.2 - t), 0, 2 * M_PI);
        setRgb(cr, mix(hex(0xffd0a0), hex(0x5a3a28), std::min(1.0, t * 1.5)), 1 - t * 0.8);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy + R * 0.1, R * (0.3 + 0.6 * k), R * (0.1 + 0.15 * k));
    setRgb(cr, hex(0x6a5040), 0.6 * (1 - t));
    cairo_fill(cr);
    if (t < 0.6) glow(cr, cx, cy, R * 0.35 * (1 - t), hex(0xffe6c0), 1 - t / 0.6, 0.3);
}

// The tank's destruction: a chain of blasts over 25 frames, then a smoke column.
void tankExplode(Canvas& c, int f) {
    // Frame 1 is t = 0 and frame 25 is t = 1.
    double t = (f - 1) / 24.0;
    const double starts[5] = {0.0, 0.08, 0.18, 0.3, 0.42};
    const double offs[5][2] = {{0, 0.05}, {-0.2, -0.05}, {0.22, 0.02}, {-0.05, -0.18}, {0.12, -0.12}};
    BlastLook look;
    look.debris = 12;
    // Counts down so that the first and largest blast is painted last, over the later ones.
    for (int i = 4; i >= 0; --i) {
        // Each blast runs for 0.58 of the sequence, so the last, starting at 0.42, finishes with
        // the final frame. At frame 13, t = 0.5, all five are running, with the first at 0.86 and
        // the last at 0.14.
        double local = (t - starts[i]) / 0.58;
        if (local < 0 || local > 1) continue;
        Rng rng(fmt("tanke_blast%d", i));
        double s = c.w() * (i == 0 ? 0.95 : 0.6);
        drawBlast(c, c.w() / 2 + offs[i][0] * c.w(), c.h() / 2 + offs[i][1] * c.h(), s, local, look, rng);
    }
    if (t > 0.55) {
        // Lingering smoke.
        cairo_t* cr = c.cr();
        // Stopping at 0.85 leaves the last frame's smoke an opacity of 0.55 * 0.15, about 0.08,
        // after the column has risen from 0.6 to 0.3 of the height.
        double k = (t - 0.55) / 0.45 * 0.85;  // the last frame keeps a wisp of smoke
        Rng rng("tanke_smoke");
        for (int i = 0; i < 7; ++i) {
            double x = c.w() / 2 + rng.range(-0.2, 0.2) * c.w(),
                   y = c.h() * (0.6 - 0.35 * k) + rng.range(-0.1, 0.1) * c.h();
            double r = c.w() * rng.range(0.08, 0.14) * (1 + k);
            glow(cr, x, y, r, hex(0x3e3a36), 0.55 * (1 - k), 0.4);
        }
    }
}

}  // namespace

void addExplosionArt(Catalogue& cat) {
    const char* sheet = "game/effect.plist";
    for (int f = 1; f <= 5; ++f) {
        // The five times are 0, 0.23, 0.45, 0.68 and 0.91. At the last one the fire's heat is
        // under 0.04 while smoke keeps a quarter of its strength.
        double t = (f - 1) / 4.4;
        cat.addFrame(sheet, {fmt("enemy_normal_explode%d.png", f), 140, 140,
                             [t](Canvas& c) { burst(c, "enemy_normal", t, BlastLook{}); }});
        cat.addFrame(sheet,
                     {fmt("enemy_ground_explode%d.png", f), 96, 96, [f](Canvas& c) { groundBurst(c, f); }});
        cat.addFrame(sheet, {fmt("sandan_normal_explode%d.png", f), 64, 64, [t](Canvas& c) {
                                 BlastLook l;
                                 l.hot = hex(0xffffff);
                                 l.mid = hex(0xd8ff6a);
                                 l.dark = hex(0x5aa020);
                                 // Zero makes drawBlast skip every puff, so this burst is only
                                 // glow, ring, core and shards.
                                 l.smokeAmount = 0.0;
                                 l.debris = 6;
                                 burst(c, "sandan", t, l);
                             }});
        cat.addFrame(sheet, {fmt("misile_normal_explode%d.png", f), 112, 112, [t](Canvas& c) {
                                 BlastLook l;
                                 l.mid = hex(0xff7a20);
                                 l.smokeAmount = 0.8;
                                 burst(c, "missile", t, l);
                             }});
    }
    // The 25 here must match the 24 steps tankExplode divides by; more frames would push t past 1.
    for (int f = 1; f <= 25; ++f)
        cat.addFrame("game/effect_tanke_explode.plist",
                     {fmt("tanke_explode%d.png", f), 200, 200, [f](Canvas& c) { tankExplode(c, f); }});
}

}  // namespace assetgen
