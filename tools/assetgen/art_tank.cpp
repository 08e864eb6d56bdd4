// The three player tanks: bodies per armour level, turrets, laser emitters, pods, drones, mounts, glows;
// also the muzzle glow. Body canvases put the body centre (the turret pivot) in the middle; tank 1's wheels
// sit 63 points below it and 54.6 to either side, as the tank code places them.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/cairo_image.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

const char* kSheet = "game/tank.plist";

// base fills the plates, accent the trims and lit parts, dark the seams and recesses. glowColour
// is used by the drone and the body energy lines.
struct TankLook {
    Rgb base, accent, dark, glowColour;
};
// Indexed by tank number from 0, while the sprite names count from 1.
const TankLook kLooks[3] = {
    {hex(0x6f9c2e), hex(0xf4c430), hex(0x2d3b19), hex(0xbfff5a)},
    {hex(0x3576c4), hex(0x7fe6ff), hex(0x1a2c4a), hex(0x6ff0ff)},
    {hex(0xc4512a), hex(0xffc04a), hex(0x4a1c10), hex(0xffb347)},
};

// Canvas widths per tank. gameTank divides by these to find its scale, and pods, wheel backs and
// glows use the same sizes, so their sprites line up when laid over the body.
constexpr int kBodyW[3] = {240, 260, 260};
constexpr int kBodyH = 180;
constexpr int kPipeW = 64, kPipeH = 200;
// The turret's turning point measured down from the top of its canvas: 200 * 0.495 = 99, one point
// above the middle.
constexpr double kPivotY = kPipeH * (1 - 0.505);

// Armour plates and trims grow with the level.
void armourDetails(cairo_t* cr, const TankLook& L, double x0, double x1, double y0, double y1, int level) {
    double w = x1 - x0;
    // The level tests are separate ifs, not alternatives, so each level keeps the parts of those
    // below: level 3 has skirts, stripe and blocks, and level 0 adds nothing.
    if (level >= 1) {
        // Side skirt plates.
        for (int i = 0; i < 3; ++i) {
            // Plates start at 0.08, 0.38 and 0.68 of the width and are 0.26 wide, which leaves
            // gaps of 0.04 and ends the last one at 0.94.
            double px = x0 + w * (0.08 + 0.3 * i);
            roundRect(cr, px, y1 - (y1 - y0) * 0.55, w * 0.26, (y1 - y0) * 0.42, 3);
            fillBody(cr, {shade(L.base, -0.12), y0, y1, 1.5, 0.5, 2, 0.3});
            rivets(cr, px + 5, px + w * 0.26 - 5, y1 - (y1 - y0) * 0.45, 3, 1.6, L.base);
        }
    }
    if (level >= 2) {
        // Accent stripe.
        cairo_rectangle(cr, x0 + 6, y0 + (y1 - y0) * 0.18, w - 12, 5);
        setRgb(cr, L.accent);
        cairo_fill(cr);
        // Slanted dashes as tall as the stripe, leaning 4 points to the left at the bottom.
        // Starting at x0 + 10 puts the first lower corner at x0 + 6, exactly on the stripe's end.
        for (double x = x0 + 10; x < x1 - 10; x += 14) {
            polyPath(cr, {x, y0 + (y1 - y0) * 0.18, x + 6, y0 + (y1 - y0) * 0.18, x + 2,
                          y0 + (y1 - y0) * 0.18 + 5, x - 4, y0 + (y1 - y0) * 0.18 + 5});
            setRgb(cr, L.dark, 0.8);
            cairo_fill(cr);
        }
    }
    if (level >= 3) {
        // Reactive armour blocks along the top edge.
        for (int i = 0; i < 6; ++i) {
            // The two 8s cancel for the first block, whose left edge is x0; the last begins at x1
            // - 16 and, being 16 wide, ends at x1. The row thus spans the hull whatever its width.
            double bx = x0 + 8 + (w - 16) * i / 5.0 - 8;
            roundRect(cr, bx, y0 - 7, 16, 10, 2);
            fillBody(cr, {L.accent, y0 - 7, y0 + 3, 1.4, 0.6, 2, 0.3});
        }
    }
}

