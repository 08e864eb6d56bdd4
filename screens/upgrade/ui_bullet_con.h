#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "game/bullets/bullet_base.h"

// The tank preview's projectiles: the game's own classes, drawn on the upgrade screen and kept apart
// from the game's list, so nothing collides and nothing takes damage.
class UIBulletCon {
  public:
    static std::vector<eng::RefPtr<BulletBase>>& bullets;
    static eng::Node* layer;

    // Forgets what was there and draws on `node` from now on.
    static void init(eng::Node* node);
    // Forgets the layer and drops the list's references.
    static void reset();
    // The type codes of the game's manager: 2 ball, 3 rocket, 4 laser, 5 homing missile, 6 cannon.
    static BulletBase* spawnBullet(int type, eng::Vec2 position, float heading, int owner);
    static void erase(BulletBase* bullet);
    static void erase(int index);
    static void clearAll();
};
