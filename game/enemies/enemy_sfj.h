#pragma once
#include "game/enemies/enemy_base.h"

// The diver: flies level until it passes over the tank, then dives at the spot where the tank was.
class EnemySFJ : public EnemyBase {
  public:
    static constexpr float kDiveRange = 90;
    static constexpr float kDiveAccel = 500;

    static EnemySFJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    // The art is a side view facing right, while this kind steers by its node rotation: the body is
    // turned a quarter back so that the nose points along the flight.
    void setFlipped(bool flipped) override;
    // It never fires.
    void shoot(float, Vec2) {}

    virtual Vec2 getTargetPosition() { return targetPosition; }
    virtual void setTargetPosition(Vec2 v) { targetPosition = v; }
    virtual float getStarTime() { return starTime; }
    virtual void setStarTime(float v) { starTime = v; }
    virtual bool getDir() { return dir; }
    virtual void setDir(bool v) { dir = v; }
    virtual bool getIsDive() { return isDive; }
    virtual void setIsDive(bool v) { isDive = v; }
    virtual float getTurnRate() { return turnRate; }
    virtual void setTurnRate(float v) { turnRate = v; }
    virtual ObjBase* getTarget() { return target.get(); }
    virtual void setTarget(ObjBase* t) { target = t; }

    Vec2 targetPosition;
    float starTime = 0;
    bool dir = false;
    bool isDive = false;
    float turnRate = 200;
    eng::WeakPtr<ObjBase> target;
};
