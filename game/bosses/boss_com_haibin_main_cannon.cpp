/*
 * Fires three kinds of shot from one muzzle: each method spawns its projectile through boss_shot,
 * checks that it got one, then writes the damage and whatever else that kind needs. Nothing is
 * timed here and no pointer to a fired shot is kept, so the caller decides when to fire. init must
 * have built the glow sprite before flowerShoot, which hides it.
 */
#include "game/bosses/boss_com_haibin_main_cannon.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "game/player/player.h"
#include "ui/kit/qal_sprite.h"

BossComHaiBinMainCannon* BossComHaiBinMainCannon::create() {
    return eng::createWith<BossComHaiBinMainCannon>();
}

bool BossComHaiBinMainCannon::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    radius = 40;
    beanSprite = QalSprite::createWithSpriteFrameName("enemy_weapon_bean.png");
    beanSprite->setVisible(false);
    addChild(beanSprite, kBeanDepth);
    return true;
}

void BossComHaiBinMainCannon::bombShoot(float, Vec2) {
    // The cast yields null both for a failed spawn and for a shot of another class, so one test
    // below covers the two.
    auto* bomb =
        dynamic_cast<BulletVerticalBomb*>(boss_shot::spawnEnemyShot(tbulletVerticalBomb, muzzle(), 180));
    if (!bomb) return;
    bomb->damage = boss_shot::damageOf(BossType, "Bomb");
    bomb->armed = true;
}

void BossComHaiBinMainCannon::trackShoot(float, Vec2 target) {
    auto* missile = dynamic_cast<BulletEnemyTrack*>(
        boss_shot::spawnEnemyShot(tbulletEnemyTrack, muzzle(), kTrackHeading));
    if (!missile) return;
    missile->damage = boss_shot::damageOf(BossType, "Track");
    missile->setDelayTime(kTrackDelay);
    missile->setDes(target);
    missile->setDir(false);
}

void BossComHaiBinMainCannon::flowerShoot(float, Vec2 target) {
    beanSprite->setVisible(false);
    // Always at the tank; without one, at the point it was handed.
    if (Player* tank = Player::current(); tank && tank->body()) target = tank->body()->position();
    // One muzzle reading serves as spawn point and as start of the heading, so the aim line begins
    // where the bomb does.
    const Vec2 m = muzzle();
    BulletBase* bomb = boss_shot::spawnEnemyShot(tbulletFlowerBomb, m, boss_shot::headingFromTo(m, target));
    if (!bomb) return;
    bomb->damage = boss_shot::damageOf(BossType, "Flower");
    bomb->HP = kFlowerHp;
}
