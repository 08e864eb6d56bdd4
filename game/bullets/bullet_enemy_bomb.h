#pragma once
#include "game/bullets/bullet_falling.h"

// A falling bomb that takes several hits of the tank's fire to shoot down.
class BulletEnemyBomb : public BulletFalling {
  public:
    static BulletEnemyBomb* create(int owner);
    bool init() override;
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
};

// The city boss's heavy bomb: the same fall, far more damage and toughness.
class BulletBossChengShiBomb : public BulletEnemyBomb {
  public:
    static BulletBossChengShiBomb* create(int owner);
    bool init() override;
};
