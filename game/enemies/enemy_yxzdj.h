#pragma once
#include "game/enemies/enemy_base.h"

// The missile carrier: drops homing missiles as long as it has shots, slowing after each.
class EnemyYXZDJ : public EnemyBase {
  public:
    static constexpr float kSlowDown = 0.7f;

    static EnemyYXZDJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual bool getIsFired() { return isFired; }
    virtual void setIsFired(bool v) { isFired = v; }

    bool isFired = false;
};
