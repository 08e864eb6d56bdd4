/*
 * Fires homing missiles and bombs in several patterns. With autoFire on, update spins the sprite
 * and runs the timed shots, which go on until TrackerCount is used up; with it off, update only
 * keeps the rack pointed at its bottom corner. The corner shots and thrown bombs are not started
 * by update and must be called from outside. All patterns write TrackerCount, so starting one
 * changes what is pending for another.
 */
#include "game/bosses/boss_com_tracker_launcher.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/player/player.h"

namespace {
constexpr float kTurnPerFrame = 10;
constexpr float kKick = 30;
constexpr float kTrackDelay = 0.25f;
}  // namespace

BossComTrackerLauncher* BossComTrackerLauncher::create() {
    return eng::createWith<BossComTrackerLauncher>();
}

bool BossComTrackerLauncher::init() {
    if (!BossComponentBase::init()) return false;
    LauncherInterval = 0.5f;
    // Starts level with the interval, so a count set at the beginning fires on the first update
    // instead of half a second later.
    LauncherLastTime = 0.5f;
    ThrowShootTime = 0;
    ThrowCount = 3;
    BothShoot = false;
    autoFire = true;
    radius = 100;
    return true;
}

bool BossComTrackerLauncher::hurt(int amount) {
    bool broke = BossComponentBase::hurt(amount);
    dropNormalSpriteIfBroken();
    return broke;
}

void BossComTrackerLauncher::setNormalSprite(const char* name) {
    BossComponentBase::setNormalSprite(name);
}

void BossComTrackerLauncher::setNormalSprite(const char* name, bool flip) {
    BossComponentBase::setNormalSprite(name, flip);
    // Only this form moves the anchor; a sprite set by name alone keeps the default one.
    normalSprite->setAnchor({0.5f, 0.75f});
}

void BossComTrackerLauncher::setNormal2Sprite(const char* name) {
    BossComponentBase::setNormal2Sprite(name);
    if (Dir) normal2Sprite->setFlippedX(true);
    // The sprite is new on each call, so the offset is added once and does not pile up.
    normal2Sprite->setPosition(normal2Sprite->position() + N2PosOffset);
}

Vec2 BossComTrackerLauncher::sideCorner() const {
    float w = eng::Director::get().visibleSize().width;
    return position().x > 0 ? Vec2(w, 0) : Vec2(0, 0);
}

void BossComTrackerLauncher::update(float dt, float tankAngle, Vec2 tankPos) {
    BossComponentBase::update(dt, tankAngle, tankPos);
    if (!isAlive) return;
    if (autoFire) {
        // A fixed 10 degrees per update, not scaled by dt.
        if (normalSprite)
            normalSprite->setRotation(normalSprite->rotation() + (Dir ? kTurnPerFrame : -kTurnPerFrame));
        // Both calls draw on the same clock and the same count, and the single shot gets the first
        // chance at them.
        shoot(dt, tankPos);
        shootForBothDir(dt, tankPos);
        return;
    }
    float d = boss_shot::headingFromTo(muzzle(), sideCorner());
    launcherOffset = boss_shot::along(d) * 60.0f;
    // A heading of 180 is straight down and gives 360, an unturned sprite, so the art has to be
    // drawn pointing down.
    setRotation(d + 180);
}

void BossComTrackerLauncher::recoil(float kick) {
    // Two relative moves that add up to zero, so the part ends where it began.
    runAction(eng::Sequence::create(
        {eng::Eased::create(eng::Ease::BackInOut, eng::MoveBy::create(0.05f, {kick, 0})),
         eng::MoveBy::create(0.25f, {-kick, 0})}));
}

void BossComTrackerLauncher::launch(float heading, bool turning, Vec2 des, float delay, bool tracker35) {
    auto* m =
        dynamic_cast<BulletEnemyTrack*>(boss_shot::spawnEnemyShot(tbulletEnemyTrack, muzzle(), heading));
    if (!m) return;
    // tracker35 marks the paired shots and picks which bosses look their damage up; elsewhere the
    // missile keeps its spawned damage.
    if (tracker35 ? BossType == tBossPingyuan : (BossType == tBossGongChang || BossType == tBossShaMo))
        m->damage = boss_shot::damageOf(BossType, "Tracker");
    m->setDelayTime(delay);
    m->setDes(des);
    m->setDir(turning);
}

