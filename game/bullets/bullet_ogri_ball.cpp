/*
 * Makes a motionless, harmless-by-default ball that a cluster carries around. Its update is empty
 * because the parent node moves it, and its death is reported back to the cluster by number.
 */
#include "game/bullets/bullet_ogri_ball.h"

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_cluster.h"
#include "game/fx/effect_con.h"

BulletOgriBall* BulletOgriBall::create(int owner) {
    return createOwned<BulletOgriBall>(owner);
}

bool BulletOgriBall::init() {
    if (!BulletBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("enemy_weapon_bean.png");
    addChild(body, 0);
    sprite = body;
    damage = 0;
    HP = 0;
    speed = 0;
    accel = 0;
    radius = (body->contentSize().width + body->contentSize().height) / 4;
    isBlood = false;
    type = tbulletOrgiBall;
    return true;
}

void BulletOgriBall::die() {
    eng::Node* holder = parent();
    if (!holder) return;
    // The position is relative to the holder and must be converted, or the burst would be drawn at
    // the ball's offset instead of its place on screen.
    EffectCon::shared()->groundBomb(holder->convertToWorldSpace(position()));
    if (auto* cluster = dynamic_cast<BulletCluster*>(holder)) cluster->dropNumber(number);
}
