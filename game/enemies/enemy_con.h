#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "game/core/world.h"
#include "game/enemies/enemy_base.h"

// Creates, lists and removes the regular enemies of a game. Static only: its list and layer are the
// current world's.
class EnemyCon {
  public:
    // Live enemies in creation order; the list holds one reference to each.
    static WorldList<EnemyBase, &GameWorld::enemys> enemys;
    // The play field enemies are added to.
    static WorldField<eng::Node*, &GameWorld::enemyLayer> _layer;

    // False for a null layer. Also installs the enemy projectiles and lets homing shots see enemies.
    static bool init(eng::Node* layer);
    static void reset();

    // Null for a type outside 21 to 33.
    static EnemyBase* spawnEnemy(int type, float heading, Vec2 position);
    static void erase(int index);
    static void erase(EnemyBase* enemy);
    static void clearAll();
    static void clearBulletTarget(EnemyBase* enemy);

    // Builds the class of a type code, off any list; null outside 21 to 33.
    static EnemyBase* create(int type);

    // The cull-then-move half of the enemy pass for the enemy at `index`: one that has flown out at its
    // side (or has no sideways heading) is erased without credit and false is returned; otherwise its
    // update runs and true is returned, and the caller goes on to its contact tests.
    static bool cullOrUpdate(int index, float dt, float tankAngle, Vec2 tankPos);
    // cullOrUpdate over the whole list from the last entry to the first.
    static void updateAll(float dt, float tankAngle, Vec2 tankPos);
};
