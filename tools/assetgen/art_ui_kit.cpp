/*
 * Draws the shared interface pieces straight onto a cairo surface: text blocks, buttons, panels
 * and small icons. Shapes are built up back to front, typically a shadow or dark edge, then a lit
 * body, then a highlight, with measurements given as fractions of the requested size so they
 * scale. Text starts from a style returned by value, which the caller may alter before it is
 * fitted to a box and drawn. Nothing is kept between calls except what cairo itself holds, such as
 * the current path, colour, line width and fill rule, so the order of path, colour and paint calls
 * matters throughout.
 */
#include "tools/assetgen/art_ui_kit.h"

#include <algorithm>

namespace assetgen::ui {

// A tone added to the enum but not to this switch ends up as the plain grey at the bottom.
Rgb toneColour(Tone t) {
    switch (t) {
        case Tone::Green:
            return hex(0x3fbf3a);
        case Tone::Orange:
            return hex(0xf08a1c);
        case Tone::Blue:
            return hex(0x2f86d8);
        case Tone::Red:
            return hex(0xd8322a);
        case Tone::Grey:
            return hex(0x7a8088);
        case Tone::Purple:
            return hex(0x8a4ad0);
        case Tone::Gold:
            return hex(0xf2b51c);
    }
    return hex(0x808080);
}

// Gives an empty string when the name has no wording, which pillButton takes as a button without a
// caption.
std::string word(const std::string& frame) {
    std::string s;
    // The parentheses matter: without them the first line would be replaced by an empty string
    // instead of being appended. Lines "A" and "B" give "A B", with no leading space.
    for (const std::string& l : words(frame)) s += (s.empty() ? "" : " ") + l;
    return s;
}

// Each style function returns a fresh copy, so callers can change size or colours without
// affecting other pictures. The size set here is a starting point that textBlock may reduce.
TextStyle titleStyle() {
    TextStyle st;
    st.size = 64;
    st.top = hex(0xfffbe0);
    st.bottom = hex(0xffb020);
    st.outline = hex(0x4a1a00);
    st.outlineW = 4;
    st.shadow = 4;
    return st;
}

TextStyle bodyStyle() {
    TextStyle st;
    st.size = 40;
    st.top = hex(0xffffff);
    st.bottom = hex(0xd8ecff);
    st.outline = hex(0x102238);
    st.outlineW = 3;
    st.shadow = 3;
    st.tracking = 1;
    return st;
}

// Nearly white from top to bottom so that it reads on each tone; pillButton replaces the size and
// outline, glyphIcon the size, outline width, shadow and font family.
TextStyle labelStyle() {
    TextStyle st;
    st.size = 48;
    st.top = hex(0xffffff);
    st.bottom = hex(0xf0f0f0);
    st.outline = hex(0x1a1a1a);
    st.outlineW = 3;
    st.shadow = 2.5;
    st.tracking = 1;
    return st;
}

void textBlock(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double w, double h,
               TextStyle st) {
    // An empty list draws nothing, and leaving here keeps the division below from having a zero
    // divisor.
    if (lines.empty()) return;
    double lineH = h / double(lines.size());
    // One size for every line so the block reads evenly: the tightest line decides.
    TextStyle fit = st;
    for (const std::string& l : lines) {
        // Each line is fitted from the caller's style, not from the running result. Fitted sizes
        // of 40, 31 and 36 make the whole block 31, and since the search starts at the caller's
        // size the block never exceeds it.
        TextStyle f = fitText(cr, l, st, w, lineH);
        if (f.size < fit.size) fit = f;
    }
    // Lines are placed by their centres: a height of 60 with two lines gives rows of 30, centred
    // at y + 15 and y + 45.
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(cr, lines[i], x + w / 2, y + lineH * (double(i) + 0.5), fit);
}

// Keeps 4 points free at the sides and 2 at top and bottom, so a 560 x 110 frame offers the text
// 552 x 106. A name with no wording leaves the canvas untouched.
void textImage(Canvas& c, const std::string& frame, TextStyle st) {
    textBlock(c.cr(), words(frame), 4, 2, c.w() - 8, c.h() - 4, st);
}

void pillButton(Canvas& c, Tone tone, const std::string& caption, double captionLeft) {
    cairo_t* cr = c.cr();
    // The margin m holds the shadow. For a height of 80 the radius is 72 * 0.42, about 30, a
    // little less than a full half circle.
    double W = c.w(), H = c.h(), m = 4, r = (H - 2 * m) * 0.42;
    Rgb base = toneColour(tone);
    // Drop shadow, dark rim, lit body, glass highlight.
    roundRect(cr, m + 1, m + 4, W - 2 * m - 2, H - 2 * m - 3, r);
    setRgb(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    roundRect(cr, m, m, W - 2 * m, H - 2 * m - 3, r);
    setRgb(cr, shade(base, -0.7));
    cairo_fill(cr);
    // Inset by 3 with the radius cut by 3 as well, so the dark rim keeps an even width round the
    // corners. At height 80 the body ends at y 70, the rim at 73 and the shadow at 77.
    roundRect(cr, m + 3, m + 3, W - 2 * m - 6, H - 2 * m - 9, r - 3);
    fillBody(cr, {base, m + 3, H - m - 6, 0, 0.5, 4, 0.45});
    // The highlight covers the upper 38 percent and is mostly transparent, letting the tone show
    // through.
    roundRect(cr, m + 8, m + 6, W - 2 * m - 16, (H - 2 * m) * 0.38, r * 0.7);
    fillGradient(cr, m + 6, m + 6 + (H - 2 * m) * 0.38, {{1, 1, 1}, shade(base, 0.3)}, 0.35);
    if (!caption.empty()) {
        TextStyle st = labelStyle();
        // The outline is a darkened form of the button's own tone, replacing the neutral one from
        // labelStyle.
        st.outline = shade(base, -0.75);
        st.size = H * 0.62;
        // captionLeft reserves room for an icon and moves the caption's centre by half as much. On
        // a button 340 wide the centre is 170; with 60 reserved it becomes 200 and the width drops
        // from 312 to 252.
        double x0 = m + 10 + captionLeft, w = W - 2 * m - 20 - captionLeft;
        st = fitText(cr, caption, st, w, H - 2 * m - 14);
        // Two points above the canvas centre, because the shadow takes space at the bottom and the
        // body's own middle sits higher.
        drawText(cr, caption, x0 + w / 2, H / 2 - 2, st);
    }
}

double roundButton(Canvas& c, Tone tone) {
    cairo_t* cr = c.cr();
    // The shorter side sets the radius, so a canvas that is not square still gets a circle. At 84
    // x 84, R is 38 and the shadow, 3 points lower, ends at y 82, inside the canvas.
    double cx = c.w() / 2, cy = c.h() / 2 - 1, R = std::min(c.w(), c.h()) / 2 - 4;
    Rgb base = toneColour(tone);
    cairo_new_path(cr);
    cairo_arc(cr, cx + 1, cy + 3, R, 0, 2 * M_PI);
    setRgb(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    // No new path is needed here, since cairo_fill has just cleared the last one. Had a point
    // remained, cairo_arc would have joined it to the circle with a line.
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    setRgb(cr, shade(base, -0.7));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, R - 3, 0, 2 * M_PI);
    fillBody(cr, {base, cy - R, cy + R, 0, 0.5, 4, 0.45});
    shine(cr, cx, cy - R * 0.45, R * 0.6, R * 0.3, 0.45);
    // Five points inside the lit body's edge, which lies at R - 3, so icons drawn to this radius
    // clear the rim.
    return R - 8;
}

// Nested rounded rectangles form the rim from outside in: a dark edge 3 points wide, brass up to
// 10, a dark seam up to 12, then the plate. The offsets depend on one another, as do the header
// and rivet positions further down.
void panel(cairo_t* cr, double x, double y, double w, double h, double header, Rgb base) {
    // Eight percent of the shorter side, capped at 28: a 400 x 200 panel gets 16, and the cap
    // applies from a shorter side of 350.
    double r = std::min(28.0, std::min(w, h) * 0.08);
    Rgb brass = hex(0xd9a441);
    roundRect(cr, x, y, w, h, r);
    setRgb(cr, hex(0x120a04));
    cairo_fill(cr);
    roundRect(cr, x + 3, y + 3, w - 6, h - 6, r - 2);
    fillGradient(cr, y, y + h, {shade(brass, 0.35), brass, shade(brass, -0.4)});
    roundRect(cr, x + 10, y + 10, w - 20, h - 20, r - 6);
    setRgb(cr, hex(0x120a04));
    cairo_fill(cr);
    roundRect(cr, x + 12, y + 12, w - 24, h - 24, r - 7);
    fillGradient(cr, y + 12, y + h - 12, {shade(base, 0.25), base, shade(base, -0.35)});
    // Faint diagonal plate texture keeps big panels from looking flat.
    cairo_save(cr);
    // The plate's outline becomes a clip, so the texture and title band can be drawn as plain
    // lines and rectangles and still follow the rounded corners.
    roundRect(cr, x + 12, y + 12, w - 24, h - 24, r - 7);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    // Each line rises at 45 degrees from the bottom edge to the top. Starting at -h, left of the
    // panel, is what covers the upper left corner.
    for (double d = -h; d < w; d += 14) {
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    setRgb(cr, {1, 1, 1}, 0.035);
    cairo_stroke(cr);
    if (header > 0) {
        // The band starts at the panel's outer edge, but the clip hides its first 12 points, so
        // the visible part is exactly `header` tall.
        cairo_rectangle(cr, x, y, w, header + 12);
        fillGradient(cr, y, y + header + 12, {shade(base, -0.2), shade(base, -0.5)});
        cairo_rectangle(cr, x, y + header + 10, w, 3);
        setRgb(cr, brass, 0.9);
        cairo_fill(cr);
    }
    // The clip must go before the rivets are drawn, because they sit on the brass rim outside it.
    cairo_restore(cr);
    // 6.5 is the middle of the brass, which runs from 3 to 10 points in. One rivet goes to every
    // 90 points of width with at least two, so a panel 600 wide has 6 in each row.
    for (double ry : {y + 6.5, y + h - 6.5})
        rivets(cr, x + r + 6, x + w - r - 6, ry, std::max(2, int(w / 90)), 2.2, brass);
}

// Here r is the radius, not the side of a square. The darker disc behind gives the coin its
// thickness and reaches r * 0.08 below the face, so allow for that when placing it near an edge.
void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * M_PI);
    setRgb(cr, hex(0xa85f00));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillBody(cr, {hex(0xffc21a), cy - r, cy + r, std::max(1.0, r * 0.08), 0.5, r * 0.15, 0.3});
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    setRgb(cr, hex(0xd88a00));
    // At least one point wide, so the ring does not fade out on tiny coins.
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    starPath(cr, cx, cy, r * 0.45, r * 0.2, 5);
    setRgb(cr, hex(0xfff0a0));
    cairo_fill(cr);
    shine(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.15, 0.9);
}

void coinPile(cairo_t* cr, double cx, double cy, double s, int coins) {
    // Seeding from the count makes the same count give the same pile on each run.
    Rng rng(uint64_t(coins) * 7919u + 17u);
    double r = s * 0.16;
    // The count picks the height of the pile, not the exact number drawn. Ten coins give 3 rows of
    // 4, 3 and 2, nine in all; counts below 6 give one row and 12 or more give four.
    int rows = std::clamp(coins / 3, 1, 4);
    for (int row = 0; row < rows; ++row) {
        int n = rows - row + 1;
        for (int i = 0; i < n; ++i) {
            // Dividing by 2.0 keeps the half steps that centre an even row: four coins sit at
            // -1.5, -0.5, 0.5 and 1.5 steps. A step of 1.5 radii makes neighbours overlap.
            double x = cx + (i - (n - 1) / 2.0) * r * 1.5 + rng.range(-2, 2);
            // Rows are drawn from the bottom up so higher coins cover lower ones, and each odd
            // coin is raised 2 points to break the line.
            double y = cy + s * 0.3 - row * r * 1.1 - (i % 2) * 2;
            coinIcon(cr, x, y, r);
        }
    }
}

// Values other than 0 and 1 all draw the bomb.
void skillIcon(cairo_t* cr, int skill, double cx, double cy, double s) {
    if (skill == 0) {
        // A fan of glowing shells.
        for (int i = -2; i <= 2; ++i) {
            // Subtracting a quarter turn points the middle shell straight up, since y grows
            // downwards; the others lean 0.32 radians apart to either side.
            double a = i * 0.32 - M_PI / 2, len = s * 0.42;
            double x = cx + std::cos(a) * len, y = cy + s * 0.25 + std::sin(a) * len;
            glow(cr, x, y, s * 0.14, hex(0xffd040), 0.8, 0.3);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, s * 0.06, 0, 2 * M_PI);
            setRgb(cr, {1, 1, 0.85});
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        // From pi to 2 pi is the upper half of the circle on screen, which makes a dome beneath
        // the fan.
        cairo_arc(cr, cx, cy + s * 0.28, s * 0.12, M_PI, 2 * M_PI);
        setRgb(cr, hex(0x5a6470));
        cairo_fill(cr);
    } else if (skill == 1) {
        glow(cr, cx, cy, s * 0.5, hex(0x80d0ff), 0.5, 0.2);
        polyPath(cr,
                 {cx + s * 0.1, cy - s * 0.45, cx - s * 0.25, cy + s * 0.05, cx - s * 0.02, cy + s * 0.05,
                  cx - s * 0.14, cy + s * 0.45, cx + s * 0.26, cy - s * 0.1, cx + s * 0.03, cy - s * 0.1});
        fillBody(cr, {hex(0xfff27a), cy - s * 0.45, cy + s * 0.45, 2, 0.6, 3, 0.2});
    } else {
        // A bomb with fins and a hazard badge.
        glow(cr, cx, cy, s * 0.5, hex(0xff6a20), 0.35, 0.2);
        ellipsePath(cr, cx, cy + s * 0.05, s * 0.22, s * 0.32);
        fillBody(cr, {hex(0x5b6b3a), cy - s * 0.3, cy + s * 0.38, 2, 0.5, 3, 0.35});
        polyPath(cr, {cx - s * 0.2, cy - s * 0.42, cx + s * 0.2, cy - s * 0.42, cx + s * 0.12, cy - s * 0.2,
                      cx - s * 0.12, cy - s * 0.2});
        fillBody(cr, {hex(0x3a4428), cy - s * 0.42, cy - s * 0.2, 2, 0.4, 2, 0.2});
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + s * 0.08, s * 0.11, 0, 2 * M_PI);
        setRgb(cr, hex(0xffd21a));
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            // Three wedges a third of a turn apart, the first pointing up. Each is 1 radian wide
            // and begins at the centre as its own closed piece, so a single fill after the loop
            // paints them together.
            double a = k * 2 * M_PI / 3 - M_PI / 2;
            cairo_move_to(cr, cx, cy + s * 0.08);
            cairo_arc(cr, cx, cy + s * 0.08, s * 0.1, a - 0.5, a + 0.5);
            cairo_close_path(cr);
        }
        setRgb(cr, hex(0x1a1a1a));
        cairo_fill(cr);
    }
}

void lockIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // The shackle's ends and the top of the body share the height cy - s * 0.08; move one without
    // the other and they come apart or overlap.
    cairo_arc(cr, cx, cy - s * 0.08, s * 0.22, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.1);
    setRgb(cr, hex(0x202428));
    // The path is kept for a second, narrower stroke, which leaves a dark edge of s * 0.02 on both
    // sides of the light metal.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.06);
    setRgb(cr, hex(0xc8ccd2));
    cairo_stroke(cr);
    roundRect(cr, cx - s * 0.32, cy - s * 0.08, s * 0.64, s * 0.5, s * 0.08);
    fillBody(cr, {hex(0xf0b52a), cy - s * 0.08, cy + s * 0.42, 2, 0.5, 3, 0.35});
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.12, s * 0.06, 0, 2 * M_PI);
    setRgb(cr, hex(0x3a2600));
    cairo_fill(cr);
    // Overlaps the round hole to form the keyhole and uses the same colour, which cairo still
    // holds.
    cairo_rectangle(cr, cx - s * 0.025, cy + s * 0.12, s * 0.05, s * 0.15);
    cairo_fill(cr);
}

void gearIcon(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen arcs of 22.5 degrees alternate between the two radii. Cairo joins the end of one
        // arc to the start of the next with a straight line, and those lines form the sides of the
        // teeth.
        double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        double r = i % 2 ? s * 0.34 : s * 0.44;
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo would draw a line from the rim to the start of the hole.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * M_PI, 0);
    // Even-odd filling leaves the inner circle open. The rule stays set on the context, so it is
    // put back to winding afterwards for later shapes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillBody(cr, {c, cy - s * 0.44, cy + s * 0.44, 2, 0.5, 3, 0.3});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Outline and shadow follow s, so the glyph looks alike at each size. There is no fitting step: a
