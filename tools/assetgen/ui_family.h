#pragma once
#include "tools/assetgen/catalogue.h"

// The screens between games and the in-game overlay: every ui/ sheet and image.
namespace assetgen {

void addUiArt(Catalogue& c);

namespace ui {
void addCommonArt(Catalogue& c);   // ui/Common.plist, ui/HomeScene.plist, ui/DialogBG.plist, backgrounds
void addMapArt(Catalogue& c);      // ui/MapScene.plist, ui/MapInfoScene.plist, map backgrounds
void addDialogArt(Catalogue& c);   // ui/Dialog.plist
void addAwardArt(Catalogue& c);    // ui/DailyAward.plist, ui/Lottery.plist, ui/FlipAward.plist
void addHudArt(Catalogue& c);      // ui/GameScene.plist, bar images, digit fonts
void addUpgradeArt(Catalogue& c);  // ui/UpgradeScene.plist, ui/TankTransform.plist
}  // namespace ui

}  // namespace assetgen
