// The weapon upgrade scene (banner, tank and weapon buttons, level pips, platform, the crane arm) and the
// tank unlock layer with the second tank's transformation.
#include <algorithm>

#include "screens/upgrade/upgrade_slots.h"
#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen::ui {

namespace {

// Each addFrame call below files its picture under one of these two sheet names, so moving a
// picture between the scene and the unlock layer means changing only the name passed there.
const char* kUpgrade = "ui/UpgradeScene.plist";
const char* kUnlock = "ui/TankTransform.plist";

namespace slots = upgrade_slots;

// Weapon buttons stand 180 apart and the pips overlay them centred: both share this canvas.
constexpr int kItemW = int(slots::kItemW), kItemH = int(slots::kItemH);

// A slot given from the bottom-left, as a path in the canvas's top-down points.
void slotPath(cairo_t* cr, const slots::Box& b, double h, double r) {
    // The box's top edge is b.y + b.h above the canvas foot, which is h - b.y - b.h from the top.
    // On a canvas 200 high, a box at y 10 and 30 high gets its top at 160 and its foot at 190.
    roundRect(cr, b.x, h - b.y - b.h, b.w, b.h, r);
}

// Slots 1 and 3 carry the same weapon on every tank; only the middle slot depends on the tank.
// Tank 2 gives Homing in slot 2 and Laser in slot 3. Other slot numbers are treated like slot 2,
// and a tank other than 1 or 2 gets Cannon there.
Weapon weaponOf(int tank, int slot) {
    if (slot == 1) return Weapon::Spread;
    if (slot == 3) return Weapon::Laser;
    return tank == 1 ? Weapon::Rockets : tank == 2 ? Weapon::Homing : Weapon::Cannon;
}

// Each key returned here must match an entry in the word table exactly, because words() answers an
// unknown key with an empty list instead of an error.
const char* weaponWord(Weapon w) {
    switch (w) {
        case Weapon::Spread:
            return "weapon:spread";
        case Weapon::Rockets:
            return "weapon:rockets";
        case Weapon::Laser:
            return "weapon:laser";
        case Weapon::Homing:
            return "weapon:homing";
        case Weapon::Cannon:
            return "weapon:cannon";
    }
    // Reached only by a value that no case names; without a return here the function would run off
    // its end, which is undefined behaviour.
    return "";
}

// Centre of pip k, counted from 1: pip 1 sits at kPipX0 and pip 3 two steps further on. The dark
// wells and the lit pips both take their place from here, which keeps them lined up when one
// picture is laid over the other.
double pipX(int k) {
    return slots::kPipX0 + (k - 1) * slots::kPipStep;
}
// The slot table measures the pip height from the bottom; this is the same line measured from the
// top, as the cairo calls need it.
constexpr double kPipY = kItemH - slots::kPipY;

// Draws the button with all three pip wells empty, since the level is not known here. The lit pips
// are separate pictures of the same size, made by pip().
void weaponButton(Canvas& c, int tank, int slot) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    panel(cr, 4, 4, W - 8, H - 8, 0, hex(0x24405a));
    Weapon w = weaponOf(tank, slot);
    glow(cr, W / 2, 62, 60, hex(0x60c0ff), 0.35, 0.2);
    weaponIcon(cr, w, W * 0.3, 64, 86);
    TextStyle st = titleStyle();
    st.size = 40;
    // The word's box runs from 0.48 W to 0.94 W, which leaves the left part to the icon placed at
    // 0.3 W.
    textBlock(cr, words(weaponWord(w)), W * 0.48, 34, W * 0.46, 56, st);
    for (int k = 1; k <= 3; ++k) {
        roundRect(cr, pipX(k) - slots::kPipW / 2, kPipY - 9, slots::kPipW, 18, 9);
        setRgb(cr, hex(0x05080c));
        cairo_fill(cr);
    }
    // The slot for the power the next level adds.
    slotPath(cr, slots::kGainSlot, H, 10);
    setRgb(cr, hex(0x05080c), 0.85);
    // Keeping the path lets the outline follow the very edge that was just filled; a plain
    // cairo_fill would clear it.
    cairo_fill_preserve(cr);
    outlinePath(cr, hex(0x3a6a8a), 2);
}

