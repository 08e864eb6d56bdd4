/*
 * Flies a helicopter by acceleration: xDir and yDir are signs that update turns at random times
 * and at the limits of a box, and speed builds up toward xDir. The climb is derived from the size
 * of speed, so it fades out while the craft reverses. showTilt picks the body frame from the same
 * state.
 */
#include "game/enemies/enemy_hyzsj.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_frame.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/bullets/bullet_parts.h"
#include "game/enemies/enemy_create.h"

EnemyHYZSJ* EnemyHYZSJ::create() {
    return CreateEnemy<EnemyHYZSJ>();
}

bool EnemyHYZSJ::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyHYZSJ, eng::Sprite::createWithFrameName("enemy_aircraft_zsj_1.png"));
    eng::Sprite* rotor = bullet_parts::loopingSprite("enemy_aircraft_zsj_lxj_%d.png", 3, 0.1f);
    rotor->setPosition(0, 7);
    addChild(rotor, 2);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::shared();
    tiltA = frames.find("enemy_aircraft_zsj_3.png");
    tiltB = frames.find("enemy_aircraft_zsj_2.png");
    level = frames.find("enemy_aircraft_zsj_1.png");
    xDir = 1;
    yDir = 1;
    accel = 300;
    return true;
}

void EnemyHYZSJ::showTilt() {
    auto* body = dynamic_cast<eng::Sprite*>(sprite);
    if (!body) return;
    int s = int(std::trunc(speed));
    eng::SpriteFrame* shown = nullptr;
    // At speed 120 and xDir 1, unflipped, this picks tiltB; with xDir -1 the craft is braking and
    // the next test replaces the tilt with level.
    if (std::abs(s) > 49) {
        bool flipped = isFlipped();
        shown = (xDir == -1) != flipped ? tiltA.get() : tiltB.get();
    }
    // Braking against its motion, or hardly moving: level.
    if ((speed >= 0 && xDir == -1) || (speed <= 0 && xDir == 1)) shown = level.get();
    // speed was truncated, so 50.9 counts as 50 and a tilt needs at least 51.
    if (std::abs(s) <= 50) shown = level.get();
    if (shown && !body->showsFrame(shown)) body->setFrame(shown);
}

void EnemyHYZSJ::update(float dt, float, Vec2 tankPos) {
    speed = std::clamp(speed + float(xDir) * accel * dt, -kMaxSpeed, kMaxSpeed);
    starTime += dt;
    // Already a distance for this frame: speed 100 and a random 0.5 give 75 * dt.
    float vy = float(yDir) * std::abs(std::trunc(speed)) * (0.5f + 0.5f * unitRandom()) * dt;
    randomTime -= dt;
    // randomTime starts at 0, so the first update already flips both signs.
    if (randomTime <= 0) {
        randomTime = 4 + 4 * unitRandom();
        xDir = -xDir;
        yDir = -yDir;
    }
    Vec2 p = position();
    // These tests follow the random flip, so one that would lead further out is undone at once.
    if (p.x < kMinX && xDir == -1) xDir = 1;
    if (p.x > kMaxX && xDir == 1) xDir = -1;
    if (p.y < kMinY && yDir == -1) yDir = 1;
    if (p.y > kMaxY && yDir == 1) yDir = -1;
    showTilt();
    float k = stepScale();
    setPosition(p + Vec2(speed * dt * k, vy * k));
    if (starTime > kHoldFire) shoot(dt, tankPos);
}

void EnemyHYZSJ::shoot(float dt, Vec2 tankPos) {
    if (!fireGate(dt)) return;
    bool tankRight = tankPos.x > position().x;
    auto* missile =
        dynamic_cast<BulletEnemyTrack*>(spawnShot(tbulletEnemyTrack, position(), tankRight ? 45.0f : -45.0f));
    if (missile) missile->setDir(!tankRight);
}
