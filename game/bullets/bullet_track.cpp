/*
 * Steers a missile fired by the tank toward a target found shortly after launch. update waits,
 * asks findTarget for the threat closest to the tank, then turns by a limited amount per frame and
 * moves. Search and steering both go through aimPoint for a boss, so it is measured at the same
 * spot it is chased to. The trail is moved and removed by hand because it is not a child.
 */
#include "game/bullets/bullet_track.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_parts.h"
#include "game/bullets/target_lists.h"
#include "game/core/orv_global.h"
#include "game/fx/effect_con.h"

BulletTrack* BulletTrack::create(int owner) {
    return createOwned<BulletTrack>(owner);
}

bool BulletTrack::init() {
    if (!BulletBase::init()) return false;
    eng::Sprite* body = eng::Sprite::createWithFrameName("self_weapon_track.png");
    addChild(body, 0);
    sprite = body;
    flame = bullet_parts::loopingSprite("track_ejection%d.png", 5, 0.1f);
    flame->setPosition(0, -30);
    addChild(flame, 40);
    trail = bullet_parts::addTrail(position());
    damage = 2;
    speed = 40;
    accel = 500;
    radius = (body->contentSize().width + body->contentSize().height) / 5;
    turnRate = 200;
    type = tbulletTrack;
    return true;
}

Vec2 BulletTrack::aimPoint(ObjBase* target) {
    Vec2 p = target->position();
    if (target->getType() == tBossChengShi) p = p + Vec2(0, 400);
    return p;
}

// Returns null when nothing qualifies within 9999 points, and update then searches again next
// frame. The comparison is strict, so at equal distance the earlier candidate wins: enemies before
// shots, shots before bosses.
ObjBase* BulletTrack::findTarget(Vec2 from) {
    OrvGlobal* g = OrvGlobal::shared();
    Vec2 corner = g->visibleOrigin + Vec2(g->visibleSize.width, g->visibleSize.height);
    auto inArea = [&](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= corner.x && p.y <= corner.y; };
    ObjBase* best = nullptr;
    float bestDistance = 9999;
    auto consider = [&](ObjBase* o, Vec2 p) {
        float d = from.distance(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    };
    std::vector<ObjBase*> enemies = TargetLists::enemyList();
    for (int i = int(enemies.size()) - 1; i >= 0; --i) {
        ObjBase* e = enemies[size_t(i)];
        if (e && inArea(e->position())) consider(e, e->position());
    }
    for (int i = int(BulletCon::bullets.size()) - 1; i >= 0; --i) {
        BulletBase* b = BulletCon::bullets[size_t(i)].get();
        // Shots with isBlood cleared cannot be shot down, so no missile is spent on them.
        if (b->owner == oEnemy && b->isBlood && inArea(b->position())) consider(b, b->position());
    }
    std::vector<ObjBase*> bosses = TargetLists::bossList();
    // Bosses skip the area test and can be chosen while off screen.
    for (int i = int(bosses.size()) - 1; i >= 0; --i)
        if (ObjBase* boss = bosses[size_t(i)]) consider(boss, aimPoint(boss));
    return best;
}

void BulletTrack::update(float dt, float, Vec2 tankPos) {
    age += dt;
    // Measured from the tank, not the missile, so the threat closest to the player is taken first.
    if (!getTarget() && age > 0.55f) setTarget(findTarget(tankPos));
    float r = rotation();
    float rr = eng::degToRad(r);
    if (trail) trail->setPosition(position() - Vec2(eng::detSin(rr), eng::detCos(rr)) * (speed * dt));
    float heading = r;
    // Without a target the heading stays as it is and the missile flies straight on.
    if (ObjBase* t = getTarget()) {
        Vec2 p = aimPoint(t);
        Vec2 v = position() - p;
        float h = eng::radToDeg(eng::detAtan2(v.y, v.x));
        float s = turnRate * dt;
        auto clamp = [s](float c) {
            if (c < -s) c = -s;
            if (c > s) c = s;
            return c;
        };
        // Both branches want the same bearing, written one full turn apart: -h - 90 or 270 - h.
        // For a target up and to the left h is -45 and the wanted rotation -45; from 0 with dt 0.1
        // the limit is 20, so the heading becomes -20. For one down and to the right h is 135, and
        // so is the wanted rotation.
        if (position().x >= p.x)
            heading = r + clamp((-h - 90) - r);
        else
            heading = r - clamp(r - 270 + h);
        setRotation(heading);
    }
    float hr = eng::degToRad(heading);
    setPosition(position() + Vec2(eng::detSin(hr), eng::detCos(hr)) * (speed * dt));
    speed += accel * dt;
}

void BulletTrack::destory() {
    if (trail) trail->removeFromParent(true);
    trail.reset();
}

void BulletTrack::die() {
    EffectCon::shared()->misileNormalExplode(position());
}
