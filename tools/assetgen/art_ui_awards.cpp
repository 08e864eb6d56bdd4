// Daily sign-in cards, the lottery wheel with its board and lights, and the flip cards.
#include "screens/rewards/reward_slots.h"
#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/ui_family.h"

namespace assetgen::ui {

namespace {

const char* kDaily = "ui/DailyAward.plist";
const char* kLottery = "ui/Lottery.plist";
const char* kFlip = "ui/FlipAward.plist";

// Card and board sizes come from the header that also holds the plate boxes, so the picture and
// the plates drawn on it change together. The casts give whole-number frame sizes.
constexpr int kCardW = int(reward_slots::kCardW),
              kCardH = int(reward_slots::kCardH);  // five fit the slim panel
constexpr int kSlimW = 1020, kSlimH = 480;
constexpr int kBoardW = int(reward_slots::kBoardW), kBoardH = int(reward_slots::kBoardH);
// Width and height of the wheel frame. The light ring's frame is 60 larger: its band runs from 226
// to 246 out from the centre, while the wheel with its rim ends at 218, so the two leave a gap of
// 8.
constexpr int kWheel = 440;

// A card with a heading band at the top and a dark plate low down where code writes the amount
// (at half height - 70 for day cards, a quarter of the height for flip cards).
void cardBase(Canvas& c, Rgb base, const std::string& heading) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    roundRect(cr, 4, 4, W - 8, H - 8, 18);
    setRgb(cr, hex(0x120a04));
    cairo_fill(cr);
    roundRect(cr, 8, 8, W - 16, H - 16, 15);
    fillGradient(cr, 8, H - 8, {shade(base, 0.3), base, shade(base, -0.35)});
    roundRect(cr, 8, 8, W - 16, H - 16, 15);
    outlinePath(cr, hex(0xd9a441), 3);
    if (!heading.empty()) {
        TextStyle st = titleStyle();
        st.size = 44;
        textBlock(cr, {heading}, 14, 12, W - 28, 50, st);
    }
    const reward_slots::Box& plate = reward_slots::kCardPlate;
    // The plate's y is measured up from the bottom edge, while Cairo measures down from the top. H
    // - y - h turns it into the top edge that roundRect needs.
    roundRect(cr, plate.x, H - plate.y - plate.h, plate.w, plate.h, 12);
    setRgb(cr, hex(0x000000), 0.4);
    cairo_fill(cr);
}

void dayCard(Canvas& c, int day) {
    // The heading is looked up under the picture's own frame name, so the name built here must
    // match the one registered in addAwardArt. Day 5 alone gets the purple base.
    cardBase(c, day == 5 ? hex(0x8a4ad0) : hex(0x2f6aa8), word(fmt("dailyaward_award_day%d.png", day)));
    cairo_t* cr = c.cr();
    glow(cr, c.w() / 2, 120, 70, hex(0xfff0a0), 0.45, 0.2);
    // The pile grows with the day, from 5 coins on day 1 to 13 on day 5.
    coinPile(cr, c.w() / 2, 112, 120, 3 + day * 2);
}

void highlightFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // The glow fades out just inside the picture's edge.
    c.blurred(3, [&](cairo_t* g) {
        // The line is 8 wide and centred 9 in from the edge, so it covers 5 to 13 and leaves 5
        // clear outside it for the blur to spread into.
        roundRect(g, 9, 9, W - 18, H - 18, 16);
        setRgb(g, hex(0xffe040));
        cairo_set_line_width(g, 8);
        cairo_stroke(g);
    });
    roundRect(cr, 8, 8, W - 16, H - 16, 16);
    setRgb(cr, hex(0xfff6c0));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void stamp(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_save(cr);
    // With the origin moved to the middle, the frame and the word turn together about the centre.
    // The angle is in radians, and a negative one leans counter-clockwise here, by about 11
    // degrees.
    cairo_translate(cr, W / 2, H / 2);
    cairo_rotate(cr, -0.2);
    roundRect(cr, -W / 2 + 12, -H / 2 + 12, W - 24, H - 24, 10);
    setRgb(cr, hex(0xd8322a), 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    TextStyle st = labelStyle();
    st.top = hex(0xff6a5a);
    st.bottom = hex(0xd8322a);
    st.outline = hex(0xffffff);
    st.size = 40;
    st = fitText(cr, word("dailyaward_claimed_sign.png"), st, W - 44, H - 36);
    drawText(cr, word("dailyaward_claimed_sign.png"), 0, 0, st);
    cairo_restore(cr);
}

void slimPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    // The shelf drawn next is centred 30 below the panel's middle and reaches 14 above and below a
    // card, which leaves the upper part of the panel for the title.
    panel(cr, 6, 6, c.w() - 12, c.h() - 12, 90, hex(0x2c3e57));
    // A shelf behind the row of cards.
    roundRect(cr, 40, c.h() / 2 + 30 - kCardH / 2 - 14, c.w() - 80, kCardH + 28, 18);
    setRgb(cr, hex(0x000000), 0.22);
    cairo_fill(cr);
}

// ---- lottery ----

// The eight prizes clockwise from the top as the wheel shows them unturned: the prize at angle A sits A
// degrees counter-clockwise from the top, so turning the wheel clockwise by A brings it under the pointer.
struct Sector {
    int angle;  // counter-clockwise from the top
    int item;   // picture of lottery_each_item<item>
};
// Angles must stay multiples of 45 with no gaps, because each sector is drawn exactly 45 degrees
// wide and the colour choice divides the angle by 45. For example, item 8 at 45 sits at the upper
// left, and a clockwise turn of 45 brings it to the top.
const Sector kSectors[8] = {{0, 2}, {45, 8}, {90, 1}, {135, 4}, {180, 7}, {225, 3}, {270, 6}, {315, 5}};

void wheel(Canvas& c) {
    cairo_t* cr = c.cr();
    // The 6 taken off the radius leaves room for the dark backing disc and the gold rim, which
    // both reach 4 beyond R.
    double cx = c.w() / 2, cy = c.h() / 2, R = c.w() / 2 - 6;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R + 4, 0, 2 * M_PI);
    setRgb(cr, hex(0x120a04));
    cairo_fill(cr);
    for (const Sector& s : kSectors) {
        // Screen angle of the sector's middle: up is -90 degrees, counter-clockwise is negative in y-down.
        double mid = (-90.0 - s.angle) * M_PI / 180, half = 22.5 * M_PI / 180;
        // Starting at the centre makes the arc add the first straight side, and closing the path
        // adds the second. For the item at angle 90 the middle is -180 degrees, which points left.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R, mid - half, mid + half);
        cairo_close_path(cr);
        // Items 6 to 8 are skills and share one blue. Coin items alternate two colours by
        // position, and the next line overrides that with red for items 4 and 5.
        bool skill = s.item >= 6;
        Rgb col = skill ? hex(0x2f6aa8) : (s.angle / 45) % 2 ? hex(0xf2b51c) : hex(0xe07a1c);
        if (s.item == 4 || s.item == 5) col = hex(0xc8281e);
        // The gradient starts at the hub's radius, since the hub later covers whatever lies nearer
        // the centre.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, R * 0.2, cx, cy, R);
        Rgb in = shade(col, 0.3), out = shade(col, -0.2);
        cairo_pattern_add_color_stop_rgb(g, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(g, 1, out.r, out.g, out.b);
        cairo_set_source(cr, g);
        // The path is kept so that the same sector can be outlined below. The pattern can be
        // released at once because the Cairo context holds its own reference to it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, hex(0xfff0c0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Prize picture and words along the sector, upright when the sector is at the top. The words are
        // fitted before turning: measured turned, their box would grow and shrink them.
        TextStyle st = labelStyle();
        st.size = 30;
        st.outline = hex(0x2a1000);
        std::string label = word(fmt("lottery_each_item%d.png", s.item));
        st = fitText(cr, label, st, R * 0.52, 26);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turning by the sector's middle plus 90 degrees makes negative y point outwards along the
        // sector. The sector at the top has its middle at -90, so it gets no turn at all.
        cairo_rotate(cr, mid + M_PI / 2);
        double py = -R * 0.56;
        // Skill items lose 6 to become icons 0 to 2. Coin items 1 to 5 give piles of 3 to 11
        // coins, larger for higher items.
        if (skill)
            skillIcon(cr, s.item - 6, 0, py, R * 0.3);
        else
            coinPile(cr, 0, py + R * 0.02, R * 0.3, s.item * 2 + 1);
        drawText(cr, label, 0, -R * 0.86, st);
        cairo_restore(cr);
    }
    // The rim and hub come after all the sectors so that they cover the uneven outer edges and the
    // point where the tips meet. Clearing the path first keeps the arc from being joined to a
    // point left by earlier drawing.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    setRgb(cr, hex(0xd9a441));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, R * 0.2, 0, 2 * M_PI);
    fillBody(cr, {hex(0x5a6470), cy - R * 0.2, cy + R * 0.2, 3, 0.5, 4, 0.4});
}

// Phase 0 lights the even bulbs and phase 1 the odd ones, so the two pictures are exact opposites.
// The bulb count must stay even, or two neighbours would match where the ring closes.
void lights(Canvas& c, int phase) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, cy = c.h() / 2, R = c.w() / 2 - 14;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    setRgb(cr, hex(0x3a2610));
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        // Bulbs sit 15 degrees apart, starting at the right-hand side. R is also the middle of the
        // dark band, so they run along its centre line.
        double a = i * M_PI / 12, x = cx + std::cos(a) * R, y = cy + std::sin(a) * R;
        bool on = (i + phase) % 2 == 0;
        if (on) glow(cr, x, y, 16, hex(0xffe070), 0.9, 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        setRgb(cr, on ? hex(0xfffbe0) : hex(0x8a6a2a));
        cairo_fill(cr);
    }
}

void lotteryBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    panel(cr, 6, 6, W - 12, H - 12, 0, hex(0x3a2c4e));
    double kx = W / 5 + 20, ky = H / 2;  // wheel centre, y up = y down here (centred)
    // The glow's radius is about 273, beyond the light ring's outer edge at 246, so some of it
    // still shows when the ring is placed on this centre.
    glow(cr, kx, ky, kWheel * 0.62, hex(0xffd070), 0.35, 0.4);
    // Needs at least three entries: the title first, then the free-spins caption, then the spins
    // caption, in the order the loop below takes them.
    const std::vector<std::string>& l = words("lottery_background.png");
    TextStyle t = titleStyle();
    t.size = 90;
    textBlock(cr, {l[0]}, W * 0.5, 50, W * 0.46, 110, t);
    // Captions for the two counters drawn by code at (bw - 150, 150) and (bw - 150, 70) from the bottom.
    for (int k = 0; k < 2; ++k) {
        const reward_slots::Box& plate = k == 0 ? reward_slots::kFreeSpinsPlate : reward_slots::kSpinsPlate;
        // Middle of the plate measured from the top, so the 60-high caption box, which starts 30
        // above it, lines up with the plate. The caption stops 240 short of the right edge, which
        // keeps it clear of the counter centred at 150.
        double y = H - plate.y - plate.h / 2;
        roundRect(cr, plate.x, H - plate.y - plate.h, plate.w, plate.h, 14);
        setRgb(cr, hex(0x000000), 0.45);
        cairo_fill(cr);
        TextStyle st = bodyStyle();
        st.size = 44;
        textBlock(cr, {l[size_t(k) + 1]}, W * 0.5, y - 30, W - 240 - W * 0.5, 60, st);
    }
}

