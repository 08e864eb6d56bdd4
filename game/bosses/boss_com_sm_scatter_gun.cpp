#include "game/bosses/boss_com_sm_scatter_gun.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"

namespace {
constexpr float kRayStep = 30;
// Balls of a ray sit this far out from the part's point, the farthest first.
constexpr float kRayReach[BossComSMScatterGun::kBallsPerRay] = {150, 100, 50};
constexpr float kTurn = 90;
constexpr float kBallSpeed = 150;
}  // namespace

BossComSMScatterGun* BossComSMScatterGun::create() {
    return eng::createWith<BossComSMScatterGun>();
}

bool BossComSMScatterGun::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    radius = 0;
    return true;
}

void BossComSMScatterGun::scatterShoot(float, float baseAngle) {
    // Only the desert boss carries this gun, so its table is the one that counts.
    const float hit = boss_shot::damageOf(tBossShaMo, "Scatter");
    const Vec2 p = partPoint();
    for (int r = 0; r < kRays; ++r) {
        const float ray = baseAngle - kRayStep * float(r);
        const Vec2 dir = boss_shot::along(ray);
        for (float d : kRayReach) {
            auto* b =
                dynamic_cast<BulletBall*>(boss_shot::spawnEnemyShot(tbulletBall, p + dir * d, ray - kTurn));
            if (!b) continue;
            b->damage = hit;
            b->setNoBlood();
            b->speed = kBallSpeed;
        }
    }
}
