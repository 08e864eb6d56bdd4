#pragma once
#include "game/enemies/enemy_base.h"

// The fighter: flies straight across and fires one ball at the tank.
class EnemyZDJ : public EnemyBase {
  public:
    static EnemyZDJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual bool getIsFired() { return isFired; }
    virtual void setIsFired(bool v) { isFired = v; }

    bool isFired = false;
};
