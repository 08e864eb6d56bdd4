// The thirteen enemy kinds: side views facing right (the game flips them when they fly left). Hostile
// greys, purples and blacks with red markings keep them apart from the tanks' greens, blues and oranges.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

const char* kSheet = "game/aircraft.plist";
const Rgb kRed = hex(0xe2231a);

// Settings for drawPlane. The three colours are given first in braces and the rest keep these
// defaults unless assigned afterwards, so an untouched style is a pointed-nose jet without pods or
// weapons. The brace initialisation depends on the member order.
struct PlaneStyle {
    Rgb body, belly, accent;
    double len = 0.9, thick = 0.34;  // of the canvas width / height
    bool jet = true, props = false, twinTail = false, bombBay = false, missiles = false, laser = false;
    bool cargo = false, pointedNose = true, bigWing = false;
    int engines = 0;  // engine pods under the wing
};

// Paints a dark disc, a red disc at 78% of its radius and a dark star on top, so the order of the
// fills makes the rim. With r = 10 the rim is 2.2 wide. The first new path drops anything left
// over by the caller; after that each fill consumes its own path.
void roundel(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setRgb(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.78, 0, 2 * M_PI);
    setRgb(cr, kRed);
    cairo_fill(cr);
    starPath(cr, x, y, r * 0.6, r * 0.25, 5);
    setRgb(cr, hex(0x1a1a1a));
    cairo_fill(cr);
}

