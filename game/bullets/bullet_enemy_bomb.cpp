/*
 * Sets up bombs that drop without turning. They keep the base hurt rule, so HP decides how much
 * fire they absorb: with HP 10, ten hits of 1.
 */
#include "game/bullets/bullet_enemy_bomb.h"

#include "game/fx/effect_con.h"

BulletEnemyBomb* BulletEnemyBomb::create(int owner) {
    return createOwned<BulletEnemyBomb>(owner);
}

bool BulletEnemyBomb::init() {
    if (!BulletBase::init()) return false;
    makeBombBody(0);
    damage = 2;
    HP = 10;
    speed = 0;
    accel = 260;
    type = tbulletEnemyBomb;
    return true;
}

void BulletEnemyBomb::update(float dt, float, Vec2) {
    fall(dt);
}

void BulletEnemyBomb::die() {
    EffectCon::shared()->planeDie(position());
}

BulletBossChengShiBomb* BulletBossChengShiBomb::create(int owner) {
    return createOwned<BulletBossChengShiBomb>(owner);
}

bool BulletBossChengShiBomb::init() {
    if (!BulletEnemyBomb::init()) return false;
    // Written after the parent's init, which would otherwise put back 2 and 10.
    damage = 40;
    HP = 30;
    type = tbulletBossChengShiBomb;
    return true;
}
