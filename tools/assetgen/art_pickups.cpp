// Coins and supply boxes. Every box is the same sturdy crate with its own coloured badge, so a player
// reads "pickup" first and "which one" from the badge.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

// Draws the turning coin and the supply boxes and registers both as frames. addPickupArt hands the
// catalogue one lambda per frame, holding copies of its settings, so a drawing needs nothing but
// the Canvas it is given. coin turns a frame number into a squashed ellipse. box paints halo,
// crate, steel corners and disc in that order, then has badgeIcon put the symbol on the disc.
// Later paint covers earlier paint, so the order of the calls is part of the design.
void coin(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, r = c.w() / 2 - 2;
    // Frame 1 gives 0 and frame 4 gives 90 degrees. A seventh frame would give 180, whose absolute
    // cosine equals frame 1's, so the loop closes without a jump.
    double a = (f - 1) * M_PI / 6;  // half a turn over six frames, looping looks like a full spin
    // At frame 4 the cosine is about 0 and the coin would vanish; the floor leaves a sliver 0.12
    // of the full width.
    double sx = std::max(0.12, std::abs(std::cos(a)));
    Rgb gold = hex(0xffc21a);
    // Edge thickness shows when the coin is turned.
    ellipsePath(cr, cx + (1 - sx) * 2.5, cy, r * sx + (1 - sx) * 3, r);
    setRgb(cr, hex(0xb86f00));
    cairo_fill(cr);
    // The face covers the darker edge ellipse. At sx 1 the two coincide and no edge shows; at 0.12
    // the edge is wider and shifted about 2.2 to the right.
    ellipsePath(cr, cx, cy, r * sx, r);
    fillBody(cr, {gold, cy - r, cy + r, 1.6, 0.5, 2, 0.3});
    // Only frame 4 fails this test, as the other frames have sx of 0.5 or more. Its face is too
    // thin for a rim and star.
    if (sx > 0.4) {
        ellipsePath(cr, cx, cy, r * sx * 0.7, r * 0.7);
        setRgb(cr, hex(0xe09a00));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, sx, 1);
        starPath(cr, 0, 0, r * 0.45, r * 0.2, 5);
        // Cairo transforms points as the path is built, so the star stays squashed when it is
        // filled after the restore.
        cairo_restore(cr);
        setRgb(cr, hex(0xfff0a0));
        cairo_fill(cr);
    }
    shine(cr, cx - r * sx * 0.3, cy - r * 0.45, r * sx * 0.35, r * 0.15, 0.9);
}

// A new value needs a case in badgeIcon and a row in kinds.
enum class Badge { Rocket, Homing, Cannon, Lightning, IronWall, Armour, Nuke, Coins, Laser };

// Every length is a fraction of s, so the symbol scales with the disc. box passes 1.5 times the
// disc radius, so a reach of 0.45 s is about 0.68 of that radius.
void badgeIcon(cairo_t* cr, Badge b, double cx, double cy, double s) {
    auto white = [&](double a = 1) { setRgb(cr, {1, 1, 1}, a); };
    switch (b) {
        case Badge::Rocket:
        case Badge::Homing:
            // i takes only -1 and 1, which gives two rockets side by side.
            for (int i = -1; i <= 1; i += 2) {
                double x = cx + i * s * 0.22;
                roundRect(cr, x - s * 0.1, cy - s * 0.2, s * 0.2, s * 0.55, s * 0.08);
                white();
                cairo_fill(cr);
                polyPath(cr, {x - s * 0.1, cy - s * 0.2, x, cy - s * 0.45, x + s * 0.1, cy - s * 0.2});
                setRgb(cr, b == Badge::Rocket ? hex(0xff4020) : hex(0x3090ff));
                cairo_fill(cr);
            }
            if (b == Badge::Homing) {
                // cairo_arc first draws a line from the current point if there is one; an empty
                // path keeps the arc on its own.
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy, s * 0.42, -0.4, 0.9);
                white(0.9);
                cairo_set_line_width(cr, s * 0.06);
                cairo_stroke(cr);
            }
            break;
        case Badge::Cannon:
            roundRect(cr, cx - s * 0.4, cy - s * 0.06, s * 0.7, s * 0.2, s * 0.05);
            white();
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, cx - s * 0.3, cy + s * 0.2, s * 0.18, 0, 2 * M_PI);
            // cairo_fill clears the path but keeps the colour, so the wheel and the three dots
            // reuse the barrel's white.
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, cx + s * (0.3 + i * 0.1), cy - s * (0.2 + i * 0.07), s * 0.05, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            break;
        case Badge::Lightning:
            polyPath(cr, {cx + s * 0.1, cy - s * 0.45, cx - s * 0.25, cy + s * 0.05, cx - s * 0.02,
                          cy + s * 0.05, cx - s * 0.12, cy + s * 0.45, cx + s * 0.25, cy - s * 0.08,
                          cx + s * 0.02, cy - s * 0.08});
            white();
            cairo_fill(cr);
            break;
        case Badge::IronWall:
        case Badge::Armour: {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - s * 0.42);
            cairo_line_to(cr, cx + s * 0.34, cy - s * 0.28);
            // The left side mirrors these control points, so both curves have to change together
            // or the shield turns lopsided.
            cairo_curve_to(cr, cx + s * 0.34, cy + s * 0.1, cx + s * 0.15, cy + s * 0.32, cx, cy + s * 0.44);
            cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.32, cx - s * 0.34, cy + s * 0.1, cx - s * 0.34,
                           cy - s * 0.28);
            cairo_close_path(cr);
            white();
            cairo_fill(cr);
            if (b == Badge::Armour) {
                starPath(cr, cx, cy, s * 0.2, s * 0.09, 5);
                setRgb(cr, hex(0x2a8a3a));
                cairo_fill(cr);
            } else {
                // Both bars go into one path and one fill, which makes a cross.
                cairo_rectangle(cr, cx - s * 0.04, cy - s * 0.3, s * 0.08, s * 0.6);
                cairo_rectangle(cr, cx - s * 0.25, cy - s * 0.06, s * 0.5, s * 0.08);
                setRgb(cr, hex(0x3a6ad0));
                cairo_fill(cr);
            }
            break;
        }
        case Badge::Nuke:
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
            setRgb(cr, hex(0xffe020));
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                // The blades point to -90, 30 and 150 degrees. Cairo's y axis runs down, so the
                // first one points up.
                double a = -M_PI / 2 + i * 2 * M_PI / 3;
                cairo_new_path(cr);
                // Starting at the centre makes the arc and the close form a wedge instead of a
                // cut-off cap.
                cairo_move_to(cr, cx, cy);
                cairo_arc(cr, cx, cy, s * 0.36, a - 0.5, a + 0.5);
                cairo_close_path(cr);
                setRgb(cr, hex(0x1a1a1a));
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, s * 0.09, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case Badge::Coins:
            for (int i = 0; i < 3; ++i) {
                // The middle coin sits 0.15 s higher, and the third is painted last, over its
                // edge.
                ellipsePath(cr, cx + (i - 1) * s * 0.22, cy + s * 0.1 - (i == 1 ? s * 0.15 : 0), s * 0.2,
                            s * 0.2);
                fillBody(cr, {hex(0xffc21a), cy - s * 0.3, cy + s * 0.3, 1.2, 0.5, 1.5, 0.2});
            }
            break;
        case Badge::Laser:
            cairo_rectangle(cr, cx - s * 0.08, cy - s * 0.45, s * 0.16, s * 0.9);
            white();
            cairo_fill(cr);
            glow(cr, cx, cy, s * 0.45, hex(0xffffff), 0.5, 0.1);
            break;
    }
}

