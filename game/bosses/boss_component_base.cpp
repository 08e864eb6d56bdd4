/*
 * Gives boss parts their shared life: hit points, the normal and broken sprites, smoke and the
 * death show. A hit goes through hurt, which reports the break and clears isAlive; from then on
 * each update smokes. Subclasses call these versions first and then add their own firing or sprite
 * changes.
 */
#include "game/bosses/boss_component_base.h"

#include "engine/action/actions.h"
#include "game/bosses/boss_shot.h"
#include "game/fx/effect_con.h"
#include "ui/kit/qal_sprite.h"

BossComponentBase* BossComponentBase::create() {
    return eng::createWith<BossComponentBase>();
}

bool BossComponentBase::init() {
    if (!ObjBase::init()) return false;
    FireOffset = Vec2();
    isBlood = true;
    // A new part takes no damage until this is switched on.
    CanBeHurt = false;
    HP = 100;
    maxHP = 100;
    return true;
}

Vec2 BossComponentBase::partPoint() const {
    return boss_shot::partPoint(this);
}

void BossComponentBase::update(float, float, Vec2) {
    if (!isAlive) EffectCon::shared()->smoke(partPoint());
}

bool BossComponentBase::hurt(int amount) {
    if (CanBeHurt) {
        boss_shot::flashBoss(parent());
        HP -= float(amount);
    }
    // Checked even when the part cannot be hurt, so HP brought to 0 elsewhere breaks it on the
    // next hit. Clearing isAlive makes true come back once per break.
    if (HP <= 0 && isAlive) {
        isAlive = false;
        EffectCon::shared()->smokeForever(partPoint());
        return true;
    }
    return false;
}

void BossComponentBase::die() {
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Delay::create(0.5f),
         eng::Call::createWithTarget([](eng::Node* self) { EffectCon::shared()->smokeOnParent(self); })})));
    for (int i = 0; i < 10; ++i) {
        // The earliest start moves up by 0.05 s per blast: the first falls between 0 and 1.5 s,
        // the tenth between 0.45 and 1.5.
        float delay = VisualRandom::range(0.05f * float(i), 1.5f);
        float dx = VisualRandom::range(-70, 70);
        float dy = VisualRandom::range(-56, 56);
        EffectCon::shared()->BossDie(PosOffset + Vec2(dx, dy), delay, parent());
    }
}

eng::Sprite* BossComponentBase::placeSprite(eng::Sprite*& slot, const char* name, int depth) {
    // slot refers to the member itself, so the old sprite leaves the tree and the pointer moves to
    // the new one together.
    if (slot) slot->removeFromParent(true);
    slot = QalSprite::createWithSpriteFrameName(name);
    addChild(slot, depth);
    return slot;
}

void BossComponentBase::setNormalSprite(const char* name) {
    eng::Sprite* s = placeSprite(normalSprite, name, kNormalDepth);
    // The mean of half the width and half the height: 120 by 80 gives 50. It replaces the radius
    // set in init.
    radius = (s->contentSize().width + s->contentSize().height) / 4;
}

void BossComponentBase::setNormalSprite(const char* name, bool flip) {
    // Named with its class so that a subclass's override of the one-name form is not run from
    // here.
    BossComponentBase::setNormalSprite(name);
    if (flip) normalSprite->setFlippedX(true);
}

void BossComponentBase::setNormal2Sprite(const char* name) {
    eng::Sprite* s = placeSprite(normal2Sprite, name, kNormal2Depth);
    radius = (s->contentSize().width + s->contentSize().height) / 4;
}

void BossComponentBase::setBrokenSprite(const char* name) {
    placeSprite(brokenSprite, name, kBrokenDepth);
}

void BossComponentBase::dropNormalSpriteIfBroken() {
    if (isAlive || !normalSprite) return;
    normalSprite->removeFromParent(true);
    // Cleared so that later calls, and placeSprite, do not touch the removed sprite.
    normalSprite = nullptr;
}
