#pragma once
#include "game/enemies/enemy_base.h"

// The gunship helicopter: flies straight across and fires one ball that cannot be shot down.
class EnemyWZZSJ : public EnemyBase {
  public:
    static EnemyWZZSJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual int getXDir() { return xDir; }
    virtual void setXDir(int v) { xDir = v; }
    virtual int getYDir() { return yDir; }
    virtual void setYDir(int v) { yDir = v; }
    virtual float getRandomTime() { return randomTime; }
    virtual void setRandomTime(float v) { randomTime = v; }
    virtual bool getIsFired() { return isFired; }
    virtual void setIsFired(bool v) { isFired = v; }

    int xDir = 0;
    int yDir = 0;
    float randomTime = 0;
    bool isFired = false;
};