void box(Canvas& c, Badge b, Rgb badgeCol) {
    cairo_t* cr = c.cr();
    // For an 84 by 84 frame s is 67.2, x is 8.4 and y is 12.8, leaving 4 free below the crate.
    double W = c.w(), H = c.h(), s = W * 0.8, x = (W - s) / 2, y = H - s - 4;
    // Painted first, so the crate hides its middle and only the halo shows around it.
    glow(cr, W / 2, y + s / 2, W * 0.52, badgeCol, 0.45, 0.4);
    // Wooden crate with steel corners.
    roundRect(cr, x, y, s, s, 6);
    fillBody(cr, {hex(0x9a6a34), y, y + s, 2.5, 0.45, 3, 0.35});
    setRgb(cr, hex(0x6a4420), 0.7);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, x + 4, y + s * i / 4);
        cairo_line_to(cr, x + s - 4, y + s * i / 4);
    }
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the right column and k / 2 the bottom row, so k = 2 is the bottom left
        // corner.
        double px = k % 2 ? x + s - 14 : x, py = k / 2 ? y + s - 14 : y;
        roundRect(cr, px, py, 14, 14, 3);
        fillBody(cr, {hex(0xa8b0b8), py, py + 14, 1.5, 0.5, 2, 0.2});
    }
    // Badge.
    double r = s * 0.32;
    cairo_new_path(cr);
    cairo_arc(cr, W / 2, y + s / 2, r, 0, 2 * M_PI);
    fillBody(cr, {badgeCol, y + s / 2 - r, y + s / 2 + r, 2.5, 0.5, 3, 0.3});
    badgeIcon(cr, b, W / 2, y + s / 2, r * 1.5);
    shine(cr, W / 2 - r * 0.3, y + s / 2 - r * 0.55, r * 0.45, r * 0.18, 0.45);
}

}  // namespace

void addPickupArt(Catalogue& cat) {
    for (int f = 1; f <= 6; ++f)
        cat.addFrame("game/coin.plist",
                     {fmt("moving_conis_%d.png", f), 40, 40, [f](Canvas& c) { coin(c, f); }});
    struct Kind {
        const char* name;
        Badge badge;
        uint32_t colour;
    };
    const Kind kinds[] = {
        {"dropitems_huojiandan.png", Badge::Rocket, 0xe0482a},
        {"dropitems_zhuizong.png", Badge::Homing, 0x2a78e0},
        {"dropitems_jianongpao.png", Badge::Cannon, 0xe08a1a},
        {"dropitems_shandian.png", Badge::Lightning, 0x8a4ae8},
        {"dropitems_tiemu.png", Badge::IronWall, 0x3aa0e0},
        {"dropitems_hujia.png", Badge::Armour, 0x2ea04a},
        {"dropitems_hedan.png", Badge::Nuke, 0x404040},
        {"dropitems_juxiang.png", Badge::Coins, 0xd8a010},
        {"dropitems_laser.png", Badge::Laser, 0x10b8c8},
    };
    for (const Kind& k : kinds) {
        // The lambda takes copies because k refers into kinds, which ends with this function.
        Badge b = k.badge;
        Rgb col = hex(k.colour);
        cat.addFrame("game/dropbox.plist", {k.name, 84, 84, [b, col](Canvas& c) { box(c, b, col); }});
    }
}

}  // namespace assetgen
