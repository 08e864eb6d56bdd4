/*
 * Drives a boss that slides between the screen's sides while its mounted parts attack on three
 * kinds of trigger. init mounts the parts and starts three timers, whose shots pass through
 * canShoot and then skip dead parts. update handles the triggers that come from damage: the boss's
 * HP share walks the main cannon through two step lists, and each small laser compares its own HP
 * with its next mark. Delayed shots run as action sequences on the boss and read the tank's
 * position when they fire. hurt and brokenAll clear the beams of the six lasers.
 */
#include "game/bosses/boss_huoshan.h"

#include <cstdlib>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/core/game_state.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
// Seven headings 20 apart run from 120 to 120 + 6 * 20 = 240, centred on 180; changing the count
// or the step alone shifts that centre.
constexpr int kFanShots = 7;
constexpr float kRightFanFrom = 120;
constexpr float kFanStep = 20;
// The side lasers' beams leave this far below their pods.
const Vec2 kSideLaserMuzzle(0, -40);
constexpr float kSideLaserTime = 1;
constexpr float kAnswerTime = 0.5f;
}  // namespace

BossHuoShan* BossHuoShan::create() {
    return eng::createWith<BossHuoShan>();
}

// Both lists must fall from left to right, since passStep walks them in order. They interleave, so
// as HP drops the shots alternate: main at 0.95, rebound at 0.85, main at 0.75, down to rebound at
// 0.05.
BossHuoShan::BossHuoShan()
    : reboundThresholds{0.85f, 0.65f, 0.45f, 0.25f, 0.05f},
      mainShotThresholds{0.95f, 0.75f, 0.55f, 0.35f, 0.15f} {}

bool BossHuoShan::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossHuoShan;
    // The sprites below are created by frame name, so their sheet is added before them.
    Common::QalPlistLoader::GetInstance()->AddPlist("game/huoshan.plist", true);
    eng::Size win = screen();
    StarPos = Vec2(win.width * 0.5f, win.height * 0.75f);

    dirtSprite1 = addOverlay("boss_huoshan_body_dirt1.png", false, 9);
    dirtSprite2 = addOverlay("boss_huoshan_body_dirt2.png", false, 9);
    // File and field numbers differ here: sprites 3 and 4 share the dirt4 picture, 5 and 6 the
    // dirt3 one.
    dirtSprite3 = addOverlay("boss_huoshan_body_dirt4.png", true, 9);
    dirtSprite4 = addOverlay("boss_huoshan_body_dirt4.png", false, 9);
    dirtSprite5 = addOverlay("boss_huoshan_body_dirt3.png", true, 9);
    dirtSprite6 = addOverlay("boss_huoshan_body_dirt3.png", false, 9);
    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_huoshan_body1.png");
    addChild(body, 0);
    sprite = body;

    // Starting at a share of 1 keeps HP above both first steps, so nothing fires until damage
    // comes in.
    maxHP = HP = hpOf("Self");
    speed = kSpeed;
    radius = kRadius;
    XDir = 1;

    mainCannon = BossComHSMainCannon::create();
    mount(mainCannon, hpOf("MainCannon"), 0, MainCannonffset);
    mainCannon->setFireOffset({0, 0});
    leftTurBine = BossComTurBine::create();
    mount(leftTurBine, hpOf("LeftTurBine"), 0, LeftTurBineOffset);
    leftTurBine->setFireOffset({0, 0});
    rightTurBine = BossComTurBine::create();
    mount(rightTurBine, hpOf("RightTurBine"), 0, RightTurBineOffset);
    rightTurBine->setFireOffset({0, 0});
    leftRocket = BossComRocket::create();
    mount(leftRocket, hpOf("LeftRocket"), 0, LeftTrackerOffset);
    leftRocket->setFireOffset({0, 0});
    leftRocket->setDir(false);
    rightRocket = BossComRocket::create();
    mount(rightRocket, hpOf("RightRocket"), 0, RightTrackerOffset);
    rightRocket->setFireOffset({0, 0});
    rightRocket->setDir(true);
    leftUpLaser = makeLaser("LeftUpHJLaser", 9, LeftUpLaserOffset);
    rightUpLaser = makeLaser("RightUpHJLaser", 9, RightUpLaserOffset);
    leftDownLaser = makeLaser("LeftDownHJLaser", 9, LeftDownLaserOffset);
    rightDownLaser = makeLaser("RightDownHJLaser", 9, RightDownLaserOffset);
    leftSideLaser = makeSideLaser("LeftLaser", LeftSideLaserOffset, false);
    rightSideLaser = makeSideLaser("RightLaser", RightSideLaserOffset, true);

    // A tick that finds canShoot false is dropped, not saved up; the attack waits for the next
    // tick of its timer.
    schedule([this](float dt) { scatterShoot(dt); }, "scatterShoot", kScatterEvery);
    schedule([this](float dt) { trackShoot(dt); }, "trackShoot", kTrackEvery);
    schedule([this](float dt) { sideLaserShoot(dt); }, "sideLaserShoot", kSideLaserEvery);
    // setState turns CanMoveNormal on, so the line that turns it off has to come after this call.
    setState(HuoShanNormal);
    // Still entering: the base lets it move once the entry is over.
    CanMoveNormal = false;
    // These must be exact copies of list entries, because passStep finds its place by comparing
    // floats with ==.
    currentReboundThreshold = reboundThresholds[0];
    currentMainShotThreshold = mainShotThresholds[0];
    return true;
}