// Each picture holds a single lit pip on a canvas as large as the whole button, so it can be laid
// at the button's own position without an offset.
void pip(Canvas& c, int k) {
    cairo_t* cr = c.cr();
    glow(cr, pipX(k), kPipY, 18, hex(0x6aff6a), 0.5, 0.3);
    // The lit body is 3 smaller than its well on every side, 12 high in a well of 18, so a dark
    // rim stays visible around it.
    roundRect(cr, pipX(k) - slots::kPipW / 2 + 3, kPipY - 6, slots::kPipW - 6, 12, 6);
    fillBody(cr, {hex(0x4fd04a), kPipY - 6, kPipY + 6, 1, 0.6, 2, 0.2});
}

// Tank buttons: the name in a band at the top, the tank over a floor, and a strip at the foot for the
// battle-power digits.
void tankButton(Canvas& c, int tank) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, 6, 3, W - 12, H - 6, 16);
    fillGradient(cr, 3, H - 3, {hex(0x2a4a6a), hex(0x142438)});
    glow(cr, W / 2, H * 0.5, W * 0.4, hex(0x80c0ff), 0.3, 0.2);
    // Tanks are numbered from 1 in the names and words, while tankSide counts from 0.
    tankSide(cr, tank - 1, W / 2, H * 0.5, W * 0.68);
    TextStyle st = bodyStyle();
    st.size = 30;
    const slots::Box& name = slots::kTankName;
    // The name box is also given from the bottom-left, so its top needs the same flip that
    // slotPath makes.
    textBlock(cr, words(fmt("tank:%d", tank)), name.x, H - name.y - name.h, name.w, name.h, st);
    slotPath(cr, slots::kPowerStrip, H, 10);
    setRgb(cr, hex(0x000000), 0.45);
    cairo_fill(cr);
}