// cy is the line where the half circle meets the flared skirt, not the middle of the shape: the
// dome reaches r above it and 0.35 r below.
void dome(cairo_t* cr, const TankLook& L, double cx, double cy, double r, int level) {
    cairo_new_path(cr);
    // With y pointing down, going from pi to 2 pi traces the upper half from left to right. The
    // skirt lines then continue from the right end, and closing the path returns to the left.
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + r * 1.1, cy + r * 0.35);
    cairo_line_to(cr, cx - r * 1.1, cy + r * 0.35);
    cairo_close_path(cr);
    fillBody(cr, {shade(L.base, 0.08), cy - r, cy + r * 0.35, 2.2, 0.55, 3, 0.25});
    // Hatch and vision slit.
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.55, r * 0.28, r * 0.14);
    fillBody(cr, {shade(L.base, -0.2), cy - r * 0.7, cy - r * 0.4, 1.2, 0.4, 1, 0});
    roundRect(cr, cx + r * 0.15, cy - r * 0.35, r * 0.55, r * 0.16, 2);
    // The slit is at full strength from level 2 on and slightly dimmed before that.
    setRgb(cr, L.accent, level >= 2 ? 1.0 : 0.75);
    cairo_fill(cr);
    shine(cr, cx - r * 0.3, cy - r * 0.6, r * 0.4, r * 0.18, 0.35);
}

void hull(cairo_t* cr, const TankLook& L, double x0, double x1, double top, double bottom, int level,
          int tank) {
    double w = x1 - x0, h = bottom - top;
    // Sloped hull: front (right) glacis and rear.
    std::vector<double> pts = {
        x0 + w * 0.04,  top + h * 0.25, x0 + w * 0.16, top,           x1 - w * 0.2, top, x1,
        top + h * 0.45, x1 - w * 0.06,  bottom,        x0 + w * 0.06, bottom,       x0,  top + h * 0.55};
    // The third tank swaps the sloped outline for a symmetrical one with six corners. The points
    // remain fractions of the same box, so the seams, emblem and armour below need no special
    // case.
    if (tank == 2)
        pts = {x0, top + h * 0.2, x0 + w * 0.1,  top,    x1 - w * 0.1,  top,
               x1, top + h * 0.2, x1 - w * 0.03, bottom, x0 + w * 0.03, bottom};
    polyPath(cr, pts);
    fillBody(cr, {L.base, top, bottom, 2.5, 0.5, 3, 0.35});
    // Panel lines.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + w * 0.3, top + 3);
    cairo_line_to(cr, x0 + w * 0.27, bottom - 3);
    cairo_move_to(cr, x0 + w * 0.7, top + 3);
    cairo_line_to(cr, x0 + w * 0.73, bottom - 3);
    setRgb(cr, L.dark, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    rivets(cr, x0 + w * 0.12, x1 - w * 0.12, top + h * 0.72, 7, 1.8, L.base);
    // Star emblem.
    starPath(cr, x0 + w * 0.5, top + h * 0.52, h * 0.2, h * 0.085, 5);
    setRgb(cr, tank == 0 ? hex(0xfff3d0) : L.accent, 0.9);
    cairo_fill(cr);
    // Comes last so that the armour plates lie over the seams, rivets and emblem.
    armourDetails(cr, L, x0, x1, top, bottom, level);
}

// tank runs from 0 to 2 and level from 0 to 3. Later parts cover earlier ones: track, hull, then
// dome. All heights are offsets from cy, the middle of the canvas.
void drawBody(Canvas& c, int tank, int level) {
    cairo_t* cr = c.cr();
    const TankLook& L = kLooks[tank];
    double W = c.w(), cx = W / 2, cy = kBodyH / 2.0;
    if (tank == 0) {
        // Hull over the wheels (the wheels are separate sprites behind the body).
        hull(cr, L, cx - 105, cx + 105, cy + 8, cy + 52, level, tank);
        // Mudguard over the wheel line.
        roundRect(cr, cx - 112, cy + 42, 224, 12, 6);
        fillBody(cr, {L.dark, cy + 42, cy + 54, 2, 0.35, 2, 0.2});
        dome(cr, L, cx, cy + 10, 34, level);
    } else {
        double trackTop = cy + 28, trackBottom = cy + 65;
        // The track reaches from 28 to 65 below the centre, and the hull drawn next ends at 40, so
        // the hull hides its upper 12 points.
        drawTrack(cr, cx - 118, cx + 118, trackBottom, trackBottom - trackTop, shade(L.base, -0.1));
        hull(cr, L, cx - 122, cx + 122, cy + 2, cy + 40, level, tank);
        if (tank == 2) {
            // Heavy front ram plate.
            polyPath(cr, {cx + 112, cy + 6, cx + 130, cy + 20, cx + 124, cy + 42, cx + 108, cy + 40});
            fillBody(cr, {shade(L.base, -0.15), cy + 6, cy + 42, 2, 0.4, 2, 0.3});
        }
        dome(cr, L, cx, cy + 4, tank == 2 ? 40 : 36, level);
        if (tank == 1) {
            // Antenna.
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 90, cy + 4);
            cairo_curve_to(cr, cx - 95, cy - 30, cx - 100, cy - 50, cx - 108, cy - 62);
            setRgb(cr, L.dark);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // Stroking the antenna has emptied the path, so this arc starts fresh, with no line
            // joining it to the mast.
            cairo_arc(cr, cx - 108, cy - 62, 3, 0, 2 * M_PI);
            setRgb(cr, L.accent);
            cairo_fill(cr);
        }
    }
}