// The next mark is read back after mount has been given the HP, so it starts at the laser's full
// HP.
BossComHJLaser* BossHuoShan::makeLaser(const char* key, int depth, Vec2 offset) {
    BossComHJLaser* l = BossComHJLaser::create();
    mount(l, hpOf(key), depth, offset);
    l->setFireOffset({0, 0});
    l->setNextLaserHp(l->getHP());
    return l;
}

// Side lasers differ by their own picture, a lowered muzzle and the prism flag. They are not in
// smallLasers, so damage draws no answer from them and they fire by timer alone.
BossComHJLaser* BossHuoShan::makeSideLaser(const char* key, Vec2 offset, bool flip) {
    BossComHJLaser* l = BossComHJLaser::create();
    mount(l, hpOf(key), 9, offset);
    l->setFireOffset(kSideLaserMuzzle);
    l->setNormalSprite("boss_huoshan_body2.png", flip);
    l->setNextLaserHp(l->getHP());
    l->setIsPrism(true);
    return l;
}

void BossHuoShan::setState(State s) {
    state = s;
    if (s == HuoShanNormal) CanMoveNormal = true;
}

// CanMoveNormal is not asked here, so holding the boss still does not by itself stop the timed
// shots.
bool BossHuoShan::canShoot() const {
    return gameState == gsPlaying && standing() && state == HuoShanNormal;
}

// Moves at most one step per call, so a big hit is worked off over several frames. With HP at 60
// %, the rebound list fires for 0.85 in one frame and for 0.65 in the next, then waits at 0.45.
bool BossHuoShan::passStep(const float (&steps)[kThresholds], float& current) const {
    // The maxHP test keeps the division off zero. A share exactly on the step does not count as
    // past it.
    if (maxHP <= 0 || HP / maxHP >= current) return false;
    // Stays -1 when the current step is the last one; a share of zero or more is never below that,
    // so the list is finished.
    float next = -1;
    for (int i = 0; i + 1 < kThresholds; ++i)
        if (steps[i] == current) next = steps[i + 1];
    current = next;
    return true;
}

// Each patch of damage needs its whole group of parts dead. Nothing here hides a patch again, so
// repeating the test every frame does no harm.
void BossHuoShan::showOverlays() {
    if (!leftRocket->isAlive && !rightRocket->isAlive && !leftUpLaser->isAlive && !rightUpLaser->isAlive)
        dirtSprite1->setVisible(true);
    if (!leftTurBine->isAlive && !leftUpLaser->isAlive && !leftDownLaser->isAlive)
        dirtSprite5->setVisible(true);
    if (!rightTurBine->isAlive && !rightUpLaser->isAlive && !rightDownLaser->isAlive)
        dirtSprite6->setVisible(true);
}

void BossHuoShan::update(float dt, float arg, Vec2 tankPos) {
    BossBase::update(dt, arg, tankPos);
    if (!standing()) return;
    showOverlays();

    // The mark starts at full HP, so the first damage already draws a beam, and it drops one step
    // per frame. A laser going from 1000 to 650 HP fires now (mark 700) and again next frame (mark
    // 400), then holds.
    for (BossComHJLaser* l : smallLasers()) {
        if (!l->isAlive || l->HP >= l->getNextLaserHp()) continue;
        l->laserShootPos(tankPos, kAnswerTime);
        l->setNextLaserHp(l->getNextLaserHp() - kLaserHpStep);
    }
    // Both lists are checked every frame, and when both pass a step together the rebound shot goes
    // first.
    if (passStep(reboundThresholds, currentReboundThreshold)) reBoundShoot(dt);
    if (passStep(mainShotThresholds, currentMainShotThreshold)) mainShoot(dt);

    if (state != HuoShanNormal) return;
    if (CanMoveNormal) setPosition(position() + Vec2(float(XDir) * speed * dt, 0));
    // The limits only turn the direction and never clamp the position, so the boss may overshoot
    // by one frame's step before it comes back.
    float w = sprite->contentSize().width;
    float W = screen().width;
    if (position().x <= w / 2) XDir = 1;
    if (position().x >= W - w / 2) XDir = -1;
    for (BossComHJLaser* l :
         {leftSideLaser, rightSideLaser, leftUpLaser, rightUpLaser, leftDownLaser, rightDownLaser})
        if (l->isAlive) l->update(dt, arg, tankPos);
}

