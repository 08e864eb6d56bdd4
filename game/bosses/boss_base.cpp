/*
 * Runs the opening and the end that bosses share. init hangs the blinking sign and the belt on the
 * boss and starts two countdowns; update spends WaitTime first, then EnterTime, and makes the boss
 * hurtable and free to move once both are used up. hurt only takes HP and reports the kill, so its
 * caller must follow a true with die, which clears isAlive and ends further reports. A boss sets
 * type before calling hpOf or mount, because both read it.
 */
#include "game/bosses/boss_base.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/bosses/boss_shot.h"
#include "game/core/play_field.h"
#include "game/fx/effect_con.h"
#include "game/level/level_data_con.h"
#include "ui/kit/qal_sprite.h"

WorldField<float, &GameWorld::beltScroll> BossBase::beltScroll;

namespace {
constexpr float kWarningSoundEvery = 1.5f;
}  // namespace

bool BossBase::init() {
    if (!ObjBase::init()) return false;
    eng::Size win = screen();
    StarPos = Vec2(win.width * 0.5f, win.height * 2.0f / 3.0f);
    // Placed one screen below the boss, so they show while the boss waits above the screen.
    Vec2 below = position() - Vec2(0, win.height);

    warningSprite = QalSprite::create("game/gaming_scene_boss_warning.png.webp");
    eng::FadeOut* fade = eng::FadeOut::create(1);
    warningSprite->runAction(eng::RepeatForever::create(eng::Sequence::create({fade, fade->reverse()})));
    warningSprite->setPosition(below);
    addChild(warningSprite, kWarningDepth);

    warningBelt = QalSprite::create("game/gaming_scene_boss_warning_belt.png.webp");
    warningBelt->setOpacity(127);
    if (eng::Texture* t = warningBelt->texture()) {
        eng::TexParams p;
        p.filter = eng::Filter::Linear;
        // Repeat lets the texture window start anywhere along the belt and still be filled; Clamp
        // keeps the rows from wrapping between top and bottom.
        p.wrapS = eng::Wrap::Repeat;
        p.wrapT = eng::Wrap::Clamp;
        t->setParams(p);
    }
    warningBelt->setPosition(below);
    addChild(warningBelt, kWarningDepth);

    EnterTime = kEnterTime;
    WaitTime = kWaitTime;
    isBlood = true;
    CanBeHurt = false;
    CanMoveNormal = false;
    isAlive = true;
    XDir = 0;
    YDir = 0;
    return true;
}

void BossBase::removeWarning() {
    if (warningSprite) warningSprite->removeFromParent(true);
    if (warningBelt) warningBelt->removeFromParent(true);
    warningSprite = nullptr;
    warningBelt = nullptr;
}

void BossBase::mount(BossComponentBase* part, float hp, int depth, Vec2 offset) {
    part->setHP(hp);
    addChild(part, depth);
    part->setPosition(offset);
    part->setPosOffset(offset);
    addPart(part);
    part->setBossType(type);
}

float BossBase::hpOf(const char* name) const {
    BossData* data = LevelDataCon::shared()->getBossData(type);
    return data ? data->getSelf_ComHp(name) : 0.0f;
}

Vec2 BossBase::tankNow() const {
    return boss_shot::tankOr(lastTankPos);
}

eng::Sprite* BossBase::addOverlay(const char* frame, bool flipped, int depth) {
    eng::Sprite* s = QalSprite::createWithSpriteFrameName(frame);
    s->setFlippedX(flipped);
    s->setVisible(false);
    addChild(s, depth);
    return s;
}

eng::Size BossBase::screen() {
    return eng::Director::get().visibleSize();
}

void BossBase::update(float dt, float, Vec2 tankPos) {
    lastTankPos = tankPos;
    if (WaitTime > 0) {
        beltScroll += kBeltScrollSpeed * dt;
        if (warningBelt) {
            // A tenth of the scroll is the texture column: 15000 gives 1500, and 1500 % 1366
            // starts the window at column 134. At 2500 a second the belt moves 250 columns a
            // second.
            float x = float(int(std::trunc(0.1f * beltScroll)) % kBeltWidth);
            warningBelt->setTextureRect({x, 0, float(kBeltWidth), float(kBeltHeight)});
        }
        warningSoundTimer += dt;
        if (warningSoundTimer >= kWarningSoundEvery) {
            warningSoundTimer = 0;
            VoiceCon::shared()->playEffect("wav/warning.mp3");
        }
        WaitTime -= dt;
        // At or below zero: a countdown landing on exactly 0 must still end the warning.
        if (WaitTime <= 0) {
            // EnterTime is still whole here, so 5 gives a four-second move and leaves one second
            // of rest before the boss can be hurt.
            runAction(eng::MoveTo::create(EnterTime - 1, StarPos));
            removeWarning();
        }
        return;
    }
    if (EnterTime > 0) {
        EnterTime -= dt;
        if (EnterTime <= 0) {
            CanBeHurt = true;
            // A part mounted after this moment is not reached by the loop and needs its own
            // setCanBeHurt.
            for (auto& part : parts) part->setCanBeHurt(true);
            CanMoveNormal = true;
        }
    }
}

bool BossBase::hurt(int amount) {
    if (CanBeHurt) {
        boss_shot::flashBoss(this);
        HP -= float(amount);
    }
    // HP is not held at zero: 5 less a hit of 8 leaves -3, and later calls keep returning true
    // until die clears isAlive.
    return HP <= 0 && isAlive;
}

void BossBase::die() {
    for (int i = 0; i < 10; ++i) {
        // The lower bound rises with i, from 0 for the first burst to 0.45 for the tenth, which
        // spreads the bursts over one second.
        float delay = VisualRandom::range(0.05f * float(i), 1);
        float dx = VisualRandom::range(-200, 200);
        float dy = VisualRandom::range(-200, 200);
        EffectCon::shared()->BossDie(position() + Vec2(dx, dy), delay, parent());
    }
    isAlive = false;
    if (PlayField* game = PlayField::current()) game->gamePrePass();
}
