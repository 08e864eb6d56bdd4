/*
 * Moves on every update and tries to shoot until one ball has gone, after which isFired stops
 * further tries.
 */
#include "game/enemies/enemy_zdj.h"

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_base.h"
#include "game/enemies/enemy_create.h"

EnemyZDJ* EnemyZDJ::create() {
    return CreateEnemy<EnemyZDJ>();
}

bool EnemyZDJ::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyZDJ, eng::Sprite::createWithFrameName("enemy_aircraft_zdj.png"));
    return true;
}

void EnemyZDJ::update(float dt, float, Vec2 tankPos) {
    moveStep(dt);
    if (!isFired) shoot(dt, tankPos);
}

void EnemyZDJ::shoot(float dt, Vec2 tankPos) {
    if (!fireGate(dt)) return;
    spawnShot(tbulletBall, position(), headingTo(position(), tankPos));
    // Set only once the gate has opened, so a closed gate leaves the shot for a later update.
    isFired = true;
}
