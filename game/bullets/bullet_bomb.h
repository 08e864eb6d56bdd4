#pragma once
#include "game/bullets/bullet_falling.h"

// A bomb released level by a bomber: it drifts with the plane and noses down as it falls.
class BulletBomb : public BulletFalling {
  public:
    static BulletBomb* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    virtual float getFlyTime() { return flyTime; }
    virtual void setFlyTime(float v) { flyTime = v; }

    // Seconds until the nose points straight down.
    float flyTime = 0;
};

// The same bomb drawn on the level of the other shots.
class BulletBombStren : public BulletBomb {
  public:
    static BulletBombStren* create(int owner);
    bool init() override;
};
