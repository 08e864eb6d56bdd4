#pragma once
#include "engine/particle/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// The tank's homing missile: after a short straight climb it picks the threat nearest to the tank and
// turns toward it at a limited rate.
class BulletTrack : public BulletBase {
  public:
    static BulletTrack* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void destory() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // The candidate nearest to `from`: enemies on screen, shootable enemy shots on screen, any boss.
    static ObjBase* findTarget(Vec2 from);
    // Where a target is aimed at: the city boss is chased high above its position.
    static Vec2 aimPoint(ObjBase* target);

    eng::Sprite* flame = nullptr;
    eng::RefPtr<eng::ParticleSystem> trail;
    float turnRate = 0;
    float age = 0;
};
