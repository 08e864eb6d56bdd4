/*
 * Runs a boss as a machine of three states: normal roaming with aimed shots, a swept fan of balls
 * fired from high in the middle of the screen, and a beam attack by the two side cannons. update
 * picks the frame's work by state and, only while CanMoveNormal is set, looks for the next attack:
 * falling HP starts the beams, a countdown starts the fan. Both attacks clear CanMoveNormal and
 * set it again when they end, so they do not overlap. Timed moves run as action sequences on the
 * boss or its parts, and the fan's callbacks move the state on.
 */
#include "game/bosses/boss_gongchang.h"

#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "game/level/level_data_con.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
constexpr const char* kSheet = "game/gongchang.plist";
constexpr const char* kBrokenDrum = "boss_gongchang_body_3_dirt_2.png";
constexpr float kCannonTurn = 0.5f;
constexpr float kClimbTime = 0.9f;
constexpr float kReturnTime = 1;
// The sweep height below the top of the screen.
constexpr float kSweepDrop = 200;
constexpr float kChargeGrow = 0.3f;
constexpr float kChargeShrink = 0.01f;
constexpr float kChargeScale = 2;
constexpr float kLaserChargeScale = 3;
constexpr float kDropTime = 0.2f;
constexpr int kTrackersPerVolley = 2;
constexpr int kBurst = 3;
constexpr float kBurstGap = 0.5f;
const Vec2 kCannonMuzzle(0, -40);
const Vec2 kDrumMuzzle(40, 80);
const Vec2 kBarrelMuzzle(0, -80);
// Gears 1 and 2 are the lower pair, 3 and 4 the upper. Within each pair the gears turn in opposite
// directions, the upper pair twice as fast. The turns are added per frame, not per second.
const Vec2 kGearAt[4] = {{-72, 80}, {75, 80}, {-31, 104}, {34, 104}};
const float kGearTurn[4] = {-20, 20, -40, 40};

BossGongChang* asBoss(eng::Node* n) {
    return static_cast<BossGongChang*>(n);
}
}  // namespace

BossGongChang* BossGongChang::create() {
    auto* b = new BossGongChang(0.8f, 0.5f, 0.3f, 0.1f);
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

BossComMinorCannon* BossGongChang::makeCannon(const char* key, const char* image, Vec2 offset) {
    BossComMinorCannon* c = BossComMinorCannon::create();
    c->setNormalSprite(image);
    mount(c, hpOf(key), 0, offset);
    c->setFireOffset(kCannonMuzzle);
    return c;
}

BossComTrackerLauncher* BossGongChang::makeLauncher(const char* key, bool right, Vec2 offset) {
    BossComTrackerLauncher* l = BossComTrackerLauncher::create();
    l->setDir(right);
    l->setN2PosOffset(right ? Vec2(-8, 0) : Vec2(8, 0));
    l->setNormalSprite("boss_gongchang_body_3.png");
    l->setNormal2Sprite("boss_gongchang_body_4.png");
    mount(l, hpOf(key), -1, offset);
    l->setFireOffset(kDrumMuzzle);
    return l;
}

bool BossGongChang::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossGongChang;
    Common::QalPlistLoader::GetInstance()->AddPlist(kSheet, true);

    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_gongchang_body_1.png");
    addChild(body, 0);
    sprite = body;
    // Addresses of the four members, so the loop can fill them in the order of kGearAt. turnGears
    // lists the gears in the same order to match kGearTurn, so the three have to change together.
    eng::Sprite** gears[4] = {&gearSprite1, &gearSprite2, &gearSprite3, &gearSprite4};
    for (int i = 0; i < 4; ++i) {
        *gears[i] = QalSprite::createWithSpriteFrameName("boss_gongchang_body_2.png");
        (*gears[i])->setPosition(kGearAt[i]);
        addChild(*gears[i], 0);
    }
    leftLauncherDirt = addOverlay("boss_gongchang_body_3_dirt_1.png", false, 1);
    rightLauncherDirt = addOverlay("boss_gongchang_body_3_dirt_1.png", true, 1);
    leftCannonDirt = addOverlay("boss_gongchang_body_1_dirt.png", false, 2);
    rightCannonDirt = addOverlay("boss_gongchang_body_1_dirt.png", true, 2);

    leftMinorCannon = makeCannon("LeftCannon", "boss_gongchang_weapon_2.png", LeftLaserOffset);
    rightMinorCannon = makeCannon("RightCannon", "boss_gongchang_weapon_3.png", RightLaserOffset);
    leftTrackerLauncher = makeLauncher("LeftSide", false, LeftLauncherOffset);
    LeftLauncherLaunchInterval = 5;
    rightTrackerLauncher = makeLauncher("RightSide", true, RightLauncherOffset);
    RightLauncherLaunchInterval = 5;

    mainCannon = BossComMainCannon::create();
    mainCannon->setN2PosOffset(Vec2());
    mainCannon->setNormalSprite("boss_gongchang_weapon_1_1.png");
    mainCannon->setNormal2Sprite("boss_gongchang_weapon_1_2.png");
    // The table has no row for it: it keeps the part's default HP.
    mount(mainCannon, mainCannon->getHP(), 3, MainCannonOffset);
    mainCannon->setFireOffset(kBarrelMuzzle);

    state = GongChangNormal;
    MainCannonShootInterval = 1.5f;
    // Equal to the interval, so the first normal frame already takes the clock past it and fires,
    // while the drums and the side cannons start from 0.
    MainCannonShootLastTime = 1.5f;
    LaserShootInterval = 8;
    LaserShootLastTime = 0;
    LeftLauncherLaunchLastTime = 0;
    RightLauncherLaunchLastTime = 0;
    XDir = 1;
    YDir = 0;
    LaserWaitTime = 1.0f;
    LaserTime = 0;
    ScatterWaitTime = kScatterEvery;
    ScatterAngle = kFanStart;
    IsTurn = false;
    IsScatterBlood = false;
    IsLaser = false;
    maxHP = HP = hpOf("Self");
    speed = kSpeed;
    radius = kRadius;
    return true;
}

