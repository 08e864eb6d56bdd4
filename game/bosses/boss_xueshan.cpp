#include "game/bosses/boss_xueshan.h"

#include <cmath>
#include <cstdlib>

#include "common/random_engine.h"
#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/core/game_state.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
// The main gun is armour: it takes hits for the body but never breaks.
constexpr float kMainGunHp = 1000000000.0f;
constexpr float kChargeTime = 0.5f;
constexpr float kChargeScale = 2;
constexpr float kLaserTime = 1;
// A volley holds the boss for the charge, the beam and a pause.
constexpr float kVolleyRest = 2;
constexpr float kVolleyTime = 2.5f;
constexpr float kSecondGunDelay = 0.5f;
constexpr float kBurstGap = 0.2f;
constexpr int kBurstBalls = 2;
constexpr int kColumnBalls = 2;
// The missile row: twelve slots across the screen with one gap this much wider than a step.
constexpr int kRowMissiles = 12;
constexpr int kRowSteps = 13;
constexpr float kRowGap = 400;
constexpr float kRowDrop = 100;
constexpr float kMissileDelay = 0.25f;
constexpr int kTopOverlayDepth = 99;
constexpr int kLowOverlayDepth = 79;
}  // namespace

BossXueShan* BossXueShan::create() {
    return eng::createWith<BossXueShan>();
}

BossXueShan::BossXueShan() : laserThresholds{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f} {}

bool BossXueShan::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossXueShan;
    Common::QalPlistLoader::GetInstance()->AddPlist("game/XueShan.plist", true);

    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_xueshan_body_1.png");
    addChild(body, 0);
    sprite = body;
    // Both over the parts; the second damage layer over the first.
    dirtSprite2 = addOverlay("boss_xueshan_body_1_dirt2.png", false, kTopOverlayDepth);
    dirtSprite1 = addOverlay("boss_xueshan_body_1_dirt1.png", false, kLowOverlayDepth);

    maxHP = HP = hpOf("Self");
    XDir = 1;
    speed = kSpeed;
    radius = kRadius;
    state = XueShanNormal;

    mainGun = BossComGun::create();
    mount(mainGun, kMainGunHp, 0, CenterMainGunOffset);
    mainGun->setCanBeHurt(false);
    mainGun->setNormalShootAngle(180);
    mainGun->setFireOffset({0, 0});

    leftLaser = BossComLaser::create();
    mount(leftLaser, hpOf("LeftLaser"), 0, LeftMinorLaserOffset);
    leftLaser->setFireOffset({0, 0});
    rightLaser = BossComLaser::create();
    mount(rightLaser, hpOf("RightLaser"), 0, RightMinorLaserOffset);
    rightLaser->setFireOffset({0, 0});

    leftGun = BossComScatterGun::create();
    mount(leftGun, hpOf("LeftGun"), 0, LeftMinorGunOffset);
    leftGun->setFireOffset({0, 0});
    rightGun = BossComScatterGun::create();
    mount(rightGun, hpOf("RightGun"), 0, RightMinorGunOffset);
    rightGun->setFireOffset({0, 0});

    // Targets only: they are never given missiles.
    leftLauncher = BossComTrackerLauncher::create();
    mount(leftLauncher, hpOf("LeftSide"), -1, LeftTrackerLauncherOffset);
    leftLauncher->setDir(false);
    rightLauncher = BossComTrackerLauncher::create();
    mount(rightLauncher, hpOf("RightSide"), -1, RightTrackerLauncherOffset);
    rightLauncher->setDir(true);

    schedule([this](float dt) { randomMove(dt); }, "randomMove", kMoveEvery);
    schedule([this](float dt) { normalShoot(dt); }, "normalShoot", kNormalShootEvery);
    schedule([this](float dt) { mainGunShoot(dt); }, "mainGunShoot", kMainGunEvery);
    schedule([this](float dt) { trackerShoot(dt); }, "trackerShoot", kTrackerEvery);
    schedule([this](float dt) { scatterShoot(dt); }, "scatterShoot", kScatterEvery);
    currentThreshold = laserThresholds[0];
    return true;
}

bool BossXueShan::canAct() const {
    return gameState == gsPlaying && isAlive && !deathStarted && CanMoveNormal;
}

void BossXueShan::setState(State s) {
    state = s;
    if (s != XueShanNormal) return;
    CanMoveNormal = true;
    for (BossComLaser* l : {leftLaser, rightLaser}) l->beanSprite->setScale(1);
}

void BossXueShan::update(float dt, float arg, Vec2 tankPos) {
    BossBase::update(dt, arg, tankPos);
    if (!isAlive) return;
    if (!rightLauncher->isAlive) dirtSprite1->setVisible(true);
    if (!leftLauncher->isAlive) dirtSprite2->setVisible(true);
    checkLaserVolley(tankPos);
    mainGun->update(dt, arg, tankPos);
    leftGun->update(dt, arg, tankPos);
    rightGun->update(dt, arg, tankPos);
    leftLaser->update(dt, arg, tankPos);
    rightLaser->update(dt, arg, tankPos);
    leftLauncher->update(dt, arg, tankPos);
    rightLauncher->update(dt, arg, tankPos);
}

