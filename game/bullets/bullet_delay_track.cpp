/*
 * Moves a dropped missile through two phases. For the first second it falls with growing velocity
 * while its speed carries it sideways; after that it turns towards the tank at a limited rate and
 * accelerates along its heading. The trail is placed one step behind in both.
 */
#include "game/bullets/bullet_delay_track.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"
#include "game/bullets/bullet_parts.h"
#include "game/fx/effect_con.h"
#include "game/player/player.h"

BulletDelayTrack* BulletDelayTrack::create(int owner) {
    return createOwned<BulletDelayTrack>(owner);
}

bool BulletDelayTrack::init() {
    if (!BulletBase::init()) return false;
    bullet_parts::buildEnemyMissile(*this, flame, trail);
    speed = 0;
    accel = 100;
    turnRate = 200;
    type = tbulletDelayTrack;
    return true;
}

void BulletDelayTrack::update(float dt, float, Vec2 tankPos) {
    float r = rotation();
    float rr = eng::degToRad(r);
    Vec2 back = Vec2(eng::detSin(rr), eng::detCos(rr)) * (speed * dt);
    starTime += dt;
    if (starTime < kDropTime) {
        velocity += accel * dt;
        if (trail) trail->setPosition(position() - back);
        setPosition(position() + Vec2(eng::detSin(rr) * speed, -velocity) * dt);
        return;
    }
    isTrack = true;
    if (!getTarget()) setTarget(Player::current());
    // From here on accel raises the speed along the heading, no longer the fall velocity.
    accel = 200;
    Vec2 v = position() - tankPos;
    float a = eng::radToDeg(eng::detAtan2(v.y, v.x));
    float s = turnRate * dt;
    // Both branches aim at the tank, but dir picks the side to turn through: above the tank a is
    // 90, so the goal is 180 or -180. With dt 0.02 the limit is 4 degrees, so dir at 90 gives 94.
    float n = dir ? r - std::clamp((r - 270) + a, -s, s) : r + std::clamp((-a - 90) - r, -s, s);
    setRotation(n);
    if (trail) trail->setPosition(position() - back);
    float nr = eng::degToRad(n);
    setPosition(position() + Vec2(eng::detSin(nr), eng::detCos(nr)) * (speed * dt));
    speed += accel * dt;
}

void BulletDelayTrack::destory() {
    if (trail) trail->removeFromParent(true);
    trail.reset();
}

void BulletDelayTrack::die() {
    EffectCon::shared()->misileNormalExplode(position());
}
