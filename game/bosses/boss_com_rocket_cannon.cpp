/*
 * Launches a salvo of three homing missiles from points stacked above the muzzle, the highest
 * first. Firing needs no timer here: each call is a full salvo.
 */
#include "game/bosses/boss_com_rocket_cannon.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/player/player.h"

BossComRocketCannon* BossComRocketCannon::create() {
    return eng::createWith<BossComRocketCannon>();
}

bool BossComRocketCannon::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    radius = 40;
    return true;
}

void BossComRocketCannon::rocketShoot(float, Vec2 target) {
    Player* tank = Player::current();
    // Read once before the loop, so the three missiles share one aim point.
    const Vec2 aim = tank && tank->body() ? tank->body()->position() : target;
    const Vec2 m = muzzle();
    for (float h : {90.0f, 60.0f, 30.0f}) {
        auto* missile = dynamic_cast<BulletEnemyTrack*>(
            boss_shot::spawnEnemyShot(tbulletEnemyTrack, m + Vec2(0, h), kLaunchHeading));
        // A failed spawn costs only its own missile; the other tubes still launch.
        if (!missile) continue;
        if (BossType == tBossHaiBian) missile->damage = boss_shot::damageOf(BossType, "Rocket");
        missile->setDelayTime(kDelayTime);
        missile->setDes(aim);
        missile->setDir(false);
    }
}
