#include "game/bosses/boss_shamo.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "common/random_engine.h"
#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/game_state.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
// The centre gun is armour: nothing should ever break it.
constexpr float kScatterGunHp = 10000000000.0f;
constexpr int kPartDepth = 99;
const Vec2 kLightAt(98, 74);
constexpr float kBlinkHalf = 0.5f;
constexpr float kChargeTime = 0.3f;
constexpr float kChargeScale = 2;
constexpr float kUnchargeTime = 0.01f;
constexpr float kVWait = 1;
constexpr float kBeamTime = 1;
constexpr float kVLeft = 150;
constexpr float kVRight = 210;
constexpr float kFan[] = {130, 155, 180, 205, 230};
constexpr float kGunAngleFrom = 150;
constexpr float kGunAngleSpread = 60;
constexpr int kGunBalls = 2;
constexpr int kMissiles = 2;
constexpr float kVolleys[] = {-45, -75, -105, -135};
constexpr float kVolleyGap = 1;

eng::Sprite* blinkingLight(bool flipped) {
    eng::Sprite* s = QalSprite::createWithSpriteFrameName("boss_shamo_body_2.png");
    s->setFlippedX(flipped);
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeOut::create(kBlinkHalf), eng::FadeIn::create(kBlinkHalf)})));
    return s;
}

void uncharge(BossComLaser* laser) {
    laser->beanSprite->runAction(eng::ScaleTo::create(kUnchargeTime, 1));
}

void park(std::vector<eng::WeakPtr<BulletEnemyLaser>>& fan) {
    for (auto& w : fan)
        if (BulletEnemyLaser* beam = w.get(); beam && beam->isAlive) beam->setPosition(boss_shot::kParked);
    fan.clear();
}
}  // namespace

BossShaMo* BossShaMo::create() {
    return eng::createWith<BossShaMo>();
}

BossShaMo::BossShaMo() : scatterThresholds{0.9f, 0.7f, 0.5f, 0.3f, 0.1f} {}

bool BossShaMo::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossShaMo;
    Common::QalPlistLoader::GetInstance()->AddPlist("game/ShaMo.plist", true);

    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_shamo_body_1.png");
    addChild(body, 0);
    sprite = body;
    lightLeft = blinkingLight(false);
    lightLeft->setPosition({-kLightAt.x, kLightAt.y});
    addChild(lightLeft, 1);
    lightRight = blinkingLight(true);
    lightRight->setPosition(kLightAt);
    addChild(lightRight, 1);
    dirtSprite1 = addOverlay("boss_shamo_body_1_dirt1.png", false, 2);
    dirtSprite2 = addOverlay("boss_shamo_body_1_dirt1.png", true, 2);
    dirtSprite3 = addOverlay("boss_shamo_body_1_dirt2.png", false, 2);

    scatterGun = BossComSMScatterGun::create();
    mount(scatterGun, kScatterGunHp, kPartDepth, ScatterGunOffset);
    scatterGun->setFireOffset({0, 0});

    leftLaser = BossComLaser::create();
    mount(leftLaser, hpOf("LeftLaser"), kPartDepth, LeftLaserOffset);
    leftLaser->setFireOffset({0, 0});
    rightLaser = BossComLaser::create();
    mount(rightLaser, hpOf("RightLaser"), kPartDepth, RightLaserOffset);
    rightLaser->setFireOffset({0, 0});

    struct GunSlot {
        BossComGun** gun;
        const char* name;
        Vec2 offset;
    };
    for (const GunSlot& g :
         {GunSlot{&leftGun1, "LeftGun1", _leftGun1Offset}, GunSlot{&leftGun2, "LeftGun2", _leftGun2Offset},
          GunSlot{&rightGun1, "RightGun1", _rightGun1Offset},
          GunSlot{&rightGun2, "RightGun2", _rightGun2Offset}}) {
        *g.gun = BossComGun::create();
        mount(*g.gun, hpOf(g.name), kPartDepth, g.offset);
        (*g.gun)->setNormalShootAngle(180);
        (*g.gun)->setFireOffset({0, 0});
    }

    leftLauncher = BossComTrackerLauncher::create();
    mount(leftLauncher, hpOf("LeftTracker"), kPartDepth, LeftTrackerLauncherOffset);
    leftLauncher->setDir(false);
    rightLauncher = BossComTrackerLauncher::create();
    mount(rightLauncher, hpOf("RightTracker"), kPartDepth, RightTrackerLauncherOffset);
    rightLauncher->setDir(true);

    for (BossComGun* g : {leftGun1, leftGun2, rightGun1, rightGun2}) g->setIsBulletBlood(false);
    currentThreshold = scatterThresholds[0];
    state = ShaMoNormal;
    maxHP = HP = hpOf("Self");
    XDir = 1;
    speed = kSpeed;
    radius = kRadius;

    schedule([this](float dt) { shoot(dt); }, "shoot", kShootEvery);
    schedule([this](float dt) { shootNormal(dt); }, "shootNormal", kShootNormalEvery);
    schedule([this](float dt) { scatterLaser(dt); }, "scatterLaser", kScatterLaserEvery);
    schedule([this](float dt) { shootTracker(dt); }, "shootTracker", kTrackerEvery);
    return true;
}

