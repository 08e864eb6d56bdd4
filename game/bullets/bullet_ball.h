#pragma once
#include "game/bullets/bullet_base.h"

// A straight shot: the tank's spread-shot ball, or an enemy's ball.
class BulletBall : public BulletBase {
  public:
    static BulletBall* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    // Shows another body frame (the tank's own ball colour).
    void setBodyFrame(const char* frameName);
    // An enemy ball that cannot be shot down, with its bean look.
    void setNoBlood();
};
