/*
 * Fires balls in two ways: a column straight down and a fan. The column is armed by setting
 * ShootBallCount; the next update of a standing gun fires all of it and leaves the count at 0. The
 * fan goes out at once when it is called. A broken gun fires neither.
 */
#include "game/bosses/boss_com_scatter_gun.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "ui/kit/qal_sprite.h"

namespace {
constexpr float kDown = 180;
constexpr float kBallSpacing = 50;
constexpr int kFanBalls = 9;
constexpr float kFanFirst = 135;
constexpr float kFanStep = 10;
// Fan balls of the snow boss fly at two thirds of a ball's speed.
constexpr float kFanSlowdown = 2.0f / 3.0f;

BulletBall* spawnBall(Vec2 at, float heading) {
    return dynamic_cast<BulletBall*>(boss_shot::spawnEnemyShot(tbulletBall, at, heading));
}
}  // namespace

BossComScatterGun* BossComScatterGun::create() {
    return eng::createWith<BossComScatterGun>();
}

bool BossComScatterGun::init() {
    if (!BossComponentBase::init()) return false;
    ShootBallCount = 0;
    LaserTime = 0;
    radius = 30;
    beanSprite = QalSprite::createWithSpriteFrameName("enemy_weapon_bean.png");
    beanSprite->setVisible(false);
    addChild(beanSprite, kBeanDepth);
    return true;
}

bool BossComScatterGun::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    // Must follow the base call, which is what clears isAlive on the breaking hit.
    dropNormalSpriteIfBroken();
    return broke;
}

void BossComScatterGun::setNormalSprite(const char* name) {
    BossComponentBase::setNormalSprite(name);
    // The base call makes a new sprite each time, so the anchor has to be set again after it.
    normalSprite->setAnchor({0.5f, 0.85f});
}

void BossComScatterGun::setNormal2Sprite(const char* name) {
    BossComponentBase::setNormal2Sprite(name);
    normal2Sprite->setAnchor({0.5f, 0.85f});
}

void BossComScatterGun::update(float dt, float tankAngle, Vec2 tankPos) {
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (isAlive) shootNormal(dt, tankPos);
}

void BossComScatterGun::shootNormal(float, Vec2) {
    if (!isAlive) return;
    beanSprite->setVisible(false);
    // Counted down to 0 at the latest: a fractional or negative count must not spin for ever.
    while (ShootBallCount > 0) {
        // The count doubles as the distance: 2 puts a ball 50 below the muzzle, then one at it. A
        // fractional 2.5 gives 75 and 25 below, then 25 above.
        float c = ShootBallCount;
        if (BulletBall* b = spawnBall(muzzle() + Vec2(0, -(c - 1) * kBallSpacing), kDown)) {
            b->isBlood = true;
            if (BossType == tBossXueShan) b->damage = boss_shot::damageOf(BossType, "Normal");
        }
        ShootBallCount -= 1;
    }
    ShootBallCount = 0;
}

void BossComScatterGun::shootScatter() {
    if (!isAlive) return;
    beanSprite->setVisible(false);
    for (int k = 0; k < kFanBalls; ++k) {
        // Headings run from 135 (k = 0) to 215 (k = 8), where 180 is straight down.
        BulletBall* b = spawnBall(muzzle(), kFanFirst + kFanStep * float(k));
        if (!b) continue;
        b->isBlood = true;
        if (BossType == tBossXueShan) {
            b->damage = boss_shot::damageOf(BossType, "Scatter");
            // Comes after isBlood is set above, so that the snow boss's fan ends up unshootable.
            b->setNoBlood();
            b->speed *= kFanSlowdown;
        }
    }
}
