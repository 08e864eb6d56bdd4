// Loose images of play: the beam textures (seamless along the beam, which runs up the texture), the
// screen flashes, the power-mode veil and the ground-vehicle warning sign.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

void solid(Canvas& c, Rgb col) {
    cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
    setRgb(c.cr(), col);
    cairo_fill(c.cr());
}

// A beam across the width, periodic in y with the texture height so the repeat never shows a seam.
void beam(Canvas& c, Rgb outer, Rgb core, int pulses) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), cx = W / 2;
    for (double y = 0; y < H; y += 1) {
        double ph = 2 * M_PI * y / H;
        double wob = 0.5 + 0.5 * std::sin(ph * pulses);
        double w = W * (0.36 + 0.08 * wob);
        cairo_rectangle(cr, cx - w, y, 2 * w, 1);
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - w, 0, cx + w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, outer.r, outer.g, outer.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.3, outer.r, outer.g, outer.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0.45, core.r, core.g, core.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.55, core.r, core.g, core.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, outer.r, outer.g, outer.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Energy rings streaming along, also periodic.
    for (int k = 0; k < pulses * 2; ++k) {
        double y = H * (k + 0.5) / (pulses * 2);
        ellipsePath(cr, cx, y, W * 0.3, 3);
        setRgb(cr, {1, 1, 1}, 0.35);
        cairo_fill(cr);
    }
}

void warningSign(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    // The red halo is a little flattened so it fades out above the frame's bottom.
    cairo_save(cr);
    cairo_translate(cr, W / 2, H * 0.55);
    cairo_scale(cr, 1, 0.85);
    glow(cr, 0, 0, W * 0.55, hex(0xff3a1a), 0.5, 0.3);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, W / 2, 8);
    cairo_line_to(cr, W - 6, H - 10);
    cairo_line_to(cr, 6, H - 10);
    cairo_close_path(cr);
    fillBody(cr, {hex(0xffc61a), 8, H - 10, 4, 0.5, 4, 0.3});
    cairo_new_path(cr);
    cairo_move_to(cr, W / 2, 26);
    cairo_line_to(cr, W - 22, H - 20);
    cairo_line_to(cr, 22, H - 20);
    cairo_close_path(cr);
    setRgb(cr, hex(0x2a1a00));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle st;
    st.size = H * 0.62;
    st.top = hex(0x2a1a00);
    st.bottom = hex(0x000000);
    st.outline = hex(0xffe080);
    st.outlineW = 1;
    st.shadow = 0;
    drawText(cr, "!", W / 2, H * 0.62, st);
}

}  // namespace

void addPlayImages(Catalogue& cat) {
    cat.addImage({"game/2X2_red.png", 2, 2, [](Canvas& c) { solid(c, hex(0xff1a0a)); }});
    cat.addImage({"game/2X2_white.png", 2, 2, [](Canvas& c) { solid(c, hex(0xffffff)); }});
    cat.addImage({"game/mask_black.png", 4, 4, [](Canvas& c) { solid(c, hex(0x000000)); }});
    cat.addImage({"game/warningsign.png", 120, 108, warningSign});
    cat.addImage({"game/laser.png", 64, 256, [](Canvas& c) { beam(c, hex(0xff2a1a), hex(0xffa090), 4); }});
    cat.addImage(
        {"game/self1_laser.png.webp", 96, 256, [](Canvas& c) { beam(c, hex(0x8aff2a), hex(0xeaffb0), 3); }});
    cat.addImage(
        {"game/self2_laser.png.webp", 96, 256, [](Canvas& c) { beam(c, hex(0x2ad8ff), hex(0xc0f8ff), 4); }});
    cat.addImage(
        {"game/self3_laser.png.webp", 96, 256, [](Canvas& c) { beam(c, hex(0xffb21a), hex(0xfff0b0), 5); }});
}

}  // namespace assetgen