// Paints from back to front: far wing, fins, fuselage, belly, canopy, markings, belly equipment,
// near wing with its pods and missiles, and the tail glow last. Later shapes cover earlier ones,
// so moving a block changes what hides what. Most positions are fractions of the body length, its
// thickness or the canvas height, which lets one routine serve several frame sizes. Y grows
// downwards.
void drawPlane(Canvas& c, const PlaneStyle& s) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // x0 is the tail and x1 the nose. A 200 x 96 canvas with the default style gives len = 180, x0
    // = 10, x1 = 190, th = 32.64, top = 31.68 and bottom = 64.32.
    double len = W * s.len, x0 = (W - len) / 2, x1 = x0 + len;
    double cy = H * 0.5, th = H * s.thick;
    double top = cy - th / 2, bottom = cy + th / 2;
    // Far wing (behind the fuselage).
    polyPath(cr, {x0 + len * 0.42, cy, x0 + len * 0.62, cy, x0 + len * 0.5, top - H * 0.12, x0 + len * 0.44,
                  top - H * 0.12});
    fillBody(cr, {shade(s.body, -0.35), top - H * 0.12, cy, 1.5, 0.2, 1.5, 0});
    // Tail fin(s).
    for (int k = s.twinTail ? 1 : 0; k >= 0; --k) {
        // With twinTail the first pass has k = 1 and draws the rear fin 5% of the length further
        // forward; the pass with k = 0 then overlaps it. Otherwise only the unshifted fin is
        // drawn.
        double dx = k * len * 0.05;
        polyPath(cr, {x0 + len * 0.02 + dx, top - H * 0.28, x0 + len * 0.1 + dx, top - H * 0.28,
                      x0 + len * 0.24 + dx, cy, x0 + len * 0.04 + dx, cy});
        fillBody(cr, {k ? shade(s.body, -0.25) : s.body, top - H * 0.28, cy, 1.8, 0.4, 2, 0.2});
    }
    // Drawn after the loop and without dx, so the band belongs to the nearer fin.
    cairo_rectangle(cr, x0 + len * 0.045, top - H * 0.2, len * 0.06, H * 0.05);
    setRgb(cr, kRed);
    cairo_fill(cr);
    // Fuselage.
    cairo_new_path(cr);
    // The outline runs along the top from tail to nose and returns along the bottom. The tail end
    // covers only 0.1 to 0.55 of the thickness, which tapers the body upwards at the back.
    cairo_move_to(cr, x0, top + th * 0.1);
    cairo_line_to(cr, x0 + len * 0.3, top);
    if (s.pointedNose) {
        cairo_line_to(cr, x1 - len * 0.22, top);
        cairo_curve_to(cr, x1 - len * 0.08, top + th * 0.1, x1, cy, x1, cy + th * 0.1);
        cairo_curve_to(cr, x1 - len * 0.1, bottom, x1 - len * 0.2, bottom, x1 - len * 0.3, bottom);
    } else {
        // The blunt nose stops short of x1: both control points lie on x1 and both ends 12% of the
        // length behind it, so the curve reaches three quarters of the way, 3% short.
        cairo_line_to(cr, x1 - len * 0.12, top);
        cairo_curve_to(cr, x1, top, x1, bottom, x1 - len * 0.12, bottom);
    }
    cairo_line_to(cr, x0 + len * 0.25, bottom);
    cairo_line_to(cr, x0, top + th * 0.55);
    cairo_close_path(cr);
    fillBody(cr, {s.body, top, bottom, 2.2, 0.5, 3, 0.35});
    // Belly colour.
    cairo_save(cr);
    // The belly path starts at 0.15 of the thickness below the centre and the clip at 0.18, so the
    // clip cuts a straight upper edge. A clip can only shrink, so the surrounding save and restore
    // are needed to draw above that edge again.
    cairo_rectangle(cr, 0, cy + th * 0.18, W, H);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + len * 0.25, bottom - 1);
    cairo_line_to(cr, x1 - len * 0.3, bottom - 1);
    cairo_curve_to(cr, x1 - len * 0.15, bottom - 1, x1 - len * 0.05, cy + th * 0.3, x1 - len * 0.02,
                   cy + th * 0.15);
    cairo_line_to(cr, x0 + len * 0.1, cy + th * 0.15);
    cairo_close_path(cr);
    setRgb(cr, s.belly, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    // Canopy.
    double cx0 = x1 - len * (s.cargo ? 0.16 : 0.3), cx1 = x1 - len * (s.cargo ? 0.05 : 0.12);
    // The canopy takes 18% of the length, or 11% and closer to the nose on a cargo plane. It
    // starts slightly below the top of the fuselage, so no gap shows between them.
    cairo_new_path(cr);
    cairo_move_to(cr, cx0, top + 2);
    cairo_curve_to(cr, cx0 + (cx1 - cx0) * 0.2, top - th * 0.45, cx1 - (cx1 - cx0) * 0.3, top - th * 0.4, cx1,
                   top + 3);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top - th * 0.45, 0, top + 3);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.25, 0.45);
    cairo_set_source(cr, g);
    // Keeps the path so that the outline can follow the same shape. The context holds its own
    // reference to the pattern, so ours can be released straight after the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outlinePath(cr, shade(s.body, -0.7), 1.6);
    shine(cr, cx0 + (cx1 - cx0) * 0.45, top - th * 0.2, (cx1 - cx0) * 0.25, th * 0.08, 0.8);
    // Panel lines and markings.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + len * 0.55, top + 2);
    cairo_line_to(cr, x0 + len * 0.55, bottom - 2);
    cairo_move_to(cr, x0 + len * 0.35, top + 2);
    cairo_line_to(cr, x0 + len * 0.35, bottom - 2);
    setRgb(cr, shade(s.body, -0.6), 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    roundel(cr, x0 + len * 0.45, cy, th * 0.25);
    if (s.cargo) {
        for (int i = 0; i < 5; ++i) {
            // The windows start at 32% of the length and repeat every 8%, each 4% wide, so the
            // fifth ends at 68%, inside the yellow stripe's span of 28% to 78%.
            roundRect(cr, x0 + len * (0.32 + i * 0.08), top + th * 0.18, len * 0.04, th * 0.2, 2);
            setRgb(cr, hex(0x9fd8ff));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x0 + len * 0.28, cy + th * 0.08, len * 0.5, th * 0.08);
        setRgb(cr, hex(0xf2b01e));
        cairo_fill(cr);
        // Winch hook that holds the box below.
        cairo_new_path(cr);
        // On the 240 x 110 transport with thickness 0.4 the line runs from y = 77 to y = 106.
        cairo_move_to(cr, W / 2, bottom);
        cairo_line_to(cr, W / 2, H - 4);
        setRgb(cr, hex(0x30302c));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (s.bombBay) {
        // The bay overlaps the fuselage by 0.12 of the thickness and hangs 0.1 below it, so it
        // looks built in rather than attached.
        roundRect(cr, x0 + len * 0.4, bottom - th * 0.12, len * 0.22, th * 0.22, 3);
        fillBody(cr, {hex(0x2d2f2a), bottom - th * 0.12, bottom + th * 0.1, 1.4, 0.3, 1, 0});
        cairo_rectangle(cr, x0 + len * 0.4, bottom - th * 0.02, len * 0.22, 2);
        setRgb(cr, hex(0xf0c020));
        cairo_fill(cr);
    }
    if (s.laser) {
        // Belly emitter with a red core.
        roundRect(cr, W / 2 - 12, bottom - 4, 24, H * 0.2, 6);
        fillBody(cr, {hex(0x26262c), bottom - 4, bottom + H * 0.2, 1.6, 0.4, 2, 0.2});
        // With H = 100 and the default thickness, bottom is 67 and the housing covers y = 63 to
        // 83. The core is centred at 81 with radius 4, so it peeks out 2 units below the housing.
        glow(cr, W / 2, bottom + H * 0.14, 14, hex(0xff2a2a), 0.9, 0.2);
        cairo_new_path(cr);
        cairo_arc(cr, W / 2, bottom + H * 0.14, 4, 0, 2 * M_PI);
        setRgb(cr, hex(0xffe0e0));
        cairo_fill(cr);
    }
    // Near wing.
    double wingL = s.bigWing ? 0.36 : 0.26;
    polyPath(cr, {x0 + len * 0.36, cy + th * 0.05, x0 + len * (0.36 + wingL), cy + th * 0.05, x0 + len * 0.58,
                  cy + th * 0.05 + H * 0.2, x0 + len * 0.46, cy + th * 0.05 + H * 0.2});
    fillBody(cr, {shade(s.body, 0.05), cy, cy + H * 0.25, 1.8, 0.5, 2, 0.3});
    cairo_rectangle(cr, x0 + len * 0.47, cy + th * 0.05 + H * 0.16, len * 0.1, H * 0.035);
    setRgb(cr, kRed);
    cairo_fill(cr);
    for (int e = 0; e < s.engines; ++e) {
        // Pods are 12% of the length long and 12% apart, so two of them join end to end from 42%
        // to 66%. The second is painted after the first pod's propeller and covers part of it.
        double ex = x0 + len * (0.42 + e * 0.12), ey = cy + th * 0.05 + H * 0.12;
        roundRect(cr, ex, ey, len * 0.12, H * 0.1, H * 0.05);
        fillBody(cr, {shade(s.body, -0.2), ey, ey + H * 0.1, 1.5, 0.5, 1.5, 0.2});
        if (s.props) {
            ellipsePath(cr, ex + len * 0.125, ey + H * 0.05, 2, H * 0.12);
            setRgb(cr, hex(0xdddddd), 0.6);
            cairo_fill(cr);
        }
    }
    if (s.missiles) {
        for (int m = 0; m < 2; ++m) {
            // The second missile sits further forward and slightly lower. It is longer than the
            // step between them, so it covers the lower part of the first one's red tip.
            double mx = x0 + len * (0.4 + m * 0.12), my = cy + th * 0.05 + H * (0.22 + m * 0.02);
            roundRect(cr, mx, my, len * 0.16, H * 0.05, H * 0.025);
            fillBody(cr, {hex(0xe8e8e0), my, my + H * 0.05, 1.2, 0.4, 1, 0});
            cairo_rectangle(cr, mx + len * 0.13, my, len * 0.03, H * 0.05);
            setRgb(cr, kRed);
            cairo_fill(cr);
        }
    }
    if (s.props && s.engines == 0) {
        ellipsePath(cr, x1 + 1, cy + th * 0.05, 2.5, H * 0.28);
        setRgb(cr, hex(0xe0e0e0), 0.55);
        cairo_fill(cr);
    }
    if (s.jet) {
        // Afterburner glow at the tail.
        glow(cr, x0 + 2, cy - th * 0.15, H * 0.16, hex(0xffa040), 0.9, 0.2);
        glow(cr, x0 + 2, cy - th * 0.15, H * 0.07, {1, 1, 0.9}, 1.0, 0.3);
    }
}

// Helicopter body; tilt -1 nose up, 0 level, 1 nose down. Rotor drawn separately unless `rotorFrame` > 0.
struct HeliStyle {
    Rgb body, accent;
    // Gives the rocket pod a dark colour and adds the chin gun; the shape is otherwise the same.
    bool gunship = false;
};
// Everything is drawn around an origin moved to the middle of the canvas, so the tilt turns the
// whole machine about its centre. The body faces right, with negative x towards the tail.
void drawHeli(Canvas& c, const HeliStyle& s, int tilt, int rotorFrame) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_save(cr);
    // A built-in rotor needs headroom, so the body moves down. With H = 100 the origin is at y =
    // 58 and the rotor, 37 above it, at y = 21. Without a rotor the body stays centred.
    cairo_translate(cr, W / 2, H / 2 + (rotorFrame > 0 ? H * 0.08 : 0));
    // About 9 degrees per step. Y points down, so a positive angle turns clockwise and lowers the
    // nose on the right.
    cairo_rotate(cr, tilt * 0.16);
    double L = W * 0.86;
    // Tail boom and tail rotor.
    polyPath(cr, {-L * 0.15, -H * 0.1, -L * 0.5, -H * 0.08, -L * 0.5, H * 0.0, -L * 0.15, H * 0.06});
    fillBody(cr, {s.body, -H * 0.1, H * 0.06, 1.8, 0.4, 2, 0.2});
    polyPath(cr, {-L * 0.5, -H * 0.04, -L * 0.46, -H * 0.3, -L * 0.4, -H * 0.3, -L * 0.42, -H * 0.04});
    fillBody(cr, {shade(s.body, -0.1), -H * 0.3, 0, 1.6, 0.4, 1.5, 0});
    cairo_new_path(cr);
    cairo_arc(cr, -L * 0.47, -H * 0.18, H * 0.14, 0, 2 * M_PI);
    setRgb(cr, hex(0xdadada), 0.35);
    cairo_fill(cr);
    // Cabin.
    cairo_new_path(cr);
    cairo_move_to(cr, -L * 0.2, -H * 0.2);
    cairo_curve_to(cr, 0, -H * 0.3, L * 0.3, -H * 0.3, L * 0.45, H * 0.02);
    cairo_curve_to(cr, L * 0.4, H * 0.22, L * 0.1, H * 0.24, -L * 0.22, H * 0.14);
    cairo_close_path(cr);
    fillBody(cr, {s.body, -H * 0.3, H * 0.24, 2.2, 0.5, 3, 0.35});
    // Glass.
    cairo_new_path(cr);
    cairo_move_to(cr, L * 0.16, -H * 0.2);
    cairo_curve_to(cr, L * 0.3, -H * 0.2, L * 0.4, -H * 0.08, L * 0.44, H * 0.0);
    cairo_line_to(cr, L * 0.2, H * 0.0);
    cairo_close_path(cr);
    fillGradient(cr, -H * 0.2, 0, {hex(0xbdf0ff), hex(0x1d4a6e)});
    shine(cr, L * 0.28, -H * 0.12, L * 0.06, H * 0.03, 0.8);
    roundel(cr, -L * 0.05, -H * 0.02, H * 0.09);
    // Stub wing with rockets, skids.
    roundRect(cr, -L * 0.1, H * 0.1, L * 0.28, H * 0.06, 2);
    fillBody(cr, {shade(s.body, -0.2), H * 0.1, H * 0.16, 1.4, 0.3, 1, 0});
    roundRect(cr, -L * 0.06, H * 0.15, L * 0.24, H * 0.07, H * 0.035);
    fillBody(cr, {s.gunship ? hex(0x3a3a3a) : hex(0xdedad0), H * 0.15, H * 0.22, 1.2, 0.4, 1, 0});
    cairo_rectangle(cr, L * 0.15, H * 0.15, L * 0.03, H * 0.07);
    setRgb(cr, kRed);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The rail with its raised front end and the two struts are three sub-paths of one stroke,
    // which gives them the same width and colour.
    cairo_move_to(cr, -L * 0.22, H * 0.36);
    cairo_line_to(cr, L * 0.3, H * 0.36);
    cairo_curve_to(cr, L * 0.34, H * 0.36, L * 0.36, H * 0.33, L * 0.37, H * 0.3);
    cairo_move_to(cr, -L * 0.1, H * 0.2);
    cairo_line_to(cr, -L * 0.12, H * 0.36);
    cairo_move_to(cr, L * 0.18, H * 0.2);
    cairo_line_to(cr, L * 0.2, H * 0.36);
    setRgb(cr, hex(0x2a2a2a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (s.gunship) {
        // Chin gun.
        roundRect(cr, L * 0.3, H * 0.16, L * 0.16, H * 0.05, 2);
        setRgb(cr, hex(0x1e1e1e));
        cairo_fill(cr);
    }
    // Rotor mast.
    cairo_rectangle(cr, -L * 0.02, -H * 0.36, L * 0.04, H * 0.1);
    setRgb(cr, hex(0x2a2a2a));
    cairo_fill(cr);
    if (rotorFrame > 0) {
        // Three blades look the same again after a third of a turn, about 2.09 radians. The angles
        // 0.9, 1.8, 2.7 and 3.6 for frames 1 to 4 all differ within that period, so no two
        // pictures repeat.
        double a = rotorFrame * 0.9;
        cairo_save(cr);
        cairo_translate(cr, 0, -H * 0.37);
        // Flattens the circle into a disc seen nearly edge-on. The strokes are flattened too: a
        // blade lying along x is 30 * 0.08 = 2.4 high.
        cairo_scale(cr, 1, 0.08);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, L * 0.55, 0, 2 * M_PI);
        setRgb(cr, hex(0xe6f4ff), 0.3);
        cairo_fill(cr);
        // Blade tips, round caps included, run on the rim of the blur disc.
        constexpr double kBladeW = 30;
        // For a 170 wide frame the disc radius is 80.41, which fits the 85 available on each side,
        // and the blade line ends at 65.41.
        double reach = L * 0.55 - kBladeW / 2;
        for (int k = 0; k < 3; ++k) {
            double b = a + k * 2 * M_PI / 3;
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(b) * reach, std::sin(b) * reach);
            setRgb(cr, hex(0x222222), 0.8);
            cairo_set_line_width(cr, kBladeW);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Separate rotor of the type 23 helicopter: sits 7 points above the body centre, blades at its top.
void drawRotor(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    double W = c.w(), cx = W / 2, y = 10;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    // At W = 180 the radius of 86.4 becomes a half height of about 7.8, so around y = 10 the disc
    // stays inside the top of the frame.
    cairo_scale(cr, 1, 0.09);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, W * 0.48, 0, 2 * M_PI);
    setRgb(cr, hex(0xe6f4ff), 0.3);
    cairo_fill(cr);
    // The blades' round tips run on the rim of the blur disc, whichever way they point.
    constexpr double kBladeW = 50;
    double reach = W * 0.48 - kBladeW / 2;
    for (int k = 0; k < 2; ++k) {
        // The two blades are opposite each other, so the picture repeats after half a turn. Each
        // frame adds about 60 degrees, so three frames cover that half turn and can loop without a
        // visible jump.
        double b = frame * 1.05 + k * M_PI;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(b) * reach, std::sin(b) * reach);
        setRgb(cr, hex(0x202020), 0.9);
        cairo_set_line_width(cr, kBladeW);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The hub is drawn after the restore, otherwise it would be flattened along with the disc.
    roundRect(cr, cx - 6, y - 3, 12, 7, 3);
    fillBody(cr, {hex(0x3a3a3a), y - 3, y + 4, 1.2, 0.4, 1, 0});
}

// Uses fixed units, unlike the planes, and so relies on the 270 x 170 frame it is registered with.
// Only the wheel arches are drawn here; the wheels are frames of their own.
void drawArmouredCar(Canvas& c) {
    cairo_t* cr = c.cr();
    double H = c.h(), bottom = H - 40;  // wheel centres sit 40 above the bottom
    Rgb body = hex(0x6b6f5a), dark = hex(0x2b2d24);
    polyPath(cr, {20, bottom - 10, 30, bottom - 62, 160, bottom - 70, 215, bottom - 66, 252, bottom - 38, 258,
                  bottom + 2, 16, bottom + 2});
    fillBody(cr, {body, bottom - 70, bottom + 2, 2.5, 0.5, 3, 0.35});
    // Wheel arches.
    for (double x : {60.0, 210.0}) {
        cairo_new_path(cr);
        // With y pointing down, the sweep from pi to 2 pi passes over the top, and closing it
        // gives a half disc with a flat base. Its radius of 31 leaves a dark margin around the
        // wheel frames, which are drawn with 28.
        cairo_arc(cr, x, H - 40, 31, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setRgb(cr, dark);
        cairo_fill(cr);
    }
    // Windows and a missile launcher on the roof.
    polyPath(cr, {190, bottom - 62, 214, bottom - 60, 238, bottom - 38, 190, bottom - 38});
    fillGradient(cr, bottom - 62, bottom - 38, {hex(0xbdf0ff), hex(0x1d4a6e)});
    roundRect(cr, 60, bottom - 96, 90, 24, 5);
    fillBody(cr, {shade(body, -0.15), bottom - 96, bottom - 72, 2, 0.5, 2, 0.3});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The centres lie 89, 82 and 75 above bottom, so with radius 3 the lowest tip just reaches
        // the launcher's lower edge at 72.
        cairo_arc(cr, 140, bottom - 90 + i * 7 + 1, 3, 0, 2 * M_PI);
        setRgb(cr, kRed);
        cairo_fill(cr);
    }
    // The mount overlaps the launcher by 2 units and reaches down to the sloping roof, about 66
    // above bottom at this x.
    cairo_rectangle(cr, 95, bottom - 74, 14, 8);
    setRgb(cr, dark);
    cairo_fill(cr);
    cairo_rectangle(cr, 30, bottom - 30, 220, 6);
    setRgb(cr, kRed);
    cairo_fill(cr);
    rivets(cr, 40, 180, bottom - 46, 8, 2, body);
    roundel(cr, 120, bottom - 26, 9);
}

// Also laid out in fixed units for a 270 x 170 frame, where wheelY is 120. The frame number, 1 or
// 2, affects only the track and the exhaust puff, so hull and turret stay still while the two
// pictures alternate.
void drawEnemyTank(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), wheelY = H - 50;
    Rgb body = hex(0x5a5468), dark = hex(0x24212c);
    // Track behind the two big wheels.
    drawTrack(cr, 20, W - 20, wheelY + 34, 50, hex(0x8a8496), frame * 0.5);
    polyPath(cr, {14, wheelY - 14, 40, wheelY - 52, 230, wheelY - 52, 262, wheelY - 24, 256, wheelY - 6, 14,
                  wheelY - 6});
    fillBody(cr, {body, wheelY - 52, wheelY - 6, 2.5, 0.5, 3, 0.35});
    // Turret with a forward (right) gun and a missile rack.
    roundRect(cr, 178, wheelY - 80, 90, 10, 3);
    // The gun is painted before the turret, which then hides its rear end.
    fillBody(cr, {dark, wheelY - 80, wheelY - 70, 1.6, 0.4, 1.5, 0.2});
    cairo_new_path(cr);
    cairo_move_to(cr, 80, wheelY - 52);
    cairo_curve_to(cr, 85, wheelY - 96, 190, wheelY - 96, 196, wheelY - 52);
    cairo_close_path(cr);
    fillBody(cr, {shade(body, 0.05), wheelY - 92, wheelY - 52, 2.2, 0.5, 3, 0.3});
    roundRect(cr, 70, wheelY - 104, 48, 18, 4);
    fillBody(cr, {dark, wheelY - 104, wheelY - 86, 1.6, 0.4, 1.5, 0.2});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 78 + i * 15, wheelY - 95, 3.5, 0, 2 * M_PI);
        setRgb(cr, kRed);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 20, wheelY - 28, 236, 6);
    setRgb(cr, kRed);
    cairo_fill(cr);
    roundel(cr, 140, wheelY - 72, 10);
    // Exhaust puff flickers between the two frames.
    glow(cr, 22, wheelY - 56, 12 + frame * 4, hex(0x9a9088), 0.5 + 0.2 * frame, 0.2);
}

}  // namespace

