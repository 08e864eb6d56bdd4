#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/bosses/boss_base.h"
#include "game/core/world.h"

class BulletBase;

// Spawns the stage bosses, draws their hit bar, updates them every frame and resolves the tank's hits
// on them and their parts, death sequence included. Static members (the current world's state) plus a
// token instance.
class BossCon {
  public:
    // The token; the first call binds the manager to the running game's layer.
    static BossCon* shared();
    // False for a null layer; otherwise forgets everything and binds to `layer`.
    static bool init(eng::Node* layer);
    static void reset();
    // Loads what a boss type draws (its sheets or skeleton, the warning and the hit bar) ahead of its
    // arrival, so that the boss's init reads no file during play.
    static void preload(int type);
    // A skeleton's data, read once per process and shared by every boss built from it.
    static eng::SkeletonDataPtr skeletonData(const char* jsonFile, const char* atlasFile);

    // Builds the boss class of a type code onto the layer with its hit bar; null (with a log line) for a
    // type without a class.
    static BossBase* spawnBoss(int type, float heading, Vec2 position);
    // Builds the class of a boss type code, off any list; null when there is none.
    static BossBase* create(int type);
    // The hit bars, the bosses' own updates, then the tank's hits on them.
    static void update(float dt);
    // Removes a boss; its hit bar stays.
    static void erase(BossBase* boss);
    // Removes the boss at `index` and the hit bar.
    static void erase(int index);
    // The form the death sequence ends with: the same as erase(int).
    static void erase2(int index);
    static void clearAll();
    static void clearBulletTarget(BossBase* boss);
    // The darker bar under the hit bar catches up to `fraction` of the full length.
    static void booldDelayEffect(float fraction);

    // The hit pass over the tank's projectiles, from the last to the first (part of update()).
    static void hitPass(float dt);
    // Tests one of the tank's projectiles (not the beam) against the bosses; true when it was used up
    // and erased.
    static bool hitByBullet(BulletBase* bullet, float dt);
    // Tests the tank's beam against the bosses, cutting it where it hits.
    static void hitByLaser(BulletBase* laser, float dt);
    // Stops the boss, breaks its parts and lets it drift off in five bursts of explosions; the last step
    // removes it. Runs once per boss.
    static void startDeath(BossBase* boss);
    // The rectangle outside which the boss pass drops the tank's projectiles.
    static eng::Rect keepRect();

    static WorldList<BossBase, &GameWorld::bosses> bosses;
    static WorldField<eng::Node*, &GameWorld::bossLayer> _layer;
    // Weak: the bar goes with the layer if that leaves first.
    static WorldWeak<eng::Sprite, &GameWorld::bloodBottom> m_bloodBottom;
    static WorldWeak<eng::Sprite, &GameWorld::bloodMiddle> m_bloodMiddle;
    static WorldWeak<eng::Sprite, &GameWorld::bloodSurface> m_bloodSurface;
    static WorldWeak<eng::Sprite, &GameWorld::bloodFrame> m_bloodFrame;
    static WorldField<float, &GameWorld::bloodBarLength> bloodBarLength;

  private:
    static void buildBloodBar();
    static void removeBloodBar();
    static void eraseAt(int index, bool withBar);
};
