#pragma once
#include <cstddef>
#include <vector>

#include "game/core/obj_base.h"

class BulletBase;
class EnemyBase;
class Player;

// The end of the frame step: moves every projectile and regular enemy, culls what has left the play
// area and resolves the hits between the tank's fire, the enemies, their fire and the tank. Bosses
// resolve their own hits.
class CollisionPass {
  public:
    // Full beam length of the tank's laser.
    static constexpr float kLaserReach = 1365;
    static constexpr float kDiverDamage = 30;
    static constexpr float kRamDamage = 5;

    // How the tank's shots find what they hit: by walking the lists, by the grid, or by the grid once a
    // pass has enough objects to pay for it. Every mode finds the same hits in the same order.
    enum class Mode { Full, Grid, Auto };
    static constexpr size_t kGridFrom = 96;
    static void setMode(Mode mode);
    static Mode mode();
    struct Stats {
        long gridPasses = 0;
        long gridRebuilds = 0;  // after a change to a list that the grid could not follow
    };
    static const Stats& stats();

    // The projectile pass, then the enemy pass.
    static void run(float dt);
    static void bulletPass(float dt);
    static void enemyPass(float dt);

    // What the tank's shots meet where the field stands, found as the pass finds them (the grid or the
    // lists, by the mode, each shot placed again before its queries) but with nothing resolved: for every
    // shot but the beam, walked from the back, the enemy and the enemy shot it would hit. The hit finding
    // of a pass on its own, to test and to measure.
    struct Hit {
        BulletBase* shot = nullptr;
        EnemyBase* enemy = nullptr;
        BulletBase* target = nullptr;
        bool operator==(const Hit&) const = default;
    };
    static void findHits(std::vector<Hit>& out);

    // Does a beam from `start` along `beam` cross the flattened ellipse (r, r / 2) around `centre`?
    // On a hit, `distance` is how far along the beam it first touches.
    static bool beamHits(Vec2 start, Vec2 beam, Vec2 centre, float r, float& distance);
    // Where a projectile is on screen: cluster balls live on their cluster's node.
    static Vec2 testPosition(BulletBase* b);
    // Tells the host bridge what destroyed the tank.
    static void reportTankDestroyed(int destroyerType);

  private:
    static void playerBeam(BulletBase* beam, float dt);
    // False when the shot was used up (and erased).
    static bool playerShot(BulletBase* shot, float dt);
    static void enemyShot(BulletBase* shot, Player* tank, float dt);
};
