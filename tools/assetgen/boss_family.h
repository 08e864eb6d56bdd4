#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/assetgen/art_common.h"

// The eight bosses: seven sheets of bodies and parts, the hit-bar and warning images, and the city giant's
// skeleton (JSON, atlas and page). Bodies are drawn in boss space: the body's centre is the origin, x right
// and y down as cairo has it (so the shading helpers light from above); a part the game places at offset
// (x, y) is drawn at (x, -y).
namespace assetgen {

void addBossArt(Catalogue& c);

namespace boss {

void addPlainBoss(Catalogue& c);    // game/PingYuan.plist
void addFactoryBoss(Catalogue& c);  // game/gongchang.plist
void addSeasideBoss(Catalogue& c);  // game/haibian.plist
void addVolcanoBoss(Catalogue& c);  // game/huoshan.plist
void addSnowBoss(Catalogue& c);     // game/XueShan.plist
void addDesertBoss(Catalogue& c);   // game/ShaMo.plist
void addJungleBoss(Catalogue& c);   // game/conglin.plist
void addBossImages(Catalogue& c);   // hit bar, warning picture and belt
void addCityGiant(Catalogue& c);    // game/boss_pingyuan_animation.json/.atlas/.png

// The city giant's files, for tests that load them without a full generation.
std::string cityGiantJson();
std::string cityGiantAtlas(int density);
Picture cityGiantPage();

// One boss's colours: armour, its darker trim, an accent stripe colour and the glow of its weak points.
struct Look {
    Rgb armour, dark, accent, glow;
};

// Moves the origin to the canvas centre.
void bossSpace(Canvas& c);
// Mirrors x about the origin (for left/right twins drawn from one function).
void mirrorX(cairo_t* cr);

// An armoured plate: the closed path given as x,y pairs, lit from above, outlined.
void plate(cairo_t* cr, const std::vector<double>& xy, Rgb col, double outline = 2.2);
void plateRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb col, double outline = 2.2);
// Straight barrel from (x, y0) to (x, y1) of width w with bands and a muzzle brake at y1.
void barrel(cairo_t* cr, double x, double y0, double y1, double w, const Look& L);
// Ball mount with a glowing core: the readable weak point of a gun.
void mountBall(cairo_t* cr, double x, double y, double r, const Look& L);
// A glowing lens looking down (laser emitters, sensors).
void lens(cairo_t* cr, double x, double y, double r, Rgb glowCol, const Look& L);
// A gear wheel (round so it may spin), teeth counted on the rim.
void gearWheel(cairo_t* cr, double x, double y, double r, int teeth, const Look& L, double phase = 0);
// A row of n missiles in a rack; missiles point toward +y when `up`, else -y.
void missileRack(cairo_t* cr, double x, double y, double w, double h, int n, const Look& L, bool up);
void hazard(cairo_t* cr, double x, double y, double w, double h, double stripe = 10);
void vents(cairo_t* cr, double x, double y, double w, double h, int n, Rgb col);
void lamp(cairo_t* cr, double x, double y, double r, Rgb col);
void panelLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb col);
void rivetRow(cairo_t* cr, double x0, double x1, double y, int n, Rgb col);
// Battle damage centred at (x, y) within radius r: scorch, torn plating, cracks, hot wiring.
void damage(Canvas& c, double x, double y, double r, Rng& rng, double heat = 1.0);
// Soft light under a thruster pointing down; `flatten` below 1 squeezes the light into less height, for
// a thruster that sits close to its frame's bottom.
void thruster(cairo_t* cr, double x, double y, double w, Rgb col, double flatten = 1);

}  // namespace boss
}  // namespace assetgen
