/*
 * Runs up to four beams off one shared countdown, ShootTime. A shot spawns its beams through
 * setUpBeam, which clears isLaserDie and names this part as their target; update then counts the
 * time down, moves held beams with the muzzle and lets go of them once it is below zero. If
 * IsPrism is set by then, the spent main beam is followed by the stub and its fan. Letting go of a
 * beam only drops this part's reference and leaves the beam in play; parking it first takes it off
 * the field.
 */
#include "game/bosses/boss_com_hj_laser.h"

#include <algorithm>

#include "common/random_engine.h"
#include "game/bosses/boss_com_laser.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/orv_global.h"
#include "ui/kit/qal_sprite.h"

namespace {
// The prism beams fan out between these headings.
constexpr float kFanFrom = 135;
// Heading 180 is straight down, so the fan spans 45 degrees to either side of it.
constexpr float kFanTo = 225;

bool onField(Vec2 at) {
    // The margin is 300 on every side: with a visible width of 800, x may run from -300 to 1100.
    eng::Size s = OrvGlobal::shared()->visibleSize;
    return eng::Rect(-300, -300, s.width + 600, s.height + 600).contains(at);
}

// Comparing addresses is enough, since the slot's counted reference keeps the object alive and its
// address cannot pass to a new beam.
bool listed(const BulletEnemyLaser* beam) {
    auto& all = BulletCon::bullets;
    return std::any_of(all.begin(), all.end(), [beam](const auto& b) { return b.get() == beam; });
}

}  // namespace

BossComHJLaser* BossComHJLaser::create() {
    return eng::createWith<BossComHJLaser>();
}

bool BossComHJLaser::init() {
    if (!BossComponentBase::init()) return false;
    ShootInterval = 0;
    ShootLastTime = 0;
    Dir = false;
    IsPrism = false;
    NormalOrReal = false;
    NextLaserHp = 1.0e12f;
    ShootTime = 0;
    PrismShootTime1 = PrismShootTime2 = PrismShootTime3 = 0;
    radius = 40;
    beanSprite = QalSprite::createWithSpriteFrameName("enemy_weapon_bean.png");
    beanSprite->setVisible(false);
    addChild(beanSprite, kBeanDepth);
    return true;
}

bool BossComHJLaser::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    if (broke) dropBeams();
    return broke;
}

BulletEnemyLaser* BossComHJLaser::setUpBeam(Vec2 at, float heading, float time) {
    auto* beam = dynamic_cast<BulletEnemyLaser*>(boss_shot::spawnEnemyShot(tbulletEnemyLaser, at, heading));
    if (!beam) return nullptr;
    isLaserDie = false;
    beam->setTarget(this);
    beam->setDieTime(time);
    beam->beamLength = beam->fullLength = BossComLaser::beamLengthFor(at, heading);
    if (BossType == tBossHuoShan)
        beam->damage = boss_shot::damageOf(BossType, NormalOrReal ? "NormalLaser" : "RealLaser");
    return beam;
}

void BossComHJLaser::forget(eng::RefPtr<BulletEnemyLaser>& slot) {
    if (BulletEnemyLaser* beam = slot.get(); beam && beam->getTarget() == this) beam->setTarget(nullptr);
    slot.reset();
}

void BossComHJLaser::forgetPrism() {
    forget(prismLaser1);
    forget(prismLaser2);
    forget(prismLaser3);
}

void BossComHJLaser::forgetErased() {
    for (eng::RefPtr<BulletEnemyLaser>* slot : {&mainLaser, &prismLaser1, &prismLaser2, &prismLaser3})
        if (*slot && !listed(slot->get())) slot->reset();
}

void BossComHJLaser::dropBeams() {
    for (eng::RefPtr<BulletEnemyLaser>* slot : {&mainLaser, &prismLaser1, &prismLaser2, &prismLaser3}) {
        if (BulletEnemyLaser* beam = slot->get(); beam && beam->isAlive)
            beam->setPosition(boss_shot::kParked);
        forget(*slot);
    }
}

