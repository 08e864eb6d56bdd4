#pragma once
#include "game/bullets/bullet_base.h"

// A heavy straight shot of the boss main cannons; it bursts into a fan of unshootable balls.
class BulletFlowerBomb : public BulletBase {
  public:
    static constexpr int kSpokes = 7;
    static constexpr int kBallsPerSpoke = 3;

    static BulletFlowerBomb* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
};