// long string would run past the square.
void glyphIcon(cairo_t* cr, const std::string& glyph, double cx, double cy, double s) {
    TextStyle st = labelStyle();
    st.size = s * 0.95;
    st.outlineW = s * 0.06;
    st.shadow = s * 0.04;
    st.family = "DejaVu Sans";
    drawText(cr, glyph, cx, cy, st);
}

void powerIcon(cairo_t* cr, double cx, double cy, double s) {
    // The dark pass is wider than the white one and leaves an edge of s * 0.035 around it. The
    // path is rebuilt for each pass because cairo_stroke clears it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        // Leaves a gap of 1.2 radians at the top, where the upright bar passes through.
        cairo_arc(cr, cx, cy + s * 0.04, s * 0.32, -M_PI / 2 + 0.6, 3 * M_PI / 2 - 0.6);
        cairo_move_to(cr, cx, cy - s * 0.38);
        cairo_line_to(cr, cx, cy);
        cairo_set_line_width(cr, pass == 0 ? s * 0.16 : s * 0.09);
        setRgb(cr, pass == 0 ? hex(0x2a0808) : hex(0xffffff));
        cairo_stroke(cr);
    }
}

void arrowIcon(cairo_t* cr, double cx, double cy, double s, bool left) {
    // Mirrors the x offsets about cx, so a single list of points serves both directions.
    double k = left ? -1 : 1;
    polyPath(cr, {cx + k * s * 0.4, cy, cx - k * s * 0.05, cy - s * 0.38, cx - k * s * 0.05, cy - s * 0.16,
                  cx - k * s * 0.4, cy - s * 0.16, cx - k * s * 0.4, cy + s * 0.16, cx - k * s * 0.05,
                  cy + s * 0.16, cx - k * s * 0.05, cy + s * 0.38});
    fillBody(cr, {{1, 1, 1}, cy - s * 0.38, cy + s * 0.38, std::max(2.0, s * 0.05), 0.2, 2, 0.25});
}

