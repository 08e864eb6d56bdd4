#pragma once
#include "engine/scene/sprite.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_haibin_main_cannon.h"
#include "game/bosses/boss_com_mix_gun.h"
#include "game/bosses/boss_com_rocket_cannon.h"

// The seaside region's flying warship: it patrols sideways while its belly cannon drops a bomb every
// second, its aft turret fires a mixed line every 3 s, its rocket battery sends three salvos every 6 s
// and the cannon three homing missiles every 8 s. At 75 %, 50 %, 25 % and 5 % of its HP it stops and
// the cannon charges and fires three flower bombs.
class BossHaiBian : public BossBase {
  public:
    enum State { HaiBianNormal = 0, HaiBianFlower = 1 };

    static constexpr float kSpeed = 100;
    static constexpr float kRadius = 100;
    static constexpr float kBombEvery = 1;
    static constexpr float kMixEvery = 3;
    static constexpr float kRocketEvery = 6;
    static constexpr float kTrackEvery = 8;
    static constexpr float kRocketGap = 0.4f;
    static constexpr float kTrackGap = 0.5f;
    static constexpr float kChargeTime = 1;
    static constexpr float kChargeScale = 4;
    static constexpr float kFlowerGap = 1.5f;
    static constexpr int kThresholdCount = 5;

    static BossHaiBian* create();
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    void setState(State s);
    State getState() const { return state; }
    // Shows every damage overlay and puts out the cannon's charge.
    void brokenAll() override;

    // The scheduled shots; each fires only in normal play, while the boss is alive and patrolling.
    void bombShoot(float dt);
    void mixShoot(float dt);
    void rocketShoot(float dt);
    void trackShoot(float dt);

    virtual Vec2 getMixGunOffset() { return MixGunOffset; }
    virtual void setMixGunOffset(Vec2 v) { MixGunOffset = v; }
    virtual Vec2 getRocketCannonOffset() { return RocketCannonOffset; }
    virtual void setRocketCannonOffset(Vec2 v) { RocketCannonOffset = v; }
    virtual Vec2 getHaibinMainCannonOffset() { return HaibinMainCannonOffset; }
    virtual void setHaibinMainCannonOffset(Vec2 v) { HaibinMainCannonOffset = v; }

    // The last 0 only closes the list: no attack is tied to it.
    float flowerThresholds[kThresholdCount] = {0.75f, 0.5f, 0.25f, 0.05f, 0};
    float currentThreshold = 0.75f;
    State state = HaiBianNormal;
    eng::Sprite* dirtSprite1 = nullptr;
    eng::Sprite* dirtSprite2 = nullptr;
    eng::Sprite* dirtSprite3 = nullptr;
    BossComMixGun* mixGun = nullptr;
    Vec2 MixGunOffset{100, 85};
    BossComRocketCannon* rocketCannon = nullptr;
    Vec2 RocketCannonOffset{-100, -70};
    BossComHaiBinMainCannon* mainCannon = nullptr;
    Vec2 HaibinMainCannonOffset{15, -75};

  private:
    bool canShoot() const;
    // Starts the charge and the three flower bombs once HP has fallen under the pending threshold.
    void checkFlower(float dt, Vec2 tankPos);
    // The body's sideways patrol and its turning limits.
    void patrol(float dt);

    // Index of currentThreshold in flowerThresholds.
    int thresholdIndex = 0;
};
