/*
 * Fires straight lines of balls for a boss's gun. A count left in ShootBallCount and a heading in
 * NormalShootAngle are an order: the next update of a live gun turns the whole count into balls
 * within one frame and sets it back to 0. shootHighSpeed fires at once from its own arguments and
 * leaves that count alone. In both, the boss type picks the damage.
 */
#include "game/bosses/boss_com_gun.h"

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"

namespace {
// Balls of one line stand this far apart.
constexpr float kBallSpacing = 50;
constexpr float kMuzzleLength = 17;

// Null when the spawn yields no ball, so callers test the result.
BulletBall* spawnBall(Vec2 at, float heading) {
    return dynamic_cast<BulletBall*>(boss_shot::spawnEnemyShot(tbulletBall, at, heading));
}
}  // namespace

BossComGun* BossComGun::create() {
    return eng::createWith<BossComGun>();
}

bool BossComGun::init() {
    if (!BossComponentBase::init()) return false;
    ShootBallCount = 0;
    NormalShootAngle = 0;
    IsBulletBlood = true;
    radius = 30;
    return true;
}

bool BossComGun::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    dropNormalSpriteIfBroken();
    return broke;
}

void BossComGun::setNormalSprite(const char* name) {
    BossComponentBase::setNormalSprite(name);
    // The base call comes first, because the anchor is set on the sprite it leaves in
    // normalSprite.
    normalSprite->setAnchor({0.5f, 0.85f});
}

void BossComGun::setNormal2Sprite(const char* name) {
    BossComponentBase::setNormal2Sprite(name);
    normal2Sprite->setAnchor({0.5f, 0.85f});
}

void BossComGun::update(float dt, float tankAngle, Vec2 tankPos) {
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (isAlive) shootNormal(dt, tankPos);
}

void BossComGun::shootNormal(float, Vec2) {
    if (!isAlive) return;
    float a = NormalShootAngle;
    Vec2 dir = boss_shot::along(a);
    FireOffset = dir * kMuzzleLength;
    // Counted down to 0 at the latest: a fractional or negative count must not spin for ever.
    while (ShootBallCount > 0) {
        float c = ShootBallCount;
        // The farthest ball comes first: a count of 3 places them 100, 50 and 0 points ahead of
        // the muzzle.
        Vec2 at = muzzle() + dir * ((c - 1) * kBallSpacing);
        if (BulletBall* b = spawnBall(at, a)) {
            // The gun's own flag goes in before the switch, so it cannot overwrite what setNoBlood
            // does in the cases below.
            b->isBlood = IsBulletBlood;
            switch (BossType) {
                case tBossPingyuan:
                    b->damage = boss_shot::damageOf(BossType, "Normal");
                    break;
                case tBossXueShan:
                    b->damage = boss_shot::damageOf(BossType, "Normal");
                    b->setNoBlood();
                    break;
                case tBossShaMo:
                    b->damage = boss_shot::damageOf(BossType, "Ball");
                    b->setNoBlood();
                    break;
                case tBossConglin:
                    b->damage = boss_shot::damageOf(BossType, "Ball");
                    break;
                default:
                    break;
            }
        }
        ShootBallCount -= 1;
    }
    // A count of 2.5 fires three balls and ends at -0.5; the reset keeps that remainder out of the
    // next order.
    ShootBallCount = 0;
}

void BossComGun::shootHighSpeed(int count, float heading) {
    Vec2 dir = boss_shot::along(heading);
    for (int k = count; k >= 1; --k) {
        BulletBall* b = spawnBall(muzzle() + dir * (float(k - 1) * kBallSpacing), heading);
        if (!b) continue;
        if (BossType == tBossPingyuan) {
            b->damage = boss_shot::damageOf(BossType, "HighSpeed");
        } else if (BossType == tBossXueShan) {
            b->damage = boss_shot::damageOf(BossType, "Normal");
            b->setNoBlood();
        }
        b->isBlood = IsBulletBlood;
    }
}
