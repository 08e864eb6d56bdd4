/*
 * Fills one catalogue with the interface pictures, handing it to each group in turn.
 */
#include "tools/assetgen/ui_family.h"

namespace assetgen {

void addUiArt(Catalogue& c) {
    ui::addCommonArt(c);
    ui::addMapArt(c);
    ui::addDialogArt(c);
    ui::addAwardArt(c);
    ui::addHudArt(c);
    ui::addUpgradeArt(c);
}

}  // namespace assetgen
