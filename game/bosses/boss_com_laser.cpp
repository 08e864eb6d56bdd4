/*
 * Spawns laser beams into two slots that share one countdown, ShootTime. A shot method picks the
 * slot, setUpBeam spawns the beam, sizes it to the tank's foot and clears isLaserDie, and update
 * moves held beams with the muzzle until the time is below zero, when they are let go of but stay
 * in play. Parking is what takes a beam off the field, done by dropBeams and by shootLaserForAngle
 * when it replaces a live second beam. init must run first, since the shots and update use
 * beanSprite.
 */
#include "game/bosses/boss_com_laser.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/det_math.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"
#include "ui/kit/qal_sprite.h"

namespace {
// Extra time a beam fired along a fixed angle keeps its emitter busy.
constexpr float kAngleHold = 0.4f;
// A beam nearly level with the tank's foot would get an endless length; no beam needs more.
constexpr float kLongestBeam = 4096;

// Half the body's height is taken off its position: a body at y 120 that is 60 high has its foot
// at 90. Without a tank the foot counts as 0.
float tankFoot() {
    Player* tank = Player::current();
    if (!tank || !tank->body()) return 0;
    eng::Node* body = tank->body();
    return body->position().y - body->contentSize().height / 2;
}

bool onField(Vec2 at) {
    eng::Size s = OrvGlobal::shared()->visibleSize;
    return eng::Rect(-300, -300, s.width + 600, s.height + 600).contains(at);
}

bool listed(const BulletEnemyLaser* beam) {
    auto& all = BulletCon::bullets;
    return std::any_of(all.begin(), all.end(), [beam](const auto& b) { return b.get() == beam; });
}
}  // namespace

BossComLaser* BossComLaser::create() {
    return eng::createWith<BossComLaser>();
}

void BossComLaser::chargeBean(float seconds, float scale) {
    beanSprite->setVisible(true);
    beanSprite->runAction(eng::ScaleTo::create(seconds, scale));
}

bool BossComLaser::init() {
    if (!BossComponentBase::init()) return false;
    ShootTime = 0;
    radius = 30;
    beanSprite = QalSprite::createWithSpriteFrameName("enemy_weapon_bean.png");
    beanSprite->setVisible(false);
    addChild(beanSprite, kBeanDepth);
    return true;
}

float BossComLaser::beamLengthFor(Vec2 from, float heading) {
    // The drop to the foot divided by the cosine gives the slanted length: from 600 above the
    // foot, heading 180 gives about 600 and heading 120, with cosine -0.5, about 1200. fabs
    // removes the sign. Near heading 90 the cosine nears zero, and an infinite or NaN result
    // becomes kLongestBeam.
    float c = eng::detCos(eng::degToRad(heading));
    float length = std::fabs(std::trunc((from.y - tankFoot()) / c));
    return std::isfinite(length) ? std::min(length, kLongestBeam) : kLongestBeam;
}

bool BossComLaser::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    dropNormalSpriteIfBroken();
    // A wreck no longer aims its beams; left alone they would hang in the air where it last was.
    if (broke) dropBeams();
    return broke;
}

void BossComLaser::applyDamage(BulletEnemyLaser* beam, int bossType, const char* name) const {
    if (BossType == bossType) beam->damage = boss_shot::damageOf(BossType, name);
}

BulletEnemyLaser* BossComLaser::setUpBeam(float heading, float time) {
    Vec2 m = muzzle();
    auto* beam = dynamic_cast<BulletEnemyLaser*>(boss_shot::spawnEnemyShot(tbulletEnemyLaser, m, heading));
    if (!beam) return nullptr;
    isLaserDie = false;
    beam->setTarget(this);
    beam->setDieTime(time);
    beam->beamLength = beam->fullLength = beamLengthFor(m, heading);
    return beam;
}

void BossComLaser::forget(eng::RefPtr<BulletEnemyLaser>& slot) {
    if (BulletEnemyLaser* beam = slot.get(); beam && beam->getTarget() == this) beam->setTarget(nullptr);
    slot.reset();
}

void BossComLaser::forgetErased() {
    for (eng::RefPtr<BulletEnemyLaser>* slot : {&laser1, &laser2})
        if (*slot && !listed(slot->get())) slot->reset();
}

void BossComLaser::follow(eng::RefPtr<BulletEnemyLaser>& slot) {
    BulletEnemyLaser* beam = slot.get();
    if (!beam) return;
    // Time is tested first, so an overdue beam is let go of even while alive and on the field. An
    // exact zero, or a beam whose own die time is spent, leaves the slot as it is.
    if (ShootTime < 0) {
        forget(slot);
        return;
    }
    if (ShootTime <= 0 || beam->getDieTime() <= 0) return;
    if (beam->isAlive && onField(beam->position()))
        beam->setPosition(muzzle());
    else
        forget(slot);
}

void BossComLaser::update(float dt, float tankAngle, Vec2 tankPos) {
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (!isAlive) {
        beanSprite->setVisible(false);
        return;
    }
    forgetErased();
    if (!isLaserDie) {
        follow(laser1);
        follow(laser2);
    }
    // Counted down after the beams are followed: with a time of 0.5 and steps of 0.25 the updates
    // see 0.5, 0.25, 0 and -0.25, so the fourth lets go. A wreck returns above and its time stands
    // still.
    ShootTime -= dt;
}

void BossComLaser::dropBeams() {
    for (eng::RefPtr<BulletEnemyLaser>* slot : {&laser1, &laser2}) {
        if (BulletEnemyLaser* beam = slot->get(); beam && beam->isAlive)
            beam->setPosition(boss_shot::kParked);
        forget(*slot);
    }
}

void BossComLaser::shootLaserScatter(float heading, float time) {
    if (!isAlive) return;
    beanSprite->setVisible(false);
    ShootTime = time;
    // The beam already out runs on by itself.
    forget(laser1);
    laser1 = setUpBeam(heading, time);
}

void BossComLaser::shootLaser(Vec2 target, float time) {
    if (!isAlive) return;
    beanSprite->setVisible(false);
    float h = boss_shot::headingFromTo(muzzle(), target);
    // Both slots share this value, so a second shot also renews the time for which the first beam
    // is followed.
    ShootTime = time;
    if (!laser1) {
        laser1 = setUpBeam(h, time);
        if (laser1) applyDamage(laser1.get(), tBossXueShan, "Laser");
    } else if (!laser2) {
        laser2 = setUpBeam(h, time);
        if (laser2) applyDamage(laser2.get(), tBossXueShan, "NormalLaser");
    }
}

void BossComLaser::shootLaserForAngle(float heading, float time) {
    if (!isAlive) return;
    beanSprite->setVisible(false);
    // Once the beams are marked gone, both slots are emptied so that the new beam goes into the
    // first.
    if (isLaserDie) {
        forget(laser1);
        forget(laser2);
    }
    eng::RefPtr<BulletEnemyLaser>* into = nullptr;
    if (laser1) {
        if (BulletEnemyLaser* old = laser2.get(); old && old->isAlive) {
            old->setPosition(boss_shot::kParked);
            forget(laser2);
        }
        // A spent second beam not yet let go of keeps the slot taken.
        if (!laser2) into = &laser2;
    } else {
        into = &laser1;
    }
    // Leaving before ShootTime is written keeps a refused shot from stretching the hold on the
    // beams already out.
    if (!into) return;
    ShootTime = time + kAngleHold;
    *into = setUpBeam(heading, time);
    if (*into) applyDamage(into->get(), tBossShaMo, "Laser");
}