// The selected box is the normal one with a glow painted first: a blurred inner line, then fading
// outer rings. The border goes on last and covers the seam between the two.
void tankBox(Canvas& c, bool selected) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // Both boxes share one border, set in far enough for the selected one's glow to fade out around it
    // inside the frame: a blur would spread past the frame's edge.
    constexpr double kIn = 9, kR = 20;
    if (selected) {
        // The blurred strokes go to the context handed in as g; drawing on cr inside this block
        // would bypass the blur.
        c.blurred(3, [&](cairo_t* g) {
            roundRect(g, kIn + 4, kIn + 4, W - 2 * (kIn + 4), H - 2 * (kIn + 4), kR - 4);
            setRgb(g, hex(0xffd040), 0.8);
            cairo_set_line_width(g, 5);
            cairo_stroke(g);
        });
        // The rings step outwards from inset 6 to 1.5, with k falling from 1 to 0. Opacity is 0.75
        // times k to the power 1.5: 0.75 at inset 6, about 0.22 at 3.5 and nothing at 1.5, so the
        // glow ends before the frame's edge.
        for (double o = kIn - 3; o >= 1.5; o -= 0.5) {
            double k = (o - 1.5) / (kIn - 4.5);
            // The corner radius grows by as much as the inset shrinks, from 23 to 27.5, which
            // keeps the rings parallel to the border round the corners.
            roundRect(cr, o, o, W - 2 * o, H - 2 * o, kR + kIn - o);
            setRgb(cr, hex(0xffd040), 0.75 * k * std::sqrt(k));
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
        }
    }
    roundRect(cr, kIn, kIn, W - 2 * kIn, H - 2 * kIn, kR);
    setRgb(cr, hex(0x120a04));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // cairo_stroke cleared the path, so it is built again. The 4 wide line over the 8 wide dark
    // one leaves a dark rim of 2 on both sides.
    roundRect(cr, kIn, kIn, W - 2 * kIn, H - 2 * kIn, kR);
    setRgb(cr, selected ? hex(0xffe070) : hex(0x8a96a4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The deck the tank stands on, over a pedestal whose foot the skill buttons cover.
void platform(Canvas& c) {
    // Painted from back to front: pedestal, deck ellipse, front rim, then the deck's top surface.
    // The deck line lies kDeckDepth below the top of the canvas, and every part is placed from it.
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), deck = slots::kDeckDepth;
    polyPath(cr, {70, deck, W - 70, deck, W - 110, H - 8, 110, H - 8});
    fillBody(cr, {hex(0x3a4454), deck, H - 8, 2.5, 0.3, 3, 0.45});
    ellipsePath(cr, W / 2, deck, W / 2 - 10, 18);
    fillBody(cr, {hex(0x8a96a4), deck - 18, deck + 26, 2.5, 0.6, 4, 0.3});
    polyPath(cr, {10, deck, W - 10, deck, W - 40, deck + 34, 40, deck + 34});
    fillBody(cr, {hex(0x4a5666), deck, deck + 34, 2.5, 0.3, 3, 0.45});
    // The same ellipse is painted again because the rim, which starts at the deck line, has just
    // covered its front half. Moving this before the rim would cut the deck's surface off along a
    // straight line.
    ellipsePath(cr, W / 2, deck, W / 2 - 10, 18);
    fillGradient(cr, deck - 18, deck + 18, {hex(0xb8c4d0), hex(0x7a8694)});
    ellipsePath(cr, W / 2, deck, W / 2 - 40, 11);
    setRgb(cr, hex(0x40c0ff), 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Seven lamps have six gaps between them, hence the division by 6: the first stands at 60 and
    // the last at W - 60.
    for (int i = 0; i < 7; ++i) glow(cr, 60 + i * (W - 120) / 6, deck + 22, 8, hex(0x40c0ff), 0.9, 0.4);
}

void armBeam(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, W / 2 - 20, 0, 40, H - 50, 6);
    fillBody(cr, {hex(0xe0a020), 0, H - 50, 2.5, 0.5, 3, 0.35});
    // At the registered height of 280 the stripes start at 20, 56 and so on up to 200. The last
    // one ends at 230, exactly the beam's foot. At other heights a stripe could run up to 20 past
    // the beam, still behind the block drawn next.
    for (double y = 20; y < H - 60; y += 36) {
        polyPath(cr, {W / 2 - 20, y, W / 2 - 20, y + 14, W / 2 + 20, y + 30, W / 2 + 20, y + 16});
        setRgb(cr, hex(0x2a2a2a), 0.9);
        cairo_fill(cr);
    }
    roundRect(cr, W / 2 - 52, H - 64, 104, 50, 12);
    fillBody(cr, {hex(0x5a6470), H - 64, H - 14, 2.5, 0.5, 3, 0.4});
    rivets(cr, W / 2 - 36, W / 2 + 36, H - 40, 4, 3, hex(0x8a96a4));
}

void armClaw(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // Pivot at the top, finger curling inward (to the right) at the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, W * 0.3, 10);
    // The outer edge runs down to the tip, then the second curve comes back up along the inner
    // edge. The gap between the two curves is the finger's thickness.
    cairo_curve_to(cr, W * 0.05, H * 0.4, W * 0.1, H * 0.8, W * 0.6, H - 8);
    cairo_line_to(cr, W * 0.8, H - 20);
    cairo_curve_to(cr, W * 0.35, H * 0.75, W * 0.35, H * 0.4, W * 0.62, 14);
    cairo_close_path(cr);
    fillBody(cr, {hex(0x8a96a4), 10, H - 8, 2.5, 0.5, 3, 0.4});
    // Starting a new path keeps cairo_arc from joining the circle to an earlier point with a
    // straight line.
    cairo_new_path(cr);
    cairo_arc(cr, W * 0.46, 18, 10, 0, 2 * M_PI);
    fillBody(cr, {hex(0xe0a020), 8, 28, 2, 0.5, 2, 0.3});
}

void armHub(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, 6, H * 0.3, W - 12, H * 0.4, 10);
    fillBody(cr, {hex(0x5a6470), H * 0.3, H * 0.7, 2.5, 0.5, 3, 0.4});
    // The step of 2 gives just -1 and 1, one bolt at each end. Their centres lie 26 from the
    // sides, at 26 and 154 on the 180 wide canvas.
    for (int k = -1; k <= 1; k += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, W / 2 + k * (W / 2 - 26), H / 2, 18, 0, 2 * M_PI);
        fillBody(cr, {hex(0xe0a020), H / 2 - 18, H / 2 + 18, 2, 0.5, 3, 0.3});
    }
    glow(cr, W / 2, H / 2, 12, hex(0xff3020), 1, 0.4);
}

