/*
 * Builds an aircraft whose update does nothing but step it along its course; the tank angle and
 * position are ignored.
 */
#include "game/enemies/enemy_ysj.h"

#include "engine/scene/sprite.h"
#include "game/enemies/enemy_create.h"

EnemyYSJ* EnemyYSJ::create() {
    return CreateEnemy<EnemyYSJ>();
}

bool EnemyYSJ::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyYSJ, eng::Sprite::createWithFrameName("item_transport_aircraft.png"));
    return true;
}

void EnemyYSJ::update(float dt, float, Vec2) {
    moveStep(dt);
}
