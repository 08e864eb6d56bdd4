/*
 * Runs a boss that alternates between a sideways patrol with timed fire and a stationary charge
 * attack tied to falling HP. init mounts the three weapon parts and starts four repeating timers,
 * whose callbacks check the boss's state and the part's life before they fire. Each frame, update
 * shows damage overlays, lets checkFlower start an attack, and patrols only if the state is still
 * normal. Salvos and attacks are action sequences run on the boss itself, so stopping its actions
 * ends them all.
 */
#include "game/bosses/boss_haibian.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/core/game_state.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
// The cast is unchecked: it holds only because every action that uses it is run on a BossHaiBian.
BossHaiBian* asBoss(eng::Node* n) {
    return static_cast<BossHaiBian*>(n);
}
}  // namespace

BossHaiBian* BossHaiBian::create() {
    return eng::createWith<BossHaiBian>();
}

bool BossHaiBian::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossHaiBian;
    Common::QalPlistLoader::GetInstance()->AddPlist("game/haibian.plist", true);

    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_4_body.png");
    addChild(body, 0);
    sprite = body;
    dirtSprite1 = addOverlay("boss_4_body_dirt1.png", false, 9);
    dirtSprite2 = addOverlay("boss_4_body_dirt2.png", false, 9);
    dirtSprite3 = addOverlay("boss_4_body_dirt3.png", false, 9);

    mainCannon = BossComHaiBinMainCannon::create();
    mount(mainCannon, hpOf("MainCannon"), 0, HaibinMainCannonOffset);
    mainCannon->setFireOffset({0, 0});
    mixGun = BossComMixGun::create();
    mount(mixGun, hpOf("Gun"), 0, MixGunOffset);
    mixGun->setFireOffset({0, 0});
    rocketCannon = BossComRocketCannon::create();
    mount(rocketCannon, hpOf("Rocket"), 0, RocketCannonOffset);
    rocketCannon->setFireOffset({0, 0});

    // The timers keep running during a flower attack; a shot that falls due then is dropped, not
    // postponed.
    schedule([this](float dt) { bombShoot(dt); }, "bombShoot", kBombEvery);
    schedule([this](float dt) { mixShoot(dt); }, "mixShoot", kMixEvery);
    schedule([this](float dt) { rocketShoot(dt); }, "rocketShoot", kRocketEvery);
    schedule([this](float dt) { trackShoot(dt); }, "trackShoot", kTrackEvery);

    state = HaiBianNormal;
    thresholdIndex = 0;
    currentThreshold = flowerThresholds[0];
    maxHP = HP = hpOf("Self");
    speed = kSpeed;
    radius = kRadius;
    XDir = 1;
    return true;
}

// Only the return to normal touches CanMoveNormal, so whoever enters the flower state clears it.
void BossHaiBian::setState(State s) {
    state = s;
    if (s == HaiBianNormal) CanMoveNormal = true;
}

bool BossHaiBian::canShoot() const {
    return gameState == gsPlaying && isAlive && !deathStarted && state == HaiBianNormal;
}

void BossHaiBian::bombShoot(float dt) {
    if (!canShoot() || !mainCannon->isAlive) return;
    mainCannon->bombShoot(dt, tankNow());
}

void BossHaiBian::mixShoot(float dt) {
    if (!canShoot() || !mixGun->isAlive) return;
    mixGun->mixShoot(dt, tankNow());
}

// Launches come at 0, 0.4 and 0.8 s, each aimed at where the tank is at that moment. The guard
// runs once per salvo, so one begun on patrol plays on into a flower attack.
void BossHaiBian::rocketShoot(float dt) {
    if (!canShoot() || !rocketCannon->isAlive) return;
    auto fire = [dt] {
        return eng::Call::createWithTarget([dt](eng::Node* n) {
            BossHaiBian* b = asBoss(n);
            b->rocketCannon->rocketShoot(dt, b->tankNow());
        });
    };
    // Run on the boss, so its death sequence cancels the rest of a salvo.
    runAction(
        eng::Sequence::create({fire(), eng::Delay::create(kRocketGap), fire(), eng::Delay::create(kRocketGap),
                               fire(), eng::Delay::create(kRocketGap)}));
}