// Called from the callbacks of the fan attack, not at its start: checkScatterTrigger writes state
// directly for the climb, so the balls begin only when this schedules them at the top.
void BossGongChang::setState(State s) {
    state = s;
    if (s == GongChangNormal) {
        ScatterWaitTime = kScatterEvery;
        CanMoveNormal = true;
    } else if (s == GongChangScatter) {
        ScatterAngle = kFanStart;
        schedule([this](float dt) { scatterBall(dt); }, "scatterBall", kFanEvery);
    }
}

void BossGongChang::logHp() {
    eng::logDebug("BossCon HP %d", int(HP));
    eng::logDebug("MainCannon HP %d", int(mainCannon->HP));
    eng::logDebug("leftMinorCannon HP %d", int(leftMinorCannon->HP));
    eng::logDebug("rightMinorCannon HP %d", int(rightMinorCannon->HP));
    eng::logDebug("leftTrackerLauncher HP %d", int(leftTrackerLauncher->HP));
    eng::logDebug("rightTrackerLauncher HP %d", int(rightTrackerLauncher->HP));
}

void BossGongChang::showDamage() {
    struct Cannon {
        BossComMinorCannon* part;
        eng::Sprite* dirt;
    };
    for (const Cannon& c :
         {Cannon{leftMinorCannon, leftCannonDirt}, Cannon{rightMinorCannon, rightCannonDirt}}) {
        if (c.part->isAlive) continue;
        c.dirt->setVisible(true);
        c.part->setFireOffset(Vec2());
    }
    struct Drum {
        BossComTrackerLauncher* part;
        eng::Sprite* dirt;
    };
    for (const Drum& d :
         {Drum{leftTrackerLauncher, leftLauncherDirt}, Drum{rightTrackerLauncher, rightLauncherDirt}}) {
        if (d.part->isAlive) continue;
        // Swapped for the wreck once; later frames find the cap gone.
        if (d.part->normal2Sprite) {
            d.part->normal2Sprite->removeFromParent(true);
            d.part->normal2Sprite = nullptr;
            d.part->setBrokenSprite(kBrokenDrum);
        }
        d.dirt->setVisible(true);
    }
}

void BossGongChang::turnGears() {
    eng::Sprite* gears[4] = {gearSprite1, gearSprite2, gearSprite3, gearSprite4};
    for (int i = 0; i < 4; ++i) gears[i]->setRotation(gears[i]->rotation() + kGearTurn[i]);
}

void BossGongChang::updateSideParts(float dt, float arg, Vec2 tankPos) {
    leftMinorCannon->update(dt, arg, tankPos);
    leftTrackerLauncher->update(dt, arg, tankPos);
    rightMinorCannon->update(dt, arg, tankPos);
    rightTrackerLauncher->update(dt, arg, tankPos);
}

bool BossGongChang::anyMinorCannonAlive() const {
    return leftMinorCannon->isAlive || rightMinorCannon->isAlive;
}

