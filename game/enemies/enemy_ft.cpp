/*
 * Drops bombs in volleys: shoot first releases one bomb of a running volley, then checks whether
 * the next volley is due, so a volley started in one call begins to fall in the next.
 */
#include "game/enemies/enemy_ft.h"

#include <cmath>

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_bomb.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_create.h"

EnemyFT* EnemyFT::create() {
    return CreateEnemy<EnemyFT>();
}

bool EnemyFT::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyFT, eng::Sprite::createWithFrameName("enemy_aircraft_ft.png"));
    bombs = 0;
    return true;
}

void EnemyFT::update(float dt, float, Vec2 tankPos) {
    starTime += dt;
    moveStep(dt);
    shoot(dt, tankPos);
}

void EnemyFT::shoot(float dt, Vec2 tankPos) {
    if (!canShoot()) return;
    shootLastTime += dt;
    if (bombs > 0) {
        auto* bomb =
            dynamic_cast<BulletBomb*>(spawnShot(tbulletBomb, position(), headingTo(position(), tankPos)));
        // A height of 400 gives sqrt(2 * 400 / 200) = 2 seconds of fall.
        if (bomb) {
            // Noses down over the time a fall from this height would take.
            bomb->setFlyTime(std::sqrt(2 * position().y / 200));
            bool flipped = isFlipped();
            bomb->setRotation(flipped ? -90 : 90);
            bomb->speed = flipped ? -speed : speed;
        }
        // Counts down even when no bomb came back, so the volley still ends.
        --bombs;
    }
    // Stops new volleys only; one already running has dropped its bomb above.
    if (fireTimes <= 0) return;
    OrvGlobal* g = OrvGlobal::shared();
    float x = position().x;
    if (!(x > 0 && x < g->visibleSize.width + g->visibleOrigin.x)) return;
    if (!(shootLastTime > shootTime)) return;
    rearm(0);
    bombs = kVolley;
}
