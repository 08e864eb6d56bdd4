#pragma once
#include "game/enemies/enemy_base.h"

// The transport: crosses the screen carrying a supply box; destroying it drops the box.
class EnemyYSJ : public EnemyBase {
  public:
    static EnemyYSJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float, Vec2) {}

    virtual bool getIsFired() { return isFired; }
    virtual void setIsFired(bool v) { isFired = v; }

    bool isFired = false;
};
