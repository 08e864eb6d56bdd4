#pragma once
#include "engine/base/ref.h"
#include "game/core/obj_base.h"

class Box;
class BulletBase;
class PlaneData;

// A regular enemy: aircraft or ground vehicle. The enemy manager builds and lists it; the frame pass
// calls update() to move it and let it shoot.
class EnemyBase : public PlaneBase {
  public:
    static constexpr float kPowerKillFactor = 4;

    EnemyBase() { speedFactor = kPowerKillFactor; }

    bool init() override;
    void reset() override {}
    using PlaneBase::hurt;
    bool hurt(int amount) override { return PlaneBase::hurt(float(amount)); }
    // Explosion, sound, coin, energy and combo credit; the caller erases it afterwards.
    void die() override;

    virtual float getFireTimeMax() { return fireTimeMax; }
    virtual void setFireTimeMax(float v) { fireTimeMax = v; }
    virtual float getFireTimeMin() { return fireTimeMin; }
    virtual void setFireTimeMin(float v) { fireTimeMin = v; }
    virtual int getFireTimes() { return fireTimes; }
    virtual void setFireTimes(int v) { fireTimes = v; }
    virtual float getShootTime() { return shootTime; }
    virtual void setShootTime(float v) { shootTime = v; }
    virtual float getShootLastTime() { return shootLastTime; }
    virtual void setShootLastTime(float v) { shootLastTime = v; }
    using ObjBase::update;
    // One frame of motion and shooting; tankPos is the tank body's position, the aim point.
    virtual void update(float dt, float tankAngle, Vec2 tankPos);
    virtual void show() {}
    virtual void hide() {}

    // Mirrors the body to face left (the art faces right).
    virtual void setFlipped(bool flipped);
    bool isFlipped() const;

    // False while the enemy projectiles on screen fill the level's cap (never in unlimited mode).
    bool canShoot();

    // The level whose tables tune enemies: the level played, or the scene being played in unlimited
    // mode (which has no table of its own).
    static int tableLevel();
    // The current level's row for this enemy's type, or for `type`; null when there is none.
    PlaneData* planeData() const;
    static PlaneData* planeDataFor(int type);
    // Heading from `from` straight at `to`.
    static float headingTo(Vec2 from, Vec2 to);
    // A uniform draw in [0, 1] from the 48-bit generator, on a 1/32767 grid.
    static float unitRandom();

    float speedFactor = 0;
    // The supply box a transport carries; weak, it may be picked up or lost first.
    eng::WeakPtr<Box> carriedBox;
    float fireTimeMax = 0;
    float fireTimeMin = 0;
    int fireTimes = 0;
    float shootTime = 0;
    float shootLastTime = 0;

  protected:
    // Takes speed and HP from the level table for the kind's type; the body frame on the aircraft
    // sheet, radius (w + h) / 4.
    void setUpKind(int kindType, eng::Node* body);
    // The straight-line step of most kinds: along the heading, four times as far in power mode.
    void moveStep(float dt);
    float stepScale() const;
    // The shared firing gate up to the shot: true when the kind fires now. Its timers and budget are
    // already updated then. `fixedPause` replaces the drawn pause when positive.
    bool fireGate(float dt, bool positionTest = true, float fixedPause = 0);
    // After the gate: the pause until the next shot.
    void rearm(float fixedPause);
    // Spawns an enemy projectile with the table's damage and HP.
    BulletBase* spawnShot(int bulletType, Vec2 at, float heading);
};