void pointer(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // A triangle with its flat side up and its tip at the bottom centre, so it points down.
    polyPath(cr, {6, 8, W - 6, 8, W / 2, H - 6});
    fillBody(cr, {hex(0xd8322a), 8, H - 6, 3, 0.6, 4, 0.35});
    cairo_new_path(cr);
    cairo_arc(cr, W / 2, 22, 8, 0, 2 * M_PI);
    setRgb(cr, hex(0xfff0c0));
    cairo_fill(cr);
}

void flipBack(Canvas& c) {
    cardBase(c, hex(0x8a2a2a), "");
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // A star medallion and a diamond pattern: all backs look alike.
    cairo_save(cr);
    roundRect(cr, 20, 20, W - 40, H - 40, 10);
    cairo_clip(cr);
    // Each line crosses the full height at 45 degrees and so shifts sideways by H. Starting at -H
    // is what fills the corners on the left. The lines form one path stroked once, so the
    // see-through crossings do not turn darker.
    for (double d = -H; d < W + H; d += 26) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + H, H);
        cairo_move_to(cr, d, H);
        cairo_line_to(cr, d + H, 0);
    }
    setRgb(cr, hex(0xffd0a0), 0.15);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, W / 2, H / 2, 56, 0, 2 * M_PI);
    fillBody(cr, {hex(0xd9a441), H / 2 - 56, H / 2 + 56, 3, 0.5, 4, 0.35});
    glyphIcon(cr, "?", W / 2, H / 2, 80);
}

