/*
 * Flies a gunship boss as a small state machine: roaming, an aimed high-speed attack and a
 * scripted sweep. update checks the HP thresholds and the bounce limits, then hands the frame to
 * roam or highSpeed; a sweep gets neither, as an action sequence moves the boss and fires its
 * guns. roam owns the countdowns for missiles, bombs, turns and the next high-speed attack, so
 * these stand still in the other states. Both attacks end through setState, which gives movement
 * back, clears the high-speed latch and returns the guns to rest.
 */
#include "game/bosses/boss_pingyuan.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_bomb.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
// Pause after each volley, in the high-speed attack and in the sweep alike; three volleys hold for
// 1.8 s.
constexpr float kVolleyGap = 0.6f;
constexpr float kAimedMuzzle = 60;
// Bombs fall from the boss's height at this acceleration when their nose turns down.
constexpr float kBombFall = 200;
constexpr float kTrackerEvery = 5;
constexpr float kHighSpeedEvery = 10;
constexpr float kBombEvery = 4;
constexpr int kBombsPerColumn = 3;
// The roaming band's floor above half the body height.
constexpr float kFloor = 350;

// A remainder of 32767 gives exactly 1, so for draws of zero or more the range is 0 to 1 with both
// ends included.
float unitDraw() {
    return float(GameRandom::draw() % 32768) / 32767.0f;
}

int randomSign() {
    return GameRandom::draw() % 2 == 0 ? 1 : -1;
}
}  // namespace

// The thresholds are shares of full HP and must fall from first to last, since update reads
// neighbours as the upper and lower end of a band.
BossPingYuan* BossPingYuan::create() {
    auto* b = new BossPingYuan(0.75f, 0.5f, 0.25f);
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool BossPingYuan::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossPingyuan;
    Common::QalPlistLoader::GetInstance()->AddPlist("game/PingYuan.plist", true);

    std::vector<std::string> names;
    // Builds the names ending in 1 to 4; at 0.1 per frame one rotor cycle takes 0.4.
    for (int k = 1; k <= 4; ++k) names.push_back("boss_chengshi_helicopter" + std::to_string(k) + ".png");
    eng::FrameAnimation* rotor = eng::FrameAnimation::createFromNames(names, 0.1f);
    rotorFrames.assign(rotor->frames().begin(), rotor->frames().end());
    // Both rotors play the same animation object, but each gets its own repeating action. Depth 2
    // puts them above the body at 0 and the dirt at 1.
    auto makeRotor = [&](Vec2 at) {
        eng::Sprite* p = QalSprite::createWithSpriteFrameName(names[0]);
        p->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(rotor)));
        p->setPosition(at);
        addChild(p, 2);
        return p;
    };
    propeller1 = makeRotor(Propeller1Offset);
    propeller2 = makeRotor(Propeller2Offset);

    // Pointers to the members let one loop fill all three; patch g belongs to gun g, which update
    // relies on.
    eng::Sprite** dirt[3] = {&dirtSprite1, &dirtSprite2, &dirtSprite3};
    for (int g = 0; g < 3; ++g)
        *dirt[g] =
            addOverlay(("boss_chengshi_body_1_dirt" + std::to_string(g + 1) + ".png").c_str(), false, 1);
    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_chengshi_body_1.png");
    addChild(body, 0);
    sprite = body;

    // Normal headings fan out around 180, with the left and right guns 45 to either side.
    leftGun = makeGun("LeftGun", 225, LeftGunOffset);
    centerGun = makeGun("CenterGun", 180, CenterGunOffset);
    rightGun = makeGun("RightGun", 135, RightGunOffset);

    LaunchTrackerTime = kTrackerEvery;
    trackerLauncher = BossComTrackerLauncher::create();
    trackerLauncher->setDir(false);
    // Depth -1 draws the rack behind the body.
    mount(trackerLauncher, hpOf("Launcher"), -1, TrackerLauncherOffset);

    State = PingYuanRoaming;
    GunShootInterval = 1;
    GunShootLastTime = 0;
    ChangDirTime = 2;
    HighSpeedWaitTime = kHighSpeedEvery;
    IsHighSpeed = false;
    BoomTime = kBombEvery;
    Bombs = 0;
    XDir = 1;
    YDir = 1;
    maxHP = HP = hpOf("Self");
    speed = kSpeed;
    radius = 200;
    return true;
}

