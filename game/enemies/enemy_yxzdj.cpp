/*
 * Moves first, then fires from the new position whenever the gate opens.
 */
#include "game/enemies/enemy_yxzdj.h"

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_delay_track.h"
#include "game/enemies/enemy_create.h"

EnemyYXZDJ* EnemyYXZDJ::create() {
    return CreateEnemy<EnemyYXZDJ>();
}

bool EnemyYXZDJ::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyYXZDJ, eng::Sprite::createWithFrameName("enemy_aircraft_yxzdj.png"));
    return true;
}

void EnemyYXZDJ::update(float dt, float, Vec2 tankPos) {
    moveStep(dt);
    shoot(dt, tankPos);
}

void EnemyYXZDJ::shoot(float dt, Vec2 tankPos) {
    if (!fireGate(dt)) return;
    bool tankRight = tankPos.x > position().x;
    auto* missile =
        dynamic_cast<BulletDelayTrack*>(spawnShot(tbulletDelayTrack, position(), tankRight ? 90.0f : -90.0f));
    if (missile) {
        missile->setDir(tankRight);
        // Taken before the cut below, so a missile gets half the speed its carrier had when
        // firing.
        missile->speed = speed / 2;
    }
    // Compounds: after two shots the aircraft flies at 0.49 of its first speed.
    speed *= kSlowDown;
}
