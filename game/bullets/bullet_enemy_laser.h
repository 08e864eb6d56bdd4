#pragma once
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// The beam of laser gunships and boss emitters. Its shooter places it every frame; the collision pass
// cuts it where it crosses the tank and it springs back to full length shortly after.
class BulletEnemyLaser : public BulletBase {
  public:
    // How long the beam keeps a cut length after the last crossing.
    static constexpr float kHitHold = 0.1f;
    static constexpr float kSwapTime = 0.04f;
    static constexpr float kScrollSpeed = 100.0f;
    static constexpr float kWidenTime = 0.25f;

    static BulletEnemyLaser* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override {}
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    virtual float getDieTime() { return life; }
    virtual void setDieTime(float v) { life = v; }

    float scroll = 0;
    float swapTimer = 0;
    eng::Sprite* hitEffect = nullptr;
    float age = 0;
    float beamLength = 0;
    float fullLength = 0;
    float hitTimer = 0;
    float life = 1;
    eng::Sprite* beamA = nullptr;
    eng::Sprite* beamB = nullptr;
};
