#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "game/bullets/bullet_ogri_ball.h"

// A projectile whose look is a set of child balls on its own node.
class BulletCluster : public BulletBase {
  public:
    // Takes the cluster's remaining balls out of the projectile list with it, so none is left behind
    // without a parent.
    void destory() override;
    // Balls with this ring tag leave the list of balls.
    void dropNumber(int number);

    std::vector<eng::RefPtr<BulletOgriBall>> balls;

  protected:
    // Spawns a ball (type 18) at `at`, makes it a child at depth 9 and lists it.
    BulletOgriBall* addBall(Vec2 at, int number, Vec2 offset, float ballDamage);
};