// The unrotated picture stands for heading 180, so the sprite turns by the heading minus 180: 225
// gives 45, 180 gives 0 and 135 gives -45.
BossComGun* BossPingYuan::makeGun(const char* name, float normalAngle, Vec2 offset) {
    BossComGun* g = BossComGun::create();
    g->setNormalShootAngle(normalAngle);
    g->setNormalSprite("boss_chengshi_weapon.png");
    mount(g, hpOf(name), 0, offset);
    g->setRotation(normalAngle - 180);
    g->setFireOffset({0, -17});
    return g;
}

// Returns a reference, so updateCorssInfo can store a heading through it and fireThree can read it
// back.
float& BossPingYuan::aimOf(int i) {
    return i == 0 ? Shoot_angleLeft : i == 1 ? Shoot_angleCenter : Shoot_angleRight;
}

bool BossPingYuan::anyGunAlive() const {
    for (int i = 0; i < 3; ++i)
        if (gun(i)->isAlive) return true;
    return false;
}

// Only the return to roaming has side effects; for another state this just stores the value.
void BossPingYuan::setState(StatePingYuan s) {
    State = s;
    if (s != PingYuanRoaming) return;
    CanMoveNormal = true;
    IsHighSpeed = false;
    for (int i = 0; i < 3; ++i) gun(i)->setRotation(gun(i)->NormalShootAngle - 180);
}

void BossPingYuan::update(float dt, float arg, Vec2 tankPos) {
    BossBase::update(dt, arg, tankPos);
    if (!isAlive) return;
    eng::Sprite* dirt[3] = {dirtSprite1, dirtSprite2, dirtSprite3};
    for (int i = 0; i < 3; ++i)
        if (!gun(i)->isAlive) dirt[i]->setVisible(true);

    // A running sweep has cleared CanMoveNormal, so it cannot be restarted from here. The maxHP
    // test protects the division.
    if (CanMoveNormal && maxHP > 0) {
        float r = HP / maxHP;
        if (r < sweepThreshold1 && r > sweepThreshold2 && State != PingYuanSweeping) {
            // Lowered before the guns are asked, so the step is spent even when no gun is left to
            // sweep with. At 70 % HP, between 0.75 and 0.5, this leaves 0.5 here, and another
            // frame at 70 % starts nothing.
            sweepThreshold1 = sweepThreshold2;
            if (anyGunAlive()) startSweep();
        } else if (r < sweepThreshold2 && r > sweepThreshold3 && State != PingYuanSweeping) {
            sweepThreshold2 = sweepThreshold3;
            if (anyGunAlive()) startSweep();
        }
    }

    eng::Size body = sprite->contentSize();
    eng::Size win = screen();
    Vec2 at = position();
    // These limits steer without moving the boss. They run before roam, so a boss past an edge
    // heads back within the same frame.
    if (at.x <= body.width / 2) XDir = 1;
    if (at.x >= win.width - body.width / 2) XDir = -1;
    if (at.y <= body.height / 2 + kFloor) YDir = 1;
    if (at.y >= win.height - body.height / 2) YDir = -1;

    if (State == PingYuanRoaming)
        roam(dt, arg, tankPos);
    else if (State == PingYuanHighSpeed)
        highSpeed(tankPos);
}

// Collects time until it exceeds the interval, then gives each living gun a count of two balls.
// Resetting to 0 drops the overshoot, so the beat runs slightly longer than the interval.
void BossPingYuan::shoot(float dt, Vec2) {
    GunShootLastTime += dt;
    if (GunShootLastTime <= GunShootInterval) return;
    for (int i = 0; i < 3; ++i)
        if (gun(i)->isAlive) gun(i)->setShootBallCount(2);
    GunShootLastTime = 0;
}

void BossPingYuan::roam(float dt, float arg, Vec2 tankPos) {
    // Comes before the part updates, so a new ball count is in place when the guns update this
    // frame.
    shoot(dt, tankPos);
    for (BossComponentBase* part :
         {static_cast<BossComponentBase*>(leftGun), static_cast<BossComponentBase*>(centerGun),
          static_cast<BossComponentBase*>(rightGun), static_cast<BossComponentBase*>(trackerLauncher)})
        if (part->isAlive) part->update(dt, arg, tankPos);
    // Uses the constant, not the speed field. At 1/60 s this is 2.5 per axis, so a diagonal course
    // is faster overall than a straight one.
    if (CanMoveNormal) setPosition(position() + Vec2(float(XDir), float(YDir)) * (kSpeed * dt));

    LaunchTrackerTime -= dt;
    if (LaunchTrackerTime < 0) {
        LaunchTrackerTime = kTrackerEvery;
        launchTracker();
    }
    HighSpeedWaitTime -= dt;
    if (HighSpeedWaitTime < 0) {
        // The rest of this roam still runs; highSpeed takes over on the next update.
        State = PingYuanHighSpeed;
        HighSpeedWaitTime = kHighSpeedEvery;
    }
    // One bomb falls per frame. When the countdown runs out Bombs becomes 3, and the next three
    // frames drop one each; since dropBomb resets BoomTime, the 4 s wait counts from the last
    // bomb.
    if (Bombs > 0) dropBomb(tankPos);
    BoomTime -= dt;
    if (BoomTime < 0) Bombs = kBombsPerColumn;
    changeDirection(dt);
}

