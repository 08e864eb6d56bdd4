#pragma once
#include "game/bullets/bullet_falling.h"

// A bomb dropped straight down; an armed one splits into two free balls at the ground line.
class BulletVerticalBomb : public BulletFalling {
  public:
    static BulletVerticalBomb* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void chufa() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    bool armed = false;
};
