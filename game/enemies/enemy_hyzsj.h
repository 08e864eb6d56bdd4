/*
 * Declares the steering state, limits and body frames of a helicopter that update moves, tilts and
 * fires.
 */
#pragma once
#include "engine/render/sprite_frame.h"
#include "game/enemies/enemy_base.h"

// The hovering helicopter: it wanders inside a box of the screen, tilting with its motion, and after
// a while fires homing missiles.
class EnemyHYZSJ : public EnemyBase {
  public:
    static constexpr float kMaxSpeed = 200;
    // Seconds of starTime before update calls shoot at all.
    static constexpr float kHoldFire = 4;
    // Beyond these a sign turns inward; the position itself is not clamped, so speed can carry the
    // craft further while it brakes.
    static constexpr float kMinX = 300, kMaxX = 1000, kMinY = 300, kMaxY = 600;

    static EnemyHYZSJ* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual float getStarTime() { return starTime; }
    virtual void setStarTime(float v) { starTime = v; }
    virtual int getXDir() { return xDir; }
    virtual void setXDir(int v) { xDir = v; }
    virtual int getYDir() { return yDir; }
    virtual void setYDir(int v) { yDir = v; }
    virtual float getRandomTime() { return randomTime; }
    virtual void setRandomTime(float v) { randomTime = v; }

    float starTime = 0;
    int xDir = 1;
    int yDir = 1;
    // Seconds until both signs flip again, redrawn between 4 and 8.
    float randomTime = 0;
    // Counted references, so the frames stay valid even if the cache lets them go.
    eng::RefPtr<eng::SpriteFrame> tiltA;
    eng::RefPtr<eng::SpriteFrame> tiltB;
    eng::RefPtr<eng::SpriteFrame> level;

  private:
    void showTilt();
};