void armHose(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_new_path(cr);
    cairo_move_to(cr, W / 2, 6);
    // The control points pull to opposite sides, which makes the S shape. At a width of 50 the
    // line strays only about 6 from the middle, so the thick stroke stays well inside the canvas.
    cairo_curve_to(cr, W * 0.9, H * 0.3, W * 0.1, H * 0.7, W / 2, H - 6);
    setRgb(cr, hex(0x1a1a1a));
    cairo_set_line_width(cr, 14);
    // The path is kept for the second stroke: 9 wide over 14 leaves 2.5 of the dark edge on each
    // side.
    cairo_stroke_preserve(cr);
    setRgb(cr, hex(0x3a3e44));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
}

// Ten frames: drone pods rise out of the second tank's hull, unfold and light up.
void transform(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    // k is the progress of the change, 0 on frame 1 and 1 on frame 10. The divisor must be a
    // floating value, or every frame before the last would give 0.
    double W = c.w(), H = c.h(), k = (f - 1) / 9.0;
    double cx = W / 2, cy = H * 0.62;
    cairo_save(cr);
    // Drawn at 460 x 280 and scaled evenly into the frame so the sheet stays on one page at high density.
    double s = std::min(W / 460, H / 280);
    // Centres the scaled drawing, and must come before the scaling because the offsets are in
    // frame units. At 330 x 210 the width decides, s is about 0.717, and some 4.6 stays free above
    // and below.
    cairo_translate(cr, (W - 460 * s) / 2, (H - 280 * s) / 2);
    cairo_scale(cr, s, s);
    cx = 230;
    cy = 280 * 0.62;
    // The halo is flattened to lie behind the tank and its pods, fading out well inside the frame.
    cairo_save(cr);
    cairo_translate(cr, cx, 140);
    // On the last frame the glow's radius of 200 becomes 120 in height, reaching from 20 to 260 of
    // the 280. The restore below ends the flattening before the pods are drawn.
    cairo_scale(cr, 1, 0.6);
    glow(cr, 0, 0, 160 + 40 * k, hex(0x60b0ff), 0.25 + 0.3 * k, 0.2);
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        // Both pods share one height and mirror each other. They start 50 out and 20 up from the
        // hull point and finish 170 out and 90 up.
        double x = cx + side * (50 + 120 * k), y = cy - 20 - 70 * k;
        cairo_move_to(cr, cx + side * 40, cy - 10);
        cairo_line_to(cr, x, y);
        setRgb(cr, hex(0x3a4656));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        ellipsePath(cr, x, y, 26, 16);
        fillBody(cr, {hex(0x9ab0c8), y - 16, y + 16, 2, 0.5, 3, 0.35});
        double spin = f * 0.9;
        // The changing cosine widens and narrows the rotor from frame to frame, so it seems to
        // turn, and k lets it unfold. The added 4 keeps some width when the rest is zero, as on
        // frame 1.
        ellipsePath(cr, x, y - 20, 30 * std::abs(std::cos(spin)) * k + 4, 3);
        setRgb(cr, hex(0x202428), 0.8);
        cairo_fill(cr);
        // The lamps come on at frame 6 with a strength of 0.1 and reach 0.9 on frame 10.
        if (k > 0.5) glow(cr, x, y + 4, 10, hex(0x80ffff), (k - 0.5) * 1.8, 0.4);
    }
    // Drawn after the pods so the hull covers the inner ends of their arms. Index 1 is the second
    // tank.
    tankSide(cr, 1, cx, cy + 20, 260);
    if (f == 10) {
        starIcon(cr, cx + 120, cy - 90, 14, hex(0xfff6c0));
        starIcon(cr, cx - 140, cy - 100, 10, hex(0xfff6c0));
    }
    cairo_restore(cr);
}

}  // namespace

