#include "game/bosses/boss_com_minor_cannon.h"

#include <cmath>

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
constexpr float kStraightDown = 180;
constexpr float kSingleShotTime = 1;
// Beams farther than this outside the field are no longer carried.
constexpr float kCarryMargin = 300;

bool insideCarryRect(Vec2 at) {
    eng::Size s = OrvGlobal::shared()->visibleSize;
    const eng::Rect wide(-kCarryMargin, -kCarryMargin, s.width + 2 * kCarryMargin,
                         s.height + 2 * kCarryMargin);
    return wide.contains(at);
}

float verticalLength(Vec2 from) {
    return std::fabs(std::trunc(from.y - BossComMinorCannon::tankFoot()));
}
}  // namespace

BossComMinorCannon* BossComMinorCannon::create() {
    return eng::createWith<BossComMinorCannon>();
}

bool BossComMinorCannon::init() {
    if (!BossComponentBase::init()) return false;
    ShootTime = 0;
    radius = 0;
    laser.reset();
    // The charge glow lives on the projectile sheet.
    Common::QalPlistLoader::GetInstance()->AddPlist("game/bullet.plist", true);
    beanSprite = QalSprite::createWithSpriteFrameName("enemy_weapon_bean.png");
    beanSprite->setVisible(false);
    addChild(beanSprite, kBeanDepth);
    return true;
}

float BossComMinorCannon::tankFoot() {
    Player* tank = Player::current();
    if (!tank || !tank->body()) return 0;
    eng::Sprite* body = tank->body();
    return body->position().y - body->contentSize().height / 2;
}

bool BossComMinorCannon::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    dropNormalSpriteIfBroken();
    if (broke) {
        removeLaser();
        if (beanSprite) beanSprite->setVisible(false);
    }
    return broke;
}

void BossComMinorCannon::update(float dt, float tankAngle, Vec2 tankPos) {
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (!isAlive) return;
    ShootTime -= dt;
    // The manager has erased the beam: leave the field alone until the next shot clears the mark.
    if (isLaserDie) return;
    BulletEnemyLaser* beam = laser.get();
    if (!beam) return;
    if (ShootTime > 0) {
        if (!beam->isAlive || !insideCarryRect(beam->position()))
            laser.reset();
        else if (beam->getDieTime() > 0)
            beam->setPosition(muzzle());
    } else if (ShootTime < 0) {
        laser.reset();
    }
}

void BossComMinorCannon::readyForShot() {
    if (beanSprite) beanSprite->setVisible(false);
    if (BulletEnemyLaser* beam = laser.get(); beam && beam->isAlive) {
        beam->setTarget(nullptr);
        beam->setPosition(boss_shot::kParked);
    }
    laser.reset();
}

void BossComMinorCannon::removeLaser() {
    BulletEnemyLaser* beam = laser.get();
    if (beam && !isLaserDie) {
        beam->isAlive = false;
        beam->setPosition(boss_shot::kParked);
        // Off the field now; the manager's next pass takes it out of its list. Erasing it here could
        // shift the list under a walk that is running (the boss's hit pass).
        beam->removeFromParent(true);
    }
    laser.reset();
}

BulletEnemyLaser* BossComMinorCannon::setUpBeam(float heading, float time, float length,
                                                const char* damageName) {
    auto* beam =
        dynamic_cast<BulletEnemyLaser*>(boss_shot::spawnEnemyShot(tbulletEnemyLaser, muzzle(), heading));
    if (!beam) return nullptr;
    isLaserDie = false;
    beam->setTarget(this);
    beam->setDieTime(time);
    beam->beamLength = beam->fullLength = length;
    if (BossType == tBossGongChang) beam->damage = boss_shot::damageOf(BossType, damageName);
    laser = beam;
    return beam;
}

void BossComMinorCannon::shootNormal(float, Vec2) {
    if (!isAlive) return;
    readyForShot();
    setUpBeam(kStraightDown, kSingleShotTime, verticalLength(muzzle()), "SingleLaser");
    ShootTime = kSingleShotTime;
}

void BossComMinorCannon::shootForTime(float, Vec2, float time) {
    if (!isAlive) return;
    readyForShot();
    setUpBeam(kStraightDown, time, verticalLength(muzzle()), "BothLaser");
    ShootTime = time;
}

void BossComMinorCannon::shootLaser(Vec2 target, float time) {
    if (!isAlive) return;
    readyForShot();
    float h = boss_shot::headingFromTo(muzzle(), target);
    ShootTime = time;
    // As long as a straight beam: a slanted one stops short of the ground.
    setUpBeam(h, time, verticalLength(muzzle()), "BothLaser");
}
