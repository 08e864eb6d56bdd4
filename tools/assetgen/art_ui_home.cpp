// Shared buttons, the home screen, the dialog panels and the full-screen backgrounds behind the menus.
#include "screens/dialogs/dialog_slots.h"
#include "screens/hud/hud_slots.h"
#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/families.h"
#include "tools/assetgen/scene_kit.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen::ui {

namespace {

const char* kCommon = "ui/Common.plist";
const char* kHome = "ui/HomeScene.plist";
const char* kDialogBg = "ui/DialogBG.plist";

// Wide enough that long phones (20:9) show no bars; the height is fixed.
constexpr int kWideW = 1708, kScreenH = 768;

// skill must be 0 to 2, as it indexes the colours directly. The frame names count from 1, and
// addCommonArt does the conversion.
void skillButton(Canvas& c, int skill) {
    cairo_t* cr = c.cr();
    Tone tones[3] = {Tone::Orange, Tone::Blue, Tone::Red};
    double cx = c.w() / 2, cy = c.h() / 2 - 4;
    double r = roundButton(c, tones[skill]);
    // The icon is sized from the radius that roundButton returns and raised by a quarter of it,
    // which makes room for the count plate below.
    skillIcon(cr, skill, cx, cy - r * 0.25, r * 1.3);
    // Plate for the remaining-uses count, drawn by code at (w/2, 35) in a game and (w/2, 25) on the upgrade
    // screen: one plate holds both.
    const hud_slots::Box& plate = hud_slots::kSkillPlate;
    // The plate's y counts up from the bottom edge, so it is turned into a distance from the top
    // before drawing.
    roundRect(cr, plate.x, c.h() - plate.y - plate.h, plate.w, plate.h, 12);
    setRgb(cr, hex(0x0c1420), 0.9);
    cairo_fill_preserve(cr);
    outlinePath(cr, hex(0xd9a441), 2);
}

void coinsBox(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, 30, 14, W - 36, H - 24, 18);
    fillGradient(cr, 14, H - 10, {hex(0x1c2636), hex(0x0c121c)}, 0.92);
    roundRect(cr, 30, 14, W - 36, H - 24, 18);
    outlinePath(cr, hex(0xd9a441), 3);
    // The balance digits sit at (w/2, h/2 - 15): keep that band clear and lit, the coin left of it.
    const dialog_slots::Box& slot = dialog_slots::kCoinsSlot;
    // The slot is also stored with y counting upwards, hence the same conversion. It goes on after
    // the box so that it darkens the box's gradient, and the coin comes last, on top of both.
    roundRect(cr, slot.x, H - slot.y - slot.h, slot.w, slot.h, 10);
    setRgb(cr, hex(0x000000), 0.45);
    cairo_fill(cr);
    coinIcon(cr, dialog_slots::kCoinX, H / 2, dialog_slots::kCoinR);
}

