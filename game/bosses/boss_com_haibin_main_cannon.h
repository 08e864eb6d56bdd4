#pragma once
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"

// The seaside warship's belly cannon: bombs that split at the ground, homing missiles, and the flower
// bomb it charges up for at each HP threshold of its boss.
class BossComHaiBinMainCannon : public BossComponentBase {
  public:
    static constexpr float kFlowerHp = 150;
    static constexpr float kTrackDelay = 0.25f;
    static constexpr float kTrackHeading = -45;

    static BossComHaiBinMainCannon* create();
    bool init() override;

    // One armed bomb straight down; `target` is not used.
    void bombShoot(float dt, Vec2 target);
    // One homing missile that turns on `target`.
    void trackShoot(float dt, Vec2 target);
    // A flower bomb at the tank, wherever `target` points.
    void flowerShoot(float dt, Vec2 target);

    virtual float getShootInterval() { return ShootInterval; }
    virtual void setShootInterval(float v) { ShootInterval = v; }
    virtual float getShootLastTime() { return ShootLastTime; }
    virtual void setShootLastTime(float v) { ShootLastTime = v; }

    // The charge glow at the muzzle; the boss shows it before a flower bomb.
    eng::Sprite* beanSprite = nullptr;
    float ShootInterval = 0;
    float ShootLastTime = 0;
};
