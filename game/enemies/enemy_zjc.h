#pragma once
#include "game/enemies/enemy_ground.h"

// The armoured car: drives along the ground firing missiles and rams the tank.
class EnemyZJC : public EnemyGround {
  public:
    static EnemyZJC* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual bool getIsFired() { return isFired; }
    virtual void setIsFired(bool v) { isFired = v; }

    bool isFired = false;
};
