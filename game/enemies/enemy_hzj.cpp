/*
 * Runs two bombers on one update and one shoot: initBomber sets up the body, and the second kind
 * then changes pause and armedBombs, which shoot reads.
 */
#include "game/enemies/enemy_hzj.h"

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "game/enemies/enemy_create.h"

EnemyHZJ* EnemyHZJ::create() {
    return CreateEnemy<EnemyHZJ>();
}

bool EnemyHZJ::init() {
    return initBomber(tEnemyHZJ, "enemy_aircraft_dxhzj_b.png");
}

bool EnemyHZJ::initBomber(int kindType, const char* frame) {
    if (!EnemyBase::init()) return false;
    setUpKind(kindType, eng::Sprite::createWithFrameName(frame));
    fireOffset = Vec2(0, -30);
    return true;
}

void EnemyHZJ::update(float dt, float, Vec2 tankPos) {
    // Moves first, so a bomb leaves from this frame's position.
    moveStep(dt);
    shoot(dt, tankPos);
}

void EnemyHZJ::shoot(float dt, Vec2) {
    if (!fireGate(dt, true, pause)) return;
    auto* bomb =
        dynamic_cast<BulletVerticalBomb*>(spawnShot(tbulletVerticalBomb, position() + fireOffset, 180));
    if (bomb) bomb->armed = armedBombs;
}

EnemyPHZJ* EnemyPHZJ::create() {
    return CreateEnemy<EnemyPHZJ>();
}

bool EnemyPHZJ::init() {
    if (!initBomber(tEnemyPHZJ, "enemy_aircraft_phzj_b.png")) return false;
    // This kPause is the class's own 1.25, which hides the inherited 0.75 that pause started with.
    pause = kPause;
    armedBombs = true;
    return true;
}
