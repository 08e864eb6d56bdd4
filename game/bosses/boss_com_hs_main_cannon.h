#pragma once
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"

// The volcano boss's magma maw: it lobs a flower cluster, a bouncing cluster or a flower bomb at the
// tank. It keeps no aim of its own; the boss says when to fire.
class BossComHSMainCannon : public BossComponentBase {
  public:
    static constexpr float kFlowerHp = 70;

    static BossComHSMainCannon* create();
    bool init() override;

    // A spinning flower cluster toward `target`.
    void shoot(float dt, Vec2 target);
    // A cluster that bounces off the screen edges, toward `target`.
    void shootRebound(float dt, Vec2 target);
    // A flower bomb at the tank, wherever `target` points.
    void flowerShoot(float dt, Vec2 target);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }

    eng::Sprite* beanSprite = nullptr;
    float ShootInterval = 0;
    float ShootLastTime = 0;
};
