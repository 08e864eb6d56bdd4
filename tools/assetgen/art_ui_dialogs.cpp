// Dialog words and buttons: options switches, win and loss texts, notices, the lottery prizes and the
// in-game weapon pickup notices.
#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen::ui {

namespace {

const char* kDialog = "ui/Dialog.plist";

// Starts from the title style and changes only the three colours, so later changes to the title's
// other settings carry over here and to coolStyle.
TextStyle failStyle() {
    TextStyle st = titleStyle();
    st.top = hex(0xffe0d0);
    st.bottom = hex(0xff4a2a);
    st.outline = hex(0x3a0606);
    return st;
}

TextStyle coolStyle() {
    TextStyle st = titleStyle();
    st.top = hex(0xffffff);
    st.bottom = hex(0x7fd8ff);
    st.outline = hex(0x0c2a4a);
    return st;
}

void switchImage(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    // Half the height inside the 6-unit margin, which makes the ends of the switch full half
    // circles. The inner shape is inset by 3 and its radius shrinks by 3 as well, so the border
    // stays even.
    double W = c.w(), H = c.h(), r = (H - 12) / 2;
    roundRect(cr, 6, 6, W - 12, H - 12, r);
    setRgb(cr, hex(0x0c1420));
    cairo_fill(cr);
    roundRect(cr, 9, 9, W - 18, H - 18, r - 3);
    fillGradient(cr, 9, H - 9,
                 on ? std::initializer_list<Rgb>{hex(0x1f7a1a), hex(0x4fd04a)}
                    : std::initializer_list<Rgb>{hex(0x3a3e44), hex(0x60666e)});
    TextStyle st = labelStyle();
    st.size = H * 0.5;
    st.outlineW = 2;
    st.shadow = 1.5;
    // The knob goes to the right for on and to the left for off, and the word is centred in the
    // space left over. At 170 by 72, r is 30: on puts the knob at 134 and the word at 58, off puts
    // them at 36 and 115.
    double knobX = on ? W - 6 - r : 6 + r;
    drawText(cr, on ? "ON" : "OFF", on ? (6 + W - 2 * r) / 2 : (W + 2 * r) / 2, H / 2, st);
    cairo_new_path(cr);
    cairo_arc(cr, knobX, H / 2, r - 4, 0, 2 * M_PI);
    fillBody(cr, {hex(0xe8ecf0), H / 2 - r, H / 2 + r, 2, 0.6, 3, 0.35});
}

// Takes items 1 to 8, numbered as on the wheel: 1 to 5 are coins and 6 to 8 are skills. Anything
// below 1 would read before the start of the coin table.
void prize(Canvas& c, int item) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // Glow and rays behind the prize, flattened so they end four points below the frame's top.
    double r = W * 0.45, cy = H * 0.4;
    cairo_save(cr);
    cairo_translate(cr, W / 2, cy);
    // At 240 by 220, r is 108 and cy is 88, so the height is scaled by 84/108, about 0.78. The
    // rays then reach 84 up from the centre. The cap at 1 prevents stretching when the frame is
    // tall enough.
    cairo_scale(cr, 1, std::min(1.0, (cy - 4) / r));
    glow(cr, 0, 0, r, hex(0xfff0a0), 0.5, 0.2);
    // Twelve rays start 30 degrees apart and are each about 10 degrees wide. They are gathered
    // into one path and filled together.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, a, a + 0.18);
        cairo_close_path(cr);
    }
    // The path survives the restore, because Cairo has already transformed its points and does not
    // save the path with the state. The fill below therefore still draws the flattened rays.
    cairo_restore(cr);
    setRgb(cr, hex(0xffe08a), 0.3);
    cairo_fill(cr);
    if (item <= 5) {
        int coins[5] = {3, 5, 8, 11, 14};
        coinPile(cr, W / 2, H * 0.36, W * 0.6, coins[item - 1]);
    } else {
        skillIcon(cr, item - 6, W / 2, H * 0.38, H * 0.5);
    }
    TextStyle st = titleStyle();
    st.size = 40;
    // Uses the same text entry as the wheel's sector, here as a list of lines, so both places name
    // the prize alike.
    textBlock(cr, words(fmt("lottery_each_item%d.png", item)), 4, H * 0.72, W - 8, H * 0.26, st);
}