// Uses the first tank's body canvas size, so the sprite can be placed at the same spot as the hull
// and the suspension falls into position under it.
void drawWheelBg(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = kBodyH / 2.0;
    // Suspension beam and a track loop the two wheels ride on.
    roundRect(cr, cx - 84, cy + 50, 168, 32, 16);
    fillBody(cr, {hex(0x303236), cy + 50, cy + 82, 2.2, 0.3, 2, 0.3});
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 20, cy + 48);
        // The arms end at the wheel hubs, 54.6 to each side and 63 below the centre. gameTank
        // places its wheels with the same two numbers, so change them together.
        cairo_line_to(cr, cx + s * 54.6, cy + 63);
        setRgb(cr, hex(0x55585e));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    drawWheel(cr, cx, cy + 66, 12, hex(0x7a7f88));
}

// The barrel points straight up from the pivot at y = 99 to the muzzle at y = 9. Both are measured
// from kPivotY, so moving the pivot carries the drawing with it.
void drawPipe(Canvas& c, int tank) {
    cairo_t* cr = c.cr();
    const TankLook& L = kLooks[tank];
    double cx = kPipeW / 2.0, py = kPivotY, muzzle = py - 90;
    double bw = tank == 2 ? 16 : (tank == 1 ? 11 : 12);
    // Barrel with a muzzle brake.
    roundRect(cr, cx - bw / 2, muzzle + 6, bw, py - muzzle - 6, 3);
    fillBody(cr, {shade(L.dark, 0.25), muzzle, py, 2, 0.4, 2, 0.2});
    roundRect(cr, cx - bw / 2 - 3, muzzle, bw + 6, 14, 3);
    fillBody(cr, {L.dark, muzzle, muzzle + 14, 2, 0.5, 2, 0.3});
    if (tank == 1) {
        // Twin barrel.
        roundRect(cr, cx + bw / 2 + 1, muzzle + 22, 6, py - muzzle - 40, 2);
        fillBody(cr, {shade(L.dark, 0.3), muzzle + 22, py, 1.5, 0.4, 1.5, 0.2});
    }
    cairo_rectangle(cr, cx - bw / 2, muzzle + 30, bw, 5);
    setRgb(cr, L.accent, 0.9);
    cairo_fill(cr);
    // Mantlet around the pivot.
    cairo_new_path(cr);
    // Drawn last so that it covers the barrel's lower end. A circle about the pivot keeps its
    // outline in place when the turret turns.
    cairo_arc(cr, cx, py, 18, 0, 2 * M_PI);
    fillBody(cr, {L.base, py - 18, py + 18, 2, 0.5, 3, 0.3});
}