// Registers each picture as a name, a size and a drawing function. The functions copy the style
// and index they need, so they do not depend on locals that change or go out of scope.
void addAircraftArt(Catalogue& cat) {
    auto plane = [&](const char* name, int w, int h, PlaneStyle s) {
        cat.addFrame(kSheet, {name, w, h, [s](Canvas& c) { drawPlane(c, s); }});
    };
    // Each style starts from the PlaneStyle defaults and sets what differs, so changing a default
    // alters the planes that do not override it.
    PlaneStyle hzj{hex(0x7a8068), hex(0xb8b9a4), kRed};
    hzj.bombBay = true;
    hzj.jet = false;
    hzj.props = true;
    hzj.engines = 2;
    hzj.pointedNose = false;
    hzj.bigWing = true;
    plane("enemy_aircraft_dxhzj_b.png", 200, 96, hzj);
    PlaneStyle zdj{hex(0xa8262a), hex(0xd8c0b8), kRed};
    zdj.thick = 0.3;
    plane("enemy_aircraft_zdj.png", 150, 70, zdj);
    PlaneStyle ft{hex(0x3c3f46), hex(0x8a8f98), kRed};
    ft.thick = 0.36;
    ft.bombBay = true;
    ft.engines = 2;
    ft.twinTail = true;
    ft.bigWing = true;
    ft.pointedNose = false;
    plane("enemy_aircraft_ft.png", 270, 110, ft);
    PlaneStyle jjj{hex(0x8c96a4), hex(0xdce2ea), kRed};
    jjj.thick = 0.28;
    jjj.twinTail = true;
    plane("enemy_aircraft_jjj.png", 150, 64, jjj);
    PlaneStyle phzj{hex(0x5b3c78), hex(0xb8a0c8), kRed};
    phzj.bombBay = true;
    phzj.engines = 1;
    phzj.bigWing = true;
    plane("enemy_aircraft_phzj_b.png", 200, 90, phzj);
    PlaneStyle yx{hex(0xb08a52), hex(0xe8d8b0), kRed};
    yx.missiles = true;
    yx.thick = 0.3;
    plane("enemy_aircraft_yxzdj.png", 170, 76, yx);
    PlaneStyle jg{hex(0x2a2c34), hex(0x5a5e6a), kRed};
    jg.laser = true;
    jg.engines = 2;
    jg.thick = 0.34;
    plane("enemy_aircraft_jg_b.png", 210, 100, jg);
    PlaneStyle ysj{hex(0xc9cbc2), hex(0x8e9288), hex(0xf2b01e)};
    ysj.cargo = true;
    ysj.jet = false;
    ysj.props = true;
    ysj.engines = 2;
    ysj.bigWing = true;
    ysj.pointedNose = false;
    ysj.thick = 0.4;
    plane("item_transport_aircraft.png", 240, 110, ysj);

    HeliStyle zsj{hex(0x4d5f3a), kRed};
    const char* tilts[3] = {"enemy_aircraft_zsj_1.png", "enemy_aircraft_zsj_2.png",
                            "enemy_aircraft_zsj_3.png"};
    // Runs parallel to tilts: names ending in 1, 2 and 3 get tilt 0, 1 and -1. Reordering one
    // array alone would swap the pictures.
    const int tiltOf[3] = {0, 1, -1};  // level, tilt B (nose down), tilt A (nose up)
    for (int i = 0; i < 3; ++i) {
        int t = tiltOf[i];
        // Rotor frame 0 leaves the blades out; they come from the separate rotor frames registered
        // next.
        cat.addFrame(kSheet, {tilts[i], 170, 90, [zsj, t](Canvas& c) { drawHeli(c, zsj, t, 0); }});
    }
    for (int f = 1; f <= 3; ++f)
        cat.addFrame(kSheet,
                     {fmt("enemy_aircraft_zsj_lxj_%d.png", f), 180, 90, [f](Canvas& c) { drawRotor(c, f); }});
    HeliStyle wz{hex(0x38404c), kRed, true};
    cat.addFrame(kSheet, {"enemy_aircraft_hyzsj.png", 170, 100, [wz](Canvas& c) { drawHeli(c, wz, 0, 1); }});
    // The picture without a number already uses rotor frame 1, so these pass f + 1, giving 2 to 4
    // and a different blade angle in each.
    for (int f = 1; f <= 3; ++f)
        cat.addFrame(kSheet, {fmt("enemy_aircraft_hyzsj_%d.png", f), 170, 100,
                              [wz, f](Canvas& c) { drawHeli(c, wz, 0, f + 1); }});

    cat.addFrame(kSheet, {"enemy_panzer_zjc_body.png", 270, 170, drawArmouredCar});
    for (int w = 1; w <= 2; ++w)
        cat.addFrame(kSheet, {fmt("enemy_panzer_zjc_wheel%d.png", w), 60, 60,
                              [w](Canvas& c) { drawWheel(c.cr(), 30, 30, 28, hex(0x9a9c88), w * 0.4); }});
    for (int f = 1; f <= 2; ++f)
        cat.addFrame(kSheet, {fmt("enemy_panzer_tk_body%d.png", f), 270, 170,
                              [f](Canvas& c) { drawEnemyTank(c, f); }});
    cat.addFrame(kSheet, {"enemy_panzer_tk_wheel.png", 64, 64,
                          [](Canvas& c) { drawWheel(c.cr(), 32, 32, 30, hex(0x8a8496), 0); }});
}

}  // namespace assetgen
