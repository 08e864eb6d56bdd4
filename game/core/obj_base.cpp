/*
 * Supplies the gameplay random draw, the flags an object starts with, and the damage step for
 * things that can be shot down.
 */
#include "game/core/obj_base.h"

#include <cstdlib>

#include "engine/action/basic_actions.h"
#include "engine/action/composite_actions.h"
#include "game/core/orv_global.h"

float Base::RandomFloat(float lo, float hi) {
    long r = GameRandom::draw() & 0x7fff;
    return lo + (hi - lo) * float(double(r) / 32767.0);
}

bool ObjBase::init() {
    isAlive = true;
    return Base::init();
}

bool PlaneBase::init() {
    if (!ObjBase::init()) return false;
    isBlood = true;
    return true;
}

bool PlaneBase::hurt(float amount) {
    // A sprite with an action still running gets no new flash, so rapid hits don't stack tints.
    if (sprite && sprite->runningActionCount() == 0) {
        sprite->runAction(eng::Sequence::create(
            {eng::TintTo::create(0.05f, {188, 0, 0}), eng::TintTo::create(0.05f, {255, 255, 255})}));
    }
    OrvGlobal* g = OrvGlobal::shared();
    // At difficulty 2 a hit of 10 costs 5 HP.
    HP -= amount / g->difficulty;
    if (g->isUnlimited) HP += amount * g->difficulty * 0.5f;
    if (HP <= 0) {
        isAlive = false;
        return true;
    }
    return false;
}
