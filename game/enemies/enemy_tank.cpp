/*
 * Drives a tank in from its side, parks it and lets it shoot from there: update starts the wheels,
 * checks the stop line, moves, then fires while on screen.
 */
#include "game/enemies/enemy_tank.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_create.h"

EnemyTank* EnemyTank::create() {
    return CreateEnemy<EnemyTank>();
}

bool EnemyTank::init() {
    if (!EnemyBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("enemy_panzer_tk_body1.png");
    eng::FrameAnimation* anim = eng::FrameAnimation::createFromNames(
        {"enemy_panzer_tk_body1.png", "enemy_panzer_tk_body2.png"}, 0.1f);
    for (auto& f : anim->frames()) bodyFrames.push_back(f);
    if (!anim->frames().empty())
        body->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(anim)));
    body->setAnchor({0.5f, 0.5f});
    setUpKind(tEnemyTK, body);
    // The wheels are children of body, so these places are in its coordinates and move with it.
    addWheel(body, "enemy_panzer_tk_wheel.png", Vec2(57, 50), 10);
    addWheel(body, "enemy_panzer_tk_wheel.png", Vec2(213, 50), 10);
    fixedPos = Vec2(kStopDistance, 0);
    muzzleOffset = Vec2(-40, 30);
    return true;
}

void EnemyTank::update(float dt, float, Vec2 tankPos) {
    startWheels();
    float x = position().x;
    float width = OrvGlobal::shared()->visibleSize.width;
    // On a 1280 wide screen a left-going tank stops at x = 980, a right-going one at 300. Nothing
    // here restores speed, so it stays parked inside the cull limits.
    if ((angle < 0 && x <= width - fixedPos.x) || (angle > 0 && x >= fixedPos.x)) speed = 0;
    moveStep(dt);
    if (onScreen()) shoot(dt, tankPos);
}

void EnemyTank::shoot(float dt, Vec2) {
    if (!fireGate(dt, false)) return;
    // The aim is a fixed ground point; the player's position plays no part.
    launch(Vec2(250, 0), kMissileTurnRate);
}
