/*
 * Throws a jagged bolt that flies up to three seconds and turns at once to face its target. init
 * chains five segments downward, with the first one serving as the body for the hit radius. update
 * counts down the life, looks for a target, aims, moves, and then shakes the segments.
 */
#include "game/bullets/bullet_light.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/det_math.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_parts.h"
#include "game/bullets/target_lists.h"
#include "game/fx/effect_con.h"

BulletLight* BulletLight::create(int owner) {
    return createOwned<BulletLight>(owner);
}

bool BulletLight::init() {
    if (!BulletBase::init()) return false;
    Vec2 at(0, 0);
    char name[32];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(name, sizeof name, "light%d.png", i + 1);
        eng::Sprite* s = eng::Sprite::createWithFrameName(name);
        // Each segment hangs below the one before it.
        if (i > 0) at = at - Vec2(0, s->contentSize().height);
        s->setPosition(at);
        addChild(s, 0);
        segments[i] = s;
    }
    sprite = segments[0];
    damage = 140;
    speed = 1000;
    accel = 700;
    radius = (segments[0]->contentSize().width + segments[0]->contentSize().height) / 5;
    life = 3;
    type = tbulletLight;
    return true;
}

float BulletLight::draw() {
    return float(GameRandom::draw() % 32768) / 32767.0f;
}

// The two halves do not stand in for each other: if the draw picks enemies and there are none, the
// result is null even when shots are in the air. update asks again on the next frame with a fresh
// draw.
ObjBase* BulletLight::findTarget() {
    if (draw() < 0.5f) {
        std::vector<ObjBase*> enemies = TargetLists::enemyList();
        if (enemies.empty()) return nullptr;
        return enemies[size_t(GameRandom::draw() % long(enemies.size()))];
    }
    for (int i = int(BulletCon::bullets.size()) - 1; i >= 0; --i) {
        BulletBase* b = BulletCon::bullets[size_t(i)].get();
        if (b->owner == oEnemy && b->isBlood) return b;
    }
    return nullptr;
}

void BulletLight::update(float dt, float, Vec2) {
    age += dt;
    life -= dt;
    if (life <= 0) {
        isAlive = false;
        setPosition(-999, -999);
    }
    // The bolt holds its launch direction for the first 0.2 s.
    if (!getTarget() && age > 0.2f) setTarget(findTarget());
    if (ObjBase* t = getTarget()) {
        Vec2 v = position() - t->position();
        // No turn limit here. For a target straight above, the arctangent is -90 and the rotation
        // becomes 0, which is up.
        setRotation(-eng::radToDeg(eng::detAtan2(v.y, v.x)) - 90);
    }
    float r = eng::degToRad(rotation());
    setPosition(position() + Vec2(eng::detSin(r), eng::detCos(r)) * (speed * dt));
    speed += accel * dt;
    segments[0]->setRotation(30 * draw() - 15);
    // Each segment mirrors the one before, making a zigzag: a draw giving 12 yields 12, -12, 12,
    // -12, 12.
    for (int k = 1; k < 5; ++k) segments[k]->setRotation(-segments[k - 1]->rotation());
}

void BulletLight::die() {
    EffectCon::shared()->planeDie(position());
}
