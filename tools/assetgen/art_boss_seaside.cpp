// The seaside region's boss: a flying battleship, bow left, in navy grey over a red keel. Its weapons
// are part of the body: the mixed gun turret on the aft tower at (100, 85), the rocket battery on the
// fore hull at (-100, -70) (rockets rise out of it at 30, 60 and 90 above) and the belly cannon at
// (15, -75).
#include "tools/assetgen/boss_family.h"

namespace assetgen::boss {

namespace {

const char* kSheet = "game/haibian.plist";
const Look kLook{hex(0x8393a2), hex(0x2d3640), hex(0xb8302a), hex(0xff6a2a)};
constexpr int kBodyW = 560, kBodyH = 300;

// Two barrels leaving (x, y) toward the left, tipped down by `droop` radians.
void twinGuns(cairo_t* cr, double x, double y, double len, double droop, const Look& L) {
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y - 5 + k * 9);
        cairo_rotate(cr, -droop);
        plateRect(cr, -len, -3, len, 6, 2, L.dark, 1.5);
        plateRect(cr, -len - 2, -4, 8, 8, 2, shade(L.dark, 0.2), 1.4);
        cairo_restore(cr);
    }
}

void drawBody(Canvas& c) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // Mast and radar behind the bridge.
    plateRect(cr, -6, -146, 10, 70, 2, L.dark, 1.6);
    plate(cr, {-34, -132, 28, -138, 30, -126, -32, -122}, shade(L.armour, 0.1));
    lamp(cr, -1, -146, 4, hex(0xff2a1a));
    // Hover thrusters below the keel.
    for (double x : {-190.0, 120.0, 210.0}) {
        plateRect(cr, x - 20, 52, 40, 30, 6, L.dark, 2);
        thruster(cr, x, 84, 34, hex(0x6ae0ff));
    }
    // Hull.
    std::vector<double> hull = {-280, -26, 250, -26, 274, -10, 264, 30, 200, 64, -150, 64, -246, 32};
    plate(cr, hull, L.armour, 2.8);
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, hull);
    cairo_clip(cr);
    plate(cr, {-300, 20, 300, 14, 300, 80, -300, 80}, L.accent, 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -300, 10, 600, 5);
    setRgb(cr, hex(0xf0f0ea));
    cairo_fill(cr);
    cairo_restore(cr);
    // Portholes and hull plating.
    for (int i = 0; i < 11; ++i) {
        double x = -200 + i * 36;
        if (x > -130 && x < -70) continue;  // the rocket battery stands here
        cairo_new_path(cr);
        cairo_arc(cr, x, -6, 4, 0, 2 * M_PI);
        setRgb(cr, hex(0xfff2b0));
        cairo_fill_preserve(cr);
        outlinePath(cr, hex(0x1a1e24), 1.4);
    }
    for (double x : {-170.0, -40.0, 60.0, 170.0}) panelLine(cr, x, -22, x, 60, L.armour);
    // Bow turret, guns forward.
    twinGuns(cr, -210, -36, 46, 0.08, L);
    cairo_new_path(cr);
    cairo_arc(cr, -206, -30, 18, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillBody(cr, {shade(L.armour, 0.1), -48, -30, 2, 0.5, 2, 0.2});
    // Bridge tower with a red-lit window band.
    plate(cr, {-64, -26, -54, -92, 30, -92, 44, -26}, shade(L.armour, 0.06));
    plate(cr, {-46, -92, -38, -112, 22, -112, 28, -92}, shade(L.armour, 0.12));
    cairo_new_path(cr);
    cairo_rectangle(cr, -50, -84, 86, 10);
    setRgb(cr, hex(0x1a1e24));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -46, -81, 78, 4);
    setRgb(cr, hex(0xff4a2a));
    cairo_fill(cr);
    glow(cr, -4, -79, 40, hex(0xff4a2a), 0.35, 0.2);
    // Funnel.
    plate(cr, {48, -26, 54, -70, 80, -70, 86, -26}, L.dark);
    cairo_new_path(cr);
    cairo_rectangle(cr, 52, -62, 30, 6);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    // Aft tower carrying the mixed gun at (100, 85).
    plate(cr, {78, -26, 84, -66, 124, -66, 130, -26}, shade(L.armour, 0.04));
    twinGuns(cr, 90, -86, 50, 0.45, L);
    cairo_new_path(cr);
    cairo_arc(cr, 100, -80, 24, M_PI, 2 * M_PI);
    cairo_line_to(cr, 128, -64);
    cairo_line_to(cr, 72, -64);
    cairo_close_path(cr);
    fillBody(cr, {L.armour, -104, -64, 2.4, 0.55, 3, 0.3});
    lens(cr, 100, -84, 7, L.glow, L);
    // Stern engines.
    plateRect(cr, 250, -20, 26, 36, 5, L.dark, 2);
    glow(cr, 278, -2, 24, hex(0x6ae0ff), 0.7, 0.2);
    // Rocket battery at (-100, -70): tubes stacked up the hull side, rockets nosed up.
    plateRect(cr, -126, -34, 52, 128, 6, L.dark, 2.2);
    for (int i = 0; i < 4; ++i) {
        double y = -28 + i * 30;
        missileRack(cr, -120, y, 40, 24, 3, L, true);
    }
    lens(cr, -100, 78, 6, L.glow, L);
    // Belly cannon at (15, -75) with its charge lens.
    plate(cr, {-30, 60, 60, 60, 48, 84, -18, 84}, L.dark);
    cairo_new_path(cr);
    cairo_arc(cr, 15, 80, 26, 0, M_PI);
    cairo_close_path(cr);
    fillBody(cr, {L.armour, 80, 106, 2.4, 0.45, 3, 0.35});
    barrel(cr, 15, 92, 132, 16, L);
    mountBall(cr, 15, 86, 13, L);
}

void drawDirt(Canvas& c, double x, double y, double r, const char* seed) {
    bossSpace(c);
    Rng rng(seed);
    damage(c, x, y, r, rng);
}

}  // namespace

void addSeasideBoss(Catalogue& cat) {
    cat.addFrame(kSheet, {"boss_4_body.png", kBodyW, kBodyH, drawBody});
    cat.addFrame(kSheet, {"boss_4_body_dirt1.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, -100, 40, 52, "seaside-rockets"); }});
    cat.addFrame(kSheet, {"boss_4_body_dirt2.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, 100, -74, 42, "seaside-mixed"); }});
    cat.addFrame(kSheet, {"boss_4_body_dirt3.png", kBodyW, kBodyH,
                          [](Canvas& c) { drawDirt(c, 15, 88, 44, "seaside-cannon"); }});
}

}  // namespace assetgen::boss
