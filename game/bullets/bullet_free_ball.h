#pragma once
#include "game/bullets/bullet_falling.h"

// A ball thrown sideways that falls under a constant pull (split bombs, the city boss).
class BulletFreeBall : public BulletFalling {
  public:
    static BulletFreeBall* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    // Cannot be shot down; shows the bean look.
    void setNoBlood();
};
