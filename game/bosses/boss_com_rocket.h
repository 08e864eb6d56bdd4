#pragma once
#include "game/bosses/boss_component_base.h"

// A rocket pod of the volcano boss: one homing missile per call, launched up and out to its side
// before it turns on its aim point.
class BossComRocket : public BossComponentBase {
  public:
    static constexpr float kDelayTime = 0.5f;

    static BossComRocket* create();
    bool init() override;

    // One missile from the muzzle toward `target`; it leaves at 45 degrees (Dir) or -45.
    void trackerShoot(float dt, Vec2 target);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }
    virtual bool getDir() { return Dir; }
    virtual void setDir(bool v) { Dir = v; }

    float ShootInterval = 0;
    float ShootLastTime = 0;
    bool Dir = false;
};
