#pragma once
#include "tools/assetgen/catalogue.h"

// Each family of art lives in its own file and adds its sheets, images and files to the catalogue.
namespace assetgen {

void addTankArt(Catalogue& c);  // game/tank.plist
// The player's tank as the game assembles it from its sprites (hull, turret straight up and, for the
// first tank, its wheels), `width` points wide with the hull centred on (cx, cy).
void gameTank(cairo_t* cr, int tank, double cx, double cy, double width);
void addBulletArt(Catalogue& c);       // game/bullet.plist
void addAircraftArt(Catalogue& c);     // game/aircraft.plist
void addExplosionArt(Catalogue& c);    // game/effect.plist, game/effect_tanke_explode.plist
void addSkillEffectArt(Catalogue& c);  // shandian, hedan, ground light, shield, upgrade, power-mode sheets
void addPickupArt(Catalogue& c);       // game/coin.plist, game/dropbox.plist
void addBannerArt(Catalogue& c);       // game/GamePic.plist, game/Hitlianji.plist, banner texts
void addSceneArt(Catalogue& c);        // game/scene_*_bg_*, game/scene_*_obj_*
void addPlayImages(Catalogue& c);      // lasers, flashes, masks, warning sign
void addParticles(Catalogue& c);       // game/smoke.plist, game/rocket_fire.plist

}  // namespace assetgen
