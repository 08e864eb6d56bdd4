#pragma once
#include "game/bullets/bullet_base.h"

// The tank's cannon blast: a short explosion that stands where it was put and hurts what it overlaps.
class BulletCannon : public BulletBase {
  public:
    static BulletCannon* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void update(float dt, float tankAngle, Vec2 tankPos) override;
};
