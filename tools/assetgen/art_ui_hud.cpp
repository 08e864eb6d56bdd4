// The in-game overlay: HP and energy gauges with their bar images, coins, the stage progress bar, pause
// and upgrade buttons, the pause layer's words and the two character-map digit fonts.
#include "screens/hud/hud_slots.h"
#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen::ui {

namespace {

// Sheet that takes the frames added with addFrame below; the bar images and digit strips go
// through addImage under paths of their own instead.
const char* kHud = "ui/GameScene.plist";

// The bar node is centred 20 points right of its frame's centre; these sizes keep it in the frame's slot.
constexpr int kHpFrameW = 390, kHpFrameH = 46, kHpBarW = 300, kHpBarH = 20;
// With these widths gaugeFrame puts the slot at x 65 to 365 for both gauges, so the HP and energy
// bars line up when their frames do. Change a bar size and its frame has to be checked again.
constexpr int kPwFrameW = 390, kPwFrameH = 30, kPwBarW = 300, kPwBarH = 12;

// Indexed by armour level, so it needs one entry for each level the loop in addHudArt runs
// through, 0 to 3.
const Rgb kArmour[4] = {hex(0x4fd04a), hex(0x30c8e8), hex(0x8a6aff), hex(0xffc020)};

// Paints back to front: the plate and its brass rim, the dark groove for the bar, the icon in the
// space left of the groove, then the stars over the icon's foot. The bar itself is a separate
// image from barImage and is not drawn here.
void gaugeFrame(Canvas& c, int barW, int barH, Rgb accent, int stars, bool heart) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // The 20 is the bar node's offset from the frame's centre. For HP, 390 / 2 + 20 - 300 / 2
    // gives x 65, and 46 / 2 - 20 / 2 gives y 13.
    double slotX = W / 2 + 20 - barW / 2.0, slotY = H / 2 - barH / 2.0;
    roundRect(cr, 2, 2, W - 4, H - 4, H / 2 - 2);
    fillGradient(cr, 2, H - 2, {hex(0x3a4656), hex(0x1a222c)}, 0.95);
    roundRect(cr, 2, 2, W - 4, H - 4, H / 2 - 2);
    outlinePath(cr, hex(0xd9a441), 2);
    // The groove is 3 points larger than the bar on each side, which leaves a dark edge showing
    // around it. A radius of half its height makes the ends fully round.
    roundRect(cr, slotX - 3, slotY - 3, barW + 6, barH + 6, (barH + 6) / 2.0);
    setRgb(cr, hex(0x05080c));
    cairo_fill(cr);
    // Centres the icon between the frame's left edge and the groove, nudged 2 points right. The
    // smaller of the two limits sets its size: for HP min(40, 55) is 40, for energy min(24, 55) is
    // 24.
    double ix = (slotX - 3) / 2 + 2, iy = H / 2, s = std::min(H - 6, slotX - 10);
    if (heart) {
        cairo_new_path(cr);
        // The outline starts at the bottom tip, goes up the left lobe to the notch and comes back
        // down the right lobe to the same tip, so it closes by itself.
        cairo_move_to(cr, ix, iy + s * 0.38);
        cairo_curve_to(cr, ix - s * 0.6, iy - s * 0.05, ix - s * 0.25, iy - s * 0.55, ix, iy - s * 0.2);
        cairo_curve_to(cr, ix + s * 0.25, iy - s * 0.55, ix + s * 0.6, iy - s * 0.05, ix, iy + s * 0.38);
        fillBody(cr, {accent, iy - s * 0.45, iy + s * 0.38, 1.5, 0.6, 2, 0.3});
    } else {
        polyPath(cr,
                 {ix + s * 0.1, iy - s * 0.45, ix - s * 0.22, iy + s * 0.05, ix, iy + s * 0.05, ix - s * 0.1,
                  iy + s * 0.45, ix + s * 0.24, iy - s * 0.08, ix + s * 0.02, iy - s * 0.08});
        fillBody(cr, {accent, iy - s * 0.45, iy + s * 0.45, 1.2, 0.6, 2, 0.3});
    }
    // Armour level as up to three small stars across the foot of the icon.
    for (int i = 0; i < 3 && stars > 0; ++i) {
        // Stars sit 12 points apart around the icon's centre line. Level 0 skips the loop
        // altogether; level 2 gives two yellow stars and one dark one, so the row keeps its width
        // from level 1 up.
        double x = ix + (i - 1) * 12, y = H - 8;
        starPath(cr, x, y, 5.5, 2.4, 5, -M_PI / 2);
        setRgb(cr, i < stars ? hex(0xffe040) : hex(0x3a3a3a));
        // The path has to survive the fill, because outlinePath strokes whatever path is current.
        cairo_fill_preserve(cr);
        outlinePath(cr, hex(0x2a1a00), 1);
    }
}

