#pragma once
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// The tank's beam: carried on the turret, streaming its texture, cut short where it hits.
class BulletLaser : public BulletBase {
  public:
    static constexpr float kFullLength = 1365;

    static BulletLaser* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    // Builds the beam of tank 1, 2 or 3.
    void changeTanke(int tank);

    eng::Sprite* hitEffect = nullptr;
    float scroll = 0;
    float swapTimer = 0;
    float beamLength = 0;
    float life = 0;
    float age = 0;
    float widthScale = 0;
    float hitTimer = 0;
    float scrollSpeed = 0;
    eng::Sprite* beamA = nullptr;
    eng::Sprite* beamB = nullptr;
};
