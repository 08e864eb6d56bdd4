/*
 * Flies a spinning cluster of nine balls that reverses at the screen edges. init lays the balls
 * out and numbers them by spoke and ring; update moves the cluster, counts bounces down and has
 * dropRing release the matching ring. Direction is the fixed angle combined with the signs xDir
 * and yDir, so the visible spin does not affect the path.
 */
#include "game/bullets/bullet_rebound_ball.h"

#include <cmath>
#include <vector>

#include "engine/base/det_math.h"
#include "engine/scene/director.h"
#include "game/bullets/bullet_parts.h"
#include "game/fx/effect_con.h"
#include "game/level/level_data_con.h"

BulletReboundBall* BulletReboundBall::create(int owner) {
    return createOwned<BulletReboundBall>(owner);
}

bool BulletReboundBall::init() {
    if (!BulletBase::init()) return false;
    damage = 0;
    HP = 0;
    speed = 150;
    accel = 0;
    radius = 35;
    xDir = 1;
    yDir = 1;
    reBoundTimes = kRebounds;
    isBlood = false;
    float reboundDamage = 0;
    if (BossData* volcano = LevelDataCon::shared()->getBossData(tBossHuoShan))
        reboundDamage = volcano->getBulletDamge("Rebound");
    // Needs radius already set: 35 gives 25, so the spokes are (0, 25), (21.65, -12.5) and
    // (-21.65, -12.5).
    float r0 = radius - 10;
    const Vec2 spokes[3] = {Vec2(0, r0), Vec2(r0 * 0.8660254f, -r0 * 0.5f),
                            Vec2(-r0 * 0.8660254f, -r0 * 0.5f)};
    // Multipliers along a spoke: the second ring sits twice as far out, the third on the opposite
    // side of the centre.
    const float rings[3] = {1, 2, -1};
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < 3; ++k) {
            Vec2 offset = spokes[s] * rings[k];
            // The tens digit is the spoke and the units digit the ring, giving 11, 12, 13 up to
            // 33. dropRing relies on the units digit.
            addBall(position() + offset, (s + 1) * 10 + k + 1, offset, reboundDamage);
        }
    }
    type = tbulletReboundBall;
    return true;
}

void BulletReboundBall::update(float dt, float, Vec2) {
    setRotation(rotation() + 40 * dt);
    float a = eng::degToRad(angle);
    setPosition(position() +
                Vec2(eng::detSin(a) * speed * float(xDir), eng::detCos(a) * speed * float(yDir)) * dt);
    // With the bounces used up the edges no longer matter: the cluster flies on, and the balls it
    // still holds are flagged for a ground burst.
    if (reBoundTimes == 0) {
        for (auto& ball : balls) ball->isGrounbExplode = true;
        return;
    }
    eng::Size win = eng::Director::get().winSize();
    Vec2 p = position();
    bool bounced = false;
    // An edge only turns the cluster back while it moves outward: one that starts beyond an edge does
    // not flip every frame and burn its bounces there. A corner flips both ways in one frame; the count
    // never goes below zero, so a cluster with one bounce left that meets a corner still stops bouncing.
    auto bounce = [&](int& d) {
        d = -d;
        if (reBoundTimes > 0) --reBoundTimes;
        bounced = true;
    };
    // Read afresh at each test, so a flip is seen at once. At angle 180 and yDir 1 this is -1,
    // downward; the bottom edge makes it 1.
    auto vy = [&] { return eng::detCos(a) * float(yDir); };
    auto vx = [&] { return eng::detSin(a) * float(xDir); };
    if (p.y > win.height - radius && vy() > 0) bounce(yDir);
    if (p.y < radius && vy() < 0) bounce(yDir);
    if (p.x > win.width - radius && vx() > 0) bounce(xDir);
    if (p.x < radius && vx() < 0) bounce(xDir);
    // Called once per frame with the final count, so a corner hit releases a single ring.
    if (bounced) dropRing(reBoundTimes);
}

void BulletReboundBall::dropRing(int left) {
    int last;
    switch (left) {
        case 2:
            last = 2;
            break;
        case 1:
            last = 3;
            break;
        case 0:
            last = 1;
            break;
        default:
            return;
    }
    // Collected first because die makes the ball leave the cluster, which would disturb a loop
    // over balls. The references also keep each ball alive for the setPosition after its die.
    std::vector<eng::RefPtr<BulletOgriBall>> ring;
    for (auto& ball : balls)
        if (ball->number % 10 == last) ring.push_back(ball);
    for (auto& ball : ring) {
        ball->die();
        ball->setPosition(999999, 999999);
    }
}

void BulletReboundBall::die() {
    EffectCon::shared()->groundBomb(position());
}
