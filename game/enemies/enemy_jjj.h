#pragma once
#include "game/enemies/enemy_base.h"

// The interceptor: drops one missile that homes after a second, then speeds away.
class EnemyJJJ : public EnemyBase {
  public:
    static constexpr float kSpeedUp = 1.3f;

    static EnemyJJJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual bool getIsFired() { return isFired; }
    virtual void setIsFired(bool v) { isFired = v; }

    bool isFired = false;
};