// Draws either the empty trough or the full bar at the same size, so that one can lie exactly over
// the other. The colour matters to the full bar alone.
void barImage(Canvas& c, Rgb col, bool fill) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    if (!fill) {
        cairo_rectangle(cr, 0, 0, W, H);
        fillGradient(cr, 0, H, {hex(0x0a0e14), hex(0x202a36)});
        // Nine ticks at the tenths: for a width of 300 they fall at 30, 60 and so on to 270. The
        // right end gets none because the loop stops before W.
        for (double x = W / 10; x < W; x += W / 10) {
            cairo_rectangle(cr, x - 0.5, 0, 1, H);
            setRgb(cr, {1, 1, 1}, 0.06);
            cairo_fill(cr);
        }
        return;
    }
    // Square ends: the bar is cropped from the right, so rounded ends would look chopped.
    cairo_rectangle(cr, 0, 0, W, H);
    fillGradient(cr, 0, H, {shade(col, 0.55), col, shade(col, -0.35)});
    // The sheen runs the full width, so a bar cropped at any point still looks the same at its cut
    // end.
    cairo_rectangle(cr, 0, 1, W, H * 0.3);
    setRgb(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
    // Same spacing as the trough's ticks, so the marks coincide and do not shift as the bar
    // empties over them.
    for (double x = W / 10; x < W; x += W / 10) {
        cairo_rectangle(cr, x - 0.5, 0, 1, H);
        setRgb(cr, shade(col, -0.5), 0.35);
        cairo_fill(cr);
    }
}

// One row of ten 24 x 32 glyph cells from '0'.
void digitFont(Canvas& c, Rgb top, Rgb bottom, Rgb outline) {
    // Works in two passes: measure all ten digits at a trial size, then draw them at one common
    // scale. Scaling each digit to its own cell would give digits of uneven height.
    cairo_t* cr = c.cr();
    TextStyle st;
    st.size = 34;
    st.top = top;
    st.bottom = bottom;
    st.outline = outline;
    st.outlineW = 2.2;
    st.shadow = 1.5;
    double widest = 0, tallest = 0;
    for (int k = 0; k < 10; ++k) {
        TextBox b = measureText(cr, std::string(1, char('0' + k)), st);
        widest = std::max(widest, b.w);
        tallest = std::max(tallest, b.h);
    }
    // Leaves 2 points spare across and 1 down in a 24 x 32 cell. If the widest digit measured 20
    // and the tallest 40, the factors would be 1.1 and 0.775, and 0.775 wins.
    double k = std::min(22.0 / widest, 31.0 / tallest);
    st.size *= k;
    // Outline and shadow scale with the size, otherwise the stroke would take up more of the cell
    // than was measured.
    st.outlineW *= k;
    st.shadow *= k;
    for (int d = 0; d < 10; ++d) {
        cairo_save(cr);
        // Digit 3 owns x 72 to 96 and is centred at 84. The clip stops its outline or shadow from
        // marking a neighbour's cell, and the restore is needed because cairo clips only ever
        // shrink: a second cell would otherwise have nothing left to draw in.
        cairo_rectangle(cr, d * 24, 0, 24, 32);
        cairo_clip(cr);
        drawText(cr, std::string(1, char('0' + d)), d * 24 + 12, 16, st);
        cairo_restore(cr);
    }
}