void BossPingYuan::launchTracker() {
    // The target is stored even when the rack is dead; only the launch is skipped.
    Des = tankNow();
    if (!trackerLauncher->isAlive) return;
    trackerLauncher->setDes(Des);
    trackerLauncher->setTrackerCount(2);
    trackerLauncher->setBothShoot(true);
}

void BossPingYuan::dropBomb(Vec2 tankPos) {
    BoomTime = kBombEvery;
    // The heading is taken from the shared release point, while the bombs start 60, 40 and 20
    // below it as Bombs counts 3, 2, 1, which spaces the column out.
    Vec2 release = position() + BoomOffset;
    BulletBase* b = boss_shot::spawnEnemyShot(tbulletBomb, release + Vec2(0, -20.0f * float(Bombs)),
                                              boss_shot::headingFromTo(release, tankPos));
    // The cast yields null if no bomb came back; the count below still goes down, so the column
    // ends either way.
    if (auto* bomb = dynamic_cast<BulletBomb*>(b)) {
        bomb->damage = boss_shot::damageOf(tBossPingyuan, "Bomb");
        // Time to fall from height y is sqrt(2y / 200): a boss at 900 gives 3. The clamp keeps a
        // negative height out of the square root.
        bomb->setFlyTime(std::sqrt(2 * std::max(0.0f, position().y) / kBombFall));
        // It drifts toward the tank's side at the boss's speed; right above the tank it goes left.
        if (position().x <= tankPos.x) {
            bomb->setRotation(90);
            bomb->speed = kSpeed;
        }
        if (position().x >= tankPos.x) {
            bomb->setRotation(-90);
            bomb->speed = -kSpeed;
        }
        bomb->owner = oEnemy;
    }
    Bombs -= 1;
}

// Picks a new straight course after the first 2 s and then every 1 to 2 s while inside the box.
// From the diagonal (1, 1) a horizontal draw gives (-1, 0).
void BossPingYuan::changeDirection(float dt) {
    if (ChangDirTime <= 0) return;
    ChangDirTime -= dt;
    if (ChangDirTime >= 0) return;
    eng::Size body = sprite->contentSize();
    eng::Size win = screen();
    Vec2 at = position();
    bool inside = at.x >= body.width / 2 && at.x <= win.width - body.width / 2 &&
                  at.y >= body.height / 2 + kFloor && at.y <= win.height - body.height / 2;
    // Outside the box the countdown stays spent: from then on only the bounce limits steer.
    if (!inside) return;
    ChangDirTime = 1 + unitDraw();
    if (GameRandom::draw() % 2 == 0) {
        XDir = -XDir;
        YDir = 0;
        // A boss that was flying vertically has XDir 0, and negating that would leave it standing
        // still, so a side is drawn.
        if (XDir == 0) XDir = randomSign();
    } else {
        XDir = 0;
        YDir = -YDir;
        if (YDir == 0) YDir = randomSign();
    }
}

// The gun's position is relative to the boss, hence the sum. Callers fire with the returned
// heading, so shots match the way the gun points.
float BossPingYuan::aimGun(BossComGun* g, Vec2 tankPos) {
    float h = boss_shot::headingFromTo(position() + g->position(), tankPos);
    // Adding 180 gives the same pose as the minus 180 used at rest, one full turn apart.
    g->setRotation(h + 180);
    g->setFireOffset(boss_shot::along(h) * kAimedMuzzle);
    return h;
}

