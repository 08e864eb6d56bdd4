#pragma once
#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"

class BulletEnemyLaser;

// A laser emitter of the volcano boss: a straight or aimed beam for one second and, when armed as a
// prism, a short stub that splits into three beams fanning down for a while. Held beams are counted
// references, so a beam the projectile manager has erased never leaves a dangling pointer here.
class BossComHJLaser : public BossComponentBase {
  public:
    static constexpr float kBeamTime = 1;
    static constexpr float kPrismTime = 3;
    static constexpr float kStubLength = 200;
    static constexpr int kPrismBeams = 3;

    static BossComHJLaser* create();
    bool init() override;

    // A breaking hit takes every beam still out with it: a wreck no longer aims them.
    bool hurt(int amount) override;
    // Keeps the beams on the muzzle while ShootTime lasts, and turns an armed beam into the prism.
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // A one-second beam straight down, replacing a live one.
    void laserShoot(Vec2 target, float time);
    // A one-second beam aimed at `target`, replacing a live one.
    void laserShootPos(Vec2 target, float time);
    // A stub below the muzzle with three beams fanning down from its tip for `time` seconds.
    void laserPrismShoot(Vec2 target, float time);

    // Parks every held beam that still runs off the field, so the manager removes it, and lets go of
    // all four.
    void dropBeams();

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }
    virtual bool getDir() { return Dir; }
    virtual void setDir(bool v) { Dir = v; }
    virtual bool getIsPrism() { return IsPrism; }
    virtual void setIsPrism(bool v) { IsPrism = v; }
    virtual bool getNormalOrReal() { return NormalOrReal; }
    virtual void setNormalOrReal(bool v) { NormalOrReal = v; }
    virtual float getNextLaserHp() { return NextLaserHp; }
    virtual void setNextLaserHp(float v) { NextLaserHp = v; }
    virtual float getShootTime() { return ShootTime; }
    virtual void setShootTime(float v) { ShootTime = v; }
    virtual float getPrismShootTime1() { return PrismShootTime1; }
    virtual void setPrismShootTime1(float v) { PrismShootTime1 = v; }
    virtual float getPrismShootTime2() { return PrismShootTime2; }
    virtual void setPrismShootTime2(float v) { PrismShootTime2 = v; }
    virtual float getPrismShootTime3() { return PrismShootTime3; }
    virtual void setPrismShootTime3(float v) { PrismShootTime3 = v; }

    float ShootInterval = 0;
    float ShootLastTime = 0;
    bool Dir = false;
    bool IsPrism = false;
    bool NormalOrReal = false;
    float NextLaserHp = 1.0e12f;
    float ShootTime = 0;
    float PrismShootTime1 = 0;
    float PrismShootTime2 = 0;
    float PrismShootTime3 = 0;
    eng::RefPtr<BulletEnemyLaser> mainLaser;
    eng::RefPtr<BulletEnemyLaser> prismLaser1;
    eng::RefPtr<BulletEnemyLaser> prismLaser2;
    eng::RefPtr<BulletEnemyLaser> prismLaser3;
    eng::Sprite* beanSprite = nullptr;

  private:
    // Spawns a beam at `at` that names this part as its shooter; null when it cannot be built.
    BulletEnemyLaser* setUpBeam(Vec2 at, float heading, float time);
    // The one-second main beam of laserShoot and laserShootPos; its length reaches the tank's foot.
    void shootMain(float heading);
    // Lets go of a held beam; it no longer names this part, so its later removal does not mark it.
    void forget(eng::RefPtr<BulletEnemyLaser>& slot);
    void forgetPrism();
    // Lets go of beams the manager has already erased.
    void forgetErased();
    void followMain(Vec2 tankPos);
    void followPrism();
};