void crossIcon(cairo_t* cr, double cx, double cy, double s) {
    // Same two passes as the power icon, here with a dark edge of s * 0.045.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.28, cy + s * 0.28);
        cairo_move_to(cr, cx + s * 0.28, cy - s * 0.28);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.28);
        cairo_set_line_width(cr, pass == 0 ? s * 0.24 : s * 0.15);
        setRgb(cr, pass == 0 ? hex(0x2a0606) : hex(0xffffff));
        cairo_stroke(cr);
    }
}

void starIcon(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    starPath(cr, cx, cy, r, r * 0.45, 5, -M_PI / 2);
    fillBody(cr, {fill, cy - r, cy + r, std::max(1.5, r * 0.1), 0.6, r * 0.2, 0.3});
}

// The drawing is s wide and half as tall, measured from the top left corner (x0, y0). Parts are
// layered from the running gear up to the rivets, and any tank other than 0 or 1 is drawn as the
// third.
void tankSide(cairo_t* cr, int tank, double cx, double cy, double s) {
    Rgb hull = tank == 0 ? hex(0x5f8a3a) : tank == 1 ? hex(0x3a6ea8) : hex(0xa8643a);
    double w = s, h = s * 0.5;
    double x0 = cx - w / 2, y0 = cy - h / 2;
    if (tank == 0) {
        // The first tank runs on two big wheels with a small one between them, as it does in a game.
        roundRect(cr, x0 + w * 0.12, y0 + h * 0.6, w * 0.76, h * 0.2, h * 0.08);
        fillBody(cr, {hex(0x2e3236), y0 + h * 0.6, y0 + h * 0.8, 2, 0.3, 2, 0.3});
        for (int k = -1; k <= 1; ++k) {
            // Taking the radius off a fixed ground line makes big and small wheels touch the
            // ground at the same height, y0 + h * 0.98, which is also where the tracks of the
            // other tanks end.
            double r = k == 0 ? h * 0.13 : h * 0.21, y = y0 + h * 0.98 - r;
            cairo_new_path(cr);
            cairo_arc(cr, cx + k * w * 0.23, y, r, 0, 2 * M_PI);
            fillBody(cr, {hex(0x2a2c30), y - r, y + r, 1.5, 0.4, 2, 0.3});
            cairo_new_path(cr);
            cairo_arc(cr, cx + k * w * 0.23, y, r * 0.55, 0, 2 * M_PI);
            fillBody(cr, {k == 0 ? hex(0x8a9096) : hex(0xe0b020), y - r, y + r, 1.5, 0.5, 2, 0.3});
        }
    } else {
        // Tracks.
        roundRect(cr, x0 + w * 0.04, y0 + h * 0.62, w * 0.92, h * 0.36, h * 0.18);
        fillBody(cr, {hex(0x2e3236), y0 + h * 0.62, y0 + h * 0.98, 2, 0.3, 2, 0.3});
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, x0 + w * (0.15 + 0.175 * i), y0 + h * 0.8, h * 0.12, 0, 2 * M_PI);
            fillBody(cr, {hex(0x8a9096), y0 + h * 0.68, y0 + h * 0.92, 1.5, 0.4, 2, 0.3});
        }
    }
    // Hull and turret; the second tank carries drone pods, the third a heavier cannon.
    polyPath(cr, {x0, y0 + h * 0.62, x0 + w * 0.1, y0 + h * 0.36, x0 + w * 0.9, y0 + h * 0.36, x0 + w,
                  y0 + h * 0.62});
    fillBody(cr, {hull, y0 + h * 0.36, y0 + h * 0.62, 2, 0.5, 3, 0.35});
    double barrel = tank == 2 ? h * 0.16 : h * 0.11;
    // Drawn before the turret, which hides its rear end. The muzzle reaches w * 0.05 beyond the
    // hull, so the tank extends slightly past its box on the right.
    roundRect(cr, cx + w * 0.05, y0 + h * 0.12, w * 0.5, barrel, barrel / 2);
    fillBody(cr, {shade(hull, -0.25), y0 + h * 0.12, y0 + h * 0.12 + barrel, 1.5, 0.4, 2, 0.3});
    roundRect(cr, cx - w * 0.25, y0 + h * 0.02, w * 0.42, h * 0.38, h * 0.12);
    fillBody(cr, {shade(hull, 0.1), y0, y0 + h * 0.4, 2, 0.5, 3, 0.35});
    if (tank == 1)
        for (int k = -1; k <= 1; k += 2) {
            // The pods float above y0, which still keeps them within the square of side s because
            // the tank fills just half its height.
            ellipsePath(cr, cx + k * w * 0.42, y0 - h * 0.12, w * 0.09, h * 0.1);
            fillBody(cr, {hex(0x9ab0c8), y0 - h * 0.22, y0, 1.5, 0.5, 2, 0.3});
        }
    rivets(cr, x0 + w * 0.15, x0 + w * 0.85, y0 + h * 0.5, 6, std::max(1.0, h * 0.03), hull);
}

