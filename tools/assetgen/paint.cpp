/*
 * Drawing helpers on top of a cairo context: colour arithmetic, a repeatable random source, path
 * builders, shaded fills and styled text. The path builders only add to the current path, and the
 * caller or a fill helper then paints and consumes it. Text is measured and drawn through the same
 * font setup and glyph outlines, so a style shrunk by fitText has the size that drawText produces.
 */
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Reads 0xRRGGBB and ignores the top byte: 0xff8000 gives 1, 0.502 and 0.
Rgb hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Positive k moves towards white and negative k towards black: a channel of 0.5 becomes 0.65 at
// 0.3 and 0.35 at -0.3.
Rgb shade(Rgb c, double k) {
    return k >= 0 ? mix(c, {1, 1, 1}, k) : mix(c, {0, 0, 0}, -k);
}
void setRgb(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Folds each byte of the name into the state, so the same name yields the same sequence on every
// run. Reading the bytes as unsigned keeps this independent of whether char is signed.
Rng::Rng(const std::string& name) : s_(1469598103934665603ull) {
    for (unsigned char ch : name) s_ = (s_ ^ ch) * 1099511628211ull;
}

uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and
// strictly below 1.
double Rng::uniform() {
    return double(next() >> 11) / double(1ull << 53);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corners cannot overlap: a 10 x 4 box asked
    // for radius 3 gets 2.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Draws a unit circle under a scale. The transform is restored before anything is stroked, so the
// pen keeps an even width. Both radii must be non-zero, as cairo rejects a scale of 0.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Takes x, y pairs. Fewer than two points add nothing, and an odd number at the end is ignored.
void polyPath(cairo_t* cr, const std::vector<double>& xy) {
    if (xy.size() < 4) return;
    cairo_move_to(cr, xy[0], xy[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot) {
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first outer tip at the top, since y grows downward. Five
        // points give ten corners, 36 degrees apart.
        double a = rot + M_PI * i / points - M_PI / 2;
        double r = (i % 2) ? rIn : rOut;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// Spreads the stops evenly from y0 to y1, so three sit at 0, 0.5 and 1. The fill consumes the
// current path.
void fillGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Rgb> stops, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    size_t n = stops.size(), i = 0;
    for (const Rgb& c : stops) {
        cairo_pattern_add_color_stop_rgba(g, n > 1 ? double(i) / double(n - 1) : 0, c.r, c.g, c.b, alpha);
        ++i;
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void outlinePath(cairo_t* cr, Rgb c, double width) {
    setRgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillBody(cairo_t* cr, const Body& b) {
    // Each fill or stroke clears the path, so a copy is kept and replayed for every layer. It must
    // be replayed under the same transform it was copied in.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    auto replay = [&](double dy) {
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        cairo_append_path(cr, path);
        cairo_restore(cr);
    };
    replay(0);
    fillGradient(cr, b.y0, b.y1, {shade(b.base, 0.30), b.base, shade(b.base, -0.30)});
    // Rim light: the shape minus itself moved down; bottom shadow: minus itself moved up.
    cairo_save(cr);
    replay(0);
    cairo_clip(cr);
    for (int pass = 0; pass < 2; ++pass) {
        double strength = pass == 0 ? b.rim : b.shadow;
        if (strength <= 0) continue;
        // The group keeps the erasing away from the body already painted. Inside it the shape is
        // filled, then DEST_OUT removes a shifted copy, leaving a thin strip. With rimDepth 4 the
        // light strip comes from a shift of 4 down, the shadow strip from 5.2 up. Popping the
        // group also brings back the normal operator.
        cairo_push_group(cr);
        replay(0);
        setRgb(cr, pass == 0 ? Rgb{1, 1, 0.94} : Rgb{0, 0, 0.05});
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        replay(pass == 0 ? b.rimDepth : -b.rimDepth * 1.3);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, strength);
    }
    cairo_restore(cr);
    // Drawn after the clip is gone, which would otherwise cut off the outer half of the line.
    if (b.outline > 0) {
        replay(0);
        outlinePath(cr, shade(b.base, -0.72), b.outline);
    }
    cairo_path_destroy(path);
}

// Full alpha up to core, then a quick drop and a long tail: with core 0.5, alpha falls to 35
// percent at 0.725 and to zero at the rim.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double core) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, std::clamp(core, 0.0, 0.95), c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, std::min(1.0, core + (1 - core) * 0.45), c.r, c.g, c.b,
                                      alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The arc joins whatever path is current, so call this with an empty one.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void rivets(cairo_t* cr, double x0, double x1, double y, int n, double r, Rgb c) {
    for (int i = 0; i < n; ++i) {
        // A single rivet sits in the middle, which also avoids dividing by n - 1 = 0.
        double x = n == 1 ? (x0 + x1) / 2 : x0 + (x1 - x0) * i / (n - 1);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setRgb(cr, shade(c, -0.45));
        cairo_fill(cr);
        cairo_arc(cr, x - r * 0.25, y - r * 0.25, r * 0.55, 0, 2 * M_PI);
        setRgb(cr, shade(c, 0.45));
        cairo_fill(cr);
    }
}

static void setFont(cairo_t* cr, const TextStyle& st) {
    cairo_select_font_face(cr, st.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, st.size);
    cairo_font_options_t* fo = cairo_font_options_create();
    // Without hinting, outlines and advances are not snapped to the pixel grid.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

// Glyph outlines of s with tracking, starting at the current point.
static void textPath(cairo_t* cr, const std::string& s, const TextStyle& st, double x, double y) {
    // The point (x, y) is the baseline origin. With no tracking cairo lays out the whole string;
    // otherwise each character is placed by its own advance plus the tracking.
    if (st.tracking == 0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s.c_str());
        return;
    }
    for (size_t i = 0; i < s.size();) {
        // The lead byte gives the length of a UTF-8 character, so multi-byte characters are not
        // split: 0xc3 starts one of two bytes. The text must be valid UTF-8.
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xf0)
            len = 4;
        else if (c >= 0xe0)
            len = 3;
        else if (c >= 0xc0)
            len = 2;
        std::string ch = s.substr(i, len);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, ch.c_str());
        x += e.x_advance + st.tracking;
        i += len;
    }
}

// Bounds of the bare outlines with the origin at (0, 0), so y0 is negative for letters above the
// baseline. Uses the font already set on cr, so setFont comes first, and leaves the path empty.
static void inkExtents(cairo_t* cr, const std::string& s, const TextStyle& st, double* x0, double* y0,
                       double* x1, double* y1) {
    cairo_save(cr);
    cairo_new_path(cr);
    textPath(cr, s, st, 0, 0);
    cairo_path_extents(cr, x0, y0, x1, y1);
    cairo_new_path(cr);
    cairo_restore(cr);
}

TextBox measureText(cairo_t* cr, const std::string& s, const TextStyle& st) {
    cairo_save(cr);
    setFont(cr, st);
    double x0, y0, x1, y1;
    inkExtents(cr, s, st, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    double h = y1 - y0;
    // Adds what styling puts around the ink. Ink of 100 x 20 with outline 2, skew 0.2 and shadow 4
    // gives 100 + 4 + 4 + 2 = 110 by 20 + 4 + 4 = 28.
    return {x1 - x0 + 2 * st.outlineW + std::abs(st.skew) * h + st.shadow * 0.5,
            h + 2 * st.outlineW + st.shadow};
}

TextStyle fitText(cairo_t* cr, const std::string& s, TextStyle st, double maxW, double maxH) {
    for (int i = 0; i < 60; ++i) {
        TextBox b = measureText(cr, s, st);
        if (b.w <= maxW && b.h <= maxH) break;
        double k = std::min(maxW / b.w, maxH / b.h);
        st.size *= std::clamp(k, 0.8, 0.99);
        st.outlineW *= std::clamp(k, 0.8, 0.99);
        st.shadow *= std::clamp(k, 0.8, 0.99);
    }
    return st;
}

void drawText(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st) {
    cairo_save(cr);
    setFont(cr, st);
    double x0, y0, x1, y1;
    inkExtents(cr, s, st, &x0, &y0, &x1, &y1);
    // Centres text and shadow as a pair: a shadow of 4 falls 2 right and 4 down, so the text moves
    // 1 left and 2 up.
    double ox = cx - (x0 + x1) / 2 - st.shadow * 0.25, oy = cy - (y0 + y1) / 2 - st.shadow * 0.5;
    if (st.skew != 0) {
        // Slant about the text's vertical centre.
        cairo_matrix_t m;
        // Shifts x by skew * (cy - y): with skew 0.2, a point 10 above the centre moves 2 to the
        // right.
        cairo_matrix_init(&m, 1, 0, -st.skew, 1, st.skew * cy, 0);
        cairo_transform(cr, &m);
    }
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        textPath(cr, s, st, ox + dx, oy + dy);
    };
    double top = oy + y0, bottom = oy + y1;
    if (st.shadow > 0) {
        path(st.shadow * 0.5, st.shadow);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_set_line_width(cr, st.outlineW * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (st.outlineW > 0) {
        path(0, 0);
        setRgb(cr, st.outline);
        // A stroke straddles the edge, so twice the width leaves outlineW outside; the fill that
        // follows covers the inner half.
        cairo_set_line_width(cr, st.outlineW * 2);
        cairo_stroke(cr);
    }
    path(0, 0);
    fillGradient(cr, top, bottom, {st.top, mix(st.top, st.bottom, 0.55), st.bottom});
    // A gloss on the upper half of the letters.
    cairo_save(cr);
    path(0, 0);
    cairo_clip(cr);
    cairo_rectangle(cr, ox + x0 - 10, top, x1 - x0 + 20, (bottom - top) * 0.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    // The path is not part of what cairo_save keeps, so it is cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
