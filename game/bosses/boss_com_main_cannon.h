#pragma once
#include "game/bosses/boss_component_base.h"

// A turning cannon: aimed single balls, spread pairs straight down, or a pending burst of balls at the
// tank. While it stands it keeps its HP; hits on it only hurt the boss body.
class BossComMainCannon : public BossComponentBase {
  public:
    static BossComMainCannon* create();
    bool init() override;

    bool hurt(int amount) override;
    void setNormalSprite(const char* name) override;
    void setNormalSprite(const char* name, bool flip) override;
    void setNormal2Sprite(const char* name) override;
    // Fires what is pending, turns toward the tank and stays out of harm's way.
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // Fires the pending BallCount balls at the tank.
    void shoot(float dt, Vec2 tankPos);
    // Arms shoot(): the balls leave on the next update.
    void setShootInfoAndShoot(int count, bool blood);
    // One ball at the tank.
    void mainshoot();
    // Two spread balls down toward the tank's height.
    void minorshoot();

    virtual int getBallCount() { return BallCount; }
    virtual void setBallCount(int v) { BallCount = v; }
    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }
    virtual bool getIsBulletBlood() { return IsBulletBlood; }
    virtual void setIsBulletBlood(bool v) { IsBulletBlood = v; }

    int BallCount = 0;
    float ShootInterval = 0.1f;
    float ShootLastTime = 0.1f;
    bool IsBulletBlood = true;
    // The tank's body position last handed to update(), for shots fired without a tank in the game.
    Vec2 lastTankPos;

  private:
    // The tank's body position now, or the last one seen.
    Vec2 tankPoint() const;
    // The barrel layer kicks up and settles, after `delay` seconds.
    void recoilBarrel(float delay);
};
