// The boss family: every boss sheet, the boss images and the city giant's skeleton.
#include "tools/assetgen/boss_family.h"

namespace assetgen {

void addBossArt(Catalogue& c) {
    boss::addPlainBoss(c);
    boss::addFactoryBoss(c);
    boss::addSeasideBoss(c);
    boss::addVolcanoBoss(c);
    boss::addSnowBoss(c);
    boss::addDesertBoss(c);
    boss::addJungleBoss(c);
    boss::addBossImages(c);
    boss::addCityGiant(c);
}

}  // namespace assetgen