void weaponIcon(cairo_t* cr, Weapon wpn, double cx, double cy, double s) {
    switch (wpn) {
        case Weapon::Spread:
            for (int i = -2; i <= 2; ++i) {
                double a = i * 0.28 - M_PI / 2;
                // The fan is taller than it is wide, 0.55 against 0.36, so the middle shot flies
                // well ahead of the outer ones.
                double x = cx + std::cos(a) * s * 0.36, y = cy + s * 0.3 + std::sin(a) * s * 0.55;
                glow(cr, x, y, s * 0.13, hex(0xffa020), 0.8, 0.35);
                cairo_new_path(cr);
                cairo_arc(cr, x, y, s * 0.055, 0, 2 * M_PI);
                setRgb(cr, hex(0xfffbe0));
                cairo_fill(cr);
            }
            break;
        case Weapon::Rockets:
        case Weapon::Homing:
            for (int i = -1; i <= 1; i += 2) {
                // The right rocket sits a little higher than the left, and each leans outwards by
                // 0.2 radians.
                double x = cx + i * s * 0.18, y = cy - i * s * 0.06;
                cairo_save(cr);
                // Each rocket is drawn upright around its own origin. The restore undoes the move
                // and turn, so the second rocket and the homing arc start again from the icon's
                // coordinates.
                cairo_translate(cr, x, y);
                cairo_rotate(cr, i * 0.2);
                roundRect(cr, -s * 0.07, -s * 0.3, s * 0.14, s * 0.55, s * 0.06);
                fillBody(cr, {hex(0xe8e8e8), -s * 0.3, s * 0.25, 1.5, 0.4, 2, 0.3});
                polyPath(cr, {-s * 0.07, -s * 0.3, 0, -s * 0.45, s * 0.07, -s * 0.3});
                setRgb(cr, wpn == Weapon::Rockets ? hex(0xe03020) : hex(0x2a7ae0));
                cairo_fill(cr);
                glow(cr, 0, s * 0.32, s * 0.12, hex(0xffa030), 0.9, 0.3);
                cairo_restore(cr);
            }
            if (wpn == Weapon::Homing) {
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy, s * 0.44, -2.6, -0.5);
                setRgb(cr, hex(0x8fd0ff));
                cairo_set_line_width(cr, s * 0.05);
                cairo_stroke(cr);
            }
            break;
        case Weapon::Laser:
            glow(cr, cx, cy, s * 0.5, hex(0x40ffd0), 0.35, 0.1);
            roundRect(cr, cx - s * 0.09, cy - s * 0.48, s * 0.18, s * 0.8, s * 0.09);
            fillGradient(cr, cy - s * 0.48, cy + s * 0.32, {hex(0xffffff), hex(0x60ffe0), hex(0x10a0a0)});
            // The emitter goes over the lower end of the beam, covering its last s * 0.12.
            roundRect(cr, cx - s * 0.2, cy + s * 0.2, s * 0.4, s * 0.22, s * 0.06);
            fillBody(cr, {hex(0x6a7480), cy + s * 0.2, cy + s * 0.42, 1.5, 0.4, 2, 0.3});
            break;
        case Weapon::Cannon:
            roundRect(cr, cx - s * 0.42, cy - s * 0.1, s * 0.7, s * 0.22, s * 0.06);
            fillBody(cr, {hex(0x7a848e), cy - s * 0.1, cy + s * 0.12, 2, 0.5, 2, 0.3});
            // The wheel is painted after the barrel so that it stands in front; the muzzle glow
            // comes last, just beyond the barrel's right end.
            cairo_new_path(cr);
            cairo_arc(cr, cx - s * 0.25, cy + s * 0.2, s * 0.18, 0, 2 * M_PI);
            fillBody(cr, {hex(0x5a3a22), cy + s * 0.02, cy + s * 0.38, 2, 0.4, 2, 0.3});
            glow(cr, cx + s * 0.36, cy, s * 0.16, hex(0xffb030), 0.9, 0.3);
            break;
    }
}

}  // namespace assetgen::ui