void BossGongChang::update(float dt, float arg, Vec2 tankPos) {
    logHp();
    BossBase::update(dt, arg, tankPos);
    if (!isAlive) {
        // Whatever ended the boss, its beams end with it.
        endLasers();
        return;
    }
    showDamage();

    const eng::Size win = screen();
    const float x = position().x;
    if (x <= kEdgeStop || x >= win.width - kEdgeStop) XDir = 0;

    switch (state) {
        case GongChangNormal: {
            if (CanMoveNormal) {
                float half = sprite->contentSize().width / 2;
                if (x <= half) XDir = 1;
                if (x >= win.width - half) XDir = -1;
                setPosition(position() + Vec2(float(XDir) * kSpeed * dt, 0));
            }
            turnGears();
            updateSideParts(dt, arg, tankPos);
            mainCannon->update(dt, arg, tankPos);
            shoot(dt, tankPos);
            break;
        }
        case GongChangScatter:
            turnGears();
            updateSideParts(dt, arg, tankPos);
            // The fan ends when the angle has gone out to its turning point and stepped back below
            // its start. Only this state unschedules scatterBall, so the sweep has to be over
            // before the sequence in checkScatterTrigger returns the boss to normal.
            if (ScatterAngle < kFanStart) {
                ScatterAngle = kFanStart;
                mainCannon->runAction(eng::RotateTo::create(kCannonTurn, 0));
                unschedule("scatterBall");
            }
            break;
        case GongChangLaser:
            laserFrame(dt, arg, tankPos);
            break;
    }

    // Read after the switch, so a beam attack that has just ended can be followed by a trigger
    // check in the same frame. The countdown to the next fan stands still during both attacks,
    // since it runs only in here.
    if (CanMoveNormal) {
        checkLaserTrigger();
        checkScatterTrigger();
        if (ScatterWaitTime > 0) ScatterWaitTime -= dt;
    }
}

void BossGongChang::checkLaserTrigger() {
    if (maxHP <= 0) return;
    const float r = HP / maxHP;
    float* thresholds[4] = {&laserThreshold1, &laserThreshold2, &laserThreshold3, &laserThreshold4};
    for (int k = 0; k < 3; ++k) {
        float& upper = *thresholds[k];
        const float lower = *thresholds[k + 1];
        // With thresholds of 0.8, 0.5, 0.3 and 0.1 and HP at 60 %, k = 0 matches and the first
        // threshold drops to 0.5. That band is now empty, so staying at 60 % starts nothing more.
        // The comparisons are strict: a ratio equal to a band's edge does not match that band.
        if (lower < r && r < upper && state != GongChangLaser) {
            // Spent whether or not a cannon is left to fire.
            upper = lower;
            if (anyMinorCannonAlive()) startLaserAttack();
            return;
        }
    }
}

void BossGongChang::startLaserAttack() {
    state = GongChangLaser;
    IsLaser = false;
    // Both clocks start now, so kLaserAttackTime includes the charge: the beams fire when
    // LaserWaitTime runs out, and the state ends when LaserTime does.
    LaserTime = kLaserAttackTime;
    LaserWaitTime = kLaserCharge;
    runAction(eng::MoveTo::create(kLaserCharge, {screen().width / 2, position().y}));
    // laserFrame adds XDir to the position every frame; 0 keeps it from pulling against the move
    // to the middle.
    XDir = 0;
    for (BossComMinorCannon* c : {leftMinorCannon, rightMinorCannon}) {
        if (c->isAlive) {
            c->beanSprite->setVisible(true);
            c->beanSprite->runAction(eng::ScaleTo::create(1, kLaserChargeScale));
            c->runAction(eng::MoveBy::create(kLaserCharge, {0, kCannonLift}));
            // The action moves the node and this moves the stored offset by the same amount, so
            // the two agree once the lift is over. fireLasers takes both back.
            c->setPosOffset(c->getPosOffset() + Vec2(0, kCannonLift));
        }
    }
    CanMoveNormal = false;
    for (BossComMinorCannon* c : {leftMinorCannon, rightMinorCannon})
        c->beanSprite->setPosition(c->getFireOffset());
}

void BossGongChang::laserFrame(float dt, float arg, Vec2 tankPos) {
    mainCannon->setRotation(0);
    setPosition(position() + Vec2(float(XDir) * kSpeed * dt, 0));
    turnGears();
    updateSideParts(dt, arg, tankPos);
    if (LaserWaitTime > 0) LaserWaitTime -= dt;
    // IsLaser lets this run once per attack, even if no cannon is left standing by then.
    if (LaserWaitTime <= 0 && !IsLaser) fireLasers(dt, tankPos);
    if (LaserTime > 0) {
        LaserTime -= dt;
        // At or below zero: an attack whose clock lands on exactly 0 must still end.
        if (LaserTime <= 0) {
            // setState is not used here: it would restart the fan's countdown, which instead goes
            // on from where the attack halted it.
            state = GongChangNormal;
            XDir = position().x >= screen().width / 2 ? -1 : 1;
            CanMoveNormal = true;
            leftMinorCannon->beanSprite->setVisible(false);
            rightMinorCannon->beanSprite->setVisible(false);
        }
    }
}