void drawLaserPipe(Canvas& c, int level) {
    cairo_t* cr = c.cr();
    double cx = kPipeW / 2.0, py = kPivotY;
    Rgb body = hex(0x4d5a66), beam = hex(0x9ff7ff);
    for (int side = -1; side <= 1; side += 2) {
        // Level 1 has a single emitter on the right; levels 2 and 3 have one on each side.
        if (level == 1 && side < 0) continue;
        double x = cx + side * 15;
        // Higher levels reach further up: the tops are at y = 25, 21 and 17 for levels 1 to 3.
        double top = py - 70 - level * 4;
        roundRect(cr, x - 4, top, 8, py - top - 4, 3);
        fillBody(cr, {body, top, py, 1.5, 0.5, 1.5, 0.2});
        // One beam-coloured band more than the level, so 2, 3 or 4, spaced 10 points apart from
        // the top down.
        for (int k = 0; k < level + 1; ++k) {
            double y = top + 8 + k * 10;
            roundRect(cr, x - 5.5, y, 11, 4, 2);
            setRgb(cr, beam, 0.9);
            cairo_fill(cr);
        }
        glow(cr, x, top + 2, 7 + level * 2, beam, 0.8, 0.2);
    }
}

void drawRocketPod(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2;
    const TankLook& L = kLooks[0];
    for (int i = -1; i <= 1; i += 2) {
        // Rocket tips.
        double x = cx + i * 7;
        polyPath(cr, {x - 5, cy - 10, x, cy - 26, x + 5, cy - 10});
        fillBody(cr, {hex(0xe04a2a), cy - 26, cy - 10, 1.5, 0.5, 2, 0.2});
    }
    // The box begins 2 points above the base of the rocket tips and is drawn after them, so the
    // tips seem to stand in it.
    roundRect(cr, cx - 16, cy - 12, 32, 34, 5);
    fillBody(cr, {shade(L.base, -0.1), cy - 12, cy + 22, 2, 0.5, 2, 0.3});
    cairo_rectangle(cr, cx - 16, cy + 2, 32, 5);
    setRgb(cr, L.accent);
    cairo_fill(cr);
}

void drawTrackPod(Canvas& c, int tank, int level) {
    cairo_t* cr = c.cr();
    const TankLook& L = kLooks[tank];
    double cx = c.w() / 2, cy = kBodyH / 2.0;
    // A missile box on the rear deck, one tube per level.
    double bx = cx - 100, by = cy - 18, bw = 22 + level * 14, bh = 26;
    for (int i = 0; i < level; ++i) {
        double tx = bx + 10 + i * 14;
        polyPath(cr, {tx - 4, by + 2, tx, by - 14, tx + 4, by + 2});
        fillBody(cr, {hex(0xf0f0f0), by - 14, by + 2, 1.3, 0.5, 1.5, 0.2});
        // The red band ends exactly at the box's top edge, so it stays visible when the box covers
        // the missile's foot.
        cairo_rectangle(cr, tx - 4, by - 3, 8, 3);
        setRgb(cr, hex(0xe03a2a));
        cairo_fill(cr);
    }
    roundRect(cr, bx, by, bw, bh, 4);
    fillBody(cr, {shade(L.base, -0.15), by, by + bh, 2, 0.5, 2, 0.3});
    for (int i = 0; i < level; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, bx + 10 + i * 14, by + 9, 3.5, 0, 2 * M_PI);
        setRgb(cr, hex(0x15181c));
        cairo_fill(cr);
    }
    roundRect(cr, bx + 2, by + bh - 8, bw - 4, 4, 2);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    // Support strut to the hull.
    cairo_rectangle(cr, bx + bw / 2 - 3, by + bh, 6, 12);
    setRgb(cr, L.dark);
    cairo_fill(cr);
}

