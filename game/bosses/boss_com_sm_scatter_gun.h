#pragma once
#include "game/bosses/boss_component_base.h"

// The desert boss's armoured centre gun: on its boss's call, four rays of three balls laid out around
// its point, each ray flying off sideways to its own line.
class BossComSMScatterGun : public BossComponentBase {
  public:
    static constexpr int kRays = 4;
    static constexpr int kBallsPerRay = 3;

    static BossComSMScatterGun* create();
    bool init() override;

    // Rays along `baseAngle` and 30, 60 and 90 degrees anticlockwise of it; each ball flies 90 degrees
    // anticlockwise of its ray. Fires whether or not the part stands: its boss decides.
    void scatterShoot(float dt, float baseAngle);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }

    float ShootInterval = 0;
    float ShootLastTime = 0;
};
