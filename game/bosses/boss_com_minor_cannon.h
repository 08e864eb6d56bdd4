#pragma once
#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"

class BulletEnemyLaser;

// A hanging laser cannon: one beam at a time, straight down or aimed, carried along with the boss while
// it lasts. The boss shows and scales its charge sprite before a shot.
class BossComMinorCannon : public BossComponentBase {
  public:
    static BossComMinorCannon* create();
    bool init() override;

    // A breaking hit also ends the beam it holds: a wreck must not leave a beam hanging in the air.
    bool hurt(int amount) override;
    // Carries the held beam to the muzzle while its shot lasts.
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // A one-second beam straight down to the tank's level.
    void shootNormal(float dt, Vec2 tankPos);
    // The same beam, lasting `time`.
    void shootForTime(float dt, Vec2 tankPos, float time);
    // A beam toward `target` lasting `time`, as long as a straight one.
    void shootLaser(Vec2 target, float time);
    // Takes the held beam off the field at once (the manager drops it on its next pass) and lets go of
    // it. Nothing happens when the manager has already erased it.
    void removeLaser();

    virtual float getShootTime() { return ShootTime; }
    virtual void setShootTime(float v) { ShootTime = v; }

    // The height the beams reach down to: the tank's foot, or the bottom of the field without a tank.
    static float tankFoot();

    float ShootTime = 0;
    eng::Sprite* beanSprite = nullptr;
    // Counted, so the held beam stays readable after the manager has erased it.
    eng::RefPtr<BulletEnemyLaser> laser;

  private:
    // Before a new beam: the charge glow goes out, and a still running beam is put out of the way and
    // let go of, detached so that its erasure later does not mark the new beam as gone.
    void readyForShot();
    // A new beam from the muzzle, held and pointing back at this part.
    BulletEnemyLaser* setUpBeam(float heading, float time, float length, const char* damageName);
};