// The five left or four right wing blades of the logo, all on one canvas centred on their anchor.
void logoBlade(Canvas& c, int piece, int count, bool left) {
    cairo_t* cr = c.cr();
    // The anchor is the centre of the canvas, so the blades of one wing line up when their
    // pictures are placed at the same point. k mirrors the shape: -1 points it left and 1 points
    // it right.
    double ax = c.w() / 2, ay = c.h() / 2, k = left ? -1 : 1;
    double spread = left ? 0.95 : 0.8;
    // Spreads the pieces evenly about zero. With 5 on the left, piece 1 gets -0.475, piece 3 gets
    // 0 and piece 5 gets 0.475 radians. The lower limit of 1 avoids dividing by zero for a single
    // blade.
    double a = (piece - 1 - (count - 1) / 2.0) / std::max(1, count - 1) * spread;
    // Blades shrink away from the middle of the fan: the central one is 320 long, the outermost on
    // the left about 277. Half the canvas is 360 wide, so even the longest fits.
    double len = 320 - std::abs(a) * 90, wide = 40 - std::abs(a) * 10;
    cairo_save(cr);
    cairo_translate(cr, ax, ay);
    // The sign is swapped for the right wing because its blades point the other way. On both sides
    // piece 1 is then the lowest and the last piece the highest.
    cairo_rotate(cr, left ? a : -a);
    // Five corners as x, y pairs, from the root along the upper edge to the tip and back along the
    // lower edge. The root starts 10 away from the anchor.
    std::vector<double> xy = {k * 10, -wide * 0.5,   k * len * 0.7, -wide * 0.7, k * len,
                              0,      k * len * 0.7, wide * 0.55,   k * 10,      wide * 0.45};
    polyPath(cr, xy);
    Rgb steel = piece % 2 ? hex(0xc9d2dc) : hex(0xa8b4c2);
    fillBody(cr, {steel, -wide, wide, 2.5, 0.6, 4, 0.4});
    cairo_move_to(cr, k * 20, 0);
    cairo_line_to(cr, k * len * 0.85, 0);
    setRgb(cr, hex(0xff9a1f), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void homeLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // A brass-rimmed steel plate behind the name, with a red ribbon under it.
    polyPath(cr, {40, 40, W - 40, 40, W - 10, H * 0.45, W - 40, H - 60, 40, H - 60, 10, H * 0.45});
    fillBody(cr, {hex(0x34465e), 40, H - 60, 4, 0.5, 5, 0.45});
    polyPath(cr, {56, 52, W - 56, 52, W - 30, H * 0.45, W - 56, H - 72, 56, H - 72, 30, H * 0.45});
    outlinePath(cr, hex(0xd9a441), 3);
    TextStyle st = titleStyle();
    st.size = 130;
    st.top = hex(0xffffff);
    st.bottom = hex(0x9fb4cc);
    st.outline = hex(0x0a1420);
    st.outlineW = 6;
    st.shadow = 6;
    st.tracking = 4;
    st = fitText(cr, word("home_logo.png"), st, W - 110, H - 90);
    // The plate runs from 40 to H - 60, so this y is its middle: 100 for a height of 220.
    drawText(cr, word("home_logo.png"), W / 2, 40 + (H - 100) / 2, st);
    // The ribbon's top lies 6 above the plate's lower edge, so the two overlap and no gap shows
    // between them.
    polyPath(cr, {W * 0.26, H - 66, W * 0.74, H - 66, W * 0.7, H - 10, W * 0.3, H - 10});
    fillBody(cr, {hex(0xc8281e), H - 66, H - 10, 3, 0.5, 3, 0.4});
    TextStyle rs = labelStyle();
    rs.size = 40;
    rs.outline = hex(0x3a0404);
    rs.tracking = 4;
    // This picture carries two texts, so the second has its own entry with a suffix after the
    // frame name. It is fitted to less than the ribbon's narrow lower edge.
    rs = fitText(cr, word("home_logo.png:ribbon"), rs, W * 0.36, 44);
    drawText(cr, word("home_logo.png:ribbon"), W / 2, H - 38, rs);
}

void iconButton(Canvas& c, Tone tone, int kind) {
    cairo_t* cr = c.cr();
    double r = roundButton(c, tone), cx = c.w() / 2, cy = c.h() / 2 - 1;
    // Kinds are matched only by number with the calls in addCommonArt. A number without a case
    // leaves a plain round button with no symbol.
    switch (kind) {
        case 0:
            glyphIcon(cr, "?", cx, cy, r * 1.4);
            break;
        case 1:
            gearIcon(cr, cx, cy, r * 1.7, hex(0xe8eef4));
            break;
        case 2:
            glyphIcon(cr, "i", cx, cy, r * 1.4);
            break;
        case 3:
            powerIcon(cr, cx, cy, r * 1.6);
            break;
        case 4:
            arrowIcon(cr, cx, cy, r * 1.5, true);
            break;
        case 5:
            crossIcon(cr, cx, cy, r * 1.6);
            break;
    }
}

void fancyPanel(Canvas& c, Rgb base, Rgb glowColour) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // The blurred shape covers the same area as the panel drawn over it, so only the part that
    // spreads outside shows as a halo. The 24-unit margin gives that halo its room.
    c.blurred(14, [&](cairo_t* g) {
        roundRect(g, 24, 24, W - 48, H - 48, 30);
        setRgb(g, glowColour, 0.8);
        cairo_fill(g);
    });
    panel(cr, 24, 24, W - 48, H - 48, 110, base);
    // Laurel-like chevrons either side of the title band.
    for (int k = -1; k <= 1; k += 2)
        for (int i = 0; i < 3; ++i) {
            // k mirrors both the position and the shape, so the chevrons point away from the title
            // on each side. The three fade outwards, with opacities of 0.9, 0.65 and 0.4.
            double x = W / 2 + k * (W * 0.36 + i * 18), y = 80;
            polyPath(cr, {x, y - 22, x + k * 14, y, x, y + 22, x + k * 6, y});
            setRgb(cr, hex(0xf2c04a), 0.9 - i * 0.25);
            cairo_fill(cr);
        }
}

