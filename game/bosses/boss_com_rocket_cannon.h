#pragma once
#include "game/bosses/boss_component_base.h"

// The seaside warship's rocket battery: three homing missiles rise out of its stacked tubes and turn
// on the tank.
class BossComRocketCannon : public BossComponentBase {
  public:
    static constexpr float kDelayTime = 0.5f;
    static constexpr float kLaunchHeading = -45;

    static BossComRocketCannon* create();
    bool init() override;

    // Three missiles from the tubes, 30, 60 and 90 points above the muzzle, at the tank as it stands
    // now (`target` only stands in when there is no tank).
    void rocketShoot(float dt, Vec2 target);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }

    float ShootInterval = 0;
    float ShootLastTime = 0;
};
