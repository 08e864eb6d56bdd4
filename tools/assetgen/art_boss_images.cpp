// The boss hit bar (bottom, lagging middle, bright surface, frame; all centred on one point, the two
// fills the same width because the game crops both to the same fraction), the warning picture and the
// warning belt, which repeats across the screen with a period of 1366 points.
#include "tools/assetgen/boss_family.h"
#include "tools/assetgen/scene_kit.h"

namespace assetgen::boss {

namespace {

constexpr int kFillW = 600, kFillH = 26;
constexpr int kFrameW = 740, kFrameH = 64;
constexpr int kBeltW = 1366, kBeltH = 128;

// A fill band: even along its length so a crop at any fraction looks finished.
void fill(Canvas& c, Rgb top, Rgb mid, Rgb low, double stripes) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_rectangle(cr, 0, 0, W, H);
    fillGradient(cr, 0, H, {top, mid, low});
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    setRgb(cr, {1, 1, 1}, stripes);
    for (double x = -H; x < W + H; x += 16) {
        cairo_move_to(cr, x, H);
        cairo_line_to(cr, x + H, 0);
        cairo_line_to(cr, x + H + 6, 0);
        cairo_line_to(cr, x + 6, H);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 2, W, H * 0.28);
    setRgb(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void barBottom(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 0, 0, c.w(), c.h(), 4);
    fillGradient(cr, 0, c.h(), {hex(0x14100e), hex(0x2a201c), hex(0x120e0c)});
}

void barFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2, cy = H / 2;
    double ix = cx - kFillW / 2.0 - 3, iy = cy - kFillH / 2.0 - 3, iw = kFillW + 6, ih = kFillH + 6;
    // Metal rim with the window cut out.
    cairo_new_path(cr);
    roundRect(cr, 18, 10, W - 36, H - 20, 10);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, ix + iw, iy, -iw, ih);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillBody(cr, {hex(0x6a6e76), 10, H - 10, 2.4, 0.5, 3, 0.4});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    outlinePath(cr, hex(0x101012), 2);
    rivets(cr, 30, W - 30, 16, 24, 1.6, hex(0x6a6e76));
    rivets(cr, 30, W - 30, H - 16, 24, 1.6, hex(0x6a6e76));
    // End caps: a skull badge on the left, a warning lamp on the right, same size so the frame stays
    // centred on the bar.
    for (int s = 0; s < 2; ++s) {
        double x = s ? W - 30 : 30;
        cairo_new_path(cr);
        cairo_arc(cr, x, cy, 28, 0, 2 * M_PI);
        fillBody(cr, {hex(0x8a1a14), cy - 28, cy + 28, 2.6, 0.5, 3, 0.35});
        cairo_new_path(cr);
        cairo_arc(cr, x, cy, 21, 0, 2 * M_PI);
        setRgb(cr, hex(0x2a0a08));
        cairo_fill(cr);
        if (s == 0) {
            cairo_new_path(cr);
            ellipsePath(cr, x, cy - 3, 12, 11);
            setRgb(cr, hex(0xf2ece0));
            cairo_fill(cr);
            roundRect(cr, x - 7, cy + 4, 14, 9, 2);
            cairo_fill(cr);
            for (int e = -1; e <= 1; e += 2) {
                cairo_new_path(cr);
                cairo_arc(cr, x + e * 5, cy - 3, 3.6, 0, 2 * M_PI);
                setRgb(cr, hex(0xe0261c));
                cairo_fill(cr);
            }
            for (int t = -1; t <= 1; ++t) {
                cairo_new_path(cr);
                cairo_rectangle(cr, x + t * 4 - 0.8, cy + 6, 1.6, 7);
                setRgb(cr, hex(0x2a0a08));
                cairo_fill(cr);
            }
        } else {
            glow(cr, x, cy, 22, hex(0xff3a1a), 0.9, 0.3);
            cairo_new_path(cr);
            cairo_arc(cr, x - 5, cy - 6, 5, 0, 2 * M_PI);
            setRgb(cr, {1, 1, 1}, 0.8);
            cairo_fill(cr);
        }
    }
}

TextStyle warningStyle(double size) {
    TextStyle st;
    st.size = size;
    st.top = hex(0xfff0e0);
    st.bottom = hex(0xff3a1a);
    st.outline = hex(0x3a0604);
    st.outlineW = size * 0.07;
    st.shadow = size * 0.06;
    st.tracking = size * 0.06;
    return st;
}

void warningPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // The red glow is an ellipse that fades out before the frame's edges.
    cairo_save(cr);
    cairo_translate(cr, W / 2, H / 2);
    cairo_scale(cr, 1, (H * 0.48) / (W * 0.49));
    glow(cr, 0, 0, W * 0.49, hex(0xff2a10), 0.45, 0.3);
    cairo_restore(cr);
    // Hazard bands above and below the word.
    hazard(cr, 40, 12, W - 80, 20, 14);
    hazard(cr, 40, H - 32, W - 80, 20, 14);
    TextStyle st = fitText(cr, "WARNING", warningStyle(H * 0.62), W - 150, H - 70);
    drawText(cr, "WARNING", W / 2, H / 2 + 2, st);
    // Warning triangles either side.
    for (int s = -1; s <= 1; s += 2) {
        double x = W / 2 + s * (W / 2 - 44), y = H / 2;
        cairo_new_path(cr);
        polyPath(cr, {x, y - 28, x + 30, y + 24, x - 30, y + 24});
        fillBody(cr, {hex(0xffc61a), y - 28, y + 24, 3, 0.5, 3, 0.3});
        TextStyle mark;
        mark.size = 40;
        mark.top = hex(0x2a1a00);
        mark.bottom = hex(0x000000);
        mark.outline = hex(0xffe080);
        mark.outlineW = 1;
        mark.shadow = 0;
        drawText(cr, "!", x, y + 6, mark);
    }
}

// Everything is placed at fractions of the width and drawn again one width to each side, so the band
// tiles exactly.
void warningBelt(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_rectangle(cr, 0, 0, W, H);
    fillGradient(cr, 0, H, {hex(0x3a0604), hex(0x8a120a), hex(0x3a0604)});
    const int stripes = 56;
    double period = W / stripes;
    for (double band : {0.0, H - 18}) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, band, W, 18);
        cairo_clip(cr);
        setRgb(cr, hex(0xf4c021));
        cairo_paint(cr);
        setRgb(cr, hex(0x1c1a18));
        for (int k = -2; k <= stripes + 2; ++k) {
            double x = k * period;
            cairo_move_to(cr, x, band + 18);
            cairo_line_to(cr, x + 18, band);
            cairo_line_to(cr, x + 18 + period / 2, band);
            cairo_line_to(cr, x + period / 2, band + 18);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const int words = 4;
    TextStyle st = warningStyle(58);
    st.tracking = 5;
    for (int i = 0; i < words; ++i)
        wrapped(W, [&](double dx) {
            double x = W * (i + 0.5) / words + dx;
            drawText(cr, "WARNING", x, H / 2 + 2, st);
            // Chevrons pointing the way the band streams.
            for (int k = 0; k < 3; ++k) {
                double cx = x + W / words / 2 - 30 + k * 16;
                cairo_new_path(cr);
                polyPath(cr, {cx, H / 2 - 20, cx + 12, H / 2, cx, H / 2 + 20, cx - 6, H / 2 + 20, cx + 6,
                              H / 2, cx - 6, H / 2 - 20});
                setRgb(cr, hex(0xffc61a), 0.85);
                cairo_fill(cr);
            }
        });
}

}  // namespace

void addBossImages(Catalogue& cat) {
    cat.addImage({"game/gaming_scene_boss_blood1.png.webp", kFillW + 8, kFillH + 8, barBottom});
    cat.addImage({"game/gaming_scene_boss_blood2.png.webp", kFillW, kFillH,
                  [](Canvas& c) { fill(c, hex(0xff9a7a), hex(0xe8241a), hex(0x8a0e08), 0.12); }});
    cat.addImage({"game/gaming_scene_boss_blood_middle.png.webp", kFillW, kFillH,
                  [](Canvas& c) { fill(c, hex(0xffe08a), hex(0xf0a020), hex(0x8a5008), 0.08); }});
    cat.addImage({"game/gaming_scene_boss_blood3.png.webp", kFrameW, kFrameH, barFrame});
    cat.addImage({"game/gaming_scene_boss_warning.png.webp", 720, 200, warningPicture});
    cat.addImage({"game/gaming_scene_boss_warning_belt.png.webp", kBeltW, kBeltH, warningBelt});
}

}  // namespace assetgen::boss
