#pragma once
#include <vector>

#include "engine/render/sprite_frame.h"
#include "game/enemies/enemy_ground.h"

// The enemy tank: drives in, parks 300 points inside its entry edge and fires missiles from there.
class EnemyTank : public EnemyGround {
  public:
    static constexpr float kStopDistance = 300;
    static constexpr float kMissileTurnRate = 100;

    static EnemyTank* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    std::vector<eng::RefPtr<eng::SpriteFrame>> bodyFrames;
};
