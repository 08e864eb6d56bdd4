#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/art_common.h"

// The look every screen shares: steel panels with brass trim, glossy pill buttons whose colour says what
// they do (green go, orange act, blue look, red leave, grey locked), outlined display text and small icons.
namespace assetgen::ui {

enum class Tone { Green, Orange, Blue, Red, Grey, Purple, Gold };
Rgb toneColour(Tone t);

// The English wording of a text image or button label, one line per entry; empty for an unknown name.
const std::vector<std::string>& words(const std::string& frame);
// All lines of a name joined by spaces (for one-line labels).
std::string word(const std::string& frame);
// Every name the wording table knows.
std::vector<std::string> wordedNames();

TextStyle titleStyle();  // gold, for headings
TextStyle bodyStyle();   // white on dark outline, for notices
TextStyle labelStyle();  // button captions

// Lines centred in the box (x, y, w, h), each fitted to the width; the line height follows the box.
void textBlock(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double w, double h,
               TextStyle st);
// A text image: the name's wording centred over the whole canvas.
void textImage(Canvas& c, const std::string& frame, TextStyle st);

// A glossy rounded button filling the canvas (a margin for its shadow), with an optional caption.
void pillButton(Canvas& c, Tone tone, const std::string& caption, double captionLeft = 0);
// A round button with room for an icon; returns the icon radius.
double roundButton(Canvas& c, Tone tone);
// A steel panel with a brass rim over the rectangle; `header` > 0 adds a title band that tall at the top.
void panel(cairo_t* cr, double x, double y, double w, double h, double header = 0, Rgb base = hex(0x2c3e57));

// Icons, centred at (cx, cy) inside a square of side s.
void coinIcon(cairo_t* cr, double cx, double cy, double r);
void coinPile(cairo_t* cr, double cx, double cy, double s, int coins);
void skillIcon(cairo_t* cr, int skill, double cx, double cy, double s);  // 0 scatter, 1 lightning, 2 bomb
void lockIcon(cairo_t* cr, double cx, double cy, double s);
void gearIcon(cairo_t* cr, double cx, double cy, double s, Rgb c);
void glyphIcon(cairo_t* cr, const std::string& glyph, double cx, double cy, double s);  // "?", "i"
void powerIcon(cairo_t* cr, double cx, double cy, double s);
void arrowIcon(cairo_t* cr, double cx, double cy, double s, bool left);
void crossIcon(cairo_t* cr, double cx, double cy, double s);
void starIcon(cairo_t* cr, double cx, double cy, double r, Rgb fill);
// A side view of one of the three player tanks (0, 1, 2) facing right.
void tankSide(cairo_t* cr, int tank, double cx, double cy, double s);
// Weapon pictures of the upgrade buttons and pickup notices.
enum class Weapon { Spread, Rockets, Laser, Homing, Cannon };
void weaponIcon(cairo_t* cr, Weapon w, double cx, double cy, double s);

}  // namespace assetgen::ui