void BossXueShan::checkLaserVolley(Vec2 tankPos) {
    if (maxHP <= 0 || HP / maxHP >= currentThreshold || state == XueShanLaser) return;
    // Only the first eight entries have a next one: from 10 % on every volley uses 10 % again.
    for (int i = 0; i < kThresholds - 1; ++i) {
        if (laserThresholds[i] == currentThreshold) {
            currentThreshold = laserThresholds[i + 1];
            break;
        }
    }
    bool left = leftLaser->isAlive, right = rightLaser->isAlive;
    // With both emitters gone there is no volley to wait for; halting here would freeze the boss
    // for the rest of the fight.
    if (!left && !right) return;
    CanMoveNormal = false;
    state = XueShanLaser;
    const Vec2 aim = tankPos;
    auto backToNormal = [this] { setState(XueShanNormal); };
    if (left && right) {
        leftLaser->chargeBean(kChargeTime, kChargeScale);
        rightLaser->chargeBean(kChargeTime, kChargeScale);
        runAction(eng::Sequence::create({eng::Delay::create(kChargeTime), eng::Call::create([this, aim] {
                                             leftLaser->shootLaser(aim, kLaserTime);
                                             rightLaser->shootLaser(aim, kLaserTime);
                                         }),
                                         eng::Delay::create(kVolleyRest), eng::Call::create(backToNormal)}));
        runAction(eng::Sequence::create({eng::Delay::create(kVolleyTime), eng::Call::create(backToNormal)}));
        return;
    }
    BossComLaser* laser = left ? leftLaser : rightLaser;
    laser->chargeBean(kChargeTime, kChargeScale);
    laser->shootLaser(aim, kLaserTime);
    runAction(eng::Sequence::create(
        {eng::Delay::create(kChargeTime), eng::Delay::create(kVolleyRest), eng::Call::create(backToNormal)}));
    // The shot hid the charge sprite; it shows again while the boss rests.
    laser->beanSprite->setVisible(true);
}

bool BossXueShan::hurt(int amount) {
    bool killed = BossBase::hurt(amount);
    // Beams left out would hang in the air while the wreck drifts away.
    if (killed || !isAlive) {
        leftLaser->dropBeams();
        rightLaser->dropBeams();
    }
    return killed;
}

void BossXueShan::brokenAll() {
    dirtSprite1->setVisible(true);
    dirtSprite2->setVisible(true);
    for (BossComLaser* l : {leftLaser, rightLaser}) {
        l->beanSprite->setVisible(false);
        l->dropBeams();
    }
}

void BossXueShan::randomMove(float) {
    if (!canAct()) return;
    eng::Size body = sprite->contentSize();
    eng::Size win = screen();
    float x = Common::RandomEngine::RandSmallFloat(body.width / 2, win.width - body.width / 2);
    float y = Common::RandomEngine::RandSmallFloat(kGlideFloor, win.height - body.height / 2);
    Vec2 to(x, y);
    stopAllActions();
    runAction(eng::MoveTo::create((to - position()).length() / speed, to));
}

void BossXueShan::pairOfGuns(void (*fire)(BossComScatterGun*)) {
    bool rightFirst = GameRandom::draw() % 2 == 0;
    BossComScatterGun* first = rightFirst ? rightGun : leftGun;
    BossComScatterGun* second = rightFirst ? leftGun : rightGun;
    runAction(eng::Sequence::create({eng::Call::create([fire, first] { fire(first); }),
                                     eng::Delay::create(kSecondGunDelay),
                                     eng::Call::create([fire, second] { fire(second); })}));
}

void BossXueShan::normalShoot(float) {
    if (!canAct()) return;
    pairOfGuns([](BossComScatterGun* g) { g->setShootBallCount(kColumnBalls); });
}

void BossXueShan::scatterShoot(float) {
    if (!canAct()) return;
    pairOfGuns([](BossComScatterGun* g) { g->shootScatter(); });
}

void BossXueShan::mainGunShoot(float) {
    if (!canAct()) return;
    // Aimed from where the balls leave, so a tank that stands still is on the line of fire.
    float h = boss_shot::headingFromTo(mainGun->muzzle(), tankNow());
    BossComGun* gun = mainGun;
    runAction(eng::Sequence::create({eng::Call::create([this, gun, h] {
                                         setState(XueShanMainGun);
                                         gun->shootHighSpeed(kBurstBalls, h);
                                     }),
                                     eng::Delay::create(kBurstGap), eng::Call::create([this, gun, h] {
                                         gun->shootHighSpeed(kBurstBalls, h);
                                         setState(XueShanNormal);
                                     })}));
}

void BossXueShan::trackerShoot(float) {
    if (!canAct()) return;
    eng::Size win = screen();
    int step = int(std::trunc((win.width - kRowGap) / float(kRowSteps)));
    int gap = int(GameRandom::draw() % kRowSteps);
    float hit = boss_shot::damageOf(tBossXueShan, "Tracker");
    for (int i = 1; i <= kRowMissiles; ++i) {
        float x = float(i * step) + (i < gap ? 0.0f : kRowGap);
        BulletBase* shot = boss_shot::spawnEnemyShot(tbulletEnemyTrack, {x, win.height - kRowDrop}, 180);
        auto* missile = dynamic_cast<BulletEnemyTrack*>(shot);
        if (!missile) continue;
        missile->damage = hit;
        missile->setDelayTime(kMissileDelay);
        missile->setDes({x, 0});
        missile->setDir(true);
    }
}
