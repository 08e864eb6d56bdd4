/*
 * Spawns a row of shootable balls along the heading it is given; the target is ignored, so aim and
 * timing rest with the caller.
 */
#include "game/bosses/boss_com_turbine.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_base.h"

BossComTurBine* BossComTurBine::create() {
    return eng::createWith<BossComTurBine>();
}

bool BossComTurBine::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    radius = 40;
    return true;
}

void BossComTurBine::scatterShoot(float, Vec2, float heading) {
    const Vec2 m = muzzle();
    const Vec2 dir = boss_shot::along(heading);
    const float hit = boss_shot::damageOf(BossType, "Scatter");
    // k runs from 6 to 0: the first ball starts 120 points out, the last at the muzzle.
    for (int k = kBalls - 1; k >= 0; --k) {
        BulletBase* ball = boss_shot::spawnEnemyShot(tbulletBall, m + dir * (kSpacing * float(k)), heading);
        if (!ball) continue;
        ball->damage = hit;
        ball->isBlood = true;
    }
}
