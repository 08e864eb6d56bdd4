// The jungle's boss: a camouflaged twin-rotor gunship seen from the front, red eyes under an armoured
// brow. Its parts are frames of their own: the chin cannon (pivot at (1, -48), anchor (0.5, 0.75)), two
// guns at (-48, -95) and (51, -95), two mortar tubes at (+-100, -55), and two rocket pods hanging from
// (+-100, 32) by their top edge; the rotors at (-83, 104) and (85, 104) spin, so they are round.
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

const char* kSheet = "game/conglin.plist";
const Look kLook{hex(0x5f7f3c), hex(0x2a3120), hex(0xd8a020), hex(0xff3a1a)};
constexpr int kBodyW = 320, kBodyH = 280;

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    Rng rng("jungle-body");
    // Rotor pylons up to the hubs at (+-84, 104).
    for (int s = -1; s <= 1; s += 2) {
        plate(cr, {s * 56.0, -60, s * 76.0, -112, s * 92.0, -112, s * 96.0, -54}, L.dark, 2.2);
        plateRect(cr, s * 84 - 14, -118, 28, 16, 5, shade(L.dark, 0.2), 1.8);
    }
    // Sponsons the rocket pods hang from at (+-100, 32).
    for (int s = -1; s <= 1; s += 2) {
        plate(cr, {s * 90.0, -48, s * 132.0, -44, s * 128.0, -24, s * 90.0, -20}, L.dark);
        lamp(cr, s * 124, -40, 3, L.accent);
    }
    std::vector<double> hull = {-92, -96, 92, -96, 128, -52, 124, 40, 84, 86, -84, 86, -124, 40, -128, -52};
    plate(cr, hull, L.armour, 2.8);
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, hull);
    cairo_clip(cr);
    for (int i = 0; i < 9; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, rng.range(-120, 120), rng.range(-90, 80), rng.range(14, 26), rng.range(8, 14));
        setRgb(cr, i % 2 ? hex(0x3c5228) : hex(0x8a7a48), 0.75);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Armoured brow and the red eyes under it.
    plate(cr, {-96, -92, 96, -92, 84, -60, -84, -60}, shade(L.armour, -0.2), 2.4);
    plate(cr, {-74, -60, 74, -60, 60, -30, -60, -30}, hex(0x0e0f0a), 2);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        polyPath(cr, {s * 14.0, -52, s * 54.0, -54, s * 48.0, -38, s * 16.0, -40});
        setRgb(cr, L.glow);
        cairo_fill(cr);
        glow(cr, s * 34, -46, 30, L.glow, 0.55, 0.2);
    }
    hazard(cr, -60, -90, 120, 8, 6);
    // Chin armour around the cannon's ring at (1, -48).
    cairo_new_path(cr);
    cairo_arc(cr, 1, 48, 34, 0, 2 * M_PI);
    fillBody(cr, {L.dark, 14, 82, 2.4, 0.3, 3, 0.4});
    // Cheek plates, vents and rivets.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        if (s > 0) mirrorX(cr);
        plate(cr, {-118, -24, -48, -24, -44, 20, -112, 36}, shade(L.armour, 0.08));
        vents(cr, -104, -16, 40, 30, 3, L.accent);
        rivetRow(cr, -110, -56, 28, 4, L.armour);
        cairo_restore(cr);
    }
    // Gun mounts at (-48, -95) and (51, -95).
    for (double x : {-48.0, 51.0}) plateRect(cr, x - 18, 70, 36, 18, 5, L.dark, 2);
}

// Face-on three-blade propeller with its blur ring.
void drawPropeller(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    double R = c.w() / 2 - 2;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    setRgb(cr, hex(0xeef4e8), 0.22);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R - 3, 0, 2 * M_PI);
    setRgb(cr, hex(0xffffff), 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 3);
        cairo_new_path(cr);
        cairo_move_to(cr, -5, -6);
        cairo_curve_to(cr, -14, -R * 0.5, -8, -R * 0.9, 0, -R + 2);
        cairo_curve_to(cr, 8, -R * 0.85, 10, -R * 0.4, 5, -6);
        cairo_close_path(cr);
        fillBody(cr, {hex(0x3a3a34), -R, 0, 1.6, 0.4, 2, 0.2});
        cairo_new_path(cr);
        cairo_arc(cr, 0, -R + 10, 4, 0, 2 * M_PI);
        setRgb(cr, kLook.accent);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    fillBody(cr, {kLook.dark, -11, 11, 1.8, 0.5, 2, 0.2});
    lamp(cr, 0, 0, 3, kLook.glow);
}

