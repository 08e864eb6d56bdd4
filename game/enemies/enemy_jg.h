#pragma once
#include "engine/base/ref.h"
#include "game/enemies/enemy_base.h"

class BulletEnemyLaser;

// The laser gunship: it carries a slanted beam that just reaches the tank's level.
class EnemyJG : public EnemyBase {
  public:
    static constexpr float kHoldFire = 2;
    static constexpr float kBeamLife = 1;

    static EnemyJG* create();
    bool init() override;
    // A gunship destroyed with its beam out takes the beam with it.
    bool hurt(int amount) override;
    using EnemyBase::hurt;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual bool getIsFire() { return isFire; }
    virtual void setIsFire(bool v) { isFire = v; }
    virtual float getStarTime() { return starTime; }
    virtual void setStarTime(float v) { starTime = v; }
    virtual int getXDir() { return xDir; }
    virtual void setXDir(int v) { xDir = v; }
    virtual int getYDir() { return yDir; }
    virtual void setYDir(int v) { yDir = v; }

    // The length that makes a beam from `muzzle` at `heading` reach the tank's level.
    static float beamLengthFor(float layerY, Vec2 muzzle, float heading);

    bool isFire = false;
    float starTime = 0;
    int xDir = 0;
    int yDir = 0;
    // Its current beam; weak, the beam may go first.
    eng::WeakPtr<BulletEnemyLaser> laser;
};