void drawDrone(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const TankLook& L = kLooks[1];
    double cx = c.w() / 2, cy = c.h() / 2 + 6;
    // Rotor blur: the blade angle changes per frame.
    double a = frame * M_PI / 3;
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 20);
    // Flattens the spinning disc to look seen from the side. The blades are stroked before the
    // restore, so their thickness is squashed as well and shrinks as they point towards or away
    // from the viewer.
    cairo_scale(cr, 1, 0.22);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    setRgb(cr, hex(0xd8f6ff), 0.25);
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        double b = a + k * M_PI;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(b) * 30, std::sin(b) * 30);
        setRgb(cr, hex(0x30343a), 0.85);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_rectangle(cr, cx - 2, cy - 20, 4, 8);
    setRgb(cr, L.dark);
    cairo_fill(cr);
    // Body pod with a gun facing forward (right; the right drone is mirrored).
    ellipsePath(cr, cx, cy, 24, 12);
    fillBody(cr, {L.base, cy - 12, cy + 12, 2, 0.55, 3, 0.3});
    roundRect(cr, cx + 14, cy + 2, 16, 5, 2);
    fillBody(cr, {L.dark, cy + 2, cy + 7, 1.2, 0.3, 1, 0});
    ellipsePath(cr, cx + 6, cy - 3, 7, 5);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    shine(cr, cx + 4, cy - 5, 4, 2, 0.7);
    // The exhaust glow brightens with the frame, from 0.7 to 0.9.
    glow(cr, cx - 18, cy + 10, 7, L.glowColour, 0.6 + 0.1 * frame, 0.2);
}

void drawMount(Canvas& c) {
    cairo_t* cr = c.cr();
    const TankLook& L = kLooks[2];
    double cx = c.w() / 2, cy = c.h() / 2 + 6;
    // The post reaches down to cy - 4 while the dome, drawn later, starts at cy - 12, so the dome
    // hides the foot of the post.
    roundRect(cr, cx - 4, cy - 26, 8, 22, 2);
    fillBody(cr, {L.dark, cy - 26, cy - 4, 1.5, 0.4, 1.5, 0.2});
    roundRect(cr, cx - 6, cy - 28, 12, 6, 2);
    fillBody(cr, {shade(L.dark, 0.2), cy - 28, cy - 22, 1.2, 0.4, 1, 0});
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 12, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 14, cy + 8);
    cairo_line_to(cr, cx - 14, cy + 8);
    cairo_close_path(cr);
    fillBody(cr, {L.base, cy - 12, cy + 8, 2, 0.55, 2, 0.3});
    cairo_rectangle(cr, cx - 12, cy + 1, 24, 3);
    setRgb(cr, L.accent);
    cairo_fill(cr);
}

