/*
 * Drives boss parts, guns and missile launchers, on a bare carrier and checks what they leave in
 * shared state: bullets, particles, effects and sprites. A test mounts a part through the fixture,
 * sets counts, clocks or HP, then calls the part's own methods or lets the scene run with
 * holdTicks, and reads back the shots of one bullet type. Bullets and effects live in shared
 * containers, so tests compare with a size taken earlier, and loops over boss types clear the
 * bullets and unmount the part before the next case. The last test needs no fixture and pins down
 * the heading convention that the expected positions rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_com_gun.h"
#include "game/bosses/boss_com_tracker_launcher.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_enemy_track.h"
#include "tests/game/bosses/boss_test_support.h"
#include "ui/kit/qal_sprite.h"

namespace {

using ih_test::kTick;

// Parts on a bare boss body standing at a known place on the field.
class BossPartScenario : public ih_test::BossWorld {
  protected:
    // The base world has to exist before the carrier is added. A failed ASSERT in SetUp skips the
    // test body but still runs TearDown, so carrier can be null there.
    void SetUp() override {
        BossWorld::SetUp();
        carrier = addBareCarrier("game/PingYuan.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
    }
    // Reverse order of SetUp: the carrier leaves the scene before the base world is taken down.
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        BossWorld::TearDown();
    }
    // Hooks the part up twice: as a child of the carrier node and as an entry in its parts list.
    // Whoever unmounts a part midway through a test has to undo both, as the loops do with
    // removeFromParent and parts.clear. Position and offset get the same value, so the part starts
    // at its rest place.
    template <class T>
    T* mount(T* part, Vec2 at, int bossType = tBossPingyuan) {
        part->setPosition(at);
        part->setPosOffset(at);
        part->setBossType(bossType);
        carrier->addChild(part, 0);
        carrier->addPart(part);
        return part;
    }
    BossComGun* gun(Vec2 at = kGunAt, int bossType = tBossPingyuan) {
        BossComGun* g = mount(BossComGun::create(), at, bossType);
        g->setNormalSprite("boss_chengshi_weapon.png");
        return g;
    }
    // Strict distance check that absorbs float rounding; positions built from sines and cosines
    // would rarely match exactly.
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    // Counts any running action, not just a flash, so it tells something only on a node with no
    // other action, such as a recoil.
    static bool flashing(eng::Node* n) { return n->runningActionCount() > 0; }

    // Carrier and gun offsets add up to the world position: 600 - 118 = 482 and 500 - 105 = 395,
    // so the default gun stands at (482, 395).
    static constexpr Vec2 kCarrierAt{600, 500};
    static constexpr Vec2 kGunAt{-118, -105};
    BossBase* carrier = nullptr;
};

TEST_F(BossPartScenario, GunVolleyLinesUpAlongItsRestAngleWithTheBossTypesDamage) {
    // The blood flag and the frame go together in these rows: true shows the bomb frame, false the
    // bean frame.
    struct Case {
        int bossType;
        float damage;
        bool blood;
        const char* frame;
    };
    // Damage entries from the boss tables; type 34 sets none, so the ball keeps its own.
    const Case cases[] = {{tBossPingyuan, 25, true, "enemy_weapon_bomb.png"},
                          {tBossXueShan, 10, false, "enemy_weapon_bean.png"},
                          {tBossShaMo, 40, false, "enemy_weapon_bean.png"},
                          {tBossConglin, 5, true, "enemy_weapon_bomb.png"},
                          {tBossGongChang, 1, true, "enemy_weapon_bomb.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossType);
        BulletCon::clearAll();
        BossComGun* g = gun(kGunAt, c.bossType);
        // Heading 180 points straight down. The point (700, 100) passed to update lies down and to
        // the right, so balls that keep angle 180 prove the gun doesn't aim at it.
        g->setNormalShootAngle(180);
        g->setShootBallCount(3);
        g->update(kTick, 0, {700, 100});
        EXPECT_EQ(g->getShootBallCount(), 0);
        EXPECT_TRUE(near(g->getFireOffset(), {0, -17}));
        // The muzzle sits 17 along the heading from the gun, here at (482, 378).
        Vec2 m = kCarrierAt + kGunAt + Vec2(0, -17);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 3u);
        // The volley is laid out in one frame, farthest ball first, 50 apart: y is 278, then 328,
        // then 378 at the muzzle itself.
        const Vec2 expected[] = {m + Vec2(0, -100), m + Vec2(0, -50), m};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(near(balls[i]->position(), expected[i])) << i;
            EXPECT_FLOAT_EQ(balls[i]->angle, 180);
            EXPECT_EQ(balls[i]->owner, oEnemy);
            EXPECT_FLOAT_EQ(balls[i]->damage, c.damage);
            EXPECT_EQ(balls[i]->isBlood, c.blood);
            auto* body = static_cast<eng::Sprite*>(balls[i]->sprite);
            EXPECT_TRUE(body->showsFrame(eng::SpriteFrameCache::shared().find(c.frame)));
        }
        // Nothing pending: the next frame fires nothing.
        g->update(kTick, 0, {700, 100});
        EXPECT_EQ(shots(tbulletBall).size(), 3u);
        // The next case mounts a new gun at the same spot, so the old one must leave both the node
        // tree and the parts list.
        g->removeFromParent(true);
        carrier->parts.clear();
    }
}

// Each ball takes one off the count, so 2.5 goes 2.5, 1.5, 0.5 and gives three balls without ever
// hitting exactly zero. The count must then read 0, not -0.5. A negative count fires nothing and
// is also reset to 0.
TEST_F(BossPartScenario, FractionalVolleyCountEndsInsteadOfSpinning) {
    BossComGun* g = gun();
    g->setNormalShootAngle(225);
    g->setShootBallCount(2.5f);
    g->shootNormal(kTick, {});
    EXPECT_EQ(shots(tbulletBall).size(), 3u);
    EXPECT_EQ(g->getShootBallCount(), 0);
    g->setShootBallCount(-2);
    g->shootNormal(kTick, {});
    EXPECT_EQ(shots(tbulletBall).size(), 3u);
    EXPECT_EQ(g->getShootBallCount(), 0);
}

TEST_F(BossPartScenario, HighSpeedLineUsesTheLastMuzzleAndFiresEvenFromAWreck) {
    BossComGun* g = gun();
    g->setNormalShootAngle(135);
    g->shootNormal(kTick, {});  // leaves the muzzle 17 along the rest angle
    // The muzzle is expected along 135 although the line is fired along 200: shootHighSpeed must
    // reuse the stored fire offset, not derive one from its own angle. The offset is about (12,
    // -12), which puts the muzzle near (494, 383).
    Vec2 dir = boss_shot::along(135);
    Vec2 m = kCarrierAt + kGunAt + dir * 17.0f;
    // Set after shootNormal, so the flag as it stands at the moment of firing has to reach the
    // balls; this boss type gives blood balls otherwise.
    g->setIsBulletBlood(false);
    g->isAlive = false;
    g->shootHighSpeed(3, 200);
    std::vector<BulletBase*> balls = shots(tbulletBall);
    ASSERT_EQ(balls.size(), 3u);
    Vec2 line = boss_shot::along(200);
    for (int i = 0; i < 3; ++i) {
        // Same layout as the normal volley: the first ball is 100 ahead, the second 50, the last
        // at the muzzle.
        EXPECT_TRUE(near(balls[size_t(i)]->position(), m + line * float(2 - i) * 50.0f)) << i;
        EXPECT_FLOAT_EQ(balls[size_t(i)]->angle, 200);
        EXPECT_FLOAT_EQ(balls[size_t(i)]->damage, 25);  // "HighSpeed"
        EXPECT_FALSE(balls[size_t(i)]->isBlood);
    }
    // A broken gun's own update no longer fires its volley.
    g->setShootBallCount(2);
    g->update(kTick, 0, {});
    EXPECT_EQ(shots(tbulletBall).size(), 3u);
}

// The return value of hurt means "this hit broke the part", not "this hit counted". A part not yet
// hurtable ignores damage, with no flash and no smoke, but one with 0 HP breaks even without
// setCanBeHurt.
TEST_F(BossPartScenario, HitOnAPartNotYetHurtableChangesNothingUnlessItIsAlreadySpent) {
    BossComGun* g = gun();
    g->setHP(500);
    EXPECT_FALSE(g->hurt(400));
    EXPECT_FLOAT_EQ(g->getHP(), 500);
    EXPECT_TRUE(g->isAlive);
    EXPECT_FALSE(flashing(g->normalSprite));
    // Taken after the ignored hit, so the one extra particle below belongs to the spent gun alone.
    size_t smoke = EffectCon::shared()->particles.size();
    // A part whose table gave it no HP breaks on the first hit that reaches it.
    BossComGun* spent = gun({100, -105});
    spent->setHP(0);
    EXPECT_TRUE(spent->hurt(1));
    EXPECT_FALSE(spent->isAlive);
    EXPECT_EQ(EffectCon::shared()->particles.size(), smoke + 1);
    EXPECT_FALSE(spent->hurt(1));
}

TEST_F(BossPartScenario, BreakingHitSmokesSwapsToTheWreckAndExplodesOnTheBoss) {
    BossComGun* g = gun();
    g->setBrokenSprite("boss_chengshi_body_1_dirt1.png");
    g->setHP(100);
    g->setCanBeHurt(true);
    // A plain child of the carrier, not a part, to show that a hit on the gun also flashes the
    // boss's own sprites.
    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_chengshi_body_1.png");
    carrier->addChild(body, -1);

    // 100 - 60 leaves 40, so the gun survives; the second hit of 60 exceeds what is left and
    // breaks it.
    EXPECT_FALSE(g->hurt(60));
    EXPECT_FLOAT_EQ(g->getHP(), 40);
    // The whole boss flashes: the body sprite and the gun's own sprites.
    EXPECT_TRUE(flashing(body));
    EXPECT_TRUE(flashing(g->normalSprite));
    EXPECT_TRUE(flashing(g->brokenSprite));
    // Three ticks in, the tint must still be visible; after eight in all the colour must be back
    // to full white, or the boss would stay tinted.
    holdTicks(3);
    EXPECT_LT(body->color().g, 255);
    holdTicks(5);
    EXPECT_EQ(body->color(), (eng::Color3B{255, 255, 255}));

    EffectCon* fx = EffectCon::shared();
    size_t particles = fx->particles.size();
    EXPECT_TRUE(g->hurt(60));
    EXPECT_FALSE(g->isAlive);
    // The intact look is gone; the wreck stays.
    EXPECT_EQ(g->normalSprite, nullptr);
    ASSERT_NE(g->brokenSprite, nullptr);
    EXPECT_EQ(g->brokenSprite->parent(), g);
    ASSERT_EQ(fx->particles.size(), particles + 1);
    EXPECT_EQ(fx->particles.back()->parent(), game);
    // The smoke hangs on the scene, so its position is in world coordinates. The explosions
    // checked after die() hang on the carrier and are compared with the bare offset instead.
    EXPECT_TRUE(near(fx->particles.back()->position(), kCarrierAt + kGunAt));
    // Only the first breaking hit counts.
    EXPECT_FALSE(g->hurt(60));

    size_t effects = fx->effects.size();
    g->die();
    // Ten explosions scattered in a box of 70 by 56 either way around the gun; the extra 0.001
    // covers float rounding.
    ASSERT_EQ(fx->effects.size(), effects + 10);
    for (size_t i = effects; i < fx->effects.size(); ++i) {
        eng::Sprite* e = fx->effects[i].get();
        EXPECT_EQ(e->parent(), carrier);
        EXPECT_LE(std::fabs(e->position().x - kGunAt.x), 70.001f);
        EXPECT_LE(std::fabs(e->position().y - kGunAt.y), 56.001f);
    }
    // Half-second smoke over the wreck, on the scene, for as long as the part stands.
    particles = fx->particles.size();
    // A half second is 30 ticks, so the checks at 29 and 31 bracket the first puff, and 61 brings
    // the second. holdTicks can't be calling the gun's update here, since that would add smoke on
    // each frame.
    holdTicks(29);
    EXPECT_EQ(fx->particles.size(), particles);
    holdTicks(2);
    ASSERT_EQ(fx->particles.size(), particles + 1);
    EXPECT_EQ(fx->particles.back()->parent(), game);
    EXPECT_EQ(fx->particles.back()->localZ(), 99);
    holdTicks(30);
    EXPECT_EQ(fx->particles.size(), particles + 2);
}

// This smoke comes from update itself, one particle per call once isAlive is false, and is
// separate from the half-second smoke that runs on the scene's clock.
TEST_F(BossPartScenario, BrokenPartSmokesEveryFrameItsBossUpdatesIt) {
    BossComGun* g = gun();
    EffectCon* fx = EffectCon::shared();
    size_t before = fx->particles.size();
    g->update(kTick, 0, {});
    EXPECT_EQ(fx->particles.size(), before);
    g->isAlive = false;
    for (int i = 0; i < 3; ++i) g->update(kTick, 0, {});
    EXPECT_EQ(fx->particles.size(), before + 3);
}

TEST_F(BossPartScenario, SpriteSettersSetRadiusAnchorsAndTheWreckLeavesRadiusAlone) {
    BossComGun* g = mount(BossComGun::create(), kGunAt);
    EXPECT_FLOAT_EQ(g->radius, 30);
    g->setNormalSprite("boss_chengshi_weapon.png");
    eng::Size s = g->normalSprite->contentSize();
    // A quarter of width plus height is half their average: a 60 by 40 sprite would give 25. It
    // replaces the default of 30.
    EXPECT_FLOAT_EQ(g->radius, (s.width + s.height) / 4);
    EXPECT_EQ(g->normalSprite->anchor(), Vec2(0.5f, 0.85f));
    EXPECT_EQ(g->normalSprite->localZ(), 1);
    float r = g->radius;
    g->setBrokenSprite("boss_chengshi_helicopter1.png");
    EXPECT_FLOAT_EQ(g->radius, r);
    EXPECT_EQ(g->brokenSprite->localZ(), 0);
    // A new intact look replaces the old one instead of piling up.
    g->setNormalSprite("boss_chengshi_weapon.png");
    int intact = 0;
    // Intact sprites sit at z 1 and the wreck at z 0, so counting children at z 1 finds any
    // leftover intact sprite.
    for (eng::Node* c : g->children())
        if (c->localZ() == 1) ++intact;
    EXPECT_EQ(intact, 1);

    BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), {215, 0});
    EXPECT_FLOAT_EQ(l->radius, 100);
    l->setDir(true);
    l->setNormalSprite("boss_chengshi_weapon.png", true);
    EXPECT_TRUE(l->normalSprite->isFlippedX());
    EXPECT_EQ(l->normalSprite->anchor(), Vec2(0.5f, 0.75f));
    // The offset is set before the sprite is made, and the sprite has to appear there.
    // setNormal2Sprite takes no flip argument, so its flip must come from state set earlier.
    l->setN2PosOffset({12, -8});
    l->setNormal2Sprite("boss_chengshi_weapon.png");
    EXPECT_TRUE(l->normal2Sprite->isFlippedX());
    EXPECT_EQ(l->normal2Sprite->position(), Vec2(12, -8));
    EXPECT_EQ(l->normal2Sprite->localZ(), 3);
}

// Without this the mode would stay on with nothing left to fire.
TEST_F(BossPartScenario, LauncherForBothSidesWithNoCountSwitchesOffAndFiresNothing) {
    BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), {215, 0});
    l->setTrackerCount(0);
    l->setBothShoot(true);
    l->shootForBothDir(kTick, {});
    EXPECT_FALSE(l->getBothShoot());
    EXPECT_TRUE(shots(tbulletEnemyTrack).empty());
}

TEST_F(BossPartScenario, PlainBossLaunchFiresAtOnceThenAQuarterSecondLaterThenStops) {
    BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), {215, 0});
    l->setDir(false);
    // As a long idle leaves it: the first missile goes at once.
    l->setLauncherLastTime(3);
    l->setDes({400, 60});
    l->setTrackerCount(2);
    l->setBothShoot(true);
    std::vector<int> fired;
    for (int t = 1; t <= 60; ++t) {
        // Records the ticks on which the number of missiles grew, not how many were added, as one
        // launch may send more than one.
        size_t before = shots(tbulletEnemyTrack).size();
        l->update(kTick, 0, {});
        if (shots(tbulletEnemyTrack).size() != before) fired.push_back(t);
    }
    // Both timers add to one clock, so the second launch comes after a quarter of the interval.
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], 1);
    // From tick 1 to tick 16 is 15 ticks, a quarter of a second; the tolerance of one tick allows
    // for rounding in the summed clock.
    EXPECT_NEAR(fired[1], 16, 1);
    EXPECT_FALSE(l->getBothShoot());
    EXPECT_EQ(l->getTrackerCount(), 0);
    std::vector<BulletBase*> m = shots(tbulletEnemyTrack);
    ASSERT_GE(m.size(), 2u);
    EXPECT_FLOAT_EQ(m[0]->angle, -45);
    // Only the launcher's update is called in the loop, so neither the missiles nor the recoil
    // move, and both launches still show the start point (815, 500).
    for (BulletBase* b : m) {
        auto* t = static_cast<BulletEnemyTrack*>(b);
        EXPECT_EQ(t->getDes(), Vec2(400, 60));
        EXPECT_FLOAT_EQ(t->getDelayTime(), 0.25f);
        EXPECT_EQ(t->owner, oEnemy);
        EXPECT_TRUE(near(t->position(), kCarrierAt + Vec2(215, 0)));
    }
}

TEST_F(BossPartScenario, BothSidesShotSendsAPairForOneCountWithThePlainBossDamage) {
    BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), {215, 0});
    l->setDes({400, 60});
    l->setTrackerCount(1);
    l->setBothShoot(true);
    // Places the clock just short of the launch: one tick brings it to about 0.417 and fires
    // nothing, another 0.1 brings it to about 0.517 and fires. The clock then restarts from 0
    // rather than keeping the remainder.
    l->setLauncherLastTime(0.4f);
    l->shootForBothDir(kTick, {});
    EXPECT_TRUE(shots(tbulletEnemyTrack).empty());
    l->shootForBothDir(0.1f, {});
    std::vector<BulletBase*> m = shots(tbulletEnemyTrack);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(l->getTrackerCount(), 0);
    EXPECT_FLOAT_EQ(l->getLauncherLastTime(), 0);
    struct Want {
        float heading;
        bool dir;
    };
    const Want want[] = {{45, true}, {-45, false}};
    for (size_t i = 0; i < 2; ++i) {
        auto* t = static_cast<BulletEnemyTrack*>(m[i]);
        EXPECT_FLOAT_EQ(t->angle, want[i].heading) << i;
        EXPECT_EQ(t->getDir(), want[i].dir) << i;
        EXPECT_FLOAT_EQ(t->damage, 30) << i;  // "Tracker" of 35
        EXPECT_EQ(t->getDes(), Vec2(400, 60));
    }
    // The two recoils cancel: the rack stays in place.
    holdTicks(25);
    EXPECT_NEAR(l->position().x, 215, 1e-3);
    // The spent count switches the mode off on the next call.
    l->shootForBothDir(kTick, {});
    EXPECT_FALSE(l->getBothShoot());
}

TEST_F(BossPartScenario, LauncherSingleShotRecoilsAndTakesTheTrackerDamageOfItsTypes) {
    struct Case {
        int bossType;
        bool dir;
        float heading;
        float kick;
        float damage;
    };
    // Read from a fresh missile rather than written as a number, because the last type sets no
    // tracker damage and the missile keeps its default.
    const float ownDamage = BulletEnemyTrack::create(oEnemy)->damage;
    // The kick is opposite to the sideways part of the heading: a missile going right at 45 pushes
    // the rack from x 215 towards 185, one going left pushes it towards 245.
    const Case cases[] = {{tBossGongChang, true, 45, -30, 40},
                          {tBossShaMo, false, -45, 30, 40},
                          {tBossXueShan, false, -45, 30, ownDamage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossType);
        BulletCon::clearAll();
        BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), {215, 0}, c.bossType);
        l->setDir(c.dir);
        l->setTrackerCount(1);
        l->shoot(kTick, {});
        std::vector<BulletBase*> m = shots(tbulletEnemyTrack);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_FLOAT_EQ(m[0]->angle, c.heading);
        EXPECT_FLOAT_EQ(m[0]->damage, c.damage);
        EXPECT_TRUE(near(m[0]->position(), kCarrierAt + Vec2(215, 0)));
        // Kicked back within a few ticks, home again after the 0.3 s of the recoil.
        holdTicks(3);
        EXPECT_NEAR(l->position().x - 215, c.kick, 3);
        holdTicks(17);
        EXPECT_NEAR(l->position().x, 215, 1e-3);
        // The count is spent: nothing more.
        l->shoot(1, {});
        EXPECT_EQ(shots(tbulletEnemyTrack).size(), 1u);
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

// The count read after each throw runs 2, 1, then 3 instead of 0, then 2, so it starts at 3 and
// refills on reaching zero. Each throw adds two bombs, and the tracker count stays at 0
// throughout.
TEST_F(BossPartScenario, ThrowingNeverStopsAndCyclesItsCount) {
    BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), {-200, 0}, tBossConglin);
    std::vector<int> throws;
    std::vector<float> counts;
    for (int t = 1; t <= 60 * 5; ++t) {
        size_t before = shots(tbulletEnemyBomb).size();
        l->throwshoot(kTick);
        if (shots(tbulletEnemyBomb).size() != before) {
            throws.push_back(t);
            counts.push_back(l->getThrowCount());
            EXPECT_EQ(shots(tbulletEnemyBomb).size(), before + 2);
        }
    }
    ASSERT_EQ(throws.size(), 4u);
    // With about 61 ticks between throws, 300 ticks hold four; the gap is one tick over a full
    // second.
    for (size_t i = 1; i < throws.size(); ++i) EXPECT_NEAR(throws[i] - throws[i - 1], 61, 1);
    EXPECT_EQ(counts, (std::vector<float>{2, 1, 3, 2}));
    EXPECT_EQ(l->getTrackerCount(), 0);
    for (BulletBase* b : shots(tbulletEnemyBomb)) EXPECT_FLOAT_EQ(b->damage, 10);  // "Rocket" of 39
    // A broken launcher throws nothing.
    l->isAlive = false;
    size_t n = shots(tbulletEnemyBomb).size();
    // 120 ticks are longer than one gap, so a working launcher would have thrown by now.
    for (int t = 0; t < 120; ++t) l->throwshoot(kTick);
    EXPECT_EQ(shots(tbulletEnemyBomb).size(), n);
}

TEST_F(BossPartScenario, CornerShotsGoToTheBottomCornerOnThePartsSide) {
    struct Case {
        Vec2 at;
        Vec2 corner;
    };
    const Case cases[] = {{{-200, 0}, {0, 0}}, {{200, 0}, {1365, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        BulletCon::clearAll();
        BossComTrackerLauncher* l = mount(BossComTrackerLauncher::create(), c.at, tBossConglin);
        l->trackshoot();
        std::vector<BulletBase*> m = shots(tbulletEnemyTrack);
        ASSERT_EQ(m.size(), 2u);
        // From (400, 500) to the corner (0, 0) the heading is about -141 degrees; from (800, 500)
        // to (1365, 0) it is about 131.5.
        float h = boss_shot::headingFromTo(kCarrierAt + c.at, c.corner);
        for (BulletBase* b : m) {
            EXPECT_EQ(static_cast<BulletEnemyTrack*>(b)->getDes(), c.corner);
            EXPECT_NEAR(b->angle, h, 1e-3);
            EXPECT_FLOAT_EQ(b->damage, 10);  // "PieBomb"
        }
        // The first of the pair stands further along the heading.
        Vec2 dir = boss_shot::along(h);
        // The lead is scaled per axis, 30 across and 100 up or down, so it isn't exactly on the
        // heading. For the left part it is about (-18.7, -78.1).
        EXPECT_TRUE(near(m[0]->position(), kCarrierAt + c.at + Vec2(dir.x * 30, dir.y * 100)));
        EXPECT_TRUE(near(m[1]->position(), kCarrierAt + c.at));
        EXPECT_EQ(l->getTrackerCount(), 0);
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

// Headings run clockwise from straight up: 0 is up, 90 right, 180 down. The along vector is
// therefore (sin h, cos h), not the usual cosine first.
TEST(BossShot, HeadingPointsFromOnePointToAnother) {
    struct Case {
        Vec2 from, to;
        float heading;
    };
    const Case cases[] = {{{0, 100}, {0, 0}, -180},
                          {{0, 0}, {0, 100}, 0},
                          {{0, 0}, {100, 0}, 90},
                          {{0, 0}, {-100, 0}, -90},
                          {{0, 0}, {100, -100}, 135}};
    for (const Case& c : cases) {
        float h = boss_shot::headingFromTo(c.from, c.to);
        Vec2 d = boss_shot::along(h);
        // Divides by the distance, so a new case needs two different points.
        Vec2 want = (c.to - c.from) * (1.0f / (c.to - c.from).length());
        // Compares modulo a full turn: 180 against -180 differs by 360, and the remainder is 0.
        EXPECT_NEAR(std::remainder(h - c.heading, 360.0f), 0, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(d.x, want.x, 1e-5);
        EXPECT_NEAR(d.y, want.y, 1e-5);
    }
}

}  // namespace
