#pragma once
#include "engine/particle/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// The tank's rocket: flies straight along its heading, faster and faster, trailing smoke.
class BulletRocket : public BulletBase {
  public:
    static BulletRocket* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void destory() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    eng::Sprite* flame = nullptr;            // child of the rocket
    eng::RefPtr<eng::ParticleSystem> trail;  // on the play field, not under the rocket
};
