/*
 * Plays an explosion once on the spot and lets the projectile live exactly as long as that
 * animation. update watches the sprite's running actions and retires the blast when none is left.
 */
#include "game/bullets/bullet_cannon.h"

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_parts.h"

BulletCannon* BulletCannon::create(int owner) {
    return createOwned<BulletCannon>(owner);
}

bool BulletCannon::init() {
    if (!BulletBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("canon_normal_explode1.png");
    body->setScale(1.3f);
    addChild(body, 0);
    // Has to start here: an update that finds no running action ends the blast at once.
    body->runAction(bullet_parts::playOnce("canon_normal_explode%d.png", 5, 0.05f));
    sprite = body;
    damage = 5;
    speed = 0;
    accel = 0;
    radius = (body->contentSize().width + body->contentSize().height) / 7;
    type = tbulletCannon;
    return true;
}

void BulletCannon::update(float, float, Vec2) {
    if (!isAlive || !sprite) return;
    if (sprite->runningActionCount() == 0) {
        // The blast is over: park it where the next pass culls it.
        isAlive = false;
        sprite->stopAllActions();
        setPosition(9999, 9999);
    }
}