// ---- full-screen backgrounds ----

void homeBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_rectangle(cr, 0, 0, W, H);
    fillGradient(cr, 0, H, {hex(0x1a1440), hex(0x6a2f5a), hex(0xe0703a), hex(0xffc070)});
    // One generator with a fixed name feeds the clouds, the ridges and the aircraft in turn.
    // Adding, removing or moving a draw changes everything random that follows it.
    Rng rng("home_scene_bg");
    sunDisc(cr, W * 0.5, H * 0.72, 90, hex(0xfff0b0), 0.7);
    // Searchlights sweeping up from the ridge.
    for (int i = 0; i < 4; ++i) {
        // -90 degrees is straight up. Odd beams lean right by 0.35 radians and even ones left by
        // 0.3, so neighbours cross or part instead of running parallel.
        double x = W * (0.15 + 0.23 * i), a = -M_PI / 2 + (i % 2 ? 0.35 : -0.3);
        cairo_move_to(cr, x, H * 0.82);
        cairo_line_to(cr, x + std::cos(a - 0.06) * 900, H * 0.82 + std::sin(a - 0.06) * 900);
        cairo_line_to(cr, x + std::cos(a + 0.06) * 900, H * 0.82 + std::sin(a + 0.06) * 900);
        cairo_close_path(cr);
        // The light fades with height, from 0.28 at the ridge to nothing at the top of the
        // picture, whatever way the beam leans.
        cairo_pattern_t* g = cairo_pattern_create_linear(x, H * 0.82, x, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.8, 0.28);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.8, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cloudBand(c, rng, 8, 60, 260, 180, hex(0xffd0b0), 0.35);
    // The far ridge goes first because the near one, set lower, must overlap it. Both hide the
    // feet of the beams and the lower part of the sun.
    Ridge far = makeRidge(rng, H * 0.7, {{2, 30}, {5, 14}, {11, 6}});
    fillRidge(cr, far, W, H, hex(0x4a2a50), hex(0x2a1830), hex(0x8a5a70), 2);
    Ridge near = makeRidge(rng, H * 0.84, {{3, 20}, {7, 8}, {13, 3}});
    fillRidge(cr, near, W, H, hex(0x241428), hex(0x100810), hex(0x603848), 2);
    // Silhouettes: a tank on the right hill, aircraft far off.
    cairo_save(cr);
    // The tank's height is taken from the near ridge at the same x, so it stays on the hill if the
    // ridge's shape changes.
    cairo_translate(cr, W * 0.82, near.at(W * 0.82, W) - 24);
    gameTank(cr, 0, 0, -30, 150);
    cairo_restore(cr);
    // A thin dark veil over the whole picture turns the tank towards a silhouette. The aircraft
    // are drawn after it and keep their own colour.
    cairo_rectangle(cr, 0, 0, W, H);
    setRgb(cr, hex(0x1a0a20), 0.2);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Separate declarations fix the order of the three random draws. As arguments of a single
        // call their order would be unspecified, and the picture could differ between compilers.
        double x = rng.range(100, W - 100), y = rng.range(120, 330), s = rng.range(18, 34);
        polyPath(cr, {x - s, y, x + s, y - s * 0.1, x + s * 0.2, y - s * 0.2, x - s * 0.1, y - s * 0.7,
                      x - s * 0.3, y - s * 0.2});
        setRgb(cr, hex(0x1a1028), 0.85);
        cairo_fill(cr);
    }
}

void menuBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_rectangle(cr, 0, 0, W, H);
    fillGradient(cr, 0, H, {hex(0x1e3450), hex(0x142438), hex(0x0a1220)});
    // Hexagonal armour plates.
    double r = 34, dx = r * 1.5, dy = r * std::sqrt(3.0);
    // Both loops start at -1 and run a little past the far edges, so that cut-off plates fill the
    // borders.
    for (int col = -1; col * dx < W + r; ++col)
        for (int row = -1; row * dy < H + r; ++row) {
            // Odd columns move down by half a row to interlock. Column -1 counts as odd too, since
            // -1 % 2 is -1, which is not zero.
            double x = col * dx, y = row * dy + (col % 2 ? dy / 2 : 0);
            cairo_new_path(cr);
            // With the path cleared, the first line_to only sets the starting point. Each plate is
            // drawn 3 smaller than its cell, which leaves the seams between plates.
            for (int k = 0; k < 6; ++k)
                cairo_line_to(cr, x + std::cos(k * M_PI / 3) * (r - 3), y + std::sin(k * M_PI / 3) * (r - 3));
            cairo_close_path(cr);
            // A repeating pattern of four opacities between 0.05 and 0.1 gives the plates some
            // variety. In column -1 the remainder can be negative, down to -3, which lowers the
            // opacity to about 0 but no further.
            setRgb(cr, hex(0x3a6a9a), 0.05 + 0.05 * ((col * 7 + row * 3) % 4) / 3.0);
            cairo_fill_preserve(cr);
            setRgb(cr, hex(0x6aa0d0), 0.12);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    // Darkens towards the edges, starting about 230 from the centre. Full strength lies at about
    // 1059, while the corners are only about 936 away, so they reach roughly 0.55 rather than
    // 0.65.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H / 2, H * 0.3, W / 2, H / 2, W * 0.62);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.65);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // Both values must be doubles for the list to have a single type, which is why the first is
    // written 46.0. The bars are 12 high and lie equally far from the top and the bottom.
    for (double y : {46.0, H - 46}) {
        cairo_rectangle(cr, 0, y - 6, W, 12);
        fillGradient(cr, y - 6, y + 6, {hex(0xf2c04a), hex(0x9a6a18)}, 0.5);
    }
}

