/*
 * Sets up a falling bomb and, after each step of the fall, turns its nose to match the fall speed
 * it has gained so far.
 */
#include "game/bullets/bullet_bomb.h"

#include "game/fx/effect_con.h"

BulletBomb* BulletBomb::create(int owner) {
    return createOwned<BulletBomb>(owner);
}

bool BulletBomb::init() {
    if (!BulletBase::init()) return false;
    makeBombBody(10);
    damage = 2;
    HP = 5;
    speed = 0;
    accel = 260;
    type = tbulletBomb;
    return true;
}

void BulletBomb::update(float dt, float, Vec2) {
    fall(dt);
    // A fly time of zero (never set) means the bomb already points down.
    float span = accel * flyTime;
    // With accel 260 and flyTime 2, span is 520; at velocity 260 turned is 45, so the rotation
    // becomes 135 for a positive speed and -135 otherwise.
    float turned = span > 0 ? 90.0f * velocity / span : 90.0f;
    setRotation(speed > 0 ? 90.0f + turned : -90.0f - turned);
}

void BulletBomb::die() {
    EffectCon::shared()->planeDie(position());
}

BulletBombStren* BulletBombStren::create(int owner) {
    return createOwned<BulletBombStren>(owner);
}

bool BulletBombStren::init() {
    if (!BulletBomb::init()) return false;
    sprite->setLocalZ(0);
    type = tbulletBombStren;
    return true;
}
