/*
 * Drops a ball under constant acceleration, with the sideways speed chosen by whoever spawns it.
 * The fall and the first body come from the base class, and the death effect depends on the owner.
 */
#include "game/bullets/bullet_free_ball.h"

#include "game/fx/effect_con.h"

BulletFreeBall* BulletFreeBall::create(int owner) {
    return createOwned<BulletFreeBall>(owner);
}

bool BulletFreeBall::init() {
    if (!BulletBase::init()) return false;
    makeBallBody("enemy_weapon_bomb.png");
    damage = 10;
    HP = 0;
    speed = 300;
    accel = 200;
    type = tbulletFreeBall;
    return true;
}

void BulletFreeBall::update(float dt, float, Vec2) {
    fall(dt);
}

void BulletFreeBall::die() {
    if (owner == oEnemy)
        EffectCon::shared()->groundBomb(position());
    else
        EffectCon::shared()->sandanNormalExplode(position());
}

// Clearing isBlood also takes the ball out of the target searches of BulletLight and BulletTrack.
// The radius is not recomputed, so the bean keeps the hit size of the bomb picture.
void BulletFreeBall::setNoBlood() {
    isBlood = false;
    if (sprite) sprite->removeFromParent(true);
    eng::Sprite* bean = eng::Sprite::createWithFrameName("enemy_weapon_bean.png");
    addChild(bean, 0);
    sprite = bean;
}