void BossComHJLaser::shootMain(float heading) {
    if (!isAlive) return;
    if (!isLaserDie) {
        if (BulletEnemyLaser* old = mainLaser.get(); old && old->isAlive) {
            old->setPosition(boss_shot::kParked);
            forget(mainLaser);
        }
    }
    // A beam left over while the beams were marked gone runs on by itself.
    forget(mainLaser);
    beanSprite->setVisible(false);
    const Vec2 m = muzzle();
    mainLaser = setUpBeam(m, heading, kBeamTime);
    ShootTime = kBeamTime;
}

void BossComHJLaser::laserShoot(Vec2, float) {
    shootMain(180);
}

void BossComHJLaser::laserShootPos(Vec2 target, float) {
    shootMain(boss_shot::headingFromTo(muzzle(), target));
}

void BossComHJLaser::laserPrismShoot(Vec2, float time) {
    if (!isAlive) return;
    ShootTime = 0;
    // The main beam is let go of where it is, not taken off the field.
    forget(mainLaser);
    // Disarming here gives one prism per arming; otherwise followMain would start another whenever
    // ShootTime ran out.
    IsPrism = false;
    beanSprite->setVisible(false);

    mainLaser = setUpBeam(muzzle(), 180, time);
    ShootTime = time;
    if (!mainLaser) return;
    mainLaser->beamLength = mainLaser->fullLength = kStubLength;
    // A stub starting at y 500 ends at 300, where the three fan beams start; their length is
    // worked out from there, not from the muzzle.
    const Vec2 q = mainLaser->position() + Vec2(0, -kStubLength);
    for (eng::RefPtr<BulletEnemyLaser>* slot : {&prismLaser1, &prismLaser2, &prismLaser3}) {
        forget(*slot);
        *slot = setUpBeam(q, Common::RandomEngine::RandSmallFloat(kFanFrom, kFanTo), time);
        ShootTime = time;
    }
}

void BossComHJLaser::followMain(Vec2 tankPos) {
    if (!mainLaser) return;
    // An exact zero passes both tests and changes nothing until the next update. With steps of
    // 0.25 a one-second beam reaches 0 on the fourth update and is let go of, or followed by the
    // prism, on the fifth.
    if (ShootTime > 0) {
        BulletEnemyLaser* beam = mainLaser.get();
        if (!beam->isAlive || !onField(beam->position())) {
            isLaserDie = true;
            forget(mainLaser);
        } else if (beam->getDieTime() > 0) {
            beam->setPosition(muzzle());
        }
        return;
    }
    if (ShootTime < 0) {
        // The flag goes up before the prism starts, because laserPrismShoot clears it again
        // through setUpBeam; the other way round the new fan would be marked gone at once.
        isLaserDie = true;
        forget(mainLaser);
        if (IsPrism) laserPrismShoot(tankPos, kPrismTime);
    }
}

// The three beams are let go of together when time runs out or one of them is found dead, but a
// beam that leaves the field is let go of alone.
void BossComHJLaser::followPrism() {
    for (eng::RefPtr<BulletEnemyLaser>* slot : {&prismLaser1, &prismLaser2, &prismLaser3}) {
        BulletEnemyLaser* beam = slot->get();
        if (!beam) continue;
        if (ShootTime < 0) {
            isLaserDie = true;
            forgetPrism();
            return;
        }
        if (ShootTime <= 0) continue;
        if (!beam->isAlive) {
            isLaserDie = true;
            forgetPrism();
            return;
        }
        if (!onField(beam->position())) {
            isLaserDie = true;
            forget(*slot);
            continue;
        }
        // Only sideways: the fan keeps hanging from the stub's tip.
        if (beam->getDieTime() > 0) beam->setPosition(muzzle().x, beam->position().y);
    }
}

void BossComHJLaser::update(float dt, float tankAngle, Vec2 tankPos) {
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (!isAlive) return;
    ShootTime -= dt;
    forgetErased();
    // During a prism every beam field is held; an old beam's removal must not stop the fan.
    auto* boss = dynamic_cast<ObjBase*>(parent());
    if (mainLaser && prismLaser1 && prismLaser2 && prismLaser3 && boss && boss->isAlive) isLaserDie = false;
    // Tested once, ahead of both follow calls: when followMain raises the flag as time runs out,
    // followPrism still gets this pass to let go of the fan.
    if (isLaserDie) return;
    followMain(tankPos);
    followPrism();
}