// k runs from 1 to 3, as in the frame names, so it is lowered by one to index the weapon table.
void weaponNotice(Canvas& c, int k) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, 6, 6, W - 12, H - 12, 20);
    fillGradient(cr, 6, H - 6, {hex(0x1c3450), hex(0x0c1828)}, 0.88);
    roundRect(cr, 6, 6, W - 12, H - 12, 20);
    outlinePath(cr, hex(0xd9a441), 3);
    Weapon w[3] = {Weapon::Spread, Weapon::Laser, Weapon::Homing};
    glow(cr, 76, H / 2, 60, hex(0x60c0ff), 0.4, 0.2);
    weaponIcon(cr, w[k - 1], 76, H / 2, 100);
    // Needs two entries: a small line on top and a larger one below. Both start at 140, to the
    // right of the 100-wide icon centred at 76.
    const std::vector<std::string>& l = words(fmt("gaming_scene_offered_weapon%d.png", k));
    textBlock(cr, {l[0]}, 140, 14, W - 160, 50, bodyStyle());
    TextStyle t = titleStyle();
    t.size = 60;
    textBlock(cr, {l[1]}, 140, 62, W - 160, 70, t);
}

// One text-only picture. The name serves both as the frame name and as the key for its words, and
// w and h are the frame size the text is drawn into.
struct Text {
    const char* name;
    int w, h;
    int style;  // 0 title, 1 body, 2 failure, 3 cool
};

const Text kTexts[] = {
    {"setting_text_music.png", 220, 80, 3},
    {"setting_text_sound.png", 220, 80, 3},
    {"pop_up_text_upgrade_max.png", 580, 130, 1},
    {"gamepass_title_text_mission_complete.png", 640, 100, 0},
    {"gamepass_text_mission_complete.png", 420, 70, 1},
    {"gamepass_title_text_mission_failure.png", 640, 100, 2},
    {"gamepass_text_mission_failure.png", 580, 130, 1},
    {"ticket_not_enough_text.png", 580, 130, 1},
    {"lottery_congrat_title_text.png", 640, 100, 0},
    {"lottery_description_text.png", 360, 70, 1},
    {"pop_up_text_unlimited_mode.png", 580, 130, 1},
    {"unlimited_title_text.png", 520, 100, 2},
    {"unlimited_description_text.png", 520, 70, 1},
    {"autoupgrade_title_text.png", 560, 100, 0},
    {"pop_up_text_autoupgrade_coins.png", 620, 130, 1},
};

// One button with a caption. As with the texts, the name is also the key for the caption, so a new
// row needs a matching text entry.
struct Button {
    const char* name;
    int w, h;
    Tone tone;
};

const Button kButtons[] = {
    {"confirm_btn.png", 240, 90, Tone::Green},
    {"next_challenge_btn.png", 340, 96, Tone::Orange},
    {"mission_map_upgrade_btn.png", 260, 90, Tone::Blue},
    {"mission_map_tryagain_btn.png", 260, 90, Tone::Green},
    {"mission_map_quit_btn.png", 260, 90, Tone::Red},
    {"gamepass_quit_btn.png", 260, 90, Tone::Red},
    {"gamepass_try_again_btn.png", 260, 90, Tone::Green},
};

}  // namespace

void addDialogArt(Catalogue& cat) {
    for (const Text& t : kTexts) {
        // Name and style are copied into the drawing function, so it does not depend on the loop's
        // reference to the table row.
        std::string name = t.name;
        int style = t.style;
        cat.addFrame(kDialog, {name, t.w, t.h, [name, style](Canvas& c) {
                                   TextStyle st = style == 0   ? titleStyle()
                                                  : style == 1 ? bodyStyle()
                                                  : style == 2 ? failStyle()
                                                               : coolStyle();
                                   // Body text is drawn at 48 and the three heading styles at 84.
                                   // This must come after the style is chosen, since choosing it
                                   // replaces the whole structure.
                                   st.size = style == 1 ? 48 : 84;
                                   textImage(c, name, st);
                               }});
    }
    for (const Button& b : kButtons) {
        std::string name = b.name;
        Tone tone = b.tone;
        cat.addFrame(kDialog, {name, b.w, b.h, [name, tone](Canvas& c) { pillButton(c, tone, word(name)); }});
    }
    cat.addFrame(kDialog, {"setting_btn_enabled.png", 170, 72, [](Canvas& c) { switchImage(c, true); }});
    cat.addFrame(kDialog, {"setting_btn_disabled.png", 170, 72, [](Canvas& c) { switchImage(c, false); }});
    // The numbers 1 to 8 must keep the same meaning as the item values in the wheel's sector
    // table, or the wheel would show one prize and this picture another.
    for (int i = 1; i <= 8; ++i)
        cat.addFrame(kDialog, {fmt("lottery_each_item%d.png", i), 240, 220, [i](Canvas& c) { prize(c, i); }});
    for (int k = 1; k <= 3; ++k)
        cat.addFrame(kDialog, {fmt("gaming_scene_offered_weapon%d.png", k), 460, 150,
                               [k](Canvas& c) { weaponNotice(c, k); }});
}

}  // namespace assetgen::ui
