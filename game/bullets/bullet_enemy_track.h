#pragma once
#include "engine/particle/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// The homing missile of enemies and boss launchers: after an optional straight stretch it turns at a
// limited rate toward the tank, or toward a fixed aim point when one is given.
class BulletEnemyTrack : public BulletBase {
  public:
    static BulletEnemyTrack* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void destory() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    virtual Vec2 getDes() { return des; }
    virtual void setDes(Vec2 v) { des = v; }
    virtual bool getDir() { return dir; }
    virtual void setDir(bool v) { dir = v; }
    virtual float getDelayTime() { return delayTime; }
    virtual void setDelayTime(float v) { delayTime = v; }

    // The aim point that means "none": chase the tank.
    static Vec2 noDes() { return Vec2(-1, -1); }

    eng::Sprite* flame = nullptr;
    eng::RefPtr<eng::ParticleSystem> trail;
    float turnRate = 0;
    Vec2 des;
    // Which of the two turning rules steers it (the side it was launched toward).
    bool dir = false;
    float delayTime = 0;
    float age = 0;
};
