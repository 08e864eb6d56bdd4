#pragma once
#include <vector>

class ObjBase;

// Where homing shots look for prey besides the projectile list. The enemy and boss managers install
// their list readers; until they do, there is nothing to chase there.
struct TargetLists {
    using Source = std::vector<ObjBase*> (*)();
    // Each returns the live objects in list order (first to last).
    static Source enemies;
    static Source bosses;

    static std::vector<ObjBase*> enemyList() { return enemies ? enemies() : std::vector<ObjBase*>{}; }
    static std::vector<ObjBase*> bossList() { return bosses ? bosses() : std::vector<ObjBase*>{}; }
};
