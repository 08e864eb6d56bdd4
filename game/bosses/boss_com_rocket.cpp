/*
 * Launches one homing missile per call and passes it its delay, aim point and turning side; Dir
 * decides both the launch heading and that side.
 */
#include "game/bosses/boss_com_rocket.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"

BossComRocket* BossComRocket::create() {
    return eng::createWith<BossComRocket>();
}

bool BossComRocket::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    Dir = false;
    radius = 40;
    return true;
}

void BossComRocket::trackerShoot(float, Vec2 target) {
    BulletBase* shot = boss_shot::spawnEnemyShot(tbulletEnemyTrack, muzzle(), Dir ? 45.0f : -45.0f);
    auto* missile = dynamic_cast<BulletEnemyTrack*>(shot);
    if (!missile) return;
    // On other bosses the missile keeps the damage it was spawned with.
    if (BossType == tBossHuoShan) missile->damage = boss_shot::damageOf(BossType, "Rocket");
    missile->setDelayTime(kDelayTime);
    missile->setDes(target);
    missile->setDir(Dir);
}