void BossComTrackerLauncher::shoot(float dt, Vec2) {
    // The clock also runs while nothing is pending, so a count set after a long pause fires at
    // once.
    LauncherLastTime += dt;
    if (TrackerCount < 1 || LauncherLastTime <= LauncherInterval) return;
    LauncherLastTime = 0;
    // Spent before the launch, so a failed spawn still uses up a count.
    TrackerCount -= 1;
    recoil(Dir ? -kKick : kKick);
    launch(Dir ? 45.0f : -45.0f, Dir, Des, kTrackDelay, false);
}

void BossComTrackerLauncher::shootForBothDir(float dt, Vec2) {
    if (!BothShoot) return;
    LauncherLastTime += dt;
    if (TrackerCount < 1) {
        // The mode ends itself on the first call that finds the count used up; a new volley needs
        // both BothShoot and a count set again.
        BothShoot = false;
        return;
    }
    if (LauncherLastTime <= LauncherInterval) return;
    LauncherLastTime = 0;
    // One count pays for both missiles of the pair.
    TrackerCount -= 1;
    launch(45.0f, true, Des, kTrackDelay, true);
    recoil(-kKick);
    launch(-45.0f, false, Des, kTrackDelay, true);
    recoil(kKick);
}

void BossComTrackerLauncher::trackshoot() {
    if (!isAlive) return;
    // Replaces any pending count; the loop then brings it down to 0, leaving nothing for the timed
    // shots.
    TrackerCount = 2;
    for (int k = 2; k >= 1; --k) {
        Vec2 corner = sideCorner();
        float h = boss_shot::headingFromTo(muzzle(), corner);
        Vec2 dir = boss_shot::along(h);
        // For k = 2 the missile starts ahead of the muzzle, by up to 30 points across and 100 in
        // height; for k = 1 it starts at the muzzle.
        Vec2 at = muzzle() + Vec2(dir.x * 30.0f * float(k - 1), dir.y * 100.0f * float(k - 1));
        auto* m = dynamic_cast<BulletEnemyTrack*>(boss_shot::spawnEnemyShot(tbulletEnemyTrack, at, h));
        if (m) {
            if (BossType == tBossConglin) m->damage = boss_shot::damageOf(BossType, "PieBomb");
            m->setDes(corner);
        }
        TrackerCount = k - 1;
    }
}

void BossComTrackerLauncher::throwshoot(float dt) {
    // Counted before the checks, so the time since the last throw also builds up while the part
    // cannot throw.
    ThrowShootTime += dt;
    if (!isAlive || ThrowShootTime <= 1 || ThrowCount <= 0) return;
    ThrowShootTime = 0;
    ThrowCount -= 1;
    // It cycles 3, 2, 1, 3, ...: throwing never stops.
    if (ThrowCount == 0) ThrowCount = 3;
    Vec2 tank =
        Player::current() && Player::current()->body() ? Player::current()->body()->position() : Vec2();
    // Aims at the boss's own x and the tank's height, so the tank's sideways position plays no
    // part. Without a tank the height is 0.
    Vec2 target(parent() ? parent()->position().x : position().x, tank.y);
    float h = boss_shot::headingFromTo(muzzle(), target);
    float sx = boss_shot::along(h).x;
    TrackerCount = 2;
    for (int k = 2; k >= 1; --k) {
        // Only x is shifted: both bombs start at the same height, up to 80 points apart.
        Vec2 at = muzzle() + Vec2(sx * 80.0f * float(k - 1), 0);
        BulletBase* b = boss_shot::spawnEnemyShot(tbulletEnemyBomb, at, h);
        if (b && BossType == tBossConglin) b->damage = boss_shot::damageOf(BossType, "Rocket");
        TrackerCount = k - 1;
    }
}
