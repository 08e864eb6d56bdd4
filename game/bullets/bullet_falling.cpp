/*
 * Supplies the motion and the bodies of falling bombs. A derived class builds its body in init,
 * sets accel, and calls fall from its update.
 */
#include "game/bullets/bullet_falling.h"

#include "game/bullets/bullet_parts.h"

void BulletFalling::fall(float dt) {
    age += dt;
    // Velocity grows before the move, so from rest with accel 200 and dt 0.1 the first step
    // already drops 2 points.
    velocity += accel * dt;
    setPosition(position() + Vec2(speed, -velocity) * dt);
}

void BulletFalling::makeBombBody(int depth) {
    eng::Sprite* body = bullet_parts::loopingSprite("enemy_weapon_bomb%d.png", 3, 0.1f);
    addChild(body, depth);
    sprite = body;
    radius = (body->contentSize().width + body->contentSize().height) / 5;
}

void BulletFalling::makeBallBody(const char* frameName) {
    eng::Sprite* body = eng::Sprite::createWithFrameName(frameName);
    addChild(body, 0);
    sprite = body;
    radius = (body->contentSize().width + body->contentSize().height) / 4;
}
