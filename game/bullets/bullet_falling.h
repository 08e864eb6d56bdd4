#pragma once
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"

// What every enemy bomb shares: a signed sideways drift (`speed`) and a fall that grows by `accel`.
class BulletFalling : public BulletBase {
  public:
    virtual float getVelocity() { return velocity; }
    virtual void setVelocity(float v) { velocity = v; }

    float age = 0;
    // Downward speed, points per second; negative while thrown upward.
    float velocity = 0;

  protected:
    // One frame of the fall.
    void fall(float dt);
    // The animated bomb body ("enemy_weapon_bomb1..3") at `depth` among the bomb's children, with radius
    // (w + h) / 5.
    void makeBombBody(int depth);
    // A single-frame body with radius (w + h) / 4.
    void makeBallBody(const char* frameName);
};