bool BossShaMo::canAct() const {
    return gameState == gsPlaying && isAlive && !deathStarted;
}

void BossShaMo::showOverlays() {
    if (!leftGun1->isAlive && !leftGun2->isAlive && !leftLaser->isAlive && !leftLauncher->isAlive)
        dirtSprite1->setVisible(true);
    if (!rightGun1->isAlive && !rightGun2->isAlive && !rightLaser->isAlive && !rightLauncher->isAlive)
        dirtSprite2->setVisible(true);
    if (!leftLauncher->isAlive && !rightLauncher->isAlive) dirtSprite3->setVisible(true);
}

void BossShaMo::update(float dt, float arg, Vec2 tankPos) {
    lastDt = dt;
    BossBase::update(dt, arg, tankPos);
    if (!isAlive) return;
    showOverlays();
    checkScatterAttack(dt);
    runStateTimers(dt);
    if (state == ShaMoNormal) patrol(dt);
    showOverlays();
    silenceBrokenLasers();
    for (BossComponentBase* p : std::initializer_list<BossComponentBase*>{
             leftGun1, leftGun2, rightGun1, rightGun2, leftLaser, rightLaser, leftLauncher, rightLauncher})
        if (p->isAlive) p->update(dt, arg, tankPos);
}

void BossShaMo::checkScatterAttack(float dt) {
    if (state != ShaMoNormal || deathStarted || maxHP <= 0 || HP / maxHP >= currentThreshold) return;
    float next = -1;
    for (int i = 0; i + 1 < kThresholds; ++i)
        if (scatterThresholds[i] == currentThreshold) next = scatterThresholds[i + 1];
    currentThreshold = next;
    state = ShaMoScatter;
    const eng::Size win = screen();
    const Vec2 firing(win.width / 2, win.height * 0.75f);
    const Vec2 home(win.width / 2, win.height * 2.0f / 3.0f);
    // Half the patrol speed there and back.
    const float t = 2 * (firing - position()).length() / speed;
    BossComSMScatterGun* gun = scatterGun;
    std::vector<eng::IntervalAction*> steps{eng::MoveTo::create(t, firing)};
    for (size_t i = 0; i < std::size(kVolleys); ++i) {
        if (i > 0) steps.push_back(eng::Delay::create(kVolleyGap));
        const float a = kVolleys[i];
        steps.push_back(eng::Call::create([gun, dt, a] { gun->scatterShoot(dt, a); }));
    }
    steps.push_back(eng::MoveTo::create(t, home));
    runAction(eng::Sequence::create(steps));
}

void BossShaMo::runStateTimers(float dt) {
    if (state == ShaMoScatter) {
        ScatterTime += dt;
        if (ScatterTime >= kScatterHold) {
            ScatterTime = 0;
            state = ShaMoNormal;
        }
    } else if (state == ShaMoLaserFan) {
        LaserTime += dt;
        if (LaserTime >= kLaserFanHold) {
            LaserTime = 0;
            state = ShaMoNormal;
        }
    }
}

