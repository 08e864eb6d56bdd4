// The snow mountain's boss: a hovering ice fortress in frosted steel with snow on its shoulders and cold
// cyan lights. All its weapons are drawn on the body: the armoured main gun at (0, -149) firing from 17
// below it, laser lenses at (+-90, -80), scatter muzzles at (+-60, -105) and the shoulder missile pods at
// (+-157.5, 24).
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

const char* kSheet = "game/XueShan.plist";
const Look kLook{hex(0x7d94ad), hex(0x26313e), hex(0xe8f4ff), hex(0x5ae4ff)};
constexpr int kBodyW = 420, kBodyH = 400;

void snowCap(cairo_t* cr, double x0, double x1, double y, Rng& rng) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y + 4);
    for (double x = x0; x <= x1; x += 12) cairo_line_to(cr, x, y - rng.range(3, 9));
    cairo_line_to(cr, x1, y + 4);
    for (double x = x1; x >= x0; x -= 10) cairo_line_to(cr, x, y + rng.range(3, 9));
    cairo_close_path(cr);
    fillBody(cr, {hex(0xf6fbff), y - 9, y + 9, 1.4, 0.5, 2, 0.25});
}

void icicles(cairo_t* cr, double x0, double x1, double y, Rng& rng) {
    for (double x = x0; x < x1; x += rng.range(9, 16)) {
        double len = rng.range(8, 20);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x, y + len);
        cairo_line_to(cr, x + 3, y);
        cairo_close_path(cr);
        setRgb(cr, hex(0xd8f4ff), 0.9);
        cairo_fill(cr);
    }
}

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    Rng rng("snow-body");
    // Hover thrusters.
    for (int s = -1; s <= 1; s += 2) {
        plateRect(cr, s * 150 - 18, 118, 36, 34, 6, L.dark, 2);
        thruster(cr, s * 150, 154, 32, L.glow);
    }
    std::vector<double> hull = {-140, -176, 140, -176, 186,  -110, 206,  -60, 206,  62,  150,  128,
                                90,   150,  -90, 150,  -150, 128,  -206, 62,  -206, -60, -186, -110};
    plate(cr, hull, L.armour, 2.8);
    // Darker lower half, where the guns sit.
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, hull);
    cairo_clip(cr);
    plate(cr, {-220, 40, 220, 40, 220, 200, -220, 200}, shade(L.armour, -0.3), 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -220, 34, 440, 6);
    setRgb(cr, L.glow, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    // Head with a visor.
    plate(cr, {-84, -168, 84, -168, 104, -118, 80, -70, -80, -70, -104, -118}, shade(L.armour, 0.12));
    plate(cr, {-70, -130, 70, -130, 60, -100, -60, -100}, hex(0x0c1620), 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, -56, -120, 112, 8);
    setRgb(cr, L.glow);
    cairo_fill(cr);
    glow(cr, 0, -116, 80, L.glow, 0.5, 0.15);
    snowCap(cr, -136, 136, -176, rng);
    // Shoulder missile pods at (+-157.5, 24): racks nosed down and outward.
    for (int s = -1; s <= 1; s += 2) {
        double x = s * 157.5;
        plateRect(cr, x - 42, -64, 84, 92, 8, L.dark, 2.4);
        missileRack(cr, x - 34, -40, 68, 44, 3, L, false);
        lamp(cr, x + s * 30, -54, 4, hex(0xff3a2a));
        snowCap(cr, x - 40, x + 40, -64, rng);
        icicles(cr, x - 36, x + 36, 28, rng);
    }
    // Chest plates and vents.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        if (s > 0) mirrorX(cr);
        plate(cr, {-108, -60, -16, -60, -16, 30, -100, 30}, shade(L.armour, 0.05));
        vents(cr, -96, -46, 60, 36, 4, L.glow);
        rivetRow(cr, -100, -24, 20, 5, L.armour);
        cairo_restore(cr);
    }
    // Laser lenses at (+-90, -80).
    for (int s = -1; s <= 1; s += 2) {
        plateRect(cr, s * 90 - 20, 62, 40, 30, 8, L.dark, 2);
        lens(cr, s * 90, 80, 10, L.glow, L);
    }
    // Scatter guns firing from (+-60, -105): three short barrels each.
    for (int s = -1; s <= 1; s += 2) {
        for (int k = -1; k <= 1; ++k) barrel(cr, s * 60 + k * 9, 86, 105, 7, L);
        plateRect(cr, s * 60 - 17, 80, 34, 12, 4, L.dark, 1.8);
    }
    // The armoured main gun at (0, -149), firing 17 below it.
    plate(cr, {-56, 86, 56, 86, 44, 132, -44, 132}, shade(L.armour, 0.1), 2.6);
    hazard(cr, -44, 90, 88, 8, 6);
    barrel(cr, 0, 112, 166, 30, L);
    plate(cr, {-26, 104, 26, 104, 20, 128, -20, 128}, L.dark, 2.2);
    plate(cr, {-34, 98, -18, 98, -16, 150, -28, 146}, shade(L.armour, 0.15), 2);  // armour cheeks
    plate(cr, {34, 98, 18, 98, 16, 150, 28, 146}, shade(L.armour, 0.15), 2);
    mountBall(cr, 0, 112, 12, L);
    icicles(cr, -140, 140, 150, rng);
}

void drawDirt(Canvas& c, double x, const char* seed) {
    bossSpace(c);
    Rng rng(seed);
    damage(c, x, -22, 50, rng);
}

}  // namespace

void addSnowBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_xueshan_body_1.png", kBodyW, kBodyH, drawBody});
    cat.addFrame(kSheet, {"boss_xueshan_body_1_dirt1.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, 157.5, "snow-right"); }});
    cat.addFrame(kSheet, {"boss_xueshan_body_1_dirt2.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, -157.5, "snow-left"); }});
}

}  // namespace assetgen::boss
