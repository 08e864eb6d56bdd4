// The factory region's boss: a wide foundry machine in hazard yellow and soot-black steel. Four brass
// gears turn in a well on its roof, the main cannon turns about (0, 38.75), two laser cannons hang under
// it at (+-100, -130) and two missile drums spin in clamps on its flanks at (+-205, 37).
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

const char* kSheet = "game/gongchang.plist";
const Look kLook{hex(0xe3a82a), hex(0x383b40), hex(0xc99a3a), hex(0xff6a1a)};
constexpr int kBodyW = 560, kBodyH = 330;
constexpr double kDrumX = 205, kDrumY = -37;  // drawing space (y down)

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // Chimneys behind the roof.
    for (double x : {-150.0, 150.0}) {
        plateRect(cr, x - 14, -162, 28, 60, 3, L.dark, 2);
        plateRect(cr, x - 18, -162, 36, 10, 3, shade(L.dark, 0.2), 2);
        glow(cr, x, -158, 16, L.glow, 0.7, 0.2);
    }
    // Drum clamps reaching out over the top and bottom rims of the drums.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        if (s > 0) mirrorX(cr);
        plate(cr, {-176, -100, -236, -92, -240, -76, -176, -70}, L.dark);
        plate(cr, {-176, -2, -240, 2, -236, 18, -176, 26}, L.dark);
        rivetRow(cr, -230, -186, -85, 3, L.dark);
        rivetRow(cr, -230, -186, 10, 3, L.dark);
        cairo_restore(cr);
    }
    // Main hull.
    plate(cr, {-190, -70, -122, -120, 122, -120, 190, -70, 190, 62, 150, 112, -150, 112, -190, 62}, L.armour,
          2.8);
    // Gear well on the roof.
    plate(cr, {-112, -62, -112, -110, 112, -110, 112, -62}, hex(0x1e1f22), 2);
    vents(cr, -100, -100, 200, 30, 3, hex(0x5a4020));
    // Lower furnace band: the grille glows where the machine is hot.
    plate(cr, {-170, 30, 170, 30, 140, 102, -140, 102}, L.dark, 2.2);
    for (int i = 0; i < 9; ++i) {
        double x = -120 + i * 30;
        cairo_new_path(cr);
        roundRect(cr, x - 8, 44, 16, 46, 4);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 44, 0, 90);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.2, 0.05, 0.02);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.45, 0.08);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    glow(cr, 0, 80, 150, L.glow, 0.25, 0.1);
    hazard(cr, -150, 102, 300, 10, 8);
    // Socket ring of the main cannon.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -38.75, 52, 0, 2 * M_PI);
    fillBody(cr, {hex(0x26282c), -90, 14, 2.4, 0.3, 3, 0.4});
    rivets(cr, -40, 40, -38.75 - 46, 5, 2, L.dark);
    // Armour side panels.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        if (s > 0) mirrorX(cr);
        plate(cr, {-180, -60, -70, -60, -70, 22, -180, 22}, shade(L.armour, -0.08));
        hazard(cr, -176, -54, 60, 8, 6);
        rivetRow(cr, -170, -80, 14, 6, L.armour);
        panelLine(cr, -125, -42, -125, 18, L.armour);
        lamp(cr, -95, -40, 4, hex(0xff2a1a));
        // Hangers of the laser cannons.
        plateRect(cr, -124, 96, 48, 22, 4, L.dark, 2);
        cairo_restore(cr);
    }
}

void drawGear(Canvas& c) {
    gearWheel(c.cr(), c.w() / 2, c.h() / 2, c.w() / 2 - 2, 12, kLook);
}

// A laser cannon hanging from its mount; the beam leaves 40 below the centre.
void drawLaserCannon(Canvas& c, bool right) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    if (right) mirrorX(cr);
    const Look& L = kLook;
    plateRect(cr, -26, -55, 52, 18, 4, L.dark, 2);
    plate(cr, {-22, -40, 22, -40, 18, 14, -18, 14}, L.armour);
    hazard(cr, -18, -30, 36, 7, 5);
    vents(cr, -12, -18, 10, 26, 3, L.glow);
    lamp(cr, 10, -10, 3.5, hex(0xff2a1a));
    plate(cr, {-16, 14, 16, 14, 9, 34, -9, 34}, L.dark);
    lens(cr, 0, 36, 6, hex(0xff4a2a), L);
    // A number plate tells the twins apart.
    cairo_new_path(cr);
    cairo_rectangle(cr, 4, -34, 12, 4);
    setRgb(cr, hex(0x1c1a18));
    cairo_fill(cr);
}

