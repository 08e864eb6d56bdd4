// Text pictures of play: start and end banners, the level number digits, the combo caption and digits,
// and the aim marker. Digit frames of one prefix share a size and keep the glyph inside the label step.
#include <algorithm>

#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

const char* kGamePic = "game/GamePic.plist";

// Sets colours only; size, outline width and shadow keep the TextStyle defaults until a caller
// changes them.
TextStyle gold() {
    TextStyle st;
    st.top = hex(0xfffbe0);
    st.bottom = hex(0xffaa10);
    st.outline = hex(0x4a1a00);
    return st;
}

TextStyle steel() {
    TextStyle st;
    st.top = hex(0xffffff);
    st.bottom = hex(0x7fd8ff);
    st.outline = hex(0x0c2a4a);
    return st;
}

// The ribbon is painted first so the words lie on it. The style comes by value, so fitting it to
// this frame leaves the caller's copy alone.
void banner(Canvas& c, const std::string& text, TextStyle st, bool ribbon) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    if (ribbon) {
        // A dark slanted ribbon behind the words with bright edges.
        polyPath(cr, {W * 0.04, H * 0.2, W * 0.98, H * 0.2, W * 0.96, H * 0.82, W * 0.02, H * 0.82});
        fillGradient(cr, H * 0.2, H * 0.82, {hex(0x3a1a08), hex(0x1a0a04)}, 0.75);
        // The bright lines take the ribbon's own top and bottom y, and the text's lower colour, so
        // both match the words.
        for (double y : {H * 0.2, H * 0.82}) {
            cairo_new_path(cr);
            cairo_move_to(cr, W * 0.03, y);
            cairo_line_to(cr, W * 0.97, y);
            setRgb(cr, st.bottom, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    // Leaves 20 units free at each side and 4 above and below; a 660 x 140 frame gives the text
    // 620 x 132.
    st = fitText(cr, text, st, W - 40, H - 8);
    drawText(cr, text, W / 2, H / 2, st);
}

// Digit glyph centred in a frame whose step (0.55 or 0.25 of the width) must hold it.
void digit(Canvas& c, int d, TextStyle st, double stepFraction) {
    cairo_t* cr = c.cr();
    // Needs d from 0 to 9, since the character is computed from '0'.
    std::string s(1, char('0' + d));
    // One size for all ten digits: the widest ("0".."9") decides.
    double maxW = c.w() * stepFraction - 2;
    // Each round shrinks by 5%, and 40 rounds end near 13% of the starting size, so the loop
    // finishes even if nothing fits. An 84 wide frame with step 0.55 allows 44.2 for the glyph; a
    // 160 wide one with step 0.25 allows 38.
    for (int i = 0; i < 40; ++i) {
        double widest = 0, tallest = 0;
        for (int k = 0; k <= 9; ++k) {
            TextBox b = measureText(cr, std::string(1, char('0' + k)), st);
            widest = std::max(widest, b.w);
            tallest = std::max(tallest, b.h);
        }
        // Tested before shrinking, so a style that already fits keeps its size.
        if (widest <= maxW && tallest <= c.h() - 4) break;
        // Outline and shadow shrink with the letters, which keeps their proportions and counts
        // towards the same limit.
        st.size *= 0.95;
        st.outlineW *= 0.95;
        st.shadow *= 0.95;
    }
    drawText(cr, s, c.w() / 2, c.h() / 2, st);
}

void reticle(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, R = c.w() / 2 - 4;
    // Frames 1 to 6 map to k = 0 to 1 in steps of 0.2, which moves the colour from green to yellow
    // and strengthens the glow.
    double k = (f - 1) / 5.0;
    Rgb col = mix(hex(0x6aff6a), hex(0xfff05a), k);
    glow(cr, cx, cy, R * 0.5, col, 0.25 + 0.2 * k, 0.2);
    for (int ring = 0; ring < 2; ++ring) {
        // Only the outer ring grows. In a 110 wide frame R is 51, so its radius goes from about
        // 41.8 to 44.9 while the inner one stays near 23.
        double r = ring == 0 ? R * (0.82 + 0.06 * k) : R * 0.45;
        for (int q = 0; q < 4; ++q) {
            // Trims 0.25 radians from both ends of each quarter. The gaps fall on the axes, where
            // the four pointers are drawn.
            double a0 = q * M_PI / 2 + 0.25, a1 = a0 + M_PI / 2 - 0.5;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r, a0, a1);
            setRgb(cr, hex(0x0a2a0a), 0.8);
            cairo_set_line_width(cr, ring == 0 ? 7 : 5);
            // Keeps the arc for the second, narrower stroke. On the outer ring 7 under 3.5 leaves
            // a dark edge of 1.75 on either side.
            cairo_stroke_preserve(cr);
            setRgb(cr, col);
            cairo_set_line_width(cr, ring == 0 ? 3.5 : 2.5);
            cairo_stroke(cr);
        }
    }
    for (int q = 0; q < 4; ++q) {
        double a = q * M_PI / 2;
        // Each pointer has its tip at R and its base at 0.7 R, so it points away from the centre.
        polyPath(cr, {cx + std::cos(a) * R, cy + std::sin(a) * R, cx + std::cos(a + 0.12) * (R * 0.7),
                      cy + std::sin(a + 0.12) * (R * 0.7), cx + std::cos(a - 0.12) * (R * 0.7),
                      cy + std::sin(a - 0.12) * (R * 0.7)});
        setRgb(cr, col);
        cairo_fill_preserve(cr);
        outlinePath(cr, hex(0x0a2a0a), 1.5);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
    setRgb(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

void addBannerArt(Catalogue& cat) {
    cat.addFrame(kGamePic, {"gaming_scene_mission_start_text.png", 660, 140, [](Canvas& c) {
                                TextStyle st = gold();
                                st.size = 110;
                                st.outlineW = 6;
                                st.shadow = 6;
                                banner(c, "MISSION START", st, true);
                            }});
    cat.addFrame(kGamePic, {"unlimited_start_text.png", 520, 90, [](Canvas& c) {
                                TextStyle st = steel();
                                st.size = 72;
                                banner(c, "ENDLESS MODE", st, false);
                            }});
    cat.addFrame(kGamePic, {"gaming_scene_mission_complete_text.png", 760, 140, [](Canvas& c) {
                                TextStyle st = gold();
                                st.size = 110;
                                st.outlineW = 6;
                                st.shadow = 6;
                                banner(c, "MISSION COMPLETE", st, true);
                            }});
    // "MISSION" stands at -120 and "NO." at +120 with the number after it at +180: the first word is
    // drawn against the right edge of its frame so the line reads as one.
    cat.addFrame(kGamePic, {"gaming_scene_text_di.png", 300, 100, [](Canvas& c) {
                                TextStyle st = steel();
                                st.size = 84;
                                st = fitText(c.cr(), "MISSION", st, 250, 96);
                                TextBox b = measureText(c.cr(), "MISSION", st);
                                // drawText centres on x, so half the measured width is taken off.
                                // A word 250 wide is centred at 171 and spans 46 to 296, leaving 4
                                // units at the right.
                                drawText(c.cr(), "MISSION", c.w() - 4 - b.w / 2, c.h() / 2, st);
                            }});
    cat.addFrame(kGamePic, {"gaming_scene_text_guan.png", 120, 100, [](Canvas& c) {
                                TextStyle st = steel();
                                st.size = 84;
                                st = fitText(c.cr(), "NO.", st, 112, 96);
                                drawText(c.cr(), "NO.", c.w() / 2, c.h() / 2, st);
                            }});
    for (int d = 0; d <= 9; ++d)
        cat.addFrame(kGamePic, {fmt("level_digit%d.png", d), 84, 100, [d](Canvas& c) {
                                    TextStyle st = gold();
                                    st.size = 96;
                                    st.outlineW = 4;
                                    // The step fraction must match the spacing at which the digits
                                    // are laid out: 0.55 of 84 is 46.2 here, while the combo
                                    // digits use 0.25 of 160, which is 40.
                                    digit(c, d, st, 0.55);
                                }});
    for (int f = 1; f <= 6; ++f)
        cat.addFrame(kGamePic,
                     {fmt("gaming_scene_target%d.png", f), 110, 110, [f](Canvas& c) { reticle(c, f); }});

    const char* combo = "game/Hitlianji.plist";
    cat.addFrame(combo, {"Hitlianji_hanzi.png", 150, 70, [](Canvas& c) {
                             TextStyle st;
                             st.size = 60;
                             st.top = hex(0xffffff);
                             st.bottom = hex(0xff5a3a);
                             st.outline = hex(0x3a0606);
                             st.skew = 0.12;
                             // The limits leave 3 units at each side and 2 above and below in the
                             // 150 x 70 frame.
                             st = fitText(c.cr(), "COMBO", st, 144, 66);
                             drawText(c.cr(), "COMBO", c.w() / 2, c.h() / 2, st);
                         }});
    for (int d = 0; d <= 9; ++d)
        cat.addFrame(combo, {fmt("Hitlianji%d.png", d), 160, 72, [d](Canvas& c) {
                                 TextStyle st;
                                 st.size = 70;
                                 st.top = hex(0xfff8d0);
                                 st.bottom = hex(0xff7a1a);
                                 st.outline = hex(0x3a0a00);
                                 st.outlineW = 3.5;
                                 st.shadow = 3;
                                 digit(c, d, st, 0.25);
                             }});
}

}  // namespace assetgen
