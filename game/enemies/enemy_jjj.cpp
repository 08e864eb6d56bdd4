/*
 * Fires one missile per plane: the first shot that passes fireGate sets isFired, which blocks
 * later ones, and raises the plane's speed.
 */
#include "game/enemies/enemy_jjj.h"

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_delay_track.h"
#include "game/enemies/enemy_create.h"

EnemyJJJ* EnemyJJJ::create() {
    return CreateEnemy<EnemyJJJ>();
}

bool EnemyJJJ::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyJJJ, eng::Sprite::createWithFrameName("enemy_aircraft_jjj.png"));
    return true;
}

void EnemyJJJ::update(float dt, float, Vec2 tankPos) {
    moveStep(dt);
    shoot(dt, tankPos);
}

void EnemyJJJ::shoot(float dt, Vec2 tankPos) {
    if (isFired) return;
    if (!fireGate(dt)) return;
    bool tankRight = position().x < tankPos.x;
    auto* missile =
        dynamic_cast<BulletDelayTrack*>(spawnShot(tbulletDelayTrack, position(), tankRight ? 90.0f : -90.0f));
    if (missile) {
        missile->setDir(tankRight);
        // Read before the speed-up below: at speed 200 the missile gets 100 and the plane goes on
        // at 260.
        missile->speed = speed / 2;
    }
    // Set even when no missile came back, so there is no second try.
    isFired = true;
    speed *= kSpeedUp;
}