// Pivot at anchor (0.5, 0.75): a quarter of the height from the top; the barrel points down `len`.
void drawHangingGun(Canvas& c, double len, double width, double ball, bool box) {
    cairo_t* cr = c.cr();
    double px = c.w() / 2, py = c.h() * 0.25;
    barrel(cr, px, py + 4, py + len, width, kLook);
    if (box) plateRect(cr, px + ball * 0.5, py + 4, ball * 0.9, ball * 1.3, 3, kLook.accent, 1.6);
    mountBall(cr, px, py, ball, kLook);
}

void drawMortar(Canvas& c) {
    cairo_t* cr = c.cr();
    double px = c.w() / 2, py = c.h() * 0.25;
    plateRect(cr, px - 11, py, 22, 80, 5, kLook.dark, 2);
    plateRect(cr, px - 14, py + 62, 28, 18, 4, shade(kLook.dark, 0.2), 2);
    hazard(cr, px - 10, py + 40, 20, 8, 4);
    plateRect(cr, px + 9, py + 8, 10, 26, 3, kLook.armour, 1.6);  // fuse box on the outer side
    mountBall(cr, px, py, 14, kLook);
}

// Rocket pod hanging from its top edge (anchor (0.5, 1)), tubes opening at the bottom.
void drawPod(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2;
    const Look& L = kLook;
    plateRect(cr, cx - 12, 0, 24, 16, 4, L.dark, 2);
    plateRect(cr, cx - 26, 12, 52, 70, 8, L.armour, 2.4);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            double x = cx - 12 + i * 24, y = 62 + j * 0;
            cairo_new_path(cr);
            roundRect(cr, x - 9, y, 18, 26, 4);
            fillBody(cr, {L.dark, y, y + 26, 1.8, 0.3, 2, 0.2});
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 20, 6, 0, 2 * M_PI);
            fillBody(cr, {hex(0xe0261c), y + 14, y + 26, 1.2, 0.5, 1, 0});
        }
    vents(cr, cx + 8, 22, 12, 30, 3, L.glow);
    hazard(cr, cx - 22, 16, 26, 7, 4);
}

void drawPodWreck(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    Rng rng("jungle-pod-wreck");
    damage(c, 0, -24, 36, rng);
    plate(cr, {-10, -40, 10, -40, 16, -8, 4, 6, -8, -6}, hex(0x3a3a30), 1.8);
    glow(cr, 6, 2, 8, hex(0xfff0a0), 0.9, 0.3);
}

void drawGunsDirt(Canvas& c) {
    bossSpace(c);
    Rng rng("jungle-guns");
    damage(c, -48, 72, 30, rng);
    damage(c, 51, 72, 30, rng);
}

}  // namespace

void addJungleBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_senlin_body_1.png", kBodyW, kBodyH, drawBody});
    cat.addFrame(kSheet, {"boss_senlin_body_2.png", 110, 110, drawPropeller});
    cat.addFrame(kSheet, {"boss_senlin_weapon_1.png", 80, 140,
                          [](Canvas& c) { drawHangingGun(c, 100, 16, 24, false); }});
    cat.addFrame(kSheet, {"boss_senlin_weapon_1_dirt.png", kBodyW, kBodyH, drawGunsDirt});
    cat.addFrame(kSheet, {"boss_senlin_weapon_2.png", 50, 110,
                          [](Canvas& c) { drawHangingGun(c, 80, 10, 12, true); }});
    cat.addFrame(kSheet, {"boss_senlin_weapon_3.png", 60, 110, drawMortar});
    cat.addFrame(kSheet, {"boss_senlin_weapon_4.png", 70, 100, drawPod});
    cat.addFrame(kSheet, {"boss_senlin_weapon_4_dirt.png", 120, 120, drawPodWreck});
}

}  // namespace assetgen::boss
