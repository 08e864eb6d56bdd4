// The plain region's boss: a tandem-rotor heavy gunship, nose left, khaki armour over gunmetal. Three
// guns hang under its belly at x -227, -118, -20 (pivots 105 below the centre), the front rotor sits on
// the roof at (-140, 50), the rear rotor on a tall pylon at (215, 115), the missile rack on its side at
// (215, 0) and the bomb hatch at (160, -70).
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

const char* kSheet = "game/PingYuan.plist";
const Look kLook{hex(0x9c9460), hex(0x373a36), hex(0xd8342a), hex(0xff8a1a)};
constexpr int kBodyW = 680, kBodyH = 300;
constexpr double kGunX[3] = {-227, -118, -20};

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // Rear pylon behind the hull, up to the rotor mast at y 115.
    plate(cr, {150, -40, 168, -98, 262, -98, 282, -40}, shade(L.armour, -0.1));
    plateRect(cr, 205, -112, 20, 16, 3, L.dark, 1.8);
    vents(cr, 180, -88, 70, 30, 3, L.glow);
    // Front mast hump under the first rotor.
    plate(cr, {-178, -30, -168, -46, -112, -46, -102, -30}, shade(L.armour, -0.1));
    plateRect(cr, -148, -56, 16, 12, 3, L.dark, 1.6);
    // Tail fin.
    plate(cr, {288, -30, 318, -92, 338, -92, 334, -20}, shade(L.armour, -0.18));
    cairo_new_path(cr);
    cairo_rectangle(cr, 316, -80, 18, 8);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    // Hull.
    plate(cr, {-336, 22,  -310, -18, -262, -34, -120, -36, 140, -40,  300, -36,  338,
               -18,  338, 12,   300, 44,   250, 80,   150, 95,  -250, 95,  -306, 66},
          L.armour, 2.6);
    // Lower hull in gunmetal, the belly that carries the weapons.
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, {-336, 22,  -310, -18, -262, -34, -120, -36, 140, -40,  300, -36,  338,
                  -18,  338, 12,   300, 44,   250, 80,   150, 95,  -250, 95,  -306, 66});
    cairo_clip(cr);
    plate(cr, {-360, 48, 360, 30, 360, 120, -360, 120}, L.dark, 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -360, 36, 720, 6);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    // Panel lines and rivets along the flank.
    for (double x : {-200.0, -60.0, 80.0, 200.0}) panelLine(cr, x, -34, x + 4, 34, L.armour);
    rivetRow(cr, -280, 300, -24, 22, L.armour);
    rivetRow(cr, -250, 240, 56, 18, L.dark);
    // Cockpit glass with a red visor: the face of the machine.
    cairo_new_path(cr);
    polyPath(cr, {-330, 16, -306, -14, -262, -28, -236, -26, -244, 8});
    fillGradient(cr, -28, 16, {hex(0x9fd8ff), hex(0x2a5a88), hex(0x0e2238)});
    cairo_new_path(cr);
    polyPath(cr, {-330, 16, -306, -14, -262, -28, -236, -26, -244, 8});
    outlinePath(cr, hex(0x141414), 2.2);
    shine(cr, -282, -16, 22, 5, 0.7);
    cairo_new_path(cr);
    polyPath(cr, {-318, 8, -250, 2, -252, 8, -322, 13});
    setRgb(cr, hex(0xff3020), 0.9);
    cairo_fill(cr);
    glow(cr, -286, 8, 26, hex(0xff3020), 0.45, 0.2);
    // Shark mouth painted on the nose.
    cairo_new_path(cr);
    polyPath(cr, {-326, 26, -250, 22, -200, 40, -250, 56, -300, 54});
    setRgb(cr, hex(0x7a1010));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        double x = -318 + i * 15;
        cairo_new_path(cr);
        polyPath(cr, {x, 25 - i * 0.3, x + 10, 24 - i * 0.4, x + 5, 36});
        setRgb(cr, hex(0xf6f2e6));
        cairo_fill(cr);
        cairo_new_path(cr);
        polyPath(cr, {x + 4, 54, x + 14, 54 - i * 0.2, x + 9, 44});
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, -262, 16, 6, 0, 2 * M_PI);
    setRgb(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_arc(cr, -262, 16, 3, 0, 2 * M_PI);
    setRgb(cr, hex(0x101010));
    cairo_fill(cr);
    // Side hatch and gunner windows.
    plateRect(cr, -180, -18, 52, 40, 5, shade(L.armour, -0.15), 1.8);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        roundRect(cr, -100 + i * 34, -22, 20, 12, 3);
        setRgb(cr, hex(0x1c2a38));
        cairo_fill_preserve(cr);
        outlinePath(cr, hex(0x101010), 1.4);
    }
    // Red star roundel.
    cairo_new_path(cr);
    cairo_arc(cr, 40, 6, 20, 0, 2 * M_PI);
    setRgb(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    cairo_arc(cr, 40, 6, 16, 0, 2 * M_PI);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    starPath(cr, 40, 6, 12, 5, 5);
    setRgb(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    // Missile rack of the tracker launcher, warheads up: it fires up and to the sides.
    missileRack(cr, 176, -22, 80, 44, 4, L, true);
    lamp(cr, 266, -10, 4, L.glow);
    // Bomb hatch.
    plateRect(cr, 136, 74, 48, 16, 3, L.dark, 1.6);
    hazard(cr, 140, 78, 40, 8, 5);
    // Engine exhaust at the tail.
    plateRect(cr, 318, -14, 24, 22, 4, L.dark, 1.8);
    glow(cr, 340, -3, 22, L.glow, 0.8, 0.2);
    // Gun sockets under the belly: dark rings the gun mounts turn in.
    for (double gx : kGunX) {
        cairo_new_path(cr);
        cairo_arc(cr, gx, 100, 22, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillBody(cr, {L.dark, 78, 100, 2, 0.4, 2, 0.2});
        lamp(cr, gx + 16, 86, 3, L.glow);
    }
}

void drawDirt(Canvas& c, int gun) {
    bossSpace(c);
    Rng rng("plain-dirt" + std::to_string(gun));
    damage(c, kGunX[gun], 84, 48, rng);
}

// Edge-on four-blade rotor; frame k turns it by k eighths of a quarter turn.
void drawRotor(Canvas& c, int k) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, R = c.w() / 2 - 4;
    // The blur of the turning disc.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, R, 7);
    setRgb(cr, hex(0xe8eef0), 0.28);
    cairo_fill(cr);
    for (int j = 0; j < 4; ++j) {
        double a = (k * 22.5 + j * 90) * M_PI / 180;
        double tx = cx + std::cos(a) * R, ty = cy + std::sin(a) * 5;
        double depth = std::sin(a);  // blades toward the viewer are drawn darker and thicker
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 3);
        cairo_line_to(cr, tx, ty - 1.5);
        cairo_line_to(cr, tx, ty + 1.5);
        cairo_line_to(cr, cx, cy + 3);
        cairo_close_path(cr);
        setRgb(cr, shade(hex(0x2a2c2a), depth > 0 ? 0 : 0.25));
        cairo_fill(cr);
        // Yellow tip marks.
        cairo_new_path(cr);
        cairo_arc(cr, tx, ty, 2.5, 0, 2 * M_PI);
        setRgb(cr, hex(0xf4c021));
        cairo_fill(cr);
    }
    plateRect(cr, cx - 12, cy - 7, 24, 14, 5, kLook.dark, 1.6);
    lamp(cr, cx, cy - 1, 2.5, kLook.accent);
}

// Pivot near the top at anchor (0.5, 0.85); the barrel points down to a muzzle 66 below it.
void drawGun(Canvas& c) {
    cairo_t* cr = c.cr();
    double px = c.w() / 2, py = c.h() * 0.15;
    barrel(cr, px, py + 6, py + 66, 14, kLook);
    plateRect(cr, px - 13, py + 10, 26, 22, 5, kLook.armour, 2);
    mountBall(cr, px, py, 13, kLook);
}

}  // namespace

void addPlainBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_chengshi_body_1.png", kBodyW, kBodyH, drawBody});
    for (int g = 0; g < 3; ++g)
        cat.addFrame(kSheet, {fmt("boss_chengshi_body_1_dirt%d.png", g + 1), kBodyW, kBodyH,
                              [g](Canvas& c) { drawDirt(c, g); }});
    for (int k = 1; k <= 4; ++k)
        cat.addFrame(kSheet, {fmt("boss_chengshi_helicopter%d.png", k), 320, 40,
                              [k](Canvas& c) { drawRotor(c, k - 1); }});
    cat.addFrame(kSheet, {"boss_chengshi_weapon.png", 40, 96, drawGun});
}

}  // namespace assetgen::boss
