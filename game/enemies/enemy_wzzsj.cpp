/*
 * Flies a helicopter that fires one ball at the spot where the tank is at that moment; update
 * calls shoot until isFired is set.
 */
#include "game/enemies/enemy_wzzsj.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_ball.h"
#include "game/enemies/enemy_create.h"

EnemyWZZSJ* EnemyWZZSJ::create() {
    return CreateEnemy<EnemyWZZSJ>();
}

bool EnemyWZZSJ::init() {
    if (!EnemyBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("enemy_aircraft_hyzsj.png");
    // The first rotor frame is named twice, so it shows for two of the four steps.
    eng::FrameAnimation* rotor =
        eng::FrameAnimation::createFromNames({"enemy_aircraft_hyzsj_1.png", "enemy_aircraft_hyzsj_1.png",
                                              "enemy_aircraft_hyzsj_2.png", "enemy_aircraft_hyzsj_3.png"},
                                             0.1f);
    // An empty animation is not run, and the body keeps its still picture.
    if (!rotor->frames().empty())
        body->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(rotor)));
    setUpKind(tEnemyWZZSJ, body);
    return true;
}

void EnemyWZZSJ::update(float dt, float, Vec2 tankPos) {
    moveStep(dt);
    if (!isFired) shoot(dt, tankPos);
}

void EnemyWZZSJ::shoot(float dt, Vec2 tankPos) {
    if (!fireGate(dt)) return;
    if (auto* ball =
            dynamic_cast<BulletBall*>(spawnShot(tbulletBall, position(), headingTo(position(), tankPos))))
        ball->setNoBlood();
    // Set whether or not a ball came back. shoot does not test it, so the check in update is what
    // limits the plane to one shot.
    isFired = true;
}
