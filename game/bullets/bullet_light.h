#pragma once
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// The tank's lightning bolt: five flickering segments that snap toward a random threat.
class BulletLight : public BulletBase {
  public:
    static BulletLight* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // A uniform draw in [0, 1] from the 48-bit generator.
    static float draw();
    // Half the time an enemy at random, else the newest shootable enemy shot; null when there is none.
    static ObjBase* findTarget();

    eng::Sprite* segments[5] = {};
    float life = 0;
    float age = 0;
};