void runCoins(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, 6, 6, W - 12, H - 12, 20);
    fillGradient(cr, 6, H - 6, {hex(0x2a3a50), hex(0x101824)}, 0.9);
    roundRect(cr, 6, 6, W - 12, H - 12, 20);
    outlinePath(cr, hex(0xd9a441), 3);
    // The coin covers x 20 to 68, which is why the wording's box starts at 74.
    coinIcon(cr, 44, 40, 24);
    TextStyle st = titleStyle();
    st.size = 46;
    textBlock(cr, words("unlimited_coins_display.png"), 74, 12, W - 90, 56, st);
    // The slot the run's coins are written in.
    const hud_slots::Box& slot = hud_slots::kRunCoinsSlot;
    // Slot positions count up from the bottom edge while the canvas counts down from the top,
    // hence the flip. In a canvas 100 high, a slot at y 10 with height 30 has its top at 60.
    roundRect(cr, slot.x, H - slot.y - slot.h, slot.w, slot.h, 12);
    setRgb(cr, hex(0x000000), 0.45);
    cairo_fill(cr);
}

// The word stands on the baseline of the digits written beside it.
void bestWord(Canvas& c) {
    cairo_t* cr = c.cr();
    // Taking the first line requires the name to have wording; front() on an empty list is
    // undefined.
    const std::string word = words("gaming_scene_highest_score.png").front();
    const double baseline = c.h() - hud_slots::kBestBaseline;
    // Narrow enough to stay on screen where the HUD centres it, 60 points from the left edge.
    TextStyle st = fitText(cr, word, titleStyle(), 116, baseline - 4);
    // Measured with the fitted style, since the height depends on the final size. Text is drawn
    // around its centre, so going up half the height rests it on the baseline: baseline 30 and
    // height 20 give a centre of 20.
    TextBox box = measureText(cr, word, st);
    drawText(cr, word, c.w() / 2, baseline - box.h / 2, st);
}

}  // namespace

