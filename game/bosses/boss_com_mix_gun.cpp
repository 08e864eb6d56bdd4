/*
 * Lays two short rows of balls along the line from the muzzle to the target in a single call, the
 * first shootable and the second not. Both rows share one damage value, looked up once per call.
 * The timer fields are only reset here, so the caller sets the pace.
 */
#include "game/bosses/boss_com_mix_gun.h"

#include "common/random_engine.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"

BossComMixGun* BossComMixGun::create() {
    return eng::createWith<BossComMixGun>();
}

bool BossComMixGun::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    radius = 40;
    return true;
}

void BossComMixGun::mixShoot(float, Vec2 target) {
    const Vec2 m = muzzle();
    const float d = boss_shot::headingFromTo(m, target);
    const Vec2 line = boss_shot::along(d);
    const float hit = boss_shot::damageOf(BossType, "NormalBall");
    const int shootable = Common::RandomEngine::RandSmallInt(2, 5);
    const int beans = Common::RandomEngine::RandSmallInt(1, 3);
    // The farthest ball of each line is spawned first.
    for (int k = shootable; k >= 1; --k) {
        auto* b = dynamic_cast<BulletBall*>(
            boss_shot::spawnEnemyShot(tbulletBall, m + line * (float(k - 1) * kBallSpacing), d));
        if (!b) continue;
        b->damage = hit;
        b->isBlood = true;
    }
    for (int k = beans; k >= 1; --k) {
        // Placed along the aimed line, not along its own heading: both rows start on the same
        // spots, and the heading alone sets them apart.
        auto* b = dynamic_cast<BulletBall*>(
            boss_shot::spawnEnemyShot(tbulletBall, m + line * (float(k - 1) * kBallSpacing), d - kBeanTurn));
        if (!b) continue;
        b->damage = hit;
        b->setNoBlood();
    }
}