// Tank 3's energy lines over the hull panel seams; intensity 1..3.
void drawBodyGlow(Canvas& c, int k, bool shot) {
    cairo_t* cr = c.cr();
    const TankLook& L = kLooks[2];
    double cx = c.w() / 2, cy = kBodyH / 2.0;
    double a = 0.35 + 0.25 * k;
    // A wide soft halo comes first and a thin sharp line follows on top. blurred() supplies its
    // own context, so the path has to be built again on cr for the second pass.
    c.blurred(3, [&](cairo_t* g) {
        if (!shot) {
            cairo_new_path(g);
            cairo_move_to(g, cx - 110, cy + 26);
            cairo_line_to(g, cx + 110, cy + 26);
            cairo_move_to(g, cx - 60, cy + 12);
            cairo_line_to(g, cx - 70, cy + 38);
            cairo_move_to(g, cx + 60, cy + 12);
            cairo_line_to(g, cx + 70, cy + 38);
            setRgb(g, L.glowColour, a);
            cairo_set_line_width(g, 5);
            cairo_stroke(g);
        } else {
            cairo_new_path(g);
            // Shares its centre with the third tank's dome. The radii of 33, 36 and 39 for k = 1
            // to 3 stay just within the dome's 40, so the light follows its inner edge.
            cairo_arc(g, cx, cy + 4, 30 + k * 3, M_PI * 1.05, M_PI * 1.95);
            setRgb(g, hex(0xfff0a0), a);
            cairo_set_line_width(g, 6);
            cairo_stroke(g);
        }
    });
    cairo_new_path(cr);
    if (!shot) {
        cairo_move_to(cr, cx - 110, cy + 26);
        cairo_line_to(cr, cx + 110, cy + 26);
    } else {
        // Stops 0.05 pi, or 9 degrees, short of the blurred arc at each end, so the halo runs out
        // past the bright line.
        cairo_arc(cr, cx, cy + 4, 30 + k * 3, M_PI * 1.1, M_PI * 1.9);
    }
    setRgb(cr, hex(0xfffbe0), 0.4 + 0.2 * k);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void drawMuzzleGlow(Canvas& c, int k) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2;
    // Stays between 0.5 and 1, so the outer glow is at most 30 across the radius and fits the
    // 64-point canvas, and the star's points, never shorter than 13, stay outside its inner radius
    // of 6.
    double pulse = 0.75 + 0.25 * std::sin(k * 1.3);
    glow(cr, cx, cy, 30 * pulse, hex(0xffd36a), 0.7, 0.1);
    starPath(cr, cx, cy, 26 * pulse, 6, 4, k * 0.35);
    setRgb(cr, hex(0xfff6d8), 0.85);
    cairo_fill(cr);
    glow(cr, cx, cy, 10, {1, 1, 1}, 1.0, 0.4);
}

}  // namespace

