/*
 * Builds a straight shot whose picture, speed and death effect depend on who fired it. createOwned
 * sets the owner before init runs, so init can choose by it, and update then carries the ball
 * along its angle at a constant speed.
 */
#include "game/bullets/bullet_ball.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "engine/scene/sprite.h"
#include "game/fx/effect_con.h"

BulletBall* BulletBall::create(int owner) {
    return createOwned<BulletBall>(owner);
}

bool BulletBall::init() {
    if (!BulletBase::init()) return false;
    bool mine = owner == oPlayer;
    eng::Sprite* body =
        eng::Sprite::createWithFrameName(mine ? "tank1_bullet_sandan.png" : "enemy_weapon_bomb.png");
    addChild(body, 0);
    sprite = body;
    damage = 1;
    speed = mine ? 1300.0f : 300.0f;
    accel = 0;
    // Half the mean of the two sides: a 20 by 24 picture gives a radius of 11.
    radius = (body->contentSize().width + body->contentSize().height) / 4;
    type = tbulletBall;
    return true;
}

void BulletBall::update(float dt, float, Vec2) {
    // Angle 0 flies along +y and 90 along +x, hence sine for x and cosine for y.
    float a = eng::degToRad(angle);
    setPosition(position() + Vec2(eng::detSin(a), eng::detCos(a)) * (speed * dt));
}

void BulletBall::die() {
    if (owner == oPlayer)
        EffectCon::shared()->sandanNormalExplode(position());
    else
        EffectCon::shared()->groundBomb(position());
}

void BulletBall::setBodyFrame(const char* frameName) {
    if (auto* body = static_cast<eng::Sprite*>(sprite)) body->setFrame(std::string(frameName));
}

void BulletBall::setNoBlood() {
    isBlood = false;
    // Only the picture is swapped; the radius measured in init stays as it was.
    if (sprite) sprite->removeFromParent(true);
    eng::Sprite* bean = eng::Sprite::createWithFrameName("enemy_weapon_bean.png");
    addChild(bean, 0);
    sprite = bean;
}
