/*
 * Flies a bomb straight along its angle at constant speed and turns it into a fan of balls when it
 * dies. die picks the effect by owner, looks up the ball damage in the boss data, and spawns the
 * balls spoke by spoke. The balls belong to the enemy side whoever fired the bomb.
 */
#include "game/bullets/bullet_flower_bomb.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_parts.h"
#include "game/fx/effect_con.h"
#include "game/level/level_data_con.h"

BulletFlowerBomb* BulletFlowerBomb::create(int owner) {
    return createOwned<BulletFlowerBomb>(owner);
}

bool BulletFlowerBomb::init() {
    if (!BulletBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("enemy_weapon_bomb1.png");
    addChild(body, 0);
    sprite = body;
    damage = 6;
    HP = 0;
    speed = 900;
    accel = 0;
    radius = (body->contentSize().width + body->contentSize().height) / 4;
    type = tbulletFlowerBomb;
    return true;
}

void BulletFlowerBomb::update(float dt, float, Vec2) {
    float a = eng::degToRad(angle);
    setPosition(position() + Vec2(eng::detSin(a), eng::detCos(a)) * (speed * dt));
}

void BulletFlowerBomb::die() {
    Vec2 at = position();
    if (owner == oEnemy)
        EffectCon::shared()->groundBomb(at);
    else
        EffectCon::shared()->sandanNormalExplode(at);
    // Stays 0 when there is no data for that boss, so the balls still appear but carry no damage.
    float ballDamage = 0;
    if (BossData* seaside = LevelDataCon::shared()->getBossData(tBossHaiBian))
        ballDamage = seaside->getBulletDamge("Flower");
    // High up the fan opens clockwise from straight down; near the ground it opens upward instead.
    bool high = at.y >= 120;
    // The high fan runs 180, 232, 284 and on to 492, which is 132 after a full turn. The low fan
    // runs 85, 57, 29, 1, -27, -55, -83, so its balls all start above the burst point.
    float heading = high ? 180.0f : 85.0f;
    float step = high ? 52.0f : -28.0f;
    for (int spoke = 0; spoke < kSpokes; ++spoke, heading += step) {
        Vec2 dir(eng::detSin(eng::degToRad(heading)), eng::detCos(eng::degToRad(heading)));
        // Outermost ball first, at 150, 100 and 50 points from the burst.
        for (int k = kBallsPerSpoke; k >= 1; --k) {
            BulletBase* b =
                BulletCon::spawnBullet(tbulletBall, at + dir * (50.0f * float(k)), heading, oEnemy);
            auto* ball = dynamic_cast<BulletBall*>(b);
            if (!ball) continue;
            ball->setNoBlood();
            ball->damage = ballDamage;
            ball->speed = 400;
        }
    }
}