// cx and cy give the body centre, and width the size of the whole body canvas. For the first tank
// at width 120 the scale is 0.5, so the hull picture starts 60 left of and 45 above that point.
// tank must be 0 to 2, as it indexes the tables unchecked.
void gameTank(cairo_t* cr, int tank, double cx, double cy, double width) {
    const double s = width / kBodyW[tank], bw = kBodyW[tank], bh = kBodyH;
    // Each part is rendered at twice its point size and drawn back at s / 2, which keeps edges
    // sharper when the picture is enlarged.
    constexpr int kDensity = 2;
    // Drawn as the sprites stack on the hull: wheel backs, wheels, turret, then the hull over them.
    auto put = [&](int w, int h, double left, double top, const std::function<void(Canvas&)>& draw) {
        Canvas pc(w, h, kDensity);
        draw(pc);
        CairoImage img(pc.finish());
        cairo_save(cr);
        // left and top are in body canvas points, counted from its top left corner. Subtracting
        // half the body size makes them relative to the centre before they are scaled.
        cairo_translate(cr, cx + (left - bw / 2) * s, cy + (top - bh / 2) * s);
        cairo_scale(cr, s / kDensity, s / kDensity);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    if (tank == 0) {
        put(kBodyW[0], kBodyH, 0, 0, drawWheelBg);
        // Hubs 54.6 points either side of the hull's centre and 63 below it.
        for (double dx : {-54.6, 54.6})
            put(52, 52, bw / 2 + dx - 26, bh / 2 + 63 - 26,
                [](Canvas& c) { drawWheel(c.cr(), 26, 26, 24, kLooks[0].accent, 0.3); });
    }
    // Lays the pivot on the body centre. The top offset is 90 - 99 = -9, so the turret canvas
    // starts 9 points above the body's, and the muzzle at y = 9 meets the body canvas's top edge.
    put(kPipeW, kPipeH, bw / 2 - kPipeW / 2.0, bh / 2 - kPivotY, [tank](Canvas& c) { drawPipe(c, tank); });
    // Level 0 draws the hull without any added armour.
    put(kBodyW[tank], kBodyH, 0, 0, [tank](Canvas& c) { drawBody(c, tank, 0); });
}

// Bodies come in four levels from 0 to 3, while lasers and missile boxes start at 1. The loop
// variables are captured by value, and t stays zero-based for drawing while the names use t + 1.
void addTankArt(Catalogue& cat) {
    for (int t = 0; t < 3; ++t)
        for (int lv = 0; lv <= 3; ++lv)
            cat.addFrame(kSheet, {fmt("tanke%d_body_level%d.png", t + 1, lv), kBodyW[t], kBodyH,
                                  [t, lv](Canvas& c) { drawBody(c, t, lv); }});
    cat.addFrame(kSheet, {"tanke1_wheel_bg.png", kBodyW[0], kBodyH, drawWheelBg});
    // The same size and wheel settings as in gameTank. Change both together, or the composed
    // picture will differ from the separate sprites.
    cat.addFrame(kSheet, {"tanke1_wheel.png", 52, 52,
                          [](Canvas& c) { drawWheel(c.cr(), 26, 26, 24, kLooks[0].accent, 0.3); }});
    for (int t = 0; t < 3; ++t)
        cat.addFrame(kSheet, {fmt("tanke%d_body_main_weapon.png", t + 1), kPipeW, kPipeH,
                              [t](Canvas& c) { drawPipe(c, t); }});
    for (int lv = 1; lv <= 3; ++lv)
        cat.addFrame(kSheet, {fmt("tanke1_body_laser_lv%d.png", lv), kPipeW, kPipeH,
                              [lv](Canvas& c) { drawLaserPipe(c, lv); }});
    cat.addFrame(kSheet, {"tanke1_daodan.png", 44, 60, drawRocketPod});
    // The boxes are drawn on the full body canvas of their tank, so they need no offset of their
    // own when laid over it.
    for (int t = 0; t < 3; ++t)
        for (int lv = 1; lv <= 3; ++lv)
            cat.addFrame(kSheet, {fmt("tanke%d_zhuizong_lv%d.png", t + 1, lv), kBodyW[t], kBodyH,
                                  [t, lv](Canvas& c) { drawTrackPod(c, t, lv); }});
    for (int f = 1; f <= 3; ++f)
        cat.addFrame(kSheet,
                     {fmt("tanke2_body_liaoji%d.png", f), 76, 60, [f](Canvas& c) { drawDrone(c, f); }});
    cat.addFrame(kSheet, {"tanke3_body_liaoji.png", 40, 48, drawMount});
    // Two series share the same three strengths: the steady lines along the hull and the arc lit
    // when shooting.
    for (int k = 1; k <= 3; ++k) {
        cat.addFrame(kSheet, {fmt("tanke3_body_light%d.png", k), kBodyW[2], kBodyH,
                              [k](Canvas& c) { drawBodyGlow(c, k, false); }});
        cat.addFrame(kSheet, {fmt("tanke3_body_shot_light%d.png", k), kBodyW[2], kBodyH,
                              [k](Canvas& c) { drawBodyGlow(c, k, true); }});
    }
    for (int k = 1; k <= 5; ++k)
        cat.addFrame(kSheet, {fmt("self_weapon_staticglow%d.png", k), 64, 64,
                              [k](Canvas& c) { drawMuzzleGlow(c, k); }});
}

}  // namespace assetgen