void BossGongChang::fireLasers(float dt, Vec2 tankPos) {
    XDir = tankPos.x < position().x ? -1 : 1;
    // The drop runs on the cannon, so its callback is handed the cannon and has to reach the boss
    // through this weak pointer. dt and tankPos are copies from this frame, so the beam gets the
    // tank's position from before the 0.2 s drop.
    eng::WeakPtr<BossGongChang> self(this);
    for (BossComMinorCannon* c : {leftMinorCannon, rightMinorCannon}) {
        if (!c->isAlive) continue;
        c->runAction(eng::Sequence::create(
            {eng::Eased::create(eng::Ease::BackOut, eng::MoveBy::create(kDropTime, {0, -kCannonLift})),
             eng::Call::createWithTarget([self, dt, tankPos](eng::Node* n) {
                 // A boss killed while its cannons dropped fires no new beams.
                 BossGongChang* b = self.get();
                 if (!b || !b->isAlive || b->deathStarted) return;
                 static_cast<BossComMinorCannon*>(n)->shootForTime(dt, tankPos, kLaserBeamTime);
             })}));
        c->setPosOffset(c->getPosOffset() - Vec2(0, kCannonLift));
        c->beanSprite->setVisible(false);
        c->beanSprite->setPosition(c->beanSprite->position() + Vec2(0, kCannonLift));
    }
    IsLaser = true;
}

void BossGongChang::checkScatterTrigger() {
    // At or below zero: a countdown that lands on exactly 0 would otherwise never sweep again.
    if (ScatterWaitTime > 0) return;
    // checkLaserTrigger runs just before this in the same frame, so when both attacks are due the
    // beams win and the fan waits a full kScatterEvery.
    if (state == GongChangLaser) {
        ScatterWaitTime = kScatterEvery;
        return;
    }
    const eng::Size win = screen();
    state = GongChangScatter;
    IsTurn = false;
    // The barrel's rest look points down, which as a shot angle is 180, hence the subtraction: an
    // angle of 150 turns the barrel to -30.
    mainCannon->runAction(eng::RotateTo::create(kCannonTurn, ScatterAngle - 180));
    // On a screen 960 high the boss climbs to y = 760 in 0.9 s, holds there for kFanHold while the
    // balls are fired, and comes back to y = 640 in 1 s. The first callback starts the balls, the
    // last one restores normal movement.
    runAction(eng::Sequence::create(
        {eng::MoveTo::create(kClimbTime, {win.width / 2, win.height - kSweepDrop}),
         eng::Call::createWithTarget([](eng::Node* n) { asBoss(n)->setState(GongChangScatter); }),
         eng::Delay::create(kFanHold), eng::MoveTo::create(kReturnTime, {win.width / 2, win.height * 2 / 3}),
         eng::Call::createWithTarget([](eng::Node* n) { asBoss(n)->setState(GongChangNormal); })}));
    CanMoveNormal = false;
}

// Glow and shot are kept in step by equal times: the glow grows for 0.3 s on its own node while
// the boss's sequence waits just as long, then the shot goes. It uses the tank's position from
// when the charge began.
void BossGongChang::chargeAndShoot(BossComMinorCannon* cannon, float dt, Vec2 tankPos) {
    const bool right = cannon == rightMinorCannon;
    cannon->beanSprite->setPosition(cannon->getFireOffset());
    cannon->beanSprite->setVisible(true);
    auto pick = [right](eng::Node* n) {
        return right ? asBoss(n)->rightMinorCannon : asBoss(n)->leftMinorCannon;
    };
    // Run on the boss, so the death sequence's stop cancels a shot still charging.
    runAction(eng::Sequence::create(
        {eng::Call::createWithTarget([pick](eng::Node* n) {
             pick(n)->beanSprite->runAction(eng::ScaleTo::create(kChargeGrow, kChargeScale));
         }),
         eng::Delay::create(kChargeGrow), eng::Call::createWithTarget([pick, dt, tankPos](eng::Node* n) {
             pick(n)->shootNormal(dt, tankPos);
         }),
         eng::Call::createWithTarget([pick](eng::Node* n) {
             pick(n)->beanSprite->runAction(eng::ScaleTo::create(kChargeShrink, 1));
         }),
         eng::Delay::create(kChargeShrink)}));
}