// Registers every picture with its sheet, name, size and drawing function. The functions read
// their size back from the canvas, and the layout sizes come from the slot table, so a size
// changed there carries through to the drawing.
void addUpgradeArt(Catalogue& cat) {
    cat.addFrame(kUpgrade, {"upgrade_scene_top_banner.png", 1000, 110, [](Canvas& c) {
                                cairo_t* cr = c.cr();
                                double W = c.w(), H = c.h();
                                polyPath(cr, {0, 0, W, 0, W - 40, H - 8, 40, H - 8});
                                fillBody(cr, {hex(0x2c3e57), 0, H - 8, 3, 0.3, 3, 0.45});
                                polyPath(cr, {20, H - 20, W - 20, H - 20, W - 32, H - 10, 32, H - 10});
                                setRgb(cr, hex(0xd9a441));
                                cairo_fill(cr);
                                // The coin box sits on the middle and the tank cards rise over the left
                                // end: the name goes to the right.
                                TextStyle st = titleStyle();
                                st.size = 72;
                                textBlock(cr, words("upgrade_scene_top_banner.png"), W - 330, 8, 240, H - 30,
                                          st);
                                for (int i = 0; i < 3; ++i) {
                                    double x = 220 + i * 40;
                                    polyPath(cr, {x, 26, x + 22, 50, x, 74, x + 10, 50});
                                    setRgb(cr, hex(0xf2c04a), 0.9 - i * 0.2);
                                    cairo_fill(cr);
                                }
                            }});
    cat.addFrame(kUpgrade, {"lottery_btn.png", 130, 120, [](Canvas& c) {
                                cairo_t* cr = c.cr();
                                double r = roundButton(c, Tone::Purple), cx = c.w() / 2, cy = c.h() / 2 - 10;
                                for (int i = 0; i < 8; ++i) {
                                    cairo_move_to(cr, cx, cy);
                                    // With the centre as the current point, cairo_arc first draws
                                    // a line out to the arc, and closing the path completes the
                                    // wedge. Eight wedges of 45 degrees are an even number, so the
                                    // two colours alternate all the way round.
                                    cairo_arc(cr, cx, cy, r * 0.8, i * M_PI / 4, (i + 1) * M_PI / 4);
                                    cairo_close_path(cr);
                                    setRgb(cr, i % 2 ? hex(0xf2b51c) : hex(0xe07a1c));
                                    cairo_fill(cr);
                                }
                                TextStyle st = labelStyle();
                                st.size = 30;
                                st.outline = hex(0x2a0a40);
                                st = fitText(cr, word("lottery_btn.png"), st, c.w() - 10, 34);
                                drawText(cr, word("lottery_btn.png"), cx, c.h() - 22, st);
                            }});
    cat.addFrame(kUpgrade, {"auto_upgrade_btn.png", 320, 96,
                            [](Canvas& c) { pillButton(c, Tone::Blue, word("auto_upgrade_btn.png")); }});
    cat.addFrame(kUpgrade,
                 {"upgrade_platform.png", int(slots::kPlatformW), int(slots::kPlatformH), platform});
    // The tank number is captured by copy, so each picture keeps its own even if it is drawn after
    // the loop has moved on. The later loops do the same.
    for (int t = 1; t <= 3; ++t)
        cat.addFrame(kUpgrade, {fmt("upgrade_scene_tank%d.png", t), int(slots::kTankW), int(slots::kTankH),
                                [t](Canvas& c) { tankButton(c, t); }});
    // Both states take the same size, so swapping one picture for the other does not shift the
    // border.
    const int boxW = int(slots::kTankBoxW), boxH = int(slots::kTankBoxH);
    cat.addFrame(kUpgrade,
                 {"upgrade_scene_tank_box_selected.png", boxW, boxH, [](Canvas& c) { tankBox(c, true); }});
    cat.addFrame(kUpgrade,
                 {"upgrade_scene_tank_box_normal.png", boxW, boxH, [](Canvas& c) { tankBox(c, false); }});
    cat.addFrame(kUpgrade, {"upgrade_scene_tank_box_currentsign.png", int(slots::kSignW), int(slots::kSignH),
                            [](Canvas& c) {
                                cairo_t* cr = c.cr();
                                roundRect(cr, 4, 4, c.w() - 8, c.h() - 8, 14);
                                fillBody(cr, {hex(0x3fbf3a), 4, c.h() - 4, 2.5, 0.5, 3, 0.35});
                                TextStyle st = labelStyle();
                                st.size = 30;
                                st.outline = hex(0x0a3a06);
                                textBlock(cr, words("upgrade_scene_tank_box_currentsign.png"), 10, 6,
                                          c.w() - 20, c.h() - 12, st);
                            }});
    // The first number in the name is the tank and the second the slot: upgrade_items2_3.png is
    // the laser button of tank 2.
    for (int t = 1; t <= 3; ++t)
        for (int s = 1; s <= 3; ++s)
            cat.addFrame(kUpgrade, {fmt("upgrade_items%d_%d.png", t, s), kItemW, kItemH,
                                    [t, s](Canvas& c) { weaponButton(c, t, s); }});
    for (int k = 1; k <= 3; ++k)
        cat.addFrame(kUpgrade,
                     {fmt("upgrade_energy_index%d.png", k), kItemW, kItemH, [k](Canvas& c) { pip(c, k); }});
    cat.addFrame(kUpgrade,
                 {"upgrade_max_title.png", int(slots::kMaxTitleW), int(slots::kMaxTitleH), [](Canvas& c) {
                      TextStyle st = titleStyle();
                      st.top = hex(0xffffff);
                      st.bottom = hex(0xff5a3a);
                      textImage(c, "upgrade_max_title.png", st);
                  }});
    // The arm parts have fixed sizes that their drawing leans on: the beam's block is 104 wide,
    // which leaves 18 on each side of this 140 wide canvas.
    cat.addFrame(kUpgrade, {"Mechanical-arm1.png", 140, 280, armBeam});
    cat.addFrame(kUpgrade, {"Mechanical-arm2.png", 70, 160, armClaw});
    cat.addFrame(kUpgrade, {"Mechanical-arm3.png", 180, 70, armHub});
    cat.addFrame(kUpgrade, {"Mechanical-arm4.png", 50, 200, armHose});

    // The count of ten is also built into transform(), in its divisor of 9 and its stars on frame
    // 10, so all of these must change together.
    for (int f = 1; f <= 10; ++f)
        cat.addFrame(kUnlock,
                     {fmt("tank2_transform%d.png", f), 330, 210, [f](Canvas& c) { transform(c, f); }});
    // The name is given twice, once for the picture and once to fetch its words; when renaming,
    // change both and the key in the word table.
    cat.addFrame(kUnlock, {"upgrade_scene_unlock_text_coins.png", 620, 80, [](Canvas& c) {
                               textImage(c, "upgrade_scene_unlock_text_coins.png", titleStyle());
                           }});
    cat.addFrame(kUnlock, {"upgrade_scene_increase_text_tank2.png", 620, 100, [](Canvas& c) {
                               textImage(c, "upgrade_scene_increase_text_tank2.png", bodyStyle());
                           }});
    cat.addFrame(kUnlock, {"mission_map_unlock_btn.png", 280, 96, [](Canvas& c) {
                               pillButton(c, Tone::Green, word("mission_map_unlock_btn.png"));
                           }});
}

}  // namespace assetgen::ui
