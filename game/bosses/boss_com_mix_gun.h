#pragma once
#include "game/bosses/boss_component_base.h"

// The seaside warship's aft turret: a line of balls the tank can shoot down, with a line it cannot
// following a little to the left of it.
class BossComMixGun : public BossComponentBase {
  public:
    static constexpr float kBallSpacing = 50;
    // The unshootable line leaves this far anticlockwise of the aimed one.
    static constexpr float kBeanTurn = 20;

    static BossComMixGun* create();
    bool init() override;

    // Two to four shootable balls at `target`, then one or two unshootable ones.
    void mixShoot(float dt, Vec2 target);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }

    float ShootInterval = 0;
    float ShootLastTime = 0;
};
