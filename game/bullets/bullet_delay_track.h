#pragma once
#include "engine/particle/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// A missile dropped by a fighter: it falls and drifts sideways for a second, then homes on the tank.
class BulletDelayTrack : public BulletBase {
  public:
    static constexpr float kDropTime = 1.0f;

    static BulletDelayTrack* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void destory() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    virtual bool getIsTrack() { return isTrack; }
    virtual void setIsTrack(bool v) { isTrack = v; }
    virtual float getStarTime() { return starTime; }
    virtual void setStarTime(float v) { starTime = v; }
    virtual bool getDir() { return dir; }
    virtual void setDir(bool v) { dir = v; }
    virtual float getVelocity() { return velocity; }
    virtual void setVelocity(float v) { velocity = v; }

    eng::Sprite* flame = nullptr;
    eng::RefPtr<eng::ParticleSystem> trail;
    float turnRate = 0;
    bool isTrack = false;
    float starTime = 0;
    bool dir = false;
    // Downward speed while it drops.
    float velocity = 0;
};
