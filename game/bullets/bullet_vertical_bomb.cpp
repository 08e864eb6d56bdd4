/*
 * Drops a bomb straight down with growing speed and can split it into two thrown balls. The fall
 * and the animated body come from the base class; die shows just the explosion, while chufa does
 * the splitting and requires armed to be set.
 */
#include "game/bullets/bullet_vertical_bomb.h"

#include <cstdlib>

#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_free_ball.h"
#include "game/fx/effect_con.h"

namespace {
float unit() {
    return float(GameRandom::draw() & 0x7fff) / 32767.0f;
}
}  // namespace

BulletVerticalBomb* BulletVerticalBomb::create(int owner) {
    return createOwned<BulletVerticalBomb>(owner);
}

bool BulletVerticalBomb::init() {
    if (!BulletBase::init()) return false;
    makeBombBody(10);
    damage = 2;
    HP = 5;
    speed = 0;
    accel = 260;
    type = tbulletVerticalBomb;
    return true;
}

void BulletVerticalBomb::update(float dt, float, Vec2) {
    fall(dt);
}

void BulletVerticalBomb::die() {
    EffectCon::shared()->planeDie(position());
}

void BulletVerticalBomb::chufa() {
    if (!armed) return;
    for (int i = 0; i < 2; ++i) {
        auto* ball = dynamic_cast<BulletFreeBall*>(
            BulletCon::spawnBullet(tbulletFreeBall, position() + Vec2(0, 50), 0, oEnemy));
        if (!ball) continue;
        // Three of the six remainders pass, an even chance. Right gives 150 to 250, left -100 to
        // -200.
        bool right = GameRandom::draw() % 6 > 2;
        float u = unit();
        ball->speed = right ? 150 + 100 * u : -(100 + 100 * u);
        // Thrown upward first; the fall takes over.
        ball->setVelocity(-300 * unit());
    }
}