void BossShaMo::patrol(float dt) {
    if (CanMoveNormal) setPosition(position() + Vec2(float(XDir) * speed * dt, 0));
    const float half = sprite->contentSize().width / 2;
    const float x = position().x;
    if (x <= half) XDir = 1;
    if (x >= screen().width - half) XDir = -1;
}

void BossShaMo::silenceBrokenLasers() {
    // Broken parts get no update of their own, so a charge begun before the break would glow on.
    if (!leftLaser->isAlive) {
        leftLaser->beanSprite->setVisible(false);
        park(leftFan);
    }
    if (!rightLaser->isAlive) {
        rightLaser->beanSprite->setVisible(false);
        park(rightFan);
    }
}

void BossShaMo::dropAllBeams() {
    leftLaser->dropBeams();
    rightLaser->dropBeams();
    park(leftFan);
    park(rightFan);
}

bool BossShaMo::hurt(int amount) {
    bool killed = BossBase::hurt(amount);
    // Beams left out would hang in the air while the wreck drifts away.
    if (killed || !isAlive) dropAllBeams();
    return killed;
}

void BossShaMo::brokenAll() {
    dirtSprite1->setVisible(true);
    dirtSprite2->setVisible(true);
    dirtSprite3->setVisible(true);
    for (BossComLaser* l : {leftLaser, rightLaser}) l->beanSprite->setVisible(false);
    dropAllBeams();
}

void BossShaMo::fanFrom(BossComLaser* laser, std::vector<eng::WeakPtr<BulletEnemyLaser>>& fan) {
    // Beams of an earlier fan that have run out are no longer worth keeping.
    std::erase_if(fan, [](const eng::WeakPtr<BulletEnemyLaser>& w) { return !w || !w->isAlive; });
    for (float a : kFan) {
        laser->shootLaserScatter(a, kBeamTime);
        if (laser->laser1) fan.emplace_back(laser->laser1.get());
    }
}

void BossShaMo::scatterLeftWhile() {
    fanFrom(leftLaser, leftFan);
}

void BossShaMo::scatterRightWhile() {
    fanFrom(rightLaser, rightFan);
}

void BossShaMo::shoot(float) {
    if (!canAct()) return;
    for (BossComGun* g : {leftGun1, leftGun2, rightGun1, rightGun2}) {
        if (!g->isAlive) continue;
        g->setNormalShootAngle(kGunAngleFrom + Common::RandomEngine::RandSmallFloat(0, kGunAngleSpread));
        g->setShootBallCount(kGunBalls);
    }
}

void BossShaMo::shootTracker(float) {
    if (!canAct()) return;
    Des = tankNow();
    for (BossComTrackerLauncher* l : {leftLauncher, rightLauncher}) {
        if (!l->isAlive) continue;
        l->setDes(Des);
        l->setTrackerCount(kMissiles);
    }
}

void BossShaMo::shootNormal(float) {
    if (!canAct() || state != ShaMoNormal) return;
    BossComLaser* laser = Common::RandomEngine::RandSmallInt(0, 2) == 0 ? rightLaser : leftLaser;
    if (!laser->isAlive) {
        laser->beanSprite->setVisible(false);
        return;
    }
    laser->chargeBean(kChargeTime, kChargeScale);
    runAction(eng::Sequence::create(
        {eng::Delay::create(kChargeTime), eng::Delay::create(kVWait), eng::Call::create([laser] {
             laser->shootLaserForAngle(kVLeft, kBeamTime);
             laser->shootLaserForAngle(kVRight, kBeamTime);
             uncharge(laser);
         })}));
}

void BossShaMo::scatterLaser(float) {
    if (!canAct() || state != ShaMoNormal) return;
    state = ShaMoLaserFan;
    if (leftLaser->isAlive) {
        leftLaser->chargeBean(kChargeTime, kChargeScale);
        runAction(eng::Sequence::create({eng::Delay::create(kChargeTime), eng::Call::create([this] {
                                             scatterLeftWhile();
                                             uncharge(leftLaser);
                                         })}));
    }
    if (rightLaser->isAlive) {
        rightLaser->chargeBean(kChargeTime, kChargeScale);
        runAction(eng::Sequence::create({eng::Delay::create(kChargeTime), eng::Call::create([this] {
                                             scatterRightWhile();
                                             uncharge(rightLaser);
                                         })}));
    }
}
