/*
 * Turns a gun toward the tank and fires balls in two ways. setShootInfoAndShoot only stores a
 * burst, which the next update of a live part fires whole through shoot; mainshoot and minorshoot
 * fire at once, and both end with BallCount at 0, which drops a burst still pending. update also
 * saves the tank's point, the fallback for those two shots, which are called without one.
 */
#include "game/bosses/boss_com_main_cannon.h"

#include <vector>

#include "engine/action/actions.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "game/player/player.h"

namespace {
constexpr float kAimedMuzzle = 100;
// Where the muzzle rests after an aimed shot.
constexpr float kRestMuzzle = 60;
// Balls of a burst stand this far apart across the line of fire.
constexpr float kBurstSpacing = 30;
constexpr float kKick = 10;
constexpr float kBarrelDelay = 0.4f;

BulletBall* spawnBall(Vec2 at, float heading) {
    return dynamic_cast<BulletBall*>(boss_shot::spawnEnemyShot(tbulletBall, at, heading));
}
}  // namespace

BossComMainCannon* BossComMainCannon::create() {
    return eng::createWith<BossComMainCannon>();
}

bool BossComMainCannon::init() {
    if (!BossComponentBase::init()) return false;
    BallCount = 0;
    ShootInterval = 0.1f;
    ShootLastTime = 0.1f;
    IsBulletBlood = true;
    radius = 0;
    return true;
}

bool BossComMainCannon::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    dropNormalSpriteIfBroken();
    return broke;
}

void BossComMainCannon::setNormalSprite(const char* name) {
    BossComponentBase::setNormalSprite(name);
    normalSprite->setAnchor({0.5f, 0.75f});
}

void BossComMainCannon::setNormalSprite(const char* name, bool flip) {
    BossComponentBase::setNormalSprite(name, flip);
    normalSprite->setAnchor({0.5f, 0.75f});
}

void BossComMainCannon::setNormal2Sprite(const char* name) {
    BossComponentBase::setNormal2Sprite(name);
    normal2Sprite->setAnchor({0.5f, 0.75f});
}

Vec2 BossComMainCannon::tankPoint() const {
    return boss_shot::tankOr(lastTankPos);
}

void BossComMainCannon::update(float dt, float tankAngle, Vec2 tankPos) {
    lastTankPos = tankPos;
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (!isAlive) return;
    shoot(dt, tankPos);
    float d = boss_shot::headingFromTo(partPoint(), tankPos);
    FireOffset = boss_shot::along(d) * kAimedMuzzle;
    // A tank straight below gives heading 180 and a rotation of 360, which leaves the part
    // unturned.
    setRotation(d + 180);
    // The boss opens every part to hits when its entry ends; this one stays closed, so hits on it
    // only lower the boss's HP.
    CanBeHurt = false;
}

void BossComMainCannon::recoilBarrel(float delay) {
    if (!normal2Sprite) return;
    // The two moves cancel out, 10 one way and 10 back, so the barrel ends where it began. With
    // the 0.4 second delay the whole run takes 0.8 seconds.
    std::vector<eng::IntervalAction*> steps;
    if (delay > 0) steps.push_back(eng::Delay::create(delay));
    steps.push_back(eng::Eased::create(eng::Ease::BackInOut, eng::MoveBy::create(0.1f, {0, kKick})));
    steps.push_back(eng::MoveBy::create(0.3f, {0, -kKick}));
    normal2Sprite->runAction(eng::Sequence::create(steps));
}

void BossComMainCannon::shoot(float dt, Vec2 tankPos) {
    ShootLastTime += dt;
    float d = boss_shot::headingFromTo(muzzle(), tankPos);
    // A heading 90 degrees off the shot gives the line across it. Firing straight down, a burst of
    // three has x factors 1, 0 and -1, so one ball leaves at the muzzle and one 30 units to each
    // side.
    Vec2 across = boss_shot::along(d - 90);
    while (BallCount > 0) {
        float c = float(BallCount);
        Vec2 at = muzzle() + Vec2(across.x * kBurstSpacing * (c - 2), across.y * kBurstSpacing * (c - 1));
        if (BulletBall* b = spawnBall(at, d)) {
            if (BossType == tBossGongChang) b->damage = boss_shot::damageOf(BossType, "NormalShoot");
            if (IsBulletBlood)
                b->isBlood = true;
            else
                b->setNoBlood();
        }
        // The count passes 3 once in a burst of three or more, so such a burst kicks the barrel
        // once and a smaller one not at all.
        if (BallCount == 3) recoilBarrel(0);
        BallCount -= 1;
    }
}

void BossComMainCannon::setShootInfoAndShoot(int count, bool blood) {
    BallCount = count;
    IsBulletBlood = blood;
}

void BossComMainCannon::mainshoot() {
    if (!isAlive) return;
    Vec2 tank = tankPoint();
    BallCount = 1;
    float d = boss_shot::headingFromTo(muzzle(), tank);
    FireOffset = boss_shot::along(d) * kAimedMuzzle;
    if (BulletBall* b = spawnBall(muzzle(), d)) {
        b->isBlood = IsBulletBlood;
        if (BossType == tBossConglin) {
            b->damage = boss_shot::damageOf(BossType, "Ball");
            b->setNoBlood();
        }
    }
    BallCount = 0;
    FireOffset = boss_shot::along(boss_shot::headingFromTo(partPoint(), tank)) * kRestMuzzle;
    recoilBarrel(kBarrelDelay);
}

void BossComMainCannon::minorshoot() {
    if (!isAlive) return;
    // The aim point takes its x from the boss and only its height from the tank, so the tank's
    // sideways moves do not change the aim. Without a parent the part's own point stands in.
    Vec2 boss = parent() ? parent()->position() : partPoint();
    Vec2 target(boss.x, tankPoint().y);
    // The draws come from the game's generator as seeded at the start of the game; reseeding it from
    // the clock here would make a seeded run unrepeatable.
    BallCount = 2;
    float h = boss_shot::headingFromTo(muzzle(), target);
    // The first ball goes 10 to 20 degrees under the aimed heading; the second adds 10 to 20 to
    // that and ends within 10 degrees of the aim. From 180, draws of 4 and 6 give 164 and then
    // 180.
    h += Base::RandomFloat(0, 10) - 20;
    if (BulletBall* b = spawnBall(muzzle(), h); b && BossType == tBossConglin)
        b->damage = boss_shot::damageOf(BossType, "Ball");
    BallCount = 1;
    h += Base::RandomFloat(0, 10) + 10;
    if (BulletBall* b = spawnBall(muzzle(), h); b && BossType == tBossConglin)
        b->damage = boss_shot::damageOf(BossType, "Ball");
    BallCount = 0;
}