// Called every frame, but IsHighSpeed lets only the first call start an attack. The boss hovers
// meanwhile, because the roaming step is not run.
void BossPingYuan::highSpeed(Vec2 tankPos) {
    if (!anyGunAlive()) {
        State = PingYuanRoaming;
        return;
    }
    if (IsHighSpeed) return;
    IsHighSpeed = true;
    // Draws 1 to 3, then looks from that gun to the right for a living one: a draw of 2 with the
    // centre gun dead takes the right gun.
    int c = int(GameRandom::draw() % 3) + 1;
    BossComGun* chosen = nullptr;
    for (int i = c - 1; i < 3 && !chosen; ++i)
        if (gun(i)->isAlive) chosen = gun(i);
    // No standing gun from the draw on: the boss waits here until every gun is gone.
    if (!chosen) return;
    // The heading is fixed once and copied into all three volleys, so a tank that moves on is not
    // followed.
    float h = aimGun(chosen, tankPos);
    float rest = chosen->NormalShootAngle - 180;
    // The sequence runs on the gun, so the last step checks through a weak pointer that the boss
    // still exists.
    eng::WeakPtr<BossPingYuan> self(this);
    auto volley = [h] {
        return eng::Call::createWithTarget(
            [h](eng::Node* n) { static_cast<BossComGun*>(n)->shootHighSpeed(3, h); });
    };
    chosen->runAction(
        eng::Sequence::create({volley(), eng::Delay::create(kVolleyGap), volley(),
                               eng::Delay::create(kVolleyGap), volley(), eng::Delay::create(kVolleyGap),
                               eng::Call::createWithTarget([rest](eng::Node* n) { n->setRotation(rest); }),
                               eng::Call::create([self] {
                                   if (BossPingYuan* b = self.get()) b->setState(PingYuanRoaming);
                               })}));
}

// Aims dead guns too, which is harmless because fireThree skips them.
void BossPingYuan::updateCorssInfo() {
    Vec2 tank = tankNow();
    for (int i = 0; i < 3; ++i) aimOf(i) = aimGun(gun(i), tank);
}

void BossPingYuan::fireThree() {
    for (int i = 0; i < 3; ++i)
        if (gun(i)->isAlive) gun(i)->shootHighSpeed(3, aimOf(i));
}

// Aims once on arrival, so the three volleys of a leg share their headings. The closing pause
// keeps the boss in place for 1.8 s before the next step.
void BossPingYuan::appendLeg(std::vector<eng::IntervalAction*>& steps, float seconds, Vec2 to) {
    steps.push_back(eng::MoveTo::create(seconds, to));
    steps.push_back(
        eng::Call::createWithTarget([](eng::Node* n) { static_cast<BossPingYuan*>(n)->updateCorssInfo(); }));
    for (int k = 0; k < 3; ++k) {
        steps.push_back(
            eng::Call::createWithTarget([](eng::Node* n) { static_cast<BossPingYuan*>(n)->fireThree(); }));
        steps.push_back(eng::Delay::create(kVolleyGap));
    }
}

void BossPingYuan::startSweep() {
    State = PingYuanSweeping;
    // Stops the roaming step and the threshold check until setState ends the run.
    CanMoveNormal = false;
    float w = sprite->contentSize().width;
    float W = screen().width;
    // Full crossing at twice the roaming speed: with 600 of free width, 600 / 300 = 2 s.
    float cross = (W - w) / (2 * kSpeed);
    Vec2 a(w / 2, kSweepY), b(W - w / 2, kSweepY);
    float x = position().x;
    std::vector<eng::IntervalAction*> steps;
    // The first leg keeps the current sideways direction; XDir 0, a vertical course, counts as
    // right.
    if (XDir == -1) {
        // Time comes from the horizontal distance alone, cut to whole units: 300.7 to go counts as
        // 300 and takes 1 s. The change of height to kSweepY happens within that time.
        appendLeg(steps, std::fabs(std::trunc(x - w / 2)) / (2 * kSpeed), a);
        appendLeg(steps, cross, b);
    } else {
        // A boss a step past the right limit goes there at once rather than over a negative time.
        appendLeg(steps, std::max(0.0f, (W - w / 2 - x) / (2 * kSpeed)), b);
        appendLeg(steps, cross, a);
    }
    // Has to be the last step, since it is what lets the boss roam again.
    steps.push_back(eng::Call::createWithTarget(
        [](eng::Node* n) { static_cast<BossPingYuan*>(n)->setState(PingYuanRoaming); }));
    runAction(eng::Sequence::create(steps));
}

// Shows every patch at once, whichever guns were still alive.
void BossPingYuan::brokenAll() {
    for (eng::Sprite* d : {dirtSprite1, dirtSprite2, dirtSprite3}) d->setVisible(true);
}
