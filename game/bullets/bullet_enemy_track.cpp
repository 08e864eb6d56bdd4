/*
 * Flies a homing missile for the enemy side. init takes body, flame and trail from the shared
 * builder; each update then steers, places the trail, moves and gains speed, in that order. The
 * trail is not a child of the missile, so update has to carry it along and destory has to remove
 * it.
 */
#include "game/bullets/bullet_enemy_track.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"
#include "game/bullets/bullet_parts.h"
#include "game/fx/effect_con.h"
#include "game/player/player.h"

BulletEnemyTrack* BulletEnemyTrack::create(int owner) {
    return createOwned<BulletEnemyTrack>(owner);
}

bool BulletEnemyTrack::init() {
    if (!BulletBase::init()) return false;
    bullet_parts::buildEnemyMissile(*this, flame, trail);
    speed = 100;
    accel = 500;
    turnRate = 300;
    des = noDes();
    // The shooter claims it afterwards.
    owner = oPlayer;
    type = tbulletEnemyTrack;
    return true;
}

void BulletEnemyTrack::update(float dt, float, Vec2 tankPos) {
    age += dt;
    if (!getTarget()) setTarget(Player::current());
    float heading = rotation();
    if (delayTime > 0) {
        delayTime -= dt;
    } else {
        Vec2 aim = (des.x == -1 && des.y == -1) ? tankPos : des;
        Vec2 v = position() - aim;
        // h - 90 is the bearing to the aim point, clockwise from up. The dir branch steers to h +
        // 270, the same bearing one turn higher, so the missile swings round the other way. With
        // the tank straight below, h is -90; from rotation 0 with dt 0.1 the heading becomes 30
        // with dir and -30 without.
        float h = -eng::radToDeg(eng::detAtan2(v.y, v.x));
        float s = turnRate * dt;
        float r = heading;
        if (dir)
            heading = r - std::clamp((r - 270) - h, -s, s);
        else
            heading = r + std::clamp((h - 90) - r, -s, s);
        setRotation(heading);
    }
    if (trail) trail->setPosition(position());
    float n = eng::degToRad(heading);
    setPosition(position() + Vec2(eng::detSin(n), eng::detCos(n)) * (speed * dt));
    speed += accel * dt;
}

void BulletEnemyTrack::destory() {
    if (trail) trail->removeFromParent(true);
    trail.reset();
}

void BulletEnemyTrack::die() {
    EffectCon::shared()->misileNormalExplode(position());
}
