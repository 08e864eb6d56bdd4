/*
 * Throws three kinds of shot from the muzzle along the heading to a target point. The two clusters
 * go out just as spawnEnemyShot makes them, while the flower bomb also gets its damage and HP set
 * here. No timer runs and no shot is kept, so one call is one attempt to fire.
 */
#include "game/bosses/boss_com_hs_main_cannon.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_base.h"
#include "game/player/player.h"
#include "ui/kit/qal_sprite.h"

BossComHSMainCannon* BossComHSMainCannon::create() {
    return eng::createWith<BossComHSMainCannon>();
}

bool BossComHSMainCannon::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    radius = 40;
    beanSprite = QalSprite::createWithSpriteFrameName("enemy_weapon_bean.png");
    beanSprite->setVisible(false);
    addChild(beanSprite, kBeanDepth);
    return true;
}

void BossComHSMainCannon::shoot(float, Vec2 target) {
    const Vec2 m = muzzle();
    boss_shot::spawnEnemyShot(tbulletCombineBall, m, boss_shot::headingFromTo(m, target));
}

void BossComHSMainCannon::shootRebound(float, Vec2 target) {
    const Vec2 m = muzzle();
    boss_shot::spawnEnemyShot(tbulletReboundBall, m, boss_shot::headingFromTo(m, target));
}

void BossComHSMainCannon::flowerShoot(float, Vec2 target) {
    beanSprite->setVisible(false);
    // Always at the tank; without one, at the point it was handed.
    if (Player* tank = Player::current(); tank && tank->body()) target = tank->body()->position();
    const Vec2 m = muzzle();
    BulletBase* bomb = boss_shot::spawnEnemyShot(tbulletFlowerBomb, m, boss_shot::headingFromTo(m, target));
    // A failed spawn still leaves the glow hidden, since it was switched off first.
    if (!bomb) return;
    bomb->damage = boss_shot::damageOf(BossType, "Flower");
    bomb->HP = kFlowerHp;
}
