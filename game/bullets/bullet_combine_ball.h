#pragma once
#include "game/bullets/bullet_cluster.h"

// The spinning flower: three arms of seven balls that unfold once it has come down far enough.
class BulletCombineBall : public BulletCluster {
  public:
    static constexpr int kArms = 3;
    static constexpr float kOpenHeight = 450;
    static constexpr float kOpenTime = 2;
    static constexpr float kSpin = 150;

    static BulletCombineBall* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    bool opened = false;
};
