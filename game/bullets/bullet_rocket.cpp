/*
 * Flies an accelerating rocket along its angle, without any target. update places the trail, turns
 * the body and moves, using the rotation left from the previous frame. The trail sits on another
 * layer, so destory must remove it separately.
 */
#include "game/bullets/bullet_rocket.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "game/bullets/bullet_parts.h"
#include "game/fx/effect_con.h"

BulletRocket* BulletRocket::create(int owner) {
    return createOwned<BulletRocket>(owner);
}

bool BulletRocket::init() {
    if (!BulletBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("self_weapon_rocket.png");
    addChild(body, 0);
    sprite = body;
    flame = bullet_parts::loopingSprite("missile_ejection%d.png", 5, 0.1f);
    flame->setPosition(0, -30);
    addChild(flame, 40);
    trail = bullet_parts::addTrail(position() + Vec2(0, -30));
    damage = 50;
    speed = 500;
    accel = 300;
    radius = (body->contentSize().width + body->contentSize().height) / 4;
    type = tbulletRocket;
    return true;
}

void BulletRocket::update(float dt, float, Vec2) {
    double r = rotation();
    // The blend matters just when rotation and angle differ. From rotation 0 with angle 30 the
    // first step goes at 3 degrees; the rotation is then 30, and later steps follow 30 exactly.
    double d = 0.9 * r + 0.1 * double(angle);
    float rr = eng::degToRad(float(r));
    // Puts the smoke one step behind the rocket, along the old rotation.
    if (trail) trail->setPosition(position() - Vec2(eng::detSin(rr), eng::detCos(rr)) * (speed * dt));
    setRotation(angle);
    double dr = d * double(eng::kRadPerDeg);
    setPosition(position() + Vec2(float(eng::detSin(dr)), float(eng::detCos(dr))) * (speed * dt));
    speed += accel * dt;
}

void BulletRocket::destory() {
    if (trail) trail->removeFromParent(true);
    trail.reset();
}

void BulletRocket::die() {
    EffectCon::shared()->planeDie(position());
}
