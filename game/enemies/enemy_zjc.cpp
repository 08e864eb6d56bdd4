/*
 * Assembles a body with two wheels, then on each update starts the wheels, moves and fires, in
 * that order.
 */
#include "game/enemies/enemy_zjc.h"

#include "engine/scene/sprite.h"
#include "game/enemies/enemy_create.h"

EnemyZJC* EnemyZJC::create() {
    return CreateEnemy<EnemyZJC>();
}

bool EnemyZJC::init() {
    if (!EnemyBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("enemy_panzer_zjc_body.png");
    setUpKind(tEnemyZJC, body);
    addWheel(body, "enemy_panzer_zjc_wheel1.png", Vec2(60, 40), 1);
    addWheel(body, "enemy_panzer_zjc_wheel2.png", Vec2(210, 40), 1);
    muzzleOffset = Vec2(-40, 40);
    return true;
}

void EnemyZJC::update(float dt, float, Vec2 tankPos) {
    startWheels();
    moveStep(dt);
    // Off screen the gate is not called from here, so it receives no time until the car is in
    // view.
    if (onScreen()) shoot(dt, tankPos);
}

void EnemyZJC::shoot(float dt, Vec2) {
    if (!fireGate(dt, false)) return;
    launch(Vec2(400, 0), 0);
}