// kind must be 0 to 3: it chooses the drawing and also indexes the table of text keys, so the two
// must stay in the same order. The art is centred at 36% of the card's height, and the text takes
// 68% to 96%.
void helpTip(cairo_t* cr, int kind, double x, double y, double w, double h) {
    panel(cr, x, y, w, h, 0, hex(0x24364e));
    // Everything is sized by the card's width so it stays inside the card.
    double cx = x + w / 2, cy = y + h * 0.36;
    switch (kind) {
        case 0:
            gameTank(cr, 0, cx, cy + w * 0.12, w * 0.62);
            arrowIcon(cr, cx - w * 0.2, cy - w * 0.2, w * 0.22, true);
            arrowIcon(cr, cx + w * 0.2, cy - w * 0.2, w * 0.22, false);
            break;
        case 1: {
            // Shots rising from the turret, which points straight up.
            const double tx = cx, ty = cy + w * 0.2, s = w * 0.56 / 260;
            gameTank(cr, 2, tx, ty, w * 0.56);
            // The offsets are scaled with the tank. For a card 300 wide, s is about 0.65, which
            // puts the shots about 81, 105 and 130 above the tank's centre.
            for (int i = 0; i < 3; ++i)
                glow(cr, tx, ty - s * (125 + i * 38), w * 0.055, hex(0xffc040), 0.9, 0.3);
            break;
        }
        case 2:
            // The icons are 0.3 of the width and spaced 0.31 apart, so they do not overlap and the
            // row takes 0.92 of the card.
            for (int k = 0; k < 3; ++k) skillIcon(cr, k, cx + (k - 1) * w * 0.31, cy, w * 0.3);
            break;
        case 3:
            coinPile(cr, cx - w * 0.21, cy - w * 0.05, w * 0.46, 9);
            roundRect(cr, cx + w * 0.06, cy - w * 0.12, w * 0.34, w * 0.3, 6);
            fillBody(cr, {hex(0x8a6a3a), cy - w * 0.12, cy + w * 0.18, 2, 0.4, 3, 0.35});
            starIcon(cr, cx + w * 0.23, cy + w * 0.03, w * 0.09, hex(0xffe040));
            break;
    }
    static const char* keys[4] = {"help:steer", "help:fire", "help:skills", "help:coins"};
    TextStyle st = bodyStyle();
    st.size = 40;
    textBlock(cr, words(keys[kind]), x + 18, y + h * 0.68, w - 36, h * 0.28, st);
}

void helpContent(Canvas& c) {
    // Paints the complete menu background first, so this picture is opaque and needs no other
    // behind it.
    menuBackground(c);
    cairo_t* cr = c.cr();
    double W = c.w(), ox = (W - 1365) / 2;
    TextStyle t = titleStyle();
    t.size = 80;
    drawText(cr, word("help:title"), W / 2, 80, t);
    // The cards are laid out in the middle 1365 of the width, so they stay visible when a narrower
    // screen cuts off the sides. Four cards and three gaps take 1272, so at a width of 1708 the
    // row runs from 218 to 1490.
    double tw = 300, th = 470, gap = 24, x0 = ox + (1365 - 4 * tw - 3 * gap) / 2;
    for (int k = 0; k < 4; ++k) helpTip(cr, k, x0 + k * (tw + gap), 140, tw, th);
    TextStyle b = bodyStyle();
    b.size = 44;
    drawText(cr, word("help:tap"), W / 2, 690, b);
}

}  // namespace

