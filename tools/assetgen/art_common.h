#pragma once
#include <cmath>
#include <string>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/paint.h"

// Pieces several art families draw: vehicle parts, flames, blasts.
namespace assetgen {

inline std::string fmt(const char* pattern, int a) {
    char b[128];
    std::snprintf(b, sizeof b, pattern, a);
    return b;
}
inline std::string fmt(const char* pattern, int a, int c) {
    char b[128];
    std::snprintf(b, sizeof b, pattern, a, c);
    return b;
}

// A wheel with tyre, rim and hub, rotated by `turn` radians so spinning shows.
void drawWheel(cairo_t* cr, double cx, double cy, double r, Rgb rim, double turn = 0);
// A caterpillar track band from x0 to x1 with its bottom at y1 and height h, road wheels inside.
void drawTrack(cairo_t* cr, double x0, double x1, double y1, double h, Rgb wheelColour, double phase = 0);
// Exhaust flame pointing down from (cx, top): length, width, flicker phase 0..1.
void drawFlame(cairo_t* cr, double cx, double top, double len, double w, Rgb outer, Rgb inner, double phase);
// One frame t (0..1) of a fireball explosion with smoke and debris in a square of side s centred at (cx, cy).
struct BlastLook {
    Rgb hot = hex(0xfff3b0), mid = hex(0xff9a1f), dark = hex(0xc2300c), smoke = hex(0x4a4038);
    int debris = 8;
    double smokeAmount = 1.0;
    bool ring = true;
};
void drawBlast(Canvas& c, double cx, double cy, double s, double t, const BlastLook& look, Rng& rng);

}  // namespace assetgen