void drawDrum(Canvas& c, bool broken) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    double R = c.w() / 2 - 3;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    fillBody(cr, {broken ? hex(0x3a3430) : L.dark, -R, R, 2.4, 0.4, 3, 0.4});
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3, x = std::cos(a) * R * 0.62, y = std::sin(a) * R * 0.62;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, R * 0.2, 0, 2 * M_PI);
        setRgb(cr, hex(0x121212));
        cairo_fill(cr);
        if (!broken || i % 2) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, R * 0.13, 0, 2 * M_PI);
            fillBody(cr, {broken ? hex(0x5a2a1a) : hex(0xe0261c), y - R * 0.13, y + R * 0.13, 1, 0.5, 1, 0});
        }
    }
    if (broken) {
        Rng rng("factory-drum-broken");
        damage(c, 0, 0, R * 0.9, rng, 0.8);
    } else {
        hazard(cr, -R * 0.7, -4, R * 1.4, 8, 5);
    }
}

// Hub cap with a bracket arm toward the body (toward +x, mirrored for the right drum).
void drawDrumCap(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    plate(cr, {0, -9, 44, -7, 44, 7, 0, 9}, shade(L.dark, 0.1));
    std::vector<double> hexagon;
    for (int i = 0; i < 6; ++i) {
        hexagon.push_back(std::cos(i * M_PI / 3) * 18);
        hexagon.push_back(std::sin(i * M_PI / 3) * 18);
    }
    plate(cr, hexagon, L.armour);
    lamp(cr, 0, 0, 5, L.glow);
}

// Turret housing of the main cannon, pivot at anchor (0.5, 0.75).
void drawCannonHousing(Canvas& c) {
    cairo_t* cr = c.cr();
    double px = c.w() / 2, py = c.h() * 0.25;
    const Look& L = kLook;
    plateRect(cr, px - 22, py + 10, 44, 34, 6, L.dark, 2);
    cairo_new_path(cr);
    cairo_arc(cr, px, py, 40, 0, 2 * M_PI);
    fillBody(cr, {L.armour, py - 40, py + 40, 2.6, 0.5, 3, 0.4});
    hazard(cr, px - 30, py - 30, 60, 7, 6);
    mountBall(cr, px, py + 4, 20, L);
}

// The heavy barrel laid over the housing; its muzzle is 104 below the pivot.
void drawCannonBarrel(Canvas& c) {
    double px = c.w() / 2, py = c.h() * 0.25;
    barrel(c.cr(), px, py + 32, py + 104, 24, kLook);
    plateRect(c.cr(), px - 18, py + 28, 36, 14, 4, kLook.dark, 2);
}

void drawDirt(Canvas& c, double x, double y, double r, const char* seed) {
    bossSpace(c);
    Rng rng(seed);
    damage(c, x, y, r, rng);
}

}  // namespace

void addFactoryBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_gongchang_body_1.png", kBodyW, kBodyH, drawBody});
    cat.addFrame(kSheet, {"boss_gongchang_body_2.png", 64, 64, drawGear});
    cat.addFrame(kSheet, {"boss_gongchang_body_3.png", 96, 96, [](Canvas& c) { drawDrum(c, false); }});
    cat.addFrame(kSheet, {"boss_gongchang_body_4.png", 96, 96, drawDrumCap});
    cat.addFrame(kSheet, {"boss_gongchang_body_3_dirt_2.png", 96, 96, [](Canvas& c) { drawDrum(c, true); }});
    cat.addFrame(kSheet, {"boss_gongchang_body_3_dirt_1.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, -kDrumX + 30, kDrumY, 46, "factory-launcher"); }});
    cat.addFrame(kSheet, {"boss_gongchang_body_1_dirt.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, -100, 96, 44, "factory-cannon"); }});
    cat.addFrame(kSheet,
                 {"boss_gongchang_weapon_2.png", 70, 110, [](Canvas& c) { drawLaserCannon(c, false); }});
    cat.addFrame(kSheet,
                 {"boss_gongchang_weapon_3.png", 70, 110, [](Canvas& c) { drawLaserCannon(c, true); }});
    cat.addFrame(kSheet, {"boss_gongchang_weapon_1_1.png", 120, 160, drawCannonHousing});
    cat.addFrame(kSheet, {"boss_gongchang_weapon_1_2.png", 120, 160, drawCannonBarrel});
}

}  // namespace assetgen::boss
