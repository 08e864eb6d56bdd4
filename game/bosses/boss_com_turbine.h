#pragma once
#include "game/bosses/boss_component_base.h"

// A shoulder turbine of the volcano boss: it throws a line of seven shootable balls along a heading;
// the boss sweeps the heading to make a fan.
class BossComTurBine : public BossComponentBase {
  public:
    static constexpr int kBalls = 7;
    static constexpr float kSpacing = 20;

    static BossComTurBine* create();
    bool init() override;

    // Seven balls in a row along `heading`, the farthest spawned first.
    void scatterShoot(float dt, Vec2 target, float heading);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }

    float ShootInterval = 0;
    float ShootLastTime = 0;
};
