#pragma once
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"

// A scatter gun: pending pairs (or longer columns) of balls straight down, and fans of nine.
class BossComScatterGun : public BossComponentBase {
  public:
    static BossComScatterGun* create();
    bool init() override;

    bool hurt(int amount) override;
    using BossComponentBase::setNormalSprite;
    void setNormalSprite(const char* name) override;
    void setNormal2Sprite(const char* name) override;
    // Fires the pending column while the gun stands.
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // The pending ShootBallCount balls straight down, the farthest first.
    void shootNormal(float dt, Vec2 tankPos);
    // Nine balls fanned downward, ten degrees apart.
    void shootScatter();

    virtual float getShootBallCount() { return ShootBallCount; }
    virtual void setShootBallCount(float v) { ShootBallCount = v; }
    virtual float getLaserTime() { return LaserTime; }
    virtual void setLaserTime(float v) { LaserTime = v; }

    float ShootBallCount = 0;
    float LaserTime = 0;
    eng::Sprite* beanSprite = nullptr;
};
