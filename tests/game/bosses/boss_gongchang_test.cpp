/*
 * Checks the factory boss in two ways: focused scenarios that step it frame by frame in a small
 * world, and one whole fight played through the game with a finger on the screen. Most focused
 * scenarios start past the entry, set HP or timers by hand, run some frames and compare bullets,
 * sprites and part states with expected frame numbers. Bosses and bullets sit in shared global
 * lists, so loops that build several bosses clear the old ones first. Boss frames and the
 * projectile pass are separate calls, which lets a test read a bullet's launch position long after
 * it was fired.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/random_engine.h"
#include "engine/app/headless.h"
#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/game/bosses/gongchang_test_support.h"

namespace {

using ih_test::kTick;

// Helpers on top of the factory world. They find out what was fired by comparing the bullet lists
// before and after a frame, so the boss itself needs no hooks for the tests.
class BossGongChangScenario : public ih_test::GongChangWorld {
  protected:
    // What the boss fired over some frames, by kind; the frame numbers count from 1.
    struct Timeline {
        // Frame numbers, one entry per frame in which something of that kind appeared. Two
        // missiles launched in the same frame give one entry, so the list sizes count launches and
        // not bullets.
        std::vector<int> beanBursts, bloodBursts, beams, missiles;
        int beanBalls = 0, bloodBalls = 0;
    };
    // Steps the boss one frame at a time and records what is new. This relies on new bullets
    // joining the end of the list and on none being removed while it runs: a removal in the same
    // frame as a launch would hide the launch.
    Timeline play(BossGongChang* b, int n, Vec2 aim = Vec2(-1, -1)) {
        Timeline t;
        for (int i = 1; i <= n; ++i) {
            size_t balls = shots(tbulletBall).size(), lasers = beams().size(),
                   missiles = shots(tbulletEnemyTrack).size();
            frames(b, 1, aim);
            std::vector<BulletBase*> all = shots(tbulletBall);
            int bean = 0, blood = 0;
            // Starting at the old count looks at this frame's balls alone. With 6 balls before and
            // 9 after, indexes 6 to 8 are sorted into shootable and plain ones.
            for (size_t k = balls; k < all.size(); ++k) (all[k]->isBlood ? blood : bean) += 1;
            if (bean) t.beanBursts.push_back(i);
            if (blood) t.bloodBursts.push_back(i);
            t.beanBalls += bean;
            t.bloodBalls += blood;
            if (beams().size() > lasers) t.beams.push_back(i);
            if (shots(tbulletEnemyTrack).size() > missiles) t.missiles.push_back(i);
        }
        return t;
    }
    // A null sprite gives false instead of a crash, so a missing sprite shows up as a failed
    // expectation.
    static bool shows(eng::Sprite* s, const char* frame) {
        return s && s->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }
    // Uses the cannon's current position and not its resting offset, because the laser attack
    // lifts and drops the cannons. For a resting left cannon this is the boss position plus (-100,
    // -130) plus (0, -40), that is (-100, -170) from the boss.
    Vec2 muzzleOf(BossGongChang* b, BossComMinorCannon* c) const {
        return b->position() + c->position() + c->getFireOffset();
    }
    // Sets the HP to a fraction of the full amount.
    static void setHpFraction(BossGongChang* b, float f) { b->HP = b->maxHP * f; }
    // Runs a laser attack up to the frame its beams are out.
    void runUntilBeams(BossGongChang* b, Vec2 aim) {
        // Stops on the frame that brings the second beam. The cap of 400 frames is well over the
        // three-second charge, but reaching it is silent, so callers check the number of beams
        // themselves.
        for (int i = 0; i < 400 && beams().size() < 2; ++i) frames(b, 1, aim);
    }
};

TEST_F(BossGongChangScenario, BuildsItsBodyGearsOverlaysAndFivePartsFromTheFactoryTable) {
    // The type must also resolve through the manager's own creation call. The reference holds this
    // extra boss until the test ends, apart from the spawned one checked below.
    eng::RefPtr<BossBase> made(BossCon::create(tBossGongChang));
    EXPECT_NE(dynamic_cast<BossGongChang*>(made.get()), nullptr);

    BossGongChang* b = spawnFactory();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossGongChang);
    EXPECT_FLOAT_EQ(b->HP, 15000);
    EXPECT_FLOAT_EQ(b->maxHP, 15000);
    EXPECT_FLOAT_EQ(b->speed, 250);
    EXPECT_FLOAT_EQ(b->radius, 100);
    EXPECT_EQ(b->getStarPos(), stand());
    EXPECT_EQ(b->getState(), BossGongChang::GongChangNormal);
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_EQ(b->getYDir(), 0);
    EXPECT_EQ(b->getMainCannonOffset(), Vec2(0, 38.75f));
    EXPECT_FLOAT_EQ(b->getMainCannonShootInterval(), 1.5f);
    // The main cannon's counter starts equal to its interval, so it is due at once. The laser and
    // launcher counters start at zero and have to run their full 8 and 5 seconds first.
    EXPECT_FLOAT_EQ(b->getMainCannonShootLastTime(), 1.5f);
    EXPECT_EQ(b->getLeftLaserOffset(), Vec2(-100, -130));
    EXPECT_EQ(b->getRightLaserOffset(), Vec2(100, -130));
    EXPECT_FLOAT_EQ(b->getLaserShootInterval(), 8);
    EXPECT_FLOAT_EQ(b->getLaserShootLastTime(), 0);
    EXPECT_FLOAT_EQ(b->getLeftLauncherLaunchInterval(), 5);
    EXPECT_FLOAT_EQ(b->getLeftLauncherLaunchLastTime(), 0);
    EXPECT_EQ(b->getLeftLauncherOffset(), Vec2(-205, 37));
    EXPECT_FLOAT_EQ(b->getRightLauncherLaunchInterval(), 5);
    EXPECT_FLOAT_EQ(b->getRightLauncherLaunchLastTime(), 0);
    EXPECT_EQ(b->getRightLauncherOffset(), Vec2(205, 37));
    EXPECT_FLOAT_EQ(b->getLaserWaitTime(), 1);
    EXPECT_FLOAT_EQ(b->getLaserTime(), 0);
    EXPECT_FLOAT_EQ(b->getScatterWaitTime(), 10);
    EXPECT_FLOAT_EQ(b->getScatterAngle(), 135);
    EXPECT_FALSE(b->getIsTurn() || b->getIsScatterBlood() || b->getIsLaser());
    EXPECT_FLOAT_EQ(b->laserThreshold1, 0.8f);
    EXPECT_FLOAT_EQ(b->laserThreshold2, 0.5f);
    EXPECT_FLOAT_EQ(b->laserThreshold3, 0.3f);
    EXPECT_FLOAT_EQ(b->laserThreshold4, 0.1f);

    ASSERT_NE(b->sprite, nullptr);
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(b->sprite), "boss_gongchang_body_1.png"));
    EXPECT_EQ(b->sprite->localZ(), 0);
    // The gear pairs are not exact mirror images: -72 stands against 75 and -31 against 34. The
    // right side can't be worked out by flipping the sign of the left.
    const Vec2 gearAt[4] = {{-72, 80}, {75, 80}, {-31, 104}, {34, 104}};
    eng::Sprite* gears[4] = {b->gearSprite1, b->gearSprite2, b->gearSprite3, b->gearSprite4};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shows(gears[i], "boss_gongchang_body_2.png"));
        EXPECT_EQ(gears[i]->position(), gearAt[i]);
        EXPECT_EQ(gears[i]->localZ(), 0);
    }

    // The dirt pictures exist from the start but stay hidden until the part they belong to is
    // lost. Each side pair shares one picture, flipped for the right side.
    struct Overlay {
        eng::Sprite* s;
        const char* frame;
        int depth;
        bool flipped;
    };
    const Overlay overlays[] = {{b->leftLauncherDirt, "boss_gongchang_body_3_dirt_1.png", 1, false},
                                {b->rightLauncherDirt, "boss_gongchang_body_3_dirt_1.png", 1, true},
                                {b->leftCannonDirt, "boss_gongchang_body_1_dirt.png", 2, false},
                                {b->rightCannonDirt, "boss_gongchang_body_1_dirt.png", 2, true}};
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(o.frame);
        EXPECT_TRUE(shows(o.s, o.frame));
        EXPECT_FALSE(o.s->isVisible());
        EXPECT_EQ(o.s->position(), Vec2(0, 0));
        EXPECT_EQ(o.s->localZ(), o.depth);
        EXPECT_EQ(o.s->isFlippedX(), o.flipped);
    }

    struct Part {
        BossComponentBase* part;
        const char* frame;
        Vec2 at;
        float hp;
        int depth;
        Vec2 muzzle;
    };
    // The order of the rows matters, since row i is compared with entry i of the boss's part list.
    // Both launchers have the same muzzle offset (40, 80), which is not mirrored from left to
    // right.
    const Part want[] = {
        {b->leftMinorCannon, "boss_gongchang_weapon_2.png", {-100, -130}, 4000, 0, {0, -40}},
        {b->rightMinorCannon, "boss_gongchang_weapon_3.png", {100, -130}, 4000, 0, {0, -40}},
        {b->leftTrackerLauncher, "boss_gongchang_body_3.png", {-205, 37}, 2000, -1, {40, 80}},
        {b->rightTrackerLauncher, "boss_gongchang_body_3.png", {205, 37}, 2000, -1, {40, 80}},
        // The main cannon keeps the part's own HP.
        {b->mainCannon, "boss_gongchang_weapon_1_1.png", {0, 38.75f}, 100, 3, {0, -80}},
    };
    ASSERT_EQ(b->parts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Part& w = want[i];
        ASSERT_NE(w.part, nullptr);
        // The named pointer and the list entry must be the same object, so that damage done
        // through the list is seen by code that uses the name.
        EXPECT_EQ(b->parts[i].get(), w.part);
        EXPECT_EQ(w.part->parent(), b);
        EXPECT_EQ(w.part->position(), w.at);
        EXPECT_EQ(w.part->getPosOffset(), w.at);
        EXPECT_FLOAT_EQ(w.part->HP, w.hp);
        EXPECT_EQ(w.part->localZ(), w.depth);
        EXPECT_TRUE(shows(w.part->normalSprite, w.frame));
        EXPECT_EQ(w.part->getFireOffset(), w.muzzle);
        EXPECT_EQ(w.part->getBossType(), tBossGongChang);
        // Parts begin closed to damage. They open once the entry is over, which the next scenario
        // checks.
        EXPECT_FALSE(w.part->getCanBeHurt());
    }
    // Both launchers use the same two pictures. The direction flag flips the cap, and the cap's
    // shift changes sign with it: 8 on the left, -8 on the right.
    struct Drum {
        BossComTrackerLauncher* l;
        bool dir;
        Vec2 capShift;
    };
    for (const Drum& d :
         {Drum{b->leftTrackerLauncher, false, {8, 0}}, Drum{b->rightTrackerLauncher, true, {-8, 0}}}) {
        SCOPED_TRACE(d.dir);
        EXPECT_EQ(d.l->getDir(), d.dir);
        EXPECT_EQ(d.l->getN2PosOffset(), d.capShift);
        EXPECT_TRUE(shows(d.l->normal2Sprite, "boss_gongchang_body_4.png"));
        EXPECT_EQ(d.l->normal2Sprite->position(), d.capShift);
        EXPECT_EQ(d.l->normal2Sprite->isFlippedX(), d.dir);
        EXPECT_TRUE(d.l->autoFire);
        // Its own missile beat stays the part's; the boss keeps the five-second one.
        EXPECT_FLOAT_EQ(d.l->getLauncherInterval(), 0.5f);
    }
    EXPECT_TRUE(shows(b->mainCannon->normal2Sprite, "boss_gongchang_weapon_1_2.png"));
    EXPECT_EQ(b->mainCannon->normalSprite->anchor(), Vec2(0.5f, 0.75f));
    EXPECT_EQ(b->mainCannon->normal2Sprite->anchor(), Vec2(0.5f, 0.75f));
    EXPECT_EQ(b->mainCannon->getN2PosOffset(), Vec2(0, 0));
}

TEST_F(BossGongChangScenario, EntersToItsStandThenPatrolsSideToSideBouncingAtHalfItsWidth) {
    BossGongChang* b = spawnFactory();
    ASSERT_NE(b, nullptr);
    // Through the manager, as the game runs it: warning and entry take ten seconds.
    bossTicks(10 * 60 - 2);
    // After 598 ticks the boss must still be held, and after 601 it must be free. The two checks
    // together pin the end of the entry to a window of three ticks.
    EXPECT_FALSE(b->CanMoveNormal);
    EXPECT_TRUE(near(b->position(), stand(), 0.5f));
    bossTicks(3);
    ASSERT_TRUE(b->CanMoveNormal);
    for (auto& part : b->parts) {
        if (part.get() != b->mainCannon) {
            EXPECT_TRUE(part->getCanBeHurt());
        }
    }
    // The main cannon closes itself again on its own frame.
    EXPECT_FALSE(b->mainCannon->getCanBeHurt());

    const float half = 280, W = win.width;
    // Each bound starts at the far side, so the first sampled position replaces both.
    float lo = W, hi = 0;
    int turns = 0, dir = b->getXDir();
    // Six seconds at speed 250 make about 1500 units of travel. That has to be enough for two
    // turns, or one of the bounds below would never be reached.
    for (int i = 0; i < 6 * 60; ++i) {
        float y = b->position().y;
        frames(b, 1);
        ASSERT_FLOAT_EQ(b->position().y, y);
        lo = std::min(lo, b->position().x);
        hi = std::max(hi, b->position().x);
        // The comma puts both the count and the new direction under the if. Without the update of
        // dir, one bounce would be counted again on each frame after it.
        if (b->getXDir() != dir) ++turns, dir = b->getXDir();
    }
    EXPECT_GE(turns, 2);
    // The boss turns after crossing the limit, so it may overshoot by up to one frame's step,
    // about 4 units at speed 250.
    EXPECT_NEAR(lo, half, 250 * kTick + 0.1f);
    EXPECT_NEAR(hi, W - half, 250 * kTick + 0.1f);
}

TEST_F(BossGongChangScenario, MainCannonFiresItsDoubleBurstOnTheFirstFrameThenEveryOneAndAHalfSeconds) {
    BossGongChang* b = spawnFactory();
    ASSERT_NE(b, nullptr);
    // Skips the entry by hand instead of using the ready-made fighting boss, whose first burst
    // comes only after a full interval. Here the main cannon's counter keeps its starting 1.5 s,
    // which is what this scenario is about. The running actions are stopped so that no entry move
    // pulls the boss away from the position set below.
    b->stopAllActions();
    b->WaitTime = 0;
    b->EnterTime = 100;
    b->setPosition(stand());
    // Direction zero holds the boss in place while it fires.
    b->setXDir(0);
    // Armed on the very first frame: three beans on the next frame, three shootable balls half a
    // second later.
    Timeline t = play(b, 100);
    ASSERT_GE(t.beanBursts.size(), 2u);
    EXPECT_EQ(t.beanBursts[0], 2);
    ASSERT_GE(t.bloodBursts.size(), 1u);
    EXPECT_NEAR(t.bloodBursts[0], 32, 1);
    // The interval of 90 frames plus one puts the second burst near frame 93.
    EXPECT_NEAR(t.beanBursts[1], 2 + 91, 1);
    for (BulletBase* ball : shots(tbulletBall)) {
        EXPECT_FLOAT_EQ(ball->damage, 30);
        EXPECT_EQ(ball->owner, oEnemy);
    }
    // The total depends on how many bursts fit into the run, so it is checked as whole groups of
    // three.
    EXPECT_EQ(t.beanBalls % 3, 0);
    // The second pair's shootable half would come near frame 93 + 30 = 123, after the run of 100
    // frames has ended. One such burst of three is therefore the exact total.
    EXPECT_EQ(t.bloodBalls, 3);
}

TEST_F(BossGongChangScenario, PatrolFiresBurstsMissilesAndASingleBeamOnTheirOwnBeats) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    // In 540 frames the beans come near 91, 181, 272, 362 and 453, and the last shootable half
    // near 483. A sixth pair would start near 543, just past the end, so five of each is exact.
    Timeline t = play(b, 9 * 60);
    // A burst pair every 1.5 s, each pair three beans then three shootable balls 0.5 s later.
    ASSERT_EQ(t.beanBursts.size(), 5u);
    ASSERT_EQ(t.bloodBursts.size(), 5u);
    EXPECT_NEAR(t.beanBursts[0], 91, 1);
    for (size_t i = 0; i < 5; ++i) {
        if (i > 0) {
            EXPECT_NEAR(t.beanBursts[i] - t.beanBursts[i - 1], 90.5, 1) << i;
        }
        EXPECT_NEAR(t.bloodBursts[i], t.beanBursts[i] + 30, 1) << i;
    }
    EXPECT_EQ(t.beanBalls, 15);
    EXPECT_EQ(t.bloodBalls, 15);

    // Each drum gets two missiles every five seconds, half a second apart, aimed at the tank.
    ASSERT_EQ(t.missiles.size(), 2u);
    // Both launchers fire in the same frame, so these two launch frames stand for the four
    // missiles counted below. A second salvo would be due after ten seconds, outside the run.
    EXPECT_NEAR(t.missiles[0], 302, 1);
    EXPECT_NEAR(t.missiles[1], 333, 2);
    std::vector<BulletBase*> missiles = shots(tbulletEnemyTrack);
    ASSERT_EQ(missiles.size(), 4u);
    int left = 0, right = 0;
    for (BulletBase* m : missiles) {
        EXPECT_EQ(static_cast<BulletEnemyTrack*>(m)->getDes(), tank());
        EXPECT_FLOAT_EQ(m->damage, 40);
        // The launch angle tells the sides apart: -45 for the left, 45 for the right. The exact
        // comparison works as long as the missiles have not been steered yet, so no projectile
        // pass may run before it.
        if (m->angle == -45) ++left;
        if (m->angle == 45) ++right;
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);

    // One laser cannon fires a single one-second beam after eight seconds and a short charge.
    ASSERT_EQ(t.beams.size(), 1u);
    // Eight seconds are 480 frames, one more starts the shot and 18 frames are the 0.3 s charge,
    // which gives frame 499. The run ends 41 frames later, inside the beam's one second.
    EXPECT_NEAR(t.beams[0], 481 + 18, 2);
    ASSERT_EQ(beams().size(), 1u);
    BulletEnemyLaser* beam = beams()[0];
    EXPECT_FLOAT_EQ(beam->getDieTime(), 1);
    EXPECT_FLOAT_EQ(beam->damage, 200);
    EXPECT_FLOAT_EQ(beam->angle, 180);
    EXPECT_TRUE(beam->getTarget() == b->leftMinorCannon || beam->getTarget() == b->rightMinorCannon);
    // The single beam is part of the patrol and leaves the state alone, unlike the attack with
    // both cannons.
    EXPECT_EQ(b->getState(), BossGongChang::GongChangNormal);
}

TEST_F(BossGongChangScenario, SingleBeamComesFromTheRightCannonOnAnEvenDrawAndNoneFromAWreck) {
    // Several seeds, so that the result does not hang on one draw.
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        SCOPED_TRACE(seed);
        BossCon::clearAll();
        clearShots();
        BossGongChang* b = fightingFactory(stand());
        ASSERT_NE(b, nullptr);
        // Works out in advance which cannon the boss will choose. The generator is seeded, one
        // number is drawn here, then it is seeded again so that shoot draws the same number. An
        // extra draw inside shoot ahead of this one would break the forecast.
        srand48(seed);
        BossComMinorCannon* picked = lrand48() % 2 == 0 ? b->rightMinorCannon : b->leftMinorCannon;
        BossComMinorCannon* other = picked == b->rightMinorCannon ? b->leftMinorCannon : b->rightMinorCannon;
        srand48(seed);
        // Just over the eight-second interval, so this one call to shoot sets off the beam without
        // playing 480 frames.
        b->setLaserShootLastTime(8.01f);
        b->shoot(kTick, tank());
        EXPECT_FLOAT_EQ(b->getLaserShootLastTime(), 0);
        // The glow shows at the muzzle and swells for 0.3 s before the beam leaves.
        EXPECT_TRUE(picked->beanSprite->isVisible());
        EXPECT_EQ(picked->beanSprite->position(), Vec2(0, -40));
        EXPECT_FALSE(other->beanSprite->isVisible());
        // Twelve ticks are 0.2 s, inside the 0.3 s charge: the glow has grown but nothing has
        // left. Eight more make 20 ticks, about 0.33 s, just past it.
        holdTicks(12);
        EXPECT_GT(picked->beanSprite->scale(), 1.3f);
        EXPECT_TRUE(beams().empty());
        holdTicks(8);
        ASSERT_EQ(beams().size(), 1u);
        EXPECT_EQ(beams()[0]->getTarget(), picked);
        EXPECT_TRUE(near(beams()[0]->position(), muzzleOf(b, picked)));
        // The cannon that fired keeps hold of its beam, which later lets the beam follow it and
        // end with it. The other one must hold nothing.
        EXPECT_EQ(picked->laser.get(), beams()[0]);
        EXPECT_EQ(other->laser.get(), nullptr);
        holdTicks(2);
        EXPECT_NEAR(picked->beanSprite->scale(), 1, 1e-3);

        // The same draw on a wrecked cannon: nothing, and the beat starts over.
        clearShots();
        // The HP is emptied first so that a hit of 1 is enough, and the break itself still goes
        // through hurt as in play.
        picked->setHP(0);
        picked->hurt(1);
        srand48(seed);
        b->setLaserShootLastTime(8.01f);
        b->shoot(kTick, tank());
        EXPECT_FLOAT_EQ(b->getLaserShootLastTime(), 0);
        // Half a second is longer than the 0.3 s charge, so a beam that was only delayed would be
        // seen.
        holdTicks(30);
        EXPECT_TRUE(beams().empty());
    }
}

TEST_F(BossGongChangScenario, LaserAttackCentresChargesBothCannonsAndCrawlsTowardTheTankBehindTwoBeams) {
    // A named object, so it lives until the end of the test. The beams are checked against its 150
    // further down.
    ih_test::GongChangWorld::DamageOverride both("BothLaser", 150);
    BossGongChang* b = fightingFactory({400, stand().y});
    ASSERT_NE(b, nullptr);
    // A target far to the left, so that the crawl has a known direction and runs until the boss
    // stops near the edge.
    const Vec2 aim(100, tank().y);
    // 70 % lies between the first two thresholds, 0.8 and 0.5. That starts one attack and lowers
    // the first threshold to 0.5.
    setHpFraction(b, 0.7f);
    frames(b, 1, aim);
    ASSERT_EQ(b->getState(), BossGongChang::GongChangLaser);
    EXPECT_FALSE(b->CanMoveNormal);
    EXPECT_FALSE(b->getIsLaser());
    // Eight seconds is the whole attack and three the charge inside it. The beams get what is
    // left, 8 - 3 = 5 seconds, which is the lifetime checked once they are out.
    EXPECT_FLOAT_EQ(b->getLaserTime(), 8);
    EXPECT_FLOAT_EQ(b->getLaserWaitTime(), 3);
    EXPECT_EQ(b->getXDir(), 0);
    EXPECT_FLOAT_EQ(b->laserThreshold1, 0.5f);
    for (BossComMinorCannon* c : {b->leftMinorCannon, b->rightMinorCannon}) {
        EXPECT_TRUE(c->beanSprite->isVisible());
        EXPECT_EQ(c->beanSprite->position(), Vec2(0, -40));
        // The resting offset jumps to its raised value at once, -130 + 30 = -100, and the cannon
        // itself moves there slowly. One second into the three it has covered 10 of the 30 units,
        // as checked below.
        EXPECT_FLOAT_EQ(c->getPosOffset().y, -130 + 30);
    }
    // One second in: the glow is full, the cannons are rising, the boss is on its way to the centre.
    frames(b, 60, aim);
    for (BossComMinorCannon* c : {b->leftMinorCannon, b->rightMinorCannon}) {
        EXPECT_NEAR(c->beanSprite->scale(), 3, 1e-3);
        EXPECT_NEAR(c->position().y, -130 + 10, 0.6f);
    }
    EXPECT_FLOAT_EQ(b->mainCannon->rotation(), 0);
    EXPECT_TRUE(beams().empty());

    runUntilBeams(b, aim);
    ASSERT_EQ(beams().size(), 2u);
    EXPECT_TRUE(b->getIsLaser());
    // The crawl direction is set when the beams leave. During the charge it was zero.
    EXPECT_EQ(b->getXDir(), -1);
    EXPECT_FALSE(b->leftMinorCannon->beanSprite->isVisible());
    EXPECT_FALSE(b->rightMinorCannon->beanSprite->isVisible());
    for (BulletEnemyLaser* beam : beams()) {
        EXPECT_FLOAT_EQ(beam->damage, 150);
        EXPECT_FLOAT_EQ(beam->angle, 180);
        EXPECT_NEAR(beam->getDieTime(), 5, kTick);
    }
    for (BossComMinorCannon* c : {b->leftMinorCannon, b->rightMinorCannon}) {
        EXPECT_NE(c->laser.get(), nullptr);
        // The cannons must be back at their normal height by the time the beams are out, both in
        // the stored offset and, within a small tolerance, in the real position.
        EXPECT_FLOAT_EQ(c->getPosOffset().y, -130);
        EXPECT_NEAR(c->position().y, -130, 0.6f);
    }
    // The beams ride along under the cannons while the boss crawls left, until it stops near the edge.
    for (int i = 0; i < 4 * 60; ++i) {
        // Four seconds of crawling stay inside the beams' five, so each cannon's beam can still be
        // read on every frame of this loop.
        frames(b, 1, aim);
        for (BossComMinorCannon* c : {b->leftMinorCannon, b->rightMinorCannon})
            ASSERT_TRUE(near(c->laser->position(), muzzleOf(b, c), 0.01f)) << i;
    }
    EXPECT_LE(b->position().x, 120);
    // The boss stops on the first frame at or below 120, so it can lie past that by one step of
    // about 4 units at most.
    EXPECT_GT(b->position().x, 120 - 250 * kTick - 0.01f);
    EXPECT_EQ(b->getXDir(), 0);
    EXPECT_EQ(b->getState(), BossGongChang::GongChangLaser);

    // Eight seconds after the start it patrols again, heading back toward the middle.
    for (int i = 0; i < 60 && b->getState() == BossGongChang::GongChangLaser; ++i) frames(b, 1, aim);
    // The charge took about 180 frames and the crawl 240, so up to 60 more reach the 480 frames of
    // the full attack.
    EXPECT_EQ(b->getState(), BossGongChang::GongChangNormal);
    EXPECT_TRUE(b->CanMoveNormal);
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_FALSE(b->leftMinorCannon->beanSprite->isVisible());
    EXPECT_FALSE(b->rightMinorCannon->beanSprite->isVisible());
}

TEST_F(BossGongChangScenario, LaserThresholdsDropOneStepPerAttackAndNoneFiresUnderTenPercent) {
    // The HP to set, whether that frame starts an attack, and the first three thresholds after it.
    // The fourth is not a column because it stays at 0.1 throughout.
    struct Step {
        float hp;
        bool attack;
        float t1, t2, t3;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool cannonsDown;
    };
    // An attack comes when the HP lies between a threshold and the next one down. At 0.45 with
    // 0.5, 0.5, 0.3 the second and third enclose it, so the second falls to 0.3. On the next frame
    // the first two, 0.5 and 0.3, enclose it, so the first falls too. With 0.3 three times no pair
    // is left and nothing happens.
    const Case cases[] = {
        // Each threshold drops to the one below it, so after an attack under 50 % or 30 % the wider
        // pair above fires once more.
        {"falling step by step",
         {{0.9f, false, 0.8f, 0.5f, 0.3f},
          {0.7f, true, 0.5f, 0.5f, 0.3f},
          {0.6f, false, 0.5f, 0.5f, 0.3f},
          {0.45f, true, 0.5f, 0.3f, 0.3f},
          {0.45f, true, 0.3f, 0.3f, 0.3f},
          {0.45f, false, 0.3f, 0.3f, 0.3f},
          {0.25f, true, 0.3f, 0.3f, 0.1f},
          {0.25f, true, 0.3f, 0.1f, 0.1f},
          {0.25f, true, 0.1f, 0.1f, 0.1f},
          {0.15f, false, 0.1f, 0.1f, 0.1f},
          {0.05f, false, 0.1f, 0.1f, 0.1f}},
         false},
        // From above 80 % straight under 50 %: the lower pair first, then the wide upper one.
        {"one hit past two thresholds",
         {{0.4f, true, 0.8f, 0.3f, 0.3f}, {0.4f, true, 0.3f, 0.3f, 0.3f}, {0.4f, false, 0.3f, 0.3f, 0.3f}},
         false},
        // Consumed just the same, one per frame, with nothing fired.
        {"both cannons down",
         {{0.7f, false, 0.5f, 0.5f, 0.3f},
          {0.45f, false, 0.5f, 0.3f, 0.3f},
          {0.45f, false, 0.3f, 0.3f, 0.3f},
          {0.25f, false, 0.3f, 0.3f, 0.1f},
          {0.25f, false, 0.3f, 0.1f, 0.1f},
          {0.25f, false, 0.1f, 0.1f, 0.1f},
          {0.05f, false, 0.1f, 0.1f, 0.1f}},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        clearShots();
        BossGongChang* b = fightingFactory(stand());
        ASSERT_NE(b, nullptr);
        // 4000 is the full HP of a laser cannon, so one hit breaks each of them before the first
        // step.
        if (k.cannonsDown) {
            for (BossComMinorCannon* c : {b->leftMinorCannon, b->rightMinorCannon})
                EXPECT_TRUE(c->hurt(4000));
        }
        for (const Step& s : k.steps) {
            SCOPED_TRACE(s.hp);
            // Each row sets the HP and runs exactly one frame, because a single frame may use up
            // just one threshold.
            setHpFraction(b, s.hp);
            frames(b, 1);
            EXPECT_EQ(b->getState() == BossGongChang::GongChangLaser, s.attack);
            EXPECT_FLOAT_EQ(b->laserThreshold1, s.t1);
            EXPECT_FLOAT_EQ(b->laserThreshold2, s.t2);
            EXPECT_FLOAT_EQ(b->laserThreshold3, s.t3);
            EXPECT_FLOAT_EQ(b->laserThreshold4, 0.1f);
            if (b->getState() == BossGongChang::GongChangLaser) {
                // Back on patrol by hand, so each step sees one look at the thresholds.
                b->state = BossGongChang::GongChangNormal;
                // The attack clears this flag along with the state, so both are put back. The
                // thresholds are left alone, as each row builds on the ones before it.
                b->CanMoveNormal = true;
            }
        }
    }
}

TEST_F(BossGongChangScenario, ScatterTimerRunningOutAsALaserAttackStartsBeginsAgainAtTen) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    // The timer counts down, so a value just below zero has run out. With the HP crossing a
    // threshold on the same frame, both attacks are due at once and the laser must win.
    b->setScatterWaitTime(-0.001f);
    setHpFraction(b, 0.7f);
    frames(b, 1);
    EXPECT_EQ(b->getState(), BossGongChang::GongChangLaser);
    // Restarted, and that frame's countdown still runs once.
    EXPECT_NEAR(b->getScatterWaitTime(), 10 - kTick, 1e-4);
    // It does not run during the attack.
    frames(b, 120);
    EXPECT_NEAR(b->getScatterWaitTime(), 10 - kTick, 1e-4);
}

TEST_F(BossGongChangScenario, EveryTenSecondsItClimbsAndSweepsAFanOfTwentySevenVolleys) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    // -1 means not started yet. It also ends the search on the first frame of the sweep.
    int started = -1;
    for (int i = 1; i <= 11 * 60 && started < 0; ++i) {
        frames(b, 1);
        if (b->getState() == BossGongChang::GongChangScatter) started = i;
    }
    EXPECT_NEAR(started, 601, 1);
    EXPECT_FALSE(b->CanMoveNormal);
    EXPECT_FALSE(b->getIsTurn());
    // Only the fan from here on.
    clearShots();

    const Vec2 top(win.width / 2, win.height - 200);
    // The balls are held by plain pointers and read after the loop, so none of them may be removed
    // from the bullet list while it runs.
    struct Volley {
        int frame;
        std::vector<BulletBase*> balls;
    };
    std::vector<Volley> volleys;
    int back = -1;
    // Ends up with the rotation on the last frame of the sweep. The check at the end works modulo
    // 360, so whole turns count as rest, while the starting -1 would fail it if no sweep frame
    // were ever sampled.
    float fanCannonRotation = -1;
    // The sweep should end near frame 54 + 840 + 60 = 954: the climb, 14 seconds of fan and one
    // second back to the stand. The cap of 1020 frames leaves some room and keeps a stuck sweep
    // from looping forever.
    for (int i = 1; i <= 17 * 60 && back < 0; ++i) {
        // Read before the frame runs, so that the first frame back on patrol can't replace the
        // value.
        if (b->getState() == BossGongChang::GongChangScatter) fanCannonRotation = b->mainCannon->rotation();
        size_t before = shots(tbulletBall).size();
        frames(b, 1);
        std::vector<BulletBase*> all = shots(tbulletBall);
        if (all.size() > before)
            volleys.push_back({i, std::vector<BulletBase*>(all.begin() + long(before), all.end())});
        if (i == 60) {
            EXPECT_TRUE(near(b->position(), top, 0.01f));
        }
        if (b->getState() == BossGongChang::GongChangNormal) back = i;
    }
    ASSERT_EQ(volleys.size(), 27u);
    // The fan goes out and comes back. It gains 7.5 degrees 13 times, from 135 up to 135 + 97.5 =
    // 232.5 at volley 13, then loses the same 13 times and ends at 135. That makes 14 volleys out
    // and 13 back.
    float angle = 135;
    for (size_t v = 0; v < volleys.size(); ++v) {
        SCOPED_TRACE(v);
        const Volley& vol = volleys[v];
        // Half a second apart, the first 0.5 s after the climb.
        EXPECT_NEAR(vol.frame, 54 + 30 + 30 * int(v), 2);
        // Plain and shootable volleys take turns, starting with a plain one: two balls in the even
        // ones, three in the odd ones.
        const bool blood = v % 2 == 1;
        ASSERT_EQ(vol.balls.size(), blood ? 3u : 2u);
        // Distances from the muzzle along the volley's angle, in the order the balls are created,
        // farthest first.
        const float distances3[] = {200, 150, 100}, distances2[] = {150, 100};
        for (size_t k = 0; k < vol.balls.size(); ++k) {
            BulletBase* ball = vol.balls[k];
            const float d = blood ? distances3[k] : distances2[k];
            EXPECT_NEAR(ball->angle, angle, 1e-3);
            // The balls are compared with their launch points, though the earliest were fired
            // hundreds of frames before. That works because no projectile pass has moved them.
            EXPECT_TRUE(
                near(ball->position(), top + b->MainCannonOffset + boss_shot::along(angle) * d, 0.01f));
            EXPECT_EQ(ball->isBlood, blood);
            EXPECT_FLOAT_EQ(ball->damage, 40);
            EXPECT_EQ(ball->owner, oEnemy);
        }
        angle += v < 13 ? 7.5f : -7.5f;
    }
    EXPECT_NEAR(volleys[13].balls[0]->angle, 232.5f, 1e-3);
    // The timer that fires the volleys must be gone and the angle back at its start, or the next
    // sweep would begin from the wrong place.
    EXPECT_FALSE(b->isScheduled("scatterBall"));
    EXPECT_FLOAT_EQ(b->getScatterAngle(), 135);
    // Back on patrol 15.9 s after the sweep began, at its stand, with the countdown restarted.
    EXPECT_NEAR(back, 54 + 14 * 60 + 60, 2);
    // Its first patrol frame has already taken one step sideways.
    EXPECT_NEAR(b->position().x, stand().x, 250 * kTick + 0.01f);
    EXPECT_FLOAT_EQ(b->position().y, stand().y);
    EXPECT_TRUE(b->CanMoveNormal);
    EXPECT_NEAR(b->getScatterWaitTime(), 10 - kTick, 1e-4);
    // The cannon turned back to rest once the fan was over.
    EXPECT_NEAR(std::remainder(fanCannonRotation, 360.0f), 0, 1e-3);
}

TEST_F(BossGongChangScenario, DeadPartsUncoverTheirOverlaysAndTheDeathUncoversAll) {
    enum Which { LeftCannon, RightCannon, LeftDrum, RightDrum };
    struct Kill {
        const char* what;
        Which part;
        bool leftCannonDirt, rightCannonDirt, leftDrumDirt, rightDrumDirt;
    };
    const Kill cases[] = {{"left cannon", LeftCannon, true, false, false, false},
                          {"right cannon", RightCannon, false, true, false, false},
                          {"left drum", LeftDrum, false, false, true, false},
                          {"right drum", RightDrum, false, false, false, true}};
    for (const Kill& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        BossGongChang* b = fightingFactory(stand());
        ASSERT_NE(b, nullptr);
        // Indexed by Which, so the order here has to match the enum.
        BossComponentBase* byWhich[] = {b->leftMinorCannon, b->rightMinorCannon, b->leftTrackerLauncher,
                                        b->rightTrackerLauncher};
        BossComponentBase* part = byWhich[k.part];
        // 4000 is a laser cannon's full HP and twice a launcher's 2000, so it breaks whichever
        // part is chosen.
        EXPECT_TRUE(part->hurt(4000));
        EXPECT_EQ(part->normalSprite, nullptr);
        // The part drops its own picture inside hurt. The overlays belong to the boss, so they are
        // checked after one of its frames.
        frames(b, 1);
        EXPECT_EQ(b->leftCannonDirt->isVisible(), k.leftCannonDirt);
        EXPECT_EQ(b->rightCannonDirt->isVisible(), k.rightCannonDirt);
        EXPECT_EQ(b->leftLauncherDirt->isVisible(), k.leftDrumDirt);
        EXPECT_EQ(b->rightLauncherDirt->isVisible(), k.rightDrumDirt);
        if (k.part == LeftCannon || k.part == RightCannon) {
            // A broken cannon loses its muzzle offset.
            EXPECT_EQ(part->getFireOffset(), Vec2(0, 0));
        } else {
            // The cap comes off and the wreck goes on, once.
            EXPECT_EQ(part->normal2Sprite, nullptr);
            ASSERT_NE(part->brokenSprite, nullptr);
            EXPECT_TRUE(shows(part->brokenSprite, "boss_gongchang_body_3_dirt_2.png"));
            // Keeps the address of the wreck to prove that later frames leave it in place and do
            // not build a new one.
            eng::Sprite* wreck = part->brokenSprite;
            frames(b, 3);
            EXPECT_EQ(part->brokenSprite, wreck);
        }
    }
    // Reuses the boss of the last case, since the list is cleared at the start of a pass and not
    // at its end. Its right launcher is already broken and the other three parts are whole, so the
    // death has three overlays left to uncover.
    BossGongChang* b = dynamic_cast<BossGongChang*>(BossCon::bosses.at(0).get());
    ASSERT_NE(b, nullptr);
    // Lit by hand, so that the death really has a glow to put out.
    b->leftMinorCannon->beanSprite->setVisible(true);
    BossCon::startDeath(b);
    for (eng::Sprite* d : {b->leftCannonDirt, b->rightCannonDirt, b->leftLauncherDirt, b->rightLauncherDirt})
        EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(b->leftMinorCannon->beanSprite->isVisible());
    EXPECT_FALSE(b->rightMinorCannon->beanSprite->isVisible());
}

TEST_F(BossGongChangScenario, GearsTurnByAFixedStepPerFrameWhateverTheFrameTime) {
    for (float dt : {1.0f / 60, 1.0f / 30}) {
        SCOPED_TRACE(dt);
        BossCon::clearAll();
        BossGongChang* b = fightingFactory(stand());
        ASSERT_NE(b, nullptr);
        eng::Sprite* gears[4] = {b->gearSprite1, b->gearSprite2, b->gearSprite3, b->gearSprite4};
        float was[4];
        for (int g = 0; g < 4; ++g) was[g] = gears[g]->rotation();
        // Calls update directly, because the frame time is the thing being varied here.
        for (int i = 0; i < 6; ++i) {
            tick();
            b->update(dt, 0, tank());
        }
        // Degrees per frame, with the two gears of a pair turning against each other. Six frames
        // give 120 and 240 degrees for both frame times. A step scaled by time would give twice as
        // much at 1/30.
        const float step[4] = {-20, 20, -40, 40};
        for (int g = 0; g < 4; ++g) EXPECT_NEAR(gears[g]->rotation() - was[g], 6 * step[g], 1e-3) << g;
    }
}

TEST_F(BossGongChangScenario, MainCannonKeepsItsHpWhileHitsOnItLowerTheBosss) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    const Vec2 cannonAt = b->position() + b->MainCannonOffset;
    // One shot per manager update, each placed right on the cannon. Together they do 2000 damage,
    // twenty times the cannon's 100 HP, so it would be long gone if the hits counted against it.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(playerShot(cannonAt, 0, 500), nullptr);
        BossCon::update(kTick);
    }
    EXPECT_FLOAT_EQ(b->HP, 15000 - 4 * 500);
    EXPECT_FLOAT_EQ(b->mainCannon->HP, 100);
    EXPECT_TRUE(b->mainCannon->isAlive);
    // A laser cannon is hurt like any part: it loses HP along with the boss.
    ASSERT_NE(playerShot(b->position() + b->LeftLaserOffset, 0, 300), nullptr);
    BossCon::update(kTick);
    // The shot of 300 is taken off twice: 4000 - 300 = 3700 on the cannon and 13000 - 300 = 12700
    // on the boss.
    EXPECT_FLOAT_EQ(b->leftMinorCannon->HP, 3700);
    EXPECT_FLOAT_EQ(b->HP, 15000 - 4 * 500 - 300);
}

TEST_F(BossGongChangScenario, KillingTheBossMidAttackEndsBothBeamsAtOnce) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    setHpFraction(b, 0.7f);
    frames(b, 1);
    runUntilBeams(b, tank());
    std::vector<BulletEnemyLaser*> held = beams();
    ASSERT_EQ(held.size(), 2u);
    // Weak pointers don't keep the beams alive, so they can show at the end that the beams were
    // really freed.
    std::vector<eng::WeakPtr<BulletEnemyLaser>> watch(held.begin(), held.end());

    // The tank's killing shot, through the manager's hit pass.
    ASSERT_NE(playerShot(b->position(), 0, 20000), nullptr);
    // Runs the manager without the projectile pass. The beams are then already dead and off the
    // scene but still in the bullet list, which is why the weak pointers must not be null yet.
    BossCon::update(kTick);
    ASSERT_TRUE(b->deathStarted);
    EXPECT_EQ(b->leftMinorCannon->laser.get(), nullptr);
    EXPECT_EQ(b->rightMinorCannon->laser.get(), nullptr);
    for (auto& w : watch) {
        ASSERT_NE(w.get(), nullptr);
        EXPECT_FALSE(w->isAlive);
        EXPECT_EQ(w->parent(), nullptr);
    }
    // The projectile pass drops them; the wreck fires nothing more while it drifts away.
    bulletPass();
    EXPECT_TRUE(beams().empty());
    // Three more seconds with both passes running, so that a shot still scheduled by the boss
    // would have time to appear.
    for (int i = 0; i < 3 * 60; ++i) {
        tick();
        BossCon::update(kTick);
        bulletPass();
    }
    EXPECT_FALSE(b->isAlive);
    EXPECT_TRUE(beams().empty());
    holdTicks(1);
    // After one more tick the beams must be freed. A cannon, a parent or a list still holding one
    // would keep its pointer from going null.
    for (auto& w : watch) EXPECT_EQ(w.get(), nullptr);
}

TEST_F(BossGongChangScenario, DeathDuringAChargeOrTheCannonsDropFiresNoBeam) {
    struct Case {
        const char* what;
        // Puts the boss just before a beam leaves. A plain function pointer is enough because the
        // lambdas capture nothing.
        void (*arm)(BossGongChang*, Vec2);
        // Ticks to wait between arming and the killing shot. Zero marks the case that needs a boss
        // frame instead, since its setup only sets values and the cannons start to drop on that
        // frame.
        int waitTicks;
    };
    const Case cases[] = {
        {"single shot charging",
         [](BossGongChang* b, Vec2 aim) {
             srand48(1);
             b->setLaserShootLastTime(8.01f);
             b->shoot(kTick, aim);
         },
         5},
        {"laser cannons dropping",
         [](BossGongChang* b, Vec2) {
             // Sets by hand the moment when the charge is over and the beams are still to come:
             // attack state, no wait left, laser flag not yet raised.
             b->state = BossGongChang::GongChangLaser;
             b->CanMoveNormal = false;
             b->setLaserTime(8);
             b->setLaserWaitTime(0);
             b->setIsLaser(false);
         },
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        clearShots();
        BossGongChang* b = fightingFactory(stand());
        ASSERT_NE(b, nullptr);
        k.arm(b, tank());
        if (k.waitTicks == 0) frames(b, 1);
        // Five ticks are about 0.08 s, well inside the 0.3 s charge of the single shot.
        holdTicks(k.waitTicks);
        ASSERT_NE(playerShot(b->position(), 0, 20000), nullptr);
        BossCon::update(kTick);
        ASSERT_TRUE(b->deathStarted);
        // 40 ticks, about 0.67 s, are more than twice the single shot's charge, so a beam left
        // pending by the dead boss would have come out.
        holdTicks(40);
        EXPECT_TRUE(beams().empty());
    }
}

TEST_F(BossGongChangScenario, CannonBrokenMidAttackEndsOnlyItsOwnBeam) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    setHpFraction(b, 0.7f);
    frames(b, 1);
    runUntilBeams(b, tank());
    ASSERT_EQ(beams().size(), 2u);
    // Remembered so the test can tell that the surviving beam is this very one and not a new beam
    // in its place.
    BulletEnemyLaser* rightBeam = b->rightMinorCannon->laser.get();
    ASSERT_NE(rightBeam, nullptr);
    // Through the hit pass, a shot on the left cannon that breaks it.
    ASSERT_NE(playerShot(b->position() + b->leftMinorCannon->getPosOffset(), 0, 4000), nullptr);
    BossCon::update(kTick);
    // The hit takes 4000 from both the cannon and the boss. The cannon is emptied, while the boss
    // falls from 10500 to 6500 and fights on.
    EXPECT_FALSE(b->leftMinorCannon->isAlive);
    EXPECT_TRUE(b->isAlive);
    // The broken cannon's beam leaves the bullet list in the projectile pass, so the count is
    // taken after it.
    bulletPass();
    ASSERT_EQ(beams().size(), 1u);
    EXPECT_EQ(beams()[0], rightBeam);
    for (int i = 0; i < 30; ++i) {
        frames(b, 1);
        ASSERT_TRUE(near(rightBeam->position(), muzzleOf(b, b->rightMinorCannon), 0.01f)) << i;
    }
    EXPECT_TRUE(b->leftCannonDirt->isVisible());
}

TEST_F(BossGongChangScenario, LogsTheHpOfTheBodyAndEveryPartEachFrame) {
    BossGongChang* b = fightingFactory(stand());
    ASSERT_NE(b, nullptr);
    // Fractions and a negative value show that the logged HP is cut toward zero: 1234.9 becomes
    // 1234, 77.5 becomes 77 and -3.7 becomes -3, not -4.
    b->HP = 1234.9f;
    b->leftMinorCannon->HP = 77.5f;
    b->rightTrackerLauncher->HP = -3.7f;
    // Drops what was logged while the boss was set up, so that two frames must give exactly two
    // copies of each line.
    lines.clear();
    frames(b, 2);
    const char* want[] = {
        "BossCon HP 1234",          "MainCannon HP 100",           "leftMinorCannon HP 77",
        "rightMinorCannon HP 4000", "leftTrackerLauncher HP 2000", "rightTrackerLauncher HP -3"};
    for (const char* w : want) {
        int n = 0;
        for (const std::string& l : lines) n += l == w;
        EXPECT_EQ(n, 2) << w;
    }
}

// The enemies' small draws seeded too, so the whole fight repeats exactly.
class BossGongChangFightScenario : public ih_test::TankWorld {
  protected:
    // The seeds are set after the base setup, so random draws made there can't shift the sequence
    // the fight uses.
    void SetUp() override {
        TankWorld::SetUp();
        Common::RandomEngine::SetSeed(77);
        // The boss picks the cannon for its single beam with lrand48, so this generator needs a
        // seed as well.
        srand48(77);
        // The boss logs its HP six times a frame.
        eng::setLogQuiet(true);
    }
    // The log and seed settings are global, so they are undone here before the next test can run
    // with them.
    void TearDown() override {
        eng::setLogQuiet(false);
        Common::RandomEngine::ClearSeed();
        TankWorld::TearDown();
    }
};

// Stage 7 plays scene 7, whose boss is the factory one.
constexpr int kFactoryStage = 7;

// Counts living beams only. A dead one can stay in the list until the next projectile pass and
// must not be taken for a beam still firing.
int enemyBeams() {
    int n = 0;
    for (auto& b : BulletCon::bullets)
        if (b->type == tbulletEnemyLaser && b->isAlive) ++n;
    return n;
}

// A fully upgraded tank that cannot be worn down, against the factory boss called in as the level
// director does, with a finger that keeps the tank under the boss (between the beams while they are
// out): warning, sweep, laser attack and death, through to the won level. Pictures go to
// IRONHAIL_SHOT_DIR when it is set.
TEST_F(BossGongChangFightScenario, TankUnderTheBossSeesTheSweepTheLasersAndTheDeathThroughToTheWonLevel) {
    const char* shotDir = std::getenv("IRONHAIL_SHOT_DIR");
    if (shotDir) std::filesystem::create_directories(shotDir);
    // Draws the frame even when no folder is set, so rendering runs in each of these moments. Only
    // the writing of the picture is skipped.
    auto save = [&](eng::HeadlessDriver& d, const char* name) {
        d.render();
        if (!shotDir) return;
        std::string path = std::string(shotDir) + "/" + name;
        EXPECT_TRUE(d.savePng(path)) << path;
    };

    eng::HeadlessDriver driver;
    ASSERT_TRUE(driver.ok());
    // The tank has to be bought before the level starts.
    buyTank(0, 3, 3, 3);
    GameScene* g = startGame(kFactoryStage);
    ASSERT_NE(g, nullptr);
    playUntilPlaying();
    ASSERT_EQ(gameState, gsPlaying);
    const eng::Size win = eng::Director::get().visibleSize();
    auto* boss = dynamic_cast<BossGongChang*>(
        BossCon::spawnBoss(tBossGongChang, 0, {win.width * 0.5f, win.height + 400}));
    ASSERT_NE(boss, nullptr);
    // The boss is still read after the level is won, when the manager has dropped it and it has
    // left the scene. This reference keeps it alive until then.
    eng::RefPtr<BossGongChang> keep(boss);

    Vec2 finger(win.width * 0.5f, 330);
    driver.touchBegan(finger);
    bool sweepShot = false, laserShot = false, deathShot = false, hurtEarly = false;
    int mostBeams = 0, beamsOutFor = 0, deathTick = -1, wonTick = -1, beamsAfterDeath = 0;
    // Ends on the frame the level is won. The cap of four minutes of game time turns a fight that
    // never ends into a failed check below.
    for (int t = 1; t <= 60 * 240 && wonTick < 0; ++t) {
        // The tank is kept whole: this is about the boss's phases, not the tank's survival.
        if (Player* tank = Player::current()) tank->HP = tank->maxHP;
        driver.step(1);
        const bool sweeping = boss->getState() == BossGongChang::GongChangScatter;
        if (boss->isAlive && t % 6 == 0) {
            // Under the boss, aiming a little ahead of it; right between the two beams while they are out.
            float lead = boss->getState() == BossGongChang::GongChangLaser ? 0.0f : 60.0f * float(boss->XDir);
            // The boss's laser cannons sit 100 to either side of its middle, so with no lead the
            // tank stays between the beams. Otherwise it runs 60 ahead in the direction of travel.
            finger = Vec2(boss->position().x + lead, 330);
            driver.touchMoved(finger);
        }
        if (!boss->CanBeHurt && boss->HP != boss->maxHP) hurtEarly = true;
        if (boss->isAlive) mostBeams = std::max(mostBeams, enemyBeams());
        // The fan starts at 135 and grows by 7.5 per volley, so it passes 200 after nine steps, at
        // 202.5. By then enough of it is on the screen for a picture.
        if (!sweepShot && sweeping && boss->getScatterAngle() > 200) {
            save(driver, "boss_factory_sweep.png");
            sweepShot = true;
        }
        // Half a second after both beams are out, once they have widened.
        beamsOutFor = enemyBeams() == 2 ? beamsOutFor + 1 : 0;
        // The count goes back to zero whenever there are not exactly two beams, so the patrol's
        // single beam can't lead to this picture.
        if (!laserShot && boss->isAlive && beamsOutFor == 30) {
            save(driver, "boss_factory_lasers.png");
            laserShot = true;
        }
        if (deathTick < 0 && !boss->isAlive) deathTick = t;
        // Leaves one frame after the death for the beams to be cleared, then keeps the highest
        // count seen up to the win.
        if (deathTick > 0 && t > deathTick + 1) beamsAfterDeath = std::max(beamsAfterDeath, enemyBeams());
        if (!deathShot && deathTick > 0 && t == deathTick + 40) {
            EXPECT_EQ(gameState, gsBossDown);
            save(driver, "boss_factory_death.png");
            deathShot = true;
        }
        if (gameState == gsPassed) wonTick = t;
    }
    driver.touchEnded(finger);
    EXPECT_FALSE(hurtEarly);
    EXPECT_TRUE(sweepShot && laserShot && deathShot);
    EXPECT_EQ(mostBeams, 2);
    // No beam outlives the boss.
    EXPECT_EQ(beamsAfterDeath, 0);
    // The entry alone takes 600 frames and the boss can't be hurt during it, so an earlier death
    // would mean that damage got through.
    ASSERT_GT(deathTick, 600);
    ASSERT_GT(wonTick, 0);
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(boss->parent(), nullptr);
    EXPECT_TRUE(g->hud->m_LastGameWon);
    std::printf("factory boss destroyed %.1f s after its call; level won at %.1f s\n", deathTick / 60.0,
                wonTick / 60.0);
}

}  // namespace