// Asks only standing, not canShoot: passStep has already used up the step, so a shot refused here
// would be lost.
void BossHuoShan::reBoundShoot(float dt) {
    if (standing()) mainCannon->shootRebound(dt, tankNow());
}

void BossHuoShan::mainShoot(float dt) {
    if (standing()) mainCannon->shoot(dt, tankNow());
}

void BossHuoShan::trackShoot(float dt) {
    if (!canShoot()) return;
    for (BossComRocket* pod : {leftRocket, rightRocket}) {
        if (!pod->isAlive) continue;
        // Used twice per pod, 0.3 s apart. The tank is looked up inside the call, so the second
        // missile shot aims afresh.
        auto fire = [this, pod, dt] { pod->trackerShoot(dt, tankNow()); };
        runAction(eng::Sequence::create(
            {eng::Call::create(fire), eng::Delay::create(kPodGap), eng::Call::create(fire)}));
    }
}

void BossHuoShan::sideLaserShoot(float) {
    if (!canShoot()) return;
    bool left = leftSideLaser->isAlive, right = rightSideLaser->isAlive;
    if (!left && !right) return;
    // With two flags, unequal means exactly one side is left; it fires at once, with no partner to
    // wait for.
    if (left != right) {
        BossComHJLaser* only = left ? leftSideLaser : rightSideLaser;
        only->setIsPrism(true);
        only->laserShoot(tankNow(), kSideLaserTime);
        return;
    }
    leftSideLaser->setIsPrism(true);
    rightSideLaser->setIsPrism(true);
    // A random side opens, and the other follows 2 s later with its own look at the tank.
    bool rightFirst = GameRandom::draw() % 2 == 0;
    BossComHJLaser* first = rightFirst ? rightSideLaser : leftSideLaser;
    BossComHJLaser* second = rightFirst ? leftSideLaser : rightSideLaser;
    first->laserShoot(tankNow(), kSideLaserTime);
    runAction(eng::Sequence::create({eng::Delay::create(kSideLaserGap), eng::Call::create([this, second] {
                                         second->laserShoot(tankNow(), kSideLaserTime);
                                     })}));
}

void BossHuoShan::scatterShoot(float dt) {
    if (!canShoot()) return;
    bool left = leftTurBine->isAlive, right = rightTurBine->isAlive;
    if (!left && !right) return;
    // The turbines take turns: one finishes its whole fan before the other starts. With both alive
    // that is 14 shots, the last one 1.3 s after the first.
    std::vector<BossComTurBine*> order;
    if (left && right) {
        bool rightFirst = GameRandom::draw() % 2 == 0;
        order = rightFirst ? std::vector<BossComTurBine*>{rightTurBine, leftTurBine}
                           : std::vector<BossComTurBine*>{leftTurBine, rightTurBine};
    } else {
        order = {left ? leftTurBine : rightTurBine};
    }
    std::vector<eng::IntervalAction*> steps;
    for (BossComTurBine* t : order) {
        // The right turbine sweeps 120 to 240, the left one the same fan from the other side.
        float sign = t == rightTurBine ? 1.0f : -1.0f;
        for (int i = 0; i < kFanShots; ++i) {
            // For i = 1 the right turbine gets 140 and the left -140, which is 220 on the circle;
            // at i = 3 both point to 180.
            float heading = sign * (kRightFanFrom + kFanStep * float(i));
            steps.push_back(
                eng::Call::create([this, t, dt, heading] { t->scatterShoot(dt, tankNow(), heading); }));
            steps.push_back(eng::Delay::create(kFanGap));
        }
    }
    runAction(eng::Sequence::create(steps));
}

// Dead lasers are included on purpose of completeness: the loop does not test isAlive, so all six
// are told to drop their beams.
void BossHuoShan::dropAllBeams() {
    for (BossComHJLaser* l :
         {leftSideLaser, rightSideLaser, leftUpLaser, rightUpLaser, leftDownLaser, rightDownLaser})
        l->dropBeams();
}

// The base applies the damage first, because both the result and standing() depend on it.
bool BossHuoShan::hurt(int amount) {
    bool killed = BossBase::hurt(amount);
    // The killing hit comes before the boss stops standing; beams left out then would hang in the
    // air while the wreck drifts away.
    if (killed || !standing()) dropAllBeams();
    return killed;
}

// Shows all six patches, including 2, 3 and 4, which showOverlays never turns on.
void BossHuoShan::brokenAll() {
    for (eng::Sprite* d : {dirtSprite1, dirtSprite2, dirtSprite3, dirtSprite4, dirtSprite5, dirtSprite6})
        d->setVisible(true);
    dropAllBeams();
}