// The picked card differs by its green base, a glow, 11 coins instead of 7 and three stars spaced
// 44 apart about the centre.
void flipFront(Canvas& c, bool picked) {
    cardBase(c, picked ? hex(0x3f9f3a) : hex(0x4a5666), "");
    cairo_t* cr = c.cr();
    double W = c.w();
    if (picked) glow(cr, W / 2, 100, 90, hex(0xfff0a0), 0.6, 0.2);
    coinPile(cr, W / 2, 96, 130, picked ? 11 : 7);
    if (picked)
        for (int i = 0; i < 3; ++i) starIcon(cr, W / 2 + (i - 1) * 44, 34, 14, hex(0xffe040));
}

}  // namespace

// Most frame names here double as the key for the picture's words, so renaming a frame also means
// renaming its text entry.
void addAwardArt(Catalogue& cat) {
    cat.addFrame(kDaily, {"dailyaward_title_text.png", 600, 100,
                          [](Canvas& c) { textImage(c, "dailyaward_title_text.png", titleStyle()); }});
    // Each drawing function keeps its own copy of d, so it still has the right day however late it
    // runs.
    for (int d = 1; d <= 5; ++d)
        cat.addFrame(kDaily, {fmt("dailyaward_award_day%d.png", d), kCardW, kCardH,
                              [d](Canvas& c) { dayCard(c, d); }});
    cat.addFrame(kDaily, {"claim_award_btn.png", 280, 96,
                          [](Canvas& c) { pillButton(c, Tone::Green, word("claim_award_btn.png")); }});
    cat.addFrame(kDaily, {"dailyaward_frame.png", kCardW, kCardH, highlightFrame});
    cat.addFrame(kDaily, {"dailyaward_claimed_sign.png", 150, 80, stamp});

    cat.addFrame(kLottery, {"lottery_background.png", kBoardW, kBoardH, lotteryBoard});
    // Both light pictures share one size and centre, so swapping them changes the bulbs without
    // moving the ring.
    cat.addFrame(kLottery, {"lottery_board1.png", kWheel + 60, kWheel + 60, [](Canvas& c) { lights(c, 0); }});
    cat.addFrame(kLottery, {"lottery_board2.png", kWheel + 60, kWheel + 60, [](Canvas& c) { lights(c, 1); }});
    cat.addFrame(kLottery, {"lottery_circle_board.png", kWheel, kWheel, wheel});
    cat.addFrame(kLottery, {"lottery_board_start.png", 130, 130, [](Canvas& c) {
                                roundButton(c, Tone::Red);
                                TextStyle st = labelStyle();
                                st.size = 44;
                                st.outline = hex(0x3a0404);
                                drawText(c.cr(), word("lottery_board_start.png"), c.w() / 2, c.h() / 2 - 1,
                                         st);
                            }});
    cat.addFrame(kLottery, {"lottery_triangle.png", 70, 110, pointer});

    cat.addFrame(kFlip, {"pop_up_slim_box_bg.png", kSlimW, kSlimH, slimPanel});
    cat.addFrame(kFlip, {"flipaward_title_text.png", 600, 100,
                         [](Canvas& c) { textImage(c, "flipaward_title_text.png", titleStyle()); }});
    cat.addFrame(kFlip, {"flipaward_description.png", 500, 64,
                         [](Canvas& c) { textImage(c, "flipaward_description.png", bodyStyle()); }});
    // The back and the two fronts have the same size, so one can take another's place without a
    // shift.
    cat.addFrame(kFlip, {"flipaward_card_back.png", kCardW, kCardH, flipBack});
    cat.addFrame(kFlip,
                 {"flipaward_card_awarded.png", kCardW, kCardH, [](Canvas& c) { flipFront(c, true); }});
    cat.addFrame(kFlip, {"flipaward_card_front.png", kCardW, kCardH, [](Canvas& c) { flipFront(c, false); }});
}

}  // namespace assetgen::ui