void BossGongChang::shoot(float dt, Vec2 tankPos) {
    LaserShootLastTime += dt;
    LeftLauncherLaunchLastTime += dt;
    RightLauncherLaunchLastTime += dt;
    MainCannonShootLastTime += dt;

    if (LaserShootLastTime > LaserShootInterval && state != GongChangLaser) {
        // One cannon is drawn at random, and the clock restarts even if that one is broken, so
        // with one of the two gone about half the turns pass without a shot.
        BossComMinorCannon* c = GameRandom::draw() % 2 == 0 ? rightMinorCannon : leftMinorCannon;
        if (c->isAlive) chargeAndShoot(c, dt, tankPos);
        LaserShootLastTime = 0;
    }

    struct Drum {
        BossComTrackerLauncher* part;
        float interval;
        // A reference, so resetting it through the loop's copy of Drum writes the boss's own
        // clock.
        float& last;
    };
    for (Drum d : {Drum{leftTrackerLauncher, LeftLauncherLaunchInterval, LeftLauncherLaunchLastTime},
                   Drum{rightTrackerLauncher, RightLauncherLaunchInterval, RightLauncherLaunchLastTime}}) {
        if (d.last > d.interval && d.part->isAlive) {
            d.part->setTrackerCount(kTrackersPerVolley);
            d.part->setDes(tankPos);
            d.last = 0;
        }
    }

    if (MainCannonShootLastTime > MainCannonShootInterval && mainCannon->isAlive) {
        MainCannonShootLastTime = 0;
        // Two bursts of three, the second started 0.5 s after the first and with the flag set. The
        // clock was reset when the first went off, so the next pair is due 1.5 s after it.
        auto arm = [](bool blood) {
            return eng::Call::createWithTarget([blood](eng::Node* n) {
                static_cast<BossComMainCannon*>(n)->setShootInfoAndShoot(kBurst, blood);
            });
        };
        mainCannon->runAction(eng::Sequence::create({arm(false), eng::Delay::create(kBurstGap), arm(true)}));
    }
}

void BossGongChang::scatterBall(float) {
    if (!isAlive) return;
    // Stays set until checkScatterTrigger starts the next fan, so the angle climbs to just past
    // kFanTurn and then walks back.
    if (ScatterAngle > kFanTurn) IsTurn = true;
    const Vec2 from = position() + MainCannonOffset;
    const Vec2 dir = boss_shot::along(ScatterAngle);
    const float hit = boss_shot::damageOf(tBossGongChang, "Scatter");
    auto ballAt = [&](float distance) {
        return dynamic_cast<BulletBall*>(
            boss_shot::spawnEnemyShot(tbulletBall, from + dir * distance, ScatterAngle));
    };
    // Rows alternate between two balls, at 150 and 100 from the cannon's mount, and three at 200,
    // 150 and 100; the row of three carries the blood flag.
    if (!IsScatterBlood) {
        for (float d : {150.0f, 100.0f}) {
            if (BulletBall* b = ballAt(d)) {
                b->setNoBlood();
                b->damage = hit;
            }
        }
    } else {
        for (float d : {200.0f, 150.0f, 100.0f}) {
            if (BulletBall* b = ballAt(d)) {
                b->setIsBlood(true);
                b->damage = hit;
            }
        }
    }
    IsScatterBlood = !IsScatterBlood;
    ScatterAngle += IsTurn ? -kFanStep : kFanStep;
    mainCannon->runAction(eng::RotateTo::create(kCannonTurn, ScatterAngle - 180));
}

// Runs on every frame in which a dead boss is still updated, so removeLaser has to accept a cannon
// whose beam is already gone.
void BossGongChang::endLasers() {
    leftMinorCannon->removeLaser();
    rightMinorCannon->removeLaser();
}

bool BossGongChang::hurt(int amount) {
    // First, so that isAlive already reflects this hit. The result goes back unchanged; the
    // isAlive test also drops the beams when a hit lands on a boss that is already dead.
    bool kill = BossBase::hurt(amount);
    if (kill || !isAlive) endLasers();
    return kill;
}

void BossGongChang::brokenAll() {
    for (eng::Sprite* d : {leftLauncherDirt, rightLauncherDirt, leftCannonDirt, rightCannonDirt})
        d->setVisible(true);
    leftMinorCannon->beanSprite->setVisible(false);
    rightMinorCannon->beanSprite->setVisible(false);
    endLasers();
}
