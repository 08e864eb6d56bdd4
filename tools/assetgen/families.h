#pragma once
#include "tools/assetgen/catalogue.h"

// Each family of art lives in its own file and adds its sheets, images and files to the catalogue.
namespace assetgen {

void addTankArt(Catalogue& c);         // game/tank.plist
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
