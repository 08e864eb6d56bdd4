// The desert's boss: a wide flying wing in sand camouflage over rusted steel. On the body: four gun pods
// under the wings at (+-295, -61) and (+-230, -61), laser lenses at (+-147, -98), missile hatches at
// (+-83, 13) and the armoured scatter turret in the middle; the blinking beacons are their own frame.
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

const char* kSheet = "game/ShaMo.plist";
const Look kLook{hex(0xd2b074), hex(0x4a3d30), hex(0xb8452a), hex(0xff4a2a)};
constexpr int kBodyW = 720, kBodyH = 280;

void gunPod(cairo_t* cr, double x, double y, const Look& L) {
    // Pivot at (x, y); the barrel hangs down and swings between 150 and 210 degrees.
    plateRect(cr, x - 16, y - 30, 32, 30, 6, L.dark, 2);
    barrel(cr, x, y, y + 24, 9, L);
    mountBall(cr, x, y, 10, L);
}

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    Rng rng("desert-body");
    // Wings.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        if (s > 0) mirrorX(cr);
        std::vector<double> wing = {-120, -52, -300, -30, -356, -14, -352, 20, -300, 40, -120, 64};
        plate(cr, wing, L.armour, 2.6);
        cairo_save(cr);
        cairo_new_path(cr);
        polyPath(cr, wing);
        cairo_clip(cr);
        // Camouflage blotches.
        for (int i = 0; i < 7; ++i) {
            cairo_new_path(cr);
            ellipsePath(cr, -140 - i * 32 + rng.range(-8, 8), rng.range(-20, 40), rng.range(16, 28),
                        rng.range(8, 14));
            setRgb(cr, hex(0xa8804a), 0.7);
            cairo_fill(cr);
        }
        plate(cr, {-360, 30, -100, 52, -100, 80, -360, 80}, shade(L.dark, 0.15), 1.2);
        cairo_restore(cr);
        panelLine(cr, -180, -44, -180, 58, L.armour);
        panelLine(cr, -262, -34, -262, 46, L.armour);
        rivetRow(cr, -330, -130, -20, 12, L.armour);
        hazard(cr, -350, -10, 34, 8, 5);
        // Wing-tip fin.
        plate(cr, {-340, -14, -352, -60, -332, -60, -318, -18}, shade(L.armour, -0.12));
        cairo_new_path(cr);
        cairo_rectangle(cr, -348, -52, 16, 6);
        setRgb(cr, L.accent);
        cairo_fill(cr);
        // Gun pods.
        gunPod(cr, -295, 61, L);
        gunPod(cr, -230, 61, L);
        // Laser lens at (-147, -98).
        plate(cr, {-172, 60, -122, 60, -130, 92, -164, 92}, L.dark);
        lens(cr, -147, 98, 10, L.glow, L);
        // Engine intake.
        plateRect(cr, -210, -46, 64, 20, 8, L.dark, 2);
        vents(cr, -204, -42, 52, 12, 2, L.glow);
        cairo_restore(cr);
    }
    // Fuselage.
    std::vector<double> body = {-130, -96, -60, -126, 60,  -126, 130,  -96,
                                136,  70,  80,  110,  -80, 110,  -136, 70};
    plate(cr, body, L.armour, 2.8);
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, body);
    cairo_clip(cr);
    plate(cr, {-140, 50, 140, 50, 140, 120, -140, 120}, L.dark, 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -140, 44, 280, 6);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    // Beacon housings (the lights are separate, blinking frames at (+-98, 74)).
    for (int s = -1; s <= 1; s += 2) plateRect(cr, s * 98 - 16, -86, 32, 24, 6, L.dark, 2);
    // Missile hatches at (+-83, 13).
    for (int s = -1; s <= 1; s += 2) missileRack(cr, s * 83 - 26, -34, 52, 40, 3, L, true);
    // Cockpit slit on top.
    plate(cr, {-40, -120, 40, -120, 30, -100, -30, -100}, hex(0x1a1410), 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, -32, -114, 64, 6);
    setRgb(cr, L.glow);
    cairo_fill(cr);
    // The slit's glow spreads sideways more than up, inside the frame's top.
    cairo_save(cr);
    cairo_translate(cr, 0, -111);
    cairo_scale(cr, 1, 0.6);
    glow(cr, 0, 0, 44, L.glow, 0.4, 0.2);
    cairo_restore(cr);
    // Centre scatter turret at (0, 0): an armoured dome with four barrels.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 52, 0, 2 * M_PI);
    fillBody(cr, {L.dark, -52, 52, 2.4, 0.35, 3, 0.4});
    for (int k = 0; k < 4; ++k) {
        double a = M_PI * (0.62 + k * 0.25);
        cairo_save(cr);
        cairo_rotate(cr, a - M_PI / 2);
        barrel(cr, 0, 30, 66, 11, L);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
    fillBody(cr, {L.armour, -40, 40, 2.4, 0.55, 3, 0.35});
    hazard(cr, -30, -30, 60, 7, 6);
    mountBall(cr, 0, 6, 18, L);
    // Belly thrusters, their light flattened to end above the frame's bottom.
    for (int s = -1; s <= 1; s += 2) thruster(cr, s * 50, 112, 36, hex(0xffb060), 0.5);
}

// An amber beacon whose lens faces left (the right one is the mirror image).
void drawBeacon(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    glow(cr, -2, 0, 17, hex(0xffb020), 0.75, 0.15);
    cairo_new_path(cr);
    ellipsePath(cr, -1, 0, 8, 9);
    fillBody(cr, {hex(0xffd040), -9, 9, 1.6, 0.6, 2, 0.2});
    cairo_new_path(cr);
    cairo_arc(cr, -4, -3, 3, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 0.9});
    cairo_fill(cr);
}

void drawDirt(Canvas& c, std::vector<std::array<double, 3>> spots, const char* seed) {
    bossSpace(c);
    Rng rng(seed);
    for (const auto& s : spots) damage(c, s[0], s[1], s[2], rng);
}

}  // namespace

void addDesertBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_shamo_body_1.png", kBodyW, kBodyH, drawBody});
    cat.addFrame(kSheet, {"boss_shamo_body_2.png", 36, 36, drawBeacon});
    cat.addFrame(kSheet, {"boss_shamo_body_1_dirt1.png", kBodyW, kBodyH, [](Canvas& c) {
                              drawDirt(c, {{-262, 44, 52}, {-150, 76, 38}, {-200, -20, 34}}, "desert-left");
                          }});
    cat.addFrame(kSheet, {"boss_shamo_body_1_dirt2.png", kBodyW, kBodyH, [](Canvas& c) {
                              drawDirt(c, {{-83, -14, 38}, {83, -14, 38}}, "desert-launchers");
                          }});
}

}  // namespace assetgen::boss