// Fills three sheets and then adds three stand-alone backgrounds. Sizes taken from the slot
// headers must stay tied to them, because the plates drawn inside use boxes from the same headers.
void addCommonArt(Catalogue& cat) {
    cat.addFrame(kCommon, {"back_btn.png", 100, 100, [](Canvas& c) { iconButton(c, Tone::Blue, 4); }});
    cat.addFrame(kCommon, {"close_btn.png", 84, 84, [](Canvas& c) { iconButton(c, Tone::Red, 5); }});
    // Stretched over the screen with linear filtering: solid all the way to its edges.
    cat.addFrame(kCommon, {"mask_black.png", 8, 8, [](Canvas& c) {
                               cairo_set_source_rgb(c.cr(), 0, 0, 0);
                               cairo_paint(c.cr());
                           }});
    cat.addFrame(kCommon, {"startgame_btn.png", 340, 110,
                           [](Canvas& c) { pillButton(c, Tone::Green, word("startgame_btn.png")); }});
    for (int k = 0; k < 3; ++k)
        cat.addFrame(kCommon, {fmt("skill_btn%d.png", k + 1), int(hud_slots::kSkillButtonW),
                               int(hud_slots::kSkillButtonH), [k](Canvas& c) { skillButton(c, k); }});
    cat.addFrame(kCommon, {"coins_box_big.png", int(dialog_slots::kCoinsBoxW), int(dialog_slots::kCoinsBoxH),
                           coinsBox});
    cat.addFrame(kCommon, {"mission_map_continue_btn.png", 300, 96, [](Canvas& c) {
                               pillButton(c, Tone::Orange, word("mission_map_continue_btn.png"));
                           }});

    cat.addFrame(kHome, {"home_logo.png", 660, 220, homeLogo});
    // The count passed to logoBlade must equal the loop's last number, because it sets the angles.
    // A mismatch would tilt the whole wing to one side.
    for (int i = 1; i <= 5; ++i)
        cat.addFrame(kHome,
                     {fmt("homelogo_left%d.png", i), 720, 400, [i](Canvas& c) { logoBlade(c, i, 5, true); }});
    for (int i = 1; i <= 4; ++i)
        cat.addFrame(
            kHome, {fmt("homelogo_right%d.png", i), 720, 400, [i](Canvas& c) { logoBlade(c, i, 4, false); }});
    cat.addFrame(kHome, {"unlimited_btn.png", 320, 72,
                         [](Canvas& c) { pillButton(c, Tone::Purple, word("unlimited_btn.png")); }});
    cat.addFrame(kHome, {"unlimited_btn_disabled.png", 320, 72, [](Canvas& c) {
                             pillButton(c, Tone::Grey, word("unlimited_btn_disabled.png"), 40);
                             lockIcon(c.cr(), 36, c.h() / 2 - 3, 44);
                         }});
    cat.addFrame(kHome, {"home_help_btn.png", 100, 100, [](Canvas& c) { iconButton(c, Tone::Blue, 0); }});
    cat.addFrame(kHome, {"home_setting_btn.png", 100, 100, [](Canvas& c) { iconButton(c, Tone::Blue, 1); }});
    cat.addFrame(kHome, {"home_about_btn.png", 100, 100, [](Canvas& c) { iconButton(c, Tone::Blue, 2); }});
    cat.addFrame(kHome, {"home_quit_btn.png", 100, 100, [](Canvas& c) { iconButton(c, Tone::Red, 3); }});
    cat.addFrame(kHome,
                 {"about_scene_text.png", 560, 300, [](Canvas& c) {
                      // Needs at least one entry. The first becomes the large heading, and however
                      // many follow share the 180-high block under it.
                      const std::vector<std::string>& l = words("about_scene_text.png");
                      TextStyle t = titleStyle();
                      t.size = 76;
                      textBlock(c.cr(), {l[0]}, 10, 0, c.w() - 20, 100, t);
                      textBlock(c.cr(), {l.begin() + 1, l.end()}, 10, 110, c.w() - 20, 180, bodyStyle());
                  }});

    cat.addFrame(kDialogBg, {"pop_up_normal_box_bg.png", 660, 440, [](Canvas& c) {
                                 panel(c.cr(), 6, 6, c.w() - 12, c.h() - 12, 0, hex(0x2c3e57));
                             }});
    cat.addFrame(kDialogBg, {"pop_up_fancy_box_bg1.png", 1000, 560,
                             [](Canvas& c) { fancyPanel(c, hex(0x3a2c4e), hex(0xff8a3a)); }});
    cat.addFrame(kDialogBg, {"pop_up_fancy_box_bg2.png", 880, 540,
                             [](Canvas& c) { fancyPanel(c, hex(0x24405a), hex(0xffe070)); }});

    // These are added as images of their own rather than as frames of a sheet, and all three share
    // one size.
    cat.addImage({"ui/home_scene_bg.jpg.webp", kWideW, kScreenH, homeBackground});
    cat.addImage({"ui/menu_bg.jpg.webp", kWideW, kScreenH, menuBackground});
    cat.addImage({"ui/help_scene_content.jpg.webp", kWideW, kScreenH, helpContent});
}

}  // namespace assetgen::ui
