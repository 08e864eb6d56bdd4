/*
 * Flies level along its node rotation until nearly above the tank, then locks the tank's position
 * once and steers an accelerating dive at it. A tank that moves on after the lock is not followed.
 */
#include "game/enemies/enemy_sfj.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_parts.h"
#include "game/enemies/enemy_create.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"

EnemySFJ* EnemySFJ::create() {
    return CreateEnemy<EnemySFJ>();
}

bool EnemySFJ::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemySFJ, eng::Sprite::createWithFrameName("enemy_aircraft_jjj.png"));
    turnRate = 200;
    if (PlaneData* row = planeDataFor(tEnemySFJ)) damage = row->getBulletDamage();
    return true;
}

void EnemySFJ::setFlipped(bool flipped) {
    EnemyBase::setFlipped(flipped);
    // Cancels the node rotation given at spawn: 90 - 90 or -90 + 90 leaves the art upright in
    // level flight.
    if (sprite) sprite->setRotation(flipped ? 90 : -90);
}

void EnemySFJ::update(float dt, float, Vec2 tankPos) {
    // Always at the quick pace (flight and turns), not only in power mode.
    float fast = dt * speedFactor;
    starTime += dt;
    if (!getTarget()) setTarget(Player::current());
    if (!isDive) {
        // The distance is truncated, so 90.9 counts as 90 and starts the dive.
        if (std::abs(std::trunc(position().x - tankPos.x)) > kDiveRange) {
            float r = eng::degToRad(rotation());
            setPosition(position() + Vec2(eng::detSin(r), eng::detCos(r)) * (speed * fast));
        } else {
            targetPosition = tankPos;
            accel = kDiveAccel;
            isDive = true;
        }
        return;
    }
    Vec2 v = position() - targetPosition;
    float a = eng::radToDeg(eng::detAtan2(v.y, v.x));
    float r = rotation();
    float s = turnRate * fast;
    // The goal is 270 - a for dir true and -a - 90 otherwise, approached by at most s a frame.
    // From 90 left of and 500 above the target, a is about 100, so rotation goes from 90 toward
    // 170, steeply down to the right; the mirrored case goes from -90 toward -170. Neither turn
    // crosses a jump of 360.
    float n = dir ? r - std::clamp((r - 270) + a, -s, s) : r + std::clamp((-a - 90) - r, -s, s);
    setRotation(n);
    float nr = eng::degToRad(n);
    setPosition(position() + Vec2(eng::detSin(nr), eng::detCos(nr)) * (speed * fast));
    // Uses plain dt: a second of diving adds 500, whatever speedFactor is.
    speed += accel * dt;
}