void BossHaiBian::trackShoot(float dt) {
    if (!canShoot() || !mainCannon->isAlive) return;
    auto fire = [dt] {
        return eng::Call::createWithTarget([dt](eng::Node* n) {
            BossHaiBian* b = asBoss(n);
            b->mainCannon->trackShoot(dt, b->tankNow());
        });
    };
    // On the boss rather than the cannon, for the same reason.
    runAction(eng::Sequence::create({fire(), eng::Delay::create(kTrackGap), fire(),
                                     eng::Delay::create(kTrackGap), fire(), eng::Delay::create(kTrackGap)}));
}

// Each attack uses up one threshold, and the comparison is strict. A hit from 80 % to 20 % HP
// starts the 0.75 attack; those for 0.5 and 0.25 follow in turn, each once the state is normal
// again.
void BossHaiBian::checkFlower(float dt, Vec2 tankPos) {
    // The closing 0 has no attack and no entry after it; a boss driven under 0 HP by a skill waits
    // for its killing hit instead of reading past the list.
    if (thresholdIndex >= kThresholdCount - 1 || maxHP <= 0 || deathStarted) return;
    if (state == HaiBianFlower || HP / maxHP >= currentThreshold) return;
    currentThreshold = flowerThresholds[++thresholdIndex];
    CanMoveNormal = false;
    setState(HaiBianFlower);

    eng::Sprite* charge = mainCannon->beanSprite;
    charge->setVisible(true);
    // Each attack grows the charge afresh from its own size.
    charge->stopAllActions();
    charge->setScale(1);
    charge->runAction(eng::ScaleTo::create(kChargeTime, kChargeScale));

    // Unlike the salvos, all three bombs get the tank position captured when the charge began.
    auto flower = [dt, tankPos] {
        return eng::Call::createWithTarget(
            [dt, tankPos](eng::Node* n) { asBoss(n)->mainCannon->flowerShoot(dt, tankPos); });
    };
    // Bombs leave at 1, 2.5 and 4 s, and patrol resumes at 5.5 s.
    runAction(eng::Sequence::create(
        {eng::Delay::create(kChargeTime), flower(), eng::Delay::create(kFlowerGap), flower(),
         eng::Delay::create(kFlowerGap), flower(), eng::Delay::create(kFlowerGap),
         eng::Call::createWithTarget([](eng::Node* n) { asBoss(n)->setState(HaiBianNormal); })}));
}

// Keeps the boss in the right half: with W = 1200 and w = 300 it turns right at 750 and left at
// 1050. The direction is assigned, not flipped, so overshooting a limit cannot make it jitter.
void BossHaiBian::patrol(float dt) {
    if (CanMoveNormal) setPosition(position() + Vec2(float(XDir) * kSpeed * dt, 0));
    const float w = sprite ? sprite->contentSize().width : 0;
    const float W = screen().width;
    const float x = position().x;
    if (x <= W / 2 + w / 2) XDir = 1;
    if (x >= W - w / 2) XDir = -1;
}

void BossHaiBian::update(float dt, float arg, Vec2 tankPos) {
    BossBase::update(dt, arg, tankPos);
    if (!isAlive) return;
    // Overlay numbers don't follow the mounting order: 3 is the cannon, 1 the rockets, 2 the gun.
    if (!mainCannon->isAlive) dirtSprite3->setVisible(true);
    if (!rocketCannon->isAlive) dirtSprite1->setVisible(true);
    if (!mixGun->isAlive) dirtSprite2->setVisible(true);
    checkFlower(dt, tankPos);
    if (state != HaiBianNormal) return;
    patrol(dt);
}

void BossHaiBian::brokenAll() {
    for (eng::Sprite* d : {dirtSprite1, dirtSprite2, dirtSprite3}) d->setVisible(true);
    // The charge grows by an action on its own sprite, which stopping the boss's actions doesn't
    // reach, so it is hidden here.
    mainCannon->beanSprite->setVisible(false);
}
