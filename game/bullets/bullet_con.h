#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "game/bullets/bullet_base.h"
#include "game/core/world.h"

// Creates, lists and removes every projectile of the game. Static only: its list and layer are the
// current world's (game/core/world.h).
class BulletCon {
  public:
    // A projectile class's create(owner).
    using Factory = BulletBase* (*)(int owner);

    // Live projectiles in creation order; the list holds one reference to each.
    static WorldList<BulletBase, &GameWorld::bullets> bullets;
    // The play field projectiles are added to; null while no game runs.
    static WorldField<eng::Node*, &GameWorld::bulletLayer> _layer;
    // The tank preview's projectile layer, set by the upgrade screen while its preview shows.
    static eng::Node* previewLayer;

    // False (and nothing changes) for a null layer.
    static bool init(eng::Node* layer);
    // Forgets the layer and drops the list's references; the nodes stay where they are.
    static void reset();

    // Null, with a log line, for a type no projectile class is registered for.
    static BulletBase* spawnBullet(int type, Vec2 position, float heading, int owner);
    static void erase(BulletBase* bullet);
    static void erase(int index);
    static void clearAll();
    static void clearBulletTarget(ObjBase* object);

    // Installs the class built for a type code (the enemies' projectiles register theirs).
    static void setFactory(int type, Factory factory);
    // Drawing depth of a type on the play field.
    static int depthOf(int type);
    // Where side objects of projectiles (trails, smoke) go: the play field, else the tank preview's layer.
    static eng::Node* sideLayer() { return _layer ? _layer : previewLayer; }

    // The cull-then-move half of the frame pass for the projectile at `index`: a spent or off-screen one
    // is erased (enemy beams and cluster children as the rules say) and false is returned; otherwise its
    // update runs and true is returned, and the caller goes on to its hit tests.
    static bool cullOrUpdate(int index, float dt, float tankAngle, Vec2 tankPos);
    // cullOrUpdate over the whole list from the last entry to the first.
    static void updateAll(float dt, float tankAngle, Vec2 tankPos);
};
