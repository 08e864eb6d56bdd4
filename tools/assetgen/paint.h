#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Small vector-drawing vocabulary shared by the art families: colours, paths, shaded bodies, glows, text.
namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
// k > 0 moves toward white, k < 0 toward black.
Rgb shade(Rgb c, double k);
void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);

// Deterministic random numbers; seed from a name so every picture has its own stable sequence.
class Rng {
  public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    explicit Rng(const std::string& name);
    uint64_t next();
    double uniform();  // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(next() % uint64_t(n)); }

  private:
    uint64_t s_;
};

// Paths (new sub-paths; nothing is filled).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void polyPath(cairo_t* cr, const std::vector<double>& xy);  // closed polygon from x0,y0,x1,y1,...
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot = 0);

// Fills the current path as a lit solid: vertical gradient over y0..y1, a rim light along its top, a
// shadow along its bottom and a dark outline. Clears the path.
struct Body {
    Rgb base;
    double y0 = 0, y1 = 0;
    double outline = 2.0;  // points; 0: none
    double rim = 0.45;     // strength of the top rim light
    double rimDepth = 3;   // points
    double shadow = 0.35;  // strength of the bottom shadow
};
void fillBody(cairo_t* cr, const Body& b);
// Fills the current path with a vertical gradient through the given colours and clears it.
void fillGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Rgb> stops, double alpha = 1.0);
// Strokes the current path as a dark outline and clears it.
void outlinePath(cairo_t* cr, Rgb c, double width);
// A soft radial light: colour at the centre fading to clear at r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double core = 0.0);
// A glossy ellipse highlight (the little shine on shaded parts).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
void rivets(cairo_t* cr, double x0, double x1, double y, int n, double r, Rgb c);

// Bold display text with outline, gradient fill and drop shadow, centred on (cx, cy).
struct TextStyle {
    double size = 48;
    Rgb top = hex(0xfff6c0), bottom = hex(0xffa000);
    Rgb outline = hex(0x3a1600);
    double outlineW = 4;  // points on each side of the glyph edge
    double shadow = 4;    // drop-shadow offset, points; 0 for none
    std::string family = "Bebas Neue";
    double tracking = 0;  // extra points between letters
    double skew = 0;      // italic slant, x shift per point of height
};
struct TextBox {
    double w = 0, h = 0;  // ink size including the outline
};
TextBox measureText(cairo_t* cr, const std::string& s, const TextStyle& st);
void drawText(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st);
// Largest size <= st.size at which s fits into maxW x maxH.
TextStyle fitText(cairo_t* cr, const std::string& s, TextStyle st, double maxW, double maxH);

}  // namespace assetgen
