/*
 * Builds a flower of child balls and flies it along its angle while it spins. The centre itself
 * deals no damage; the balls carry it. Each ball stores its unfolded place as an offset, and
 * update sends them there once, when the flower has sunk to the opening height.
 */
#include "game/bullets/bullet_combine_ball.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/det_math.h"
#include "game/bullets/bullet_parts.h"
#include "game/fx/effect_con.h"
#include "game/level/level_data_con.h"

namespace {
Vec2 along(float degrees, float length) {
    float r = eng::degToRad(degrees);
    return Vec2(eng::detSin(r), eng::detCos(r)) * length;
}
}  // namespace

BulletCombineBall* BulletCombineBall::create(int owner) {
    return createOwned<BulletCombineBall>(owner);
}

bool BulletCombineBall::init() {
    if (!BulletBase::init()) return false;
    opened = false;
    isBlood = false;
    balls.clear();
    float spinDamage = 0;
    // Without the boss data the balls keep a damage of 0.
    if (BossData* volcano = LevelDataCon::shared()->getBossData(tBossHuoShan))
        spinDamage = volcano->getBulletDamge("Spin");
    for (int j = 0; j < kArms; ++j) {
        Vec2 base = along(120.0f * float(j), 50);
        float phi = 180.0f + 120.0f * float(j);
        for (int i = 0; i < 4; ++i) {
            float a = phi - 30.0f * float(i);
            // For arm 0 phi is 180, giving one ball at 180 degrees and one at 150, both at
            // distance 75, two at 120 (60 and 90) and three at 90 (45, 75 and 105).
            int count = i < 2 ? 1 : i;
            float d = i < 2 ? 75.0f : 75.0f - float(i - 1) * 15.0f;
            for (int k = 0; k < count; ++k, d += 30) {
                BulletOgriBall* ball = addBall(position(), 11, base + along(a, d), spinDamage);
                if (ball) ball->isGrounbExplode = true;
            }
        }
    }
    damage = 0;
    HP = 0;
    speed = 100;
    accel = 0;
    radius = 0;
    type = tbulletCombineBall;
    return true;
}

void BulletCombineBall::update(float dt, float, Vec2) {
    setRotation(rotation() + kSpin * dt);
    setPosition(position() + along(angle, speed * dt));
    if (!opened && position().y <= kOpenHeight) {
        // Without this latch every later frame would start another MoveTo on each ball.
        opened = true;
        for (auto& ball : balls) ball->runAction(eng::MoveTo::create(kOpenTime, ball->offset));
    }
}

void BulletCombineBall::die() {
    EffectCon::shared()->groundBomb(position());
}
