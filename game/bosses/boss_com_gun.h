#pragma once
#include "game/bosses/boss_component_base.h"

// A turning gun: volleys of balls in a row along its rest angle, or aimed lines when its boss says.
class BossComGun : public BossComponentBase {
  public:
    static BossComGun* create();
    bool init() override;

    bool hurt(int amount) override;
    using BossComponentBase::setNormalSprite;
    void setNormalSprite(const char* name) override;
    void setNormal2Sprite(const char* name) override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    // Fires the pending ShootBallCount balls along NormalShootAngle, the farthest first.
    void shootNormal(float dt, Vec2 tankPos);
    // A line of `count` balls along `angle`; fires whether or not the gun still stands.
    void shootHighSpeed(int count, float heading);

    virtual float getShootBallCount() { return ShootBallCount; }
    virtual void setShootBallCount(float v) { ShootBallCount = v; }
    virtual float getNormalShootAngle() { return NormalShootAngle; }
    virtual void setNormalShootAngle(float v) { NormalShootAngle = v; }
    virtual bool getIsBulletBlood() { return IsBulletBlood; }
    virtual void setIsBulletBlood(bool v) { IsBulletBlood = v; }

    float ShootBallCount = 0;
    float NormalShootAngle = 0;
    bool IsBulletBlood = true;
};