// Registers each picture as a name, a size and a function that paints a canvas of that size. The
// painters capture the level by value, so each keeps its own even if it is run after the loop has
// moved on.
void addHudArt(Catalogue& cat) {
    for (int lv = 0; lv <= 3; ++lv) {
        cat.addFrame(kHud, {fmt("gaming_scene_index_hp1_lv%d.png", lv), kHpFrameW, kHpFrameH,
                            [lv](Canvas& c) { gaugeFrame(c, kHpBarW, kHpBarH, hex(0xff4a4a), lv, true); }});
        cat.addImage({fmt("ui/gaming_scene_index_hp2_lv%d.png.webp", lv), kHpBarW, kHpBarH,
                      [lv](Canvas& c) { barImage(c, kArmour[lv], false); }});
        cat.addImage({fmt("ui/gaming_scene_index_hp3_lv%d.png.webp", lv), kHpBarW, kHpBarH,
                      [lv](Canvas& c) { barImage(c, kArmour[lv], true); }});
    }
    cat.addFrame(kHud, {"gaming_scene_index_pw1.png", kPwFrameW, kPwFrameH,
                        [](Canvas& c) { gaugeFrame(c, kPwBarW, kPwBarH, hex(0xffd040), 0, false); }});
    cat.addImage({"ui/gaming_scene_index_pw2.png.webp", kPwBarW, kPwBarH,
                  [](Canvas& c) { barImage(c, hex(0xffa020), false); }});
    cat.addImage({"ui/gaming_scene_index_pw3.png.webp", kPwBarW, kPwBarH,
                  [](Canvas& c) { barImage(c, hex(0xffb020), true); }});
    // The 240 x 32 size is ten of digitFont's 24 x 32 cells; the two must change together.
    cat.addImage({"ui/labelatlasimg.png.webp", 240, 32,
                  [](Canvas& c) { digitFont(c, hex(0xffffff), hex(0xffd040), hex(0x3a1a00)); }});
    cat.addImage({"ui/labelatlasimg_green.png.webp", 240, 32,
                  [](Canvas& c) { digitFont(c, hex(0xeaffd0), hex(0x4fd04a), hex(0x0a2a06)); }});

    // Centred one point high because coinIcon's dark edge hangs below the face: the face ends at y
    // 59, the edge at about 61.
    cat.addFrame(kHud, {"coins_sign.png", 64, 64, [](Canvas& c) { coinIcon(c.cr(), 32, 31, 28); }});
    cat.addFrame(kHud, {"unlimited_coins_display.png", int(hud_slots::kRunCoinsW), int(hud_slots::kRunCoinsH),
                        runCoins});
    cat.addFrame(
        kHud, {"gaming_scene_highest_score.png", int(hud_slots::kBestW), int(hud_slots::kBestH), bestWord});
    cat.addFrame(kHud, {"gaming_scene_upgrade_btn.png", 180, 80, [](Canvas& c) {
                            pillButton(c, Tone::Orange, word("gaming_scene_upgrade_btn.png"));
                        }});
    cat.addFrame(kHud, {"pause_btn.png", 84, 84, [](Canvas& c) {
                            // The centre repeats the one-point lift inside roundButton. At 84 x 84
                            // the icon radius is 30, giving two bars 9.6 wide with a gap of 9.6
                            // between them.
                            double r = roundButton(c, Tone::Blue), cx = c.w() / 2, cy = c.h() / 2 - 1;
                            for (int k = -1; k <= 1; k += 2) {
                                roundRect(c.cr(), cx + k * r * 0.32 - r * 0.16, cy - r * 0.55, r * 0.32,
                                          r * 1.1, 3);
                                fillBody(c.cr(), {{1, 1, 1}, cy - r * 0.55, cy + r * 0.55, 2, 0.2, 2, 0.2});
                            }
                        }});
    cat.addFrame(kHud, {"gaming_progress_bar.png", 400, 18, [](Canvas& c) {
                            cairo_t* cr = c.cr();
                            // The rim's outer half stays one point inside the frame.
                            roundRect(cr, 2, 2, c.w() - 4, c.h() - 4, 7);
                            fillGradient(cr, 2, c.h() - 2, {hex(0x0a0e14), hex(0x2a3646)}, 0.9);
                            roundRect(cr, 2, 2, c.w() - 4, c.h() - 4, 7);
                            outlinePath(cr, hex(0xd9a441), 2);
                            // Seven marks split the bar into eighths, at x 50, 100 and so on to
                            // 350.
                            for (int i = 1; i < 8; ++i) {
                                cairo_rectangle(cr, i * c.w() / 8 - 1, 5, 2, c.h() - 10);
                                setRgb(cr, {1, 1, 1}, 0.25);
                                cairo_fill(cr);
                            }
                        }});
    cat.addFrame(kHud, {"gaming_progress_dot_green.png", 30, 30, [](Canvas& c) {
                            cairo_new_path(c.cr());
                            cairo_arc(c.cr(), 15, 15, 11, 0, 2 * M_PI);
                            fillBody(c.cr(), {hex(0x4fd04a), 4, 26, 2, 0.6, 3, 0.3});
                            tankSide(c.cr(), 0, 15, 15, 14);
                        }});
    cat.addFrame(kHud, {"gaming_progress_dot_red.png", 36, 36, [](Canvas& c) {
                            cairo_t* cr = c.cr();
                            // The glow goes first so that the disc covers its middle and leaves a
                            // halo around the rim.
                            glow(cr, 18, 18, 18, hex(0xff3020), 0.6, 0.3);
                            cairo_new_path(cr);
                            cairo_arc(cr, 18, 18, 12, 0, 2 * M_PI);
                            fillBody(cr, {hex(0xe0302a), 6, 30, 2, 0.6, 3, 0.3});
                            glyphIcon(cr, "!", 18, 18, 18);
                        }});
    cat.addFrame(kHud, {"gaming_progress_boss_text.png", 90, 40, [](Canvas& c) {
                            TextStyle st = titleStyle();
                            st.top = hex(0xffe0d0);
                            st.bottom = hex(0xff4a2a);
                            st.outline = hex(0x3a0606);
                            textImage(c, "gaming_progress_boss_text.png", st);
                        }});
    cat.addFrame(kHud, {"game_paused_title.png", 560, 110, [](Canvas& c) {
                            TextStyle st = titleStyle();
                            // This is a ceiling, not the final size: textBlock reduces it if the
                            // words do not fit the frame.
                            st.size = 96;
                            textImage(c, "game_paused_title.png", st);
                        }});
    cat.addFrame(kHud, {"back_game_menu_btn.png", 340, 100,
                        [](Canvas& c) { pillButton(c, Tone::Blue, word("back_game_menu_btn.png")); }});
    cat.addFrame(kHud, {"continue_game_btn.png", 340, 100,
                        [](Canvas& c) { pillButton(c, Tone::Green, word("continue_game_btn.png")); }});
}

}  // namespace assetgen::ui
