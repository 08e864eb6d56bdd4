/*
 * Drives a BossShaMo through its patrol, its scheduled attacks, its health-triggered scatter
 * attack and the loss of its parts, and checks shots and states against frame counts at 60 per
 * second. Most tests call unscheduleAll first, so that only the attack they start by hand is in
 * play, and set gameState to gsPlaying, without which the attacks refuse to start. Random choices
 * are fixed through the seed of Common::RandomEngine, set right before the call that draws. The
 * helper play records on which frames each kind of shot leaves, and expectFrames compares those
 * lists. Boss and bullet lists are shared, so cases that build a new boss clear the old one first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/random_engine.h"
#include "engine/action/actions.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "tests/game/bosses/shamo_test_support.h"

namespace {

using ih_test::kTick;

class BossShaMoScenario : public ih_test::DesertWorld {
  protected:
    void TearDown() override {
        // The seed belongs to the shared generator and not to the fixture. Left in place, it would
        // make the random choices of the next test depend on this one.
        Common::RandomEngine::ClearSeed();
        DesertWorld::TearDown();
    }
    BossShaMo* fightingAtHome() { return fightingDesert(home()); }

    // A seed of the small-draw generator whose first RandSmallInt(0, 2) is r.
    static uint32_t seedForPick(int r) {
        // There is no upper bound: the loop ends when a seed gives r, so r has to be 0, 1 or 2.
        // The successful draw has already been consumed on return, which is why callers pass the
        // result to SetSeed again.
        for (uint32_t s = 1;; ++s) {
            Common::RandomEngine::SetSeed(s);
            if (Common::RandomEngine::RandSmallInt(0, 2) == r) return s;
        }
    }
    // Balls of the centre gun fly at 150; the guns' at the ball's own speed.
    static bool isRay(const BulletBase* b) { return b->type == tbulletBall && b->speed == 150; }

    // What left on each frame (counted from 1) over n frames.
    struct Timeline {
        std::vector<int> gunFrames, missileFrames, beamFrames, rayFrames;
        int gunBalls = 0, missiles = 0, beams = 0, rays = 0;
    };
    // Plays n frames and sorts the new shots by kind. With withShots set it uses fullFrames, which
    // the tests need when beams must age or follow their laser during the run.
    Timeline play(BossShaMo* b, int n, bool withShots = false) {
        Timeline t;
        for (int i = 1; i <= n; ++i) {
            size_t before = BulletCon::bullets.size();
            if (withShots) {
                fullFrames(b, 1);
            } else {
                frames(b, 1);
            }
            int guns = 0, rays = 0, missiles = 0, beamCount = 0;
            // New shots are taken to be those past the old size of the list. This holds as long as
            // shots are appended and none is removed in the same frame, since a removal would move
            // a new shot below the old end.
            for (size_t k = before; k < BulletCon::bullets.size(); ++k) {
                BulletBase* s = BulletCon::bullets[k].get();
                if (s->type == tbulletEnemyTrack) ++missiles;
                if (s->type == tbulletEnemyLaser) ++beamCount;
                if (s->type == tbulletBall) ++(isRay(s) ? rays : guns);
            }
            // A frame is listed once however many shots left on it, so a volley of eight balls is
            // one entry in gunFrames and eight in gunBalls.
            if (guns) t.gunFrames.push_back(i);
            if (missiles) t.missileFrames.push_back(i);
            if (beamCount) t.beamFrames.push_back(i);
            if (rays) t.rayFrames.push_back(i);
            t.gunBalls += guns;
            t.missiles += missiles;
            t.beams += beamCount;
            t.rays += rays;
        }
        return t;
    }
    static void expectFrames(const std::vector<int>& got, const std::vector<int>& want, int slack = 2) {
        // The lengths are compared first because a missing or extra shot would shift the rest and
        // make each later difference meaningless. A failed ASSERT leaves this helper only; the
        // calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], slack) << i;
    }
    // The order matters: it is the order in which shoot draws the angles and in which the balls
    // enter the list, and the angle test reads both by index.
    std::vector<BossComGun*> guns(BossShaMo* b) const {
        return {b->leftGun1, b->leftGun2, b->rightGun1, b->rightGun2};
    }
    std::vector<BossComLaser*> lasers(BossShaMo* b) const { return {b->leftLaser, b->rightLaser}; }
};

TEST_F(BossShaMoScenario, BuildsItsBodyLightsOverlaysAndNineBareParts) {
    // Asks the factory for the type by its enum value, which shows that the boss is registered
    // there, apart from the one spawned below.
    eng::RefPtr<BossBase> made(BossCon::create(tBossShaMo));
    EXPECT_NE(dynamic_cast<BossShaMo*>(made.get()), nullptr);

    BossShaMo* b = spawnDesert();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossShaMo);
    EXPECT_FLOAT_EQ(b->HP, 11000);
    EXPECT_FLOAT_EQ(b->maxHP, 11000);
    EXPECT_FLOAT_EQ(b->speed, 250);
    EXPECT_FLOAT_EQ(b->radius, 100);
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_EQ(b->getStarPos(), home());
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    EXPECT_FALSE(b->CanMoveNormal);
    // The marks are taken from the front, so the current one starts at 0.9. The later tests follow
    // it down to 0.7, 0.5 and finally -1.
    const float marks[] = {0.9f, 0.7f, 0.5f, 0.3f, 0.1f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(b->scatterThresholds[i], marks[i]) << i;
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.9f);
    EXPECT_FLOAT_EQ(b->getScatterTime(), 0);
    EXPECT_FLOAT_EQ(b->getLaserTime(), 0);

    ASSERT_NE(b->sprite, nullptr);
    EXPECT_TRUE(shows(b->sprite, "boss_shamo_body_1.png"));
    EXPECT_EQ(b->sprite->localZ(), 0);
    struct Look {
        eng::Sprite* s;
        const char* frame;
        Vec2 at;
        int depth;
        bool flipped;
        bool visible;
        bool blinks;
    };
    const Look looks[] = {
        {b->lightLeft, "boss_shamo_body_2.png", {-98, 74}, 1, false, true, true},
        {b->lightRight, "boss_shamo_body_2.png", {98, 74}, 1, true, true, true},
        {b->dirtSprite1, "boss_shamo_body_1_dirt1.png", {0, 0}, 2, false, false, false},
        {b->dirtSprite2, "boss_shamo_body_1_dirt1.png", {0, 0}, 2, true, false, false},
        {b->dirtSprite3, "boss_shamo_body_1_dirt2.png", {0, 0}, 2, false, false, false},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.frame);
        ASSERT_NE(l.s, nullptr);
        EXPECT_EQ(l.s->parent(), b);
        EXPECT_TRUE(shows(l.s, l.frame));
        EXPECT_EQ(l.s->position(), l.at);
        EXPECT_EQ(l.s->localZ(), l.depth);
        EXPECT_EQ(l.s->isFlippedX(), l.flipped);
        EXPECT_EQ(l.s->isVisible(), l.visible);
        EXPECT_EQ(l.s->runningActionCount() > 0, l.blinks);
    }
    // The lights fade out over half a second and back in over the next half.
    holdTicks(30);
    EXPECT_LT(b->lightLeft->opacity(), 10);
    holdTicks(30);
    EXPECT_GT(b->lightRight->opacity(), 245);

    struct Part {
        BossComponentBase* part;
        Vec2 at;
        Vec2 offset;
        float hp;
        float radius;
    };
    // Rows follow the order of b->parts and are matched by pointer. Position, stored offset and
    // the boss's own getter must agree for each part. The centre gun has a radius of 0 and ten
    // thousand million hit points, which the test on the armoured centre builds on.
    const Part want[] = {
        {b->scatterGun, {0, 0}, b->getScatterGunOffset(), 1.0e10f, 0},
        {b->leftLaser, {-147, -98}, b->getLeftLaserOffset(), 2000, 30},
        {b->rightLaser, {147, -98}, b->getRightLaserOffset(), 2000, 30},
        {b->leftGun1, {-295, -61}, b->get_leftGun1Offset(), 1000, 30},
        {b->leftGun2, {-230, -61}, b->get_leftGun2Offset(), 1000, 30},
        {b->rightGun1, {295, -61}, b->get_rightGun1Offset(), 1000, 30},
        {b->rightGun2, {230, -61}, b->get_rightGun2Offset(), 1000, 30},
        {b->leftLauncher, {-83, 13}, b->getLeftTrackerLauncherOffset(), 2000, 100},
        {b->rightLauncher, {83, 13}, b->getRightTrackerLauncherOffset(), 2000, 100},
    };
    ASSERT_EQ(b->parts.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Part& w = want[i];
        ASSERT_NE(w.part, nullptr);
        EXPECT_EQ(b->parts[i].get(), w.part);
        EXPECT_EQ(w.part->parent(), b);
        EXPECT_EQ(w.part->position(), w.at);
        EXPECT_EQ(w.part->getPosOffset(), w.at);
        EXPECT_EQ(w.offset, w.at);
        EXPECT_FLOAT_EQ(w.part->HP, w.hp);
        EXPECT_EQ(w.part->localZ(), 99);
        EXPECT_FLOAT_EQ(w.part->radius, w.radius);
        // The body image draws every part.
        EXPECT_EQ(w.part->normalSprite, nullptr);
        EXPECT_EQ(w.part->getBossType(), tBossShaMo);
        EXPECT_FALSE(w.part->getCanBeHurt());
        EXPECT_EQ(w.part->getFireOffset(), Vec2(0, 0));
    }
    for (BossComGun* g : guns(b)) {
        EXPECT_FLOAT_EQ(g->getNormalShootAngle(), 180);
        EXPECT_FALSE(g->getIsBulletBlood());
        EXPECT_FLOAT_EQ(g->getShootBallCount(), 0);
    }
    EXPECT_FALSE(b->leftLauncher->getDir());
    EXPECT_TRUE(b->rightLauncher->getDir());
    for (BossComLaser* l : lasers(b)) EXPECT_FALSE(l->beanSprite->isVisible());

    // The value differs from the default of (230, -61) in both coordinates, so a setter that did
    // nothing or changed one of them alone would show.
    b->set_rightGun2Offset({231, -60});
    EXPECT_EQ(b->get_rightGun2Offset(), Vec2(231, -60));
    b->setDes({5, 6});
    EXPECT_EQ(b->getDes(), Vec2(5, 6));
}

TEST_F(BossShaMoScenario, EntryEndsWithEveryPartHurtableAndThePatrolUnderWay) {
    BossShaMo* b = spawnDesert();
    ASSERT_NE(b, nullptr);
    // Ten seconds of world ticks and BossCon updates. The boss has to end its entry by itself
    // here, as nothing in the test sets CanMoveNormal.
    for (int i = 0; i < 600; ++i) {
        tick();
        BossCon::update(kTick);
    }
    ASSERT_TRUE(b->CanMoveNormal);
    EXPECT_TRUE(b->CanBeHurt);
    for (auto& p : b->parts) EXPECT_TRUE(p->getCanBeHurt());
    EXPECT_NEAR(b->position().y, home().y, 0.5f);
    const float x = b->position().x;
    b->update(kTick, 0, kTank);
    // One frame at 250 units a second is about 4.17, to the right, since the direction at the
    // start is 1.
    EXPECT_NEAR(b->position().x - x, 250 * kTick, 1e-3);
}

TEST_F(BossShaMoScenario, PatrolsSidewaysAtItsSpeedAndTurnsWhereTheBodyMeetsTheEdge) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    // Takes the timed attacks off the boss, so that the 600 frames contain nothing but the patrol.
    b->unscheduleAll();
    const float half = b->sprite->contentSize().width / 2;
    const float lo = half, hi = win.width - half;
    float minX = 1e9f, maxX = -1e9f;
    int turns = 0, lastDir = b->getXDir();
    for (int i = 0; i < 10 * 60; ++i) {
        const float x = b->position().x;
        frames(b, 1);
        const float step = b->position().x - x;
        // The step has its full length on turning frames too: the boss changes direction without a
        // pause and is not set back to the edge line.
        EXPECT_NEAR(std::fabs(step), 250 * kTick, 1e-3) << i;
        EXPECT_FLOAT_EQ(b->position().y, home().y);
        minX = std::min(minX, b->position().x);
        maxX = std::max(maxX, b->position().x);
        if (b->getXDir() != lastDir) ++turns;
        lastDir = b->getXDir();
    }
    EXPECT_GE(turns, 4);
    // It may step once past the line before it turns.
    EXPECT_GT(minX, lo - 250 * kTick - 1e-3f);
    EXPECT_LT(maxX, hi + 250 * kTick + 1e-3f);
    // Held by its boss (entry, say), it stays put but still watches the edges.
    b->CanMoveNormal = false;
    // Ten units outside the left line and heading further out. The turn must happen although the
    // boss may not move, so that it would leave inward once it is released.
    b->setPosition(lo - 10, home().y);
    b->XDir = -1;
    frames(b, 5);
    EXPECT_FLOAT_EQ(b->position().x, lo - 10);
    EXPECT_EQ(b->getXDir(), 1);
}

TEST_F(BossShaMoScenario, ScheduleFiresGunsEveryFourMissilesEveryTwoVsEveryFiveAndFansEveryThirty) {
    // The seed makes the angles and the choice of laser repeatable. The frames checked here do not
    // depend on which laser is chosen, since both are intact.
    Common::RandomEngine::SetSeed(11);
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    std::vector<int> laserFanFrames;
    Timeline t;
    for (int i = 1; i <= 35 * 60; ++i) {
        // Playing a single frame at a time makes each inner Timeline number its frame 1, so the
        // outer i is recorded instead. The detour allows the state to be read after each frame as
        // well.
        Timeline one = play(b, 1);
        if (!one.gunFrames.empty()) t.gunFrames.push_back(i);
        if (!one.missileFrames.empty()) t.missileFrames.push_back(i);
        if (!one.beamFrames.empty()) t.beamFrames.push_back(i);
        t.gunBalls += one.gunBalls;
        t.missiles += one.missiles;
        t.beams += one.beams;
        t.rays += one.rays;
        if (b->getState() == BossShaMo::ShaMoLaserFan) laserFanFrames.push_back(i);
    }
    // Guns: eight balls (two per gun) every 4 s.
    std::vector<int> wantGuns;
    // The 35 s hold 2100 frames. The eighth volley falls on 1920 and the ninth would need 2160, so
    // eight volleys of eight balls are due.
    for (int k = 1; k <= 8; ++k) wantGuns.push_back(240 * k);
    expectFrames(t.gunFrames, wantGuns);
    EXPECT_EQ(t.gunBalls, 8 * 8);
    // Launchers: one missile each, and another half a second later, every 2 s.
    std::vector<int> wantMissiles;
    // The 17th pair starts on 2040 and its second missile follows on 2071, both inside the 2100
    // frames. Each pair brings two missiles from each of the two launchers, hence 17 * 4.
    for (int k = 1; k <= 17; ++k) {
        wantMissiles.push_back(120 * k);
        wantMissiles.push_back(120 * k + 31);
    }
    expectFrames(t.missileFrames, wantMissiles);
    EXPECT_EQ(t.missiles, 17 * 4);
    // A V of two beams 1.3 s after every 5 s mark; a fan of five from each laser 0.3 s after 30 s.
    // The V of the 30 s mark was already charging when the fan began, so it still comes.
    expectFrames(t.beamFrames, {378, 678, 978, 1278, 1578, 1818, 1878});
    EXPECT_EQ(t.beams, 6 * 2 + 10);
    // The fan state holds 4 s from the 30 s mark; the 35 s V is not due yet.
    ASSERT_FALSE(laserFanFrames.empty());
    EXPECT_NEAR(laserFanFrames.front(), 1800, 2);
    EXPECT_NEAR(laserFanFrames.back(), 2040, 2);
    EXPECT_EQ(t.rays, 0);
}

TEST_F(BossShaMoScenario, ScheduledOperationsActOnlyInNormalPlayWhileTheBossLivesSomeOnlyInStateZero) {
    struct Case {
        const char* what;
        int game;
        BossShaMo::State state;
        bool alive;
        bool guns, missiles, laser;
    };
    // Guns and launchers ask for normal play and a living boss and ignore the boss's state. The
    // two laser attacks ask for the patrol state as well, which is why the laser column differs in
    // the scatter and fan rows.
    const Case cases[] = {
        {"patrol", gsPlaying, BossShaMo::ShaMoNormal, true, true, true, true},
        {"scatter attack", gsPlaying, BossShaMo::ShaMoScatter, true, true, true, false},
        {"laser fan", gsPlaying, BossShaMo::ShaMoLaserFan, true, true, true, false},
        {"start banner", gsIntro, BossShaMo::ShaMoNormal, true, false, false, false},
        {"paused", gsPaused, BossShaMo::ShaMoNormal, true, false, false, false},
        {"tank down", gsTankDown, BossShaMo::ShaMoNormal, true, false, false, false},
        {"dying", gsPlaying, BossShaMo::ShaMoNormal, false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        eraseAllShots();
        BossShaMo* b = fightingAtHome();
        ASSERT_NE(b, nullptr);
        b->unscheduleAll();
        gameState = k.game;
        b->setState(k.state);
        b->isAlive = k.alive;
        b->shoot(4);
        b->shootTracker(2);
        // Compares two truth values, so a refused call has to leave the count at something other
        // than 2 just as an accepted one has to set it.
        for (BossComGun* g : guns(b)) EXPECT_EQ(g->getShootBallCount() == 2, k.guns);
        EXPECT_EQ(b->leftLauncher->getTrackerCount() == 2, k.missiles);
        EXPECT_EQ(b->rightLauncher->getTrackerCount() == 2, k.missiles);
        b->shootNormal(5);
        EXPECT_EQ(b->runningActionCount() > 0, k.laser);
        b->scatterLaser(30);
        // A refused fan leaves the state as the case set it. An accepted one replaces it, and this
        // works even though the V charge started one call earlier is still running.
        EXPECT_EQ(b->getState(), k.laser ? BossShaMo::ShaMoLaserFan : k.state);
        b->isAlive = true;
        // The state is changed after the laser calls to show that a charge under way does not look
        // at it again. The 100 frames cover both the 18 of the fan and the 78 of the V.
        b->setState(BossShaMo::ShaMoScatter);
        frames(b, 100);
        EXPECT_EQ(beams().empty(), !k.laser);
    }
}

TEST_F(BossShaMoScenario, EachLivingGunFiresTwoBallsAlongItsOwnRandomDownwardAngle) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    for (bool rightOuterGone : {false, true}) {
        SCOPED_TRACE(rightOuterGone ? "outer right gun gone" : "all guns");
        eraseAllShots();
        if (rightOuterGone) {
            // The damage equals the gun's full 1000 hit points, so one hit breaks it.
            EXPECT_TRUE(b->rightGun1->hurt(1000));
        }
        const float before = b->rightGun1->getNormalShootAngle();
        std::vector<BossComGun*> living;
        for (BossComGun* g : guns(b))
            if (g->isAlive) living.push_back(g);
        // Seeding with 21 twice lets the test draw the angles first and shoot draw the same ones
        // afterwards. The test draws once per living gun only. If shoot also drew for the broken
        // gun, the third of the four, the last gun would receive the fourth number and the
        // comparison would fail.
        Common::RandomEngine::SetSeed(21);
        std::vector<float> angles;
        for (size_t i = 0; i < living.size(); ++i)
            angles.push_back(150 + Common::RandomEngine::RandSmallFloat(0, 60));
        Common::RandomEngine::SetSeed(21);
        b->shoot(4);
        for (size_t i = 0; i < living.size(); ++i) {
            EXPECT_FLOAT_EQ(living[i]->getNormalShootAngle(), angles[i]) << i;
            EXPECT_GE(angles[i], 150);
            EXPECT_LT(angles[i], 210);
        }
        if (rightOuterGone) {
            EXPECT_FLOAT_EQ(b->rightGun1->getNormalShootAngle(), before);
            EXPECT_FLOAT_EQ(b->rightGun1->getShootBallCount(), 0);
        }
        frames(b, 1);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 2 * living.size());
        for (size_t i = 0; i < living.size(); ++i) {
            SCOPED_TRACE(i);
            const Vec2 dir = boss_shot::along(angles[i]);
            // The muzzle lies 17 from the gun's centre along the drawn angle, because these guns
            // have no fixed fire offset. The leading ball starts a further 50 out, which spaces
            // the pair along its path.
            const Vec2 m = b->position() + living[i]->position() + dir * 17;
            // The farther ball first.
            EXPECT_TRUE(near(balls[2 * i]->position(), m + dir * 50, 1e-2f));
            EXPECT_TRUE(near(balls[2 * i + 1]->position(), m, 1e-2f));
            for (BulletBase* ball : {balls[2 * i], balls[2 * i + 1]}) {
                EXPECT_NEAR(ball->angle, angles[i], 1e-3);
                EXPECT_FLOAT_EQ(ball->damage, 40);
                EXPECT_FALSE(ball->isBlood);
                EXPECT_TRUE(shows(ball->sprite, "enemy_weapon_bean.png"));
            }
        }
    }
}

TEST_F(BossShaMoScenario, EachLivingLauncherFiresTwoMissilesHalfASecondApartAtWhereTheTankWas) {
    for (bool leftGone : {false, true}) {
        SCOPED_TRACE(leftGone ? "left launcher gone" : "both launchers");
        BossCon::clearAll();
        eraseAllShots();
        BossShaMo* b = fightingAtHome();
        ASSERT_NE(b, nullptr);
        b->unscheduleAll();
        gameState = gsPlaying;
        if (leftGone) {
            EXPECT_TRUE(b->leftLauncher->hurt(2000));
        }
        const Vec2 tank(300, 90);
        Player::current()->body()->setPosition(tank);
        b->shootTracker(2);
        EXPECT_EQ(b->getDes(), tank);
        EXPECT_EQ(b->leftLauncher->getTrackerCount(), leftGone ? 0 : 2);
        // The tank drives on; the missiles keep the point of the call.
        Player::current()->body()->setPosition(kTank);
        Timeline t = play(b, 60);
        // The first missile leaves on the frame right after the call and the second 30 frames
        // later. Both launchers fire together, so the four missiles make up two entries.
        expectFrames(t.missileFrames, {1, 31}, 1);
        std::vector<BulletBase*> missiles = shots(tbulletEnemyTrack);
        ASSERT_EQ(missiles.size(), leftGone ? 2u : 4u);
        for (BulletBase* s : missiles) {
            auto* m = static_cast<BulletEnemyTrack*>(s);
            const bool right = m->getDir();
            // Reads as: if the left launcher is gone, the missile must come from the right one.
            EXPECT_TRUE(!leftGone || right);
            EXPECT_FLOAT_EQ(m->angle, right ? 45 : -45);
            EXPECT_FLOAT_EQ(m->damage, 40);
            EXPECT_EQ(m->getDes(), tank);
            EXPECT_EQ(m->owner, oEnemy);
        }
    }
}

// A draw of 0 picks the right laser and 1 the left. The charge runs 1.3 s, or 78 frames, with the
// glow on the picked laser growing to twice its size, and then two beams leave at 150 and 210,
// that is 30 to each side of 180.
TEST_F(BossShaMoScenario, VShotChargesThePickedLaserAndFiresTwoBeamsASecondAndAThirdLater) {
    struct Case {
        int pick;
        bool left;
    };
    for (const Case& k : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(k.left ? "left" : "right");
        BossCon::clearAll();
        eraseAllShots();
        BossShaMo* b = fightingAtHome();
        ASSERT_NE(b, nullptr);
        b->unscheduleAll();
        gameState = gsPlaying;
        BossComLaser* picked = k.left ? b->leftLaser : b->rightLaser;
        BossComLaser* other = k.left ? b->rightLaser : b->leftLaser;
        // The search has already used up the draw it was looking for. Setting the found seed again
        // rewinds the generator, so shootNormal gets that draw as its first.
        Common::RandomEngine::SetSeed(seedForPick(k.pick));
        b->shootNormal(5);
        EXPECT_TRUE(picked->beanSprite->isVisible());
        EXPECT_FALSE(other->beanSprite->isVisible());
        frames(b, 20);
        EXPECT_NEAR(picked->beanSprite->scale(), 2, 1e-3);
        Timeline t = play(b, 70, true);
        // Twenty frames of the charge were played before this Timeline began, so the beams due on
        // frame 78 appear on its frame 58.
        expectFrames(t.beamFrames, {58}, 2);
        ASSERT_TRUE(picked->laser1 && picked->laser2);
        EXPECT_FALSE(other->laser1 || other->laser2);
        const float headings[] = {150, 210};
        BulletEnemyLaser* vs[] = {picked->laser1.get(), picked->laser2.get()};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const Vec2 m = b->position() + picked->position();
            // Still riding on the lens as the boss patrols.
            EXPECT_TRUE(near(vs[i]->position(), m, 1e-2f));
            EXPECT_FLOAT_EQ(vs[i]->angle, headings[i]);
            EXPECT_FLOAT_EQ(vs[i]->damage, 150);
            EXPECT_EQ(vs[i]->getTarget(), picked);
            // The length is computed from the laser's position and the heading. The two beams
            // start at one point but lean to opposite sides, so their lengths may differ.
            EXPECT_FLOAT_EQ(vs[i]->fullLength, BossComLaser::beamLengthFor(m, headings[i]));
        }
        EXPECT_FALSE(picked->beanSprite->isVisible());
        EXPECT_FLOAT_EQ(picked->beanSprite->scale(), 1);
        // Gone after their second; the slots are free again.
        fullFrames(b, 90);
        EXPECT_TRUE(beams().empty());
        EXPECT_FALSE(picked->laser1 || picked->laser2);
    }
}

TEST_F(BossShaMoScenario, VShotPickingABrokenLaserFiresNothingAndDoesNotTryTheOther) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    EXPECT_TRUE(b->leftLaser->hurt(2000));
    int fired = 0;
    for (int call = 0; call < 2; ++call) {
        for (int pick : {0, 1}) {
            eraseAllShots();
            // The glow is switched on by hand so that the check for the broken laser means
            // something: the call has to turn it off, not merely leave it off.
            b->leftLaser->beanSprite->setVisible(true);
            Common::RandomEngine::SetSeed(seedForPick(pick));
            b->shootNormal(5);
            fullFrames(b, 90);
            if (pick == 1) {
                EXPECT_FALSE(b->leftLaser->beanSprite->isVisible());
                EXPECT_TRUE(beams().empty());
            } else {
                EXPECT_EQ(beams().size(), 2u);
            }
            fired += int(beams().size());
        }
    }
    // Two rounds with two beams from the intact right laser make 4. The rounds that pick the
    // broken left one add nothing, so the shot is lost and not passed on to the other side.
    EXPECT_EQ(fired, 4);
}

TEST_F(BossShaMoScenario, LaserFanIsFiveBeamsFromEachLaserAndHoldsThePatrolForFourSeconds) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    // Spawns a beam just to read the damage it gets by default, then removes it, so that the list
    // is empty again before the fan. The fan is expected to keep this value, while the V sets its
    // own 150. If no beam could be spawned, -1 would make the comparison fail.
    const float defaultDamage = [] {
        BulletBase* probe = BulletCon::spawnBullet(tbulletEnemyLaser, {0, 0}, 0, oEnemy);
        float d = probe ? probe->damage : -1;
        if (probe) BulletCon::erase(probe);
        return d;
    }();
    b->scatterLaser(30);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoLaserFan);
    for (BossComLaser* l : lasers(b)) EXPECT_TRUE(l->beanSprite->isVisible());
    const Vec2 at = b->position();
    Timeline t = play(b, 30, true);
    expectFrames(t.beamFrames, {18}, 1);
    std::vector<BulletEnemyLaser*> fan = beams();
    ASSERT_EQ(fan.size(), 10u);
    // Five headings in steps of 25, centred on 180. The list holds the left laser's five first, so
    // i % 5 gives the heading and i < 5 the side.
    const float headings[] = {130, 155, 180, 205, 230};
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        BossComLaser* l = i < 5 ? b->leftLaser : b->rightLaser;
        EXPECT_TRUE(near(fan[i]->position(), at + l->position(), 1e-2f));
        EXPECT_FLOAT_EQ(fan[i]->angle, headings[i % 5]);
        EXPECT_FLOAT_EQ(fan[i]->damage, defaultDamage);
        // Aged once on every frame from the one it left on.
        EXPECT_NEAR(fan[i]->getDieTime() + float(31 - t.beamFrames[0]) * kTick, 1.0f, 1e-4);
    }
    // Only the last beam of each fan stays held.
    EXPECT_EQ(b->leftLaser->laser1.get(), fan[4]);
    EXPECT_EQ(b->rightLaser->laser1.get(), fan[9]);
    for (BossComLaser* l : lasers(b)) {
        EXPECT_FALSE(l->beanSprite->isVisible());
        EXPECT_FLOAT_EQ(l->beanSprite->scale(), 1);
    }
    // No patrol and no V shot for 4 s, counted from the call.
    EXPECT_EQ(b->position(), at);
    // The fan has no action left running at this point, so a count of 0 after the call proves that
    // the V was refused and did not start to charge.
    b->shootNormal(5);
    EXPECT_EQ(b->runningActionCount(), 0);
    // With the 30 frames already played this makes 238, two short of the 240 that the state lasts.
    // The next four frames cross that point, and the patrol moves the boss in the two after them.
    frames(b, 240 - 32);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoLaserFan);
    EXPECT_EQ(b->position(), at);
    frames(b, 4);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    EXPECT_FLOAT_EQ(b->getLaserTime(), 0);
    frames(b, 2);
    EXPECT_NE(b->position(), at);
}

TEST_F(BossShaMoScenario, WithBothLasersGoneTheFanOnlySetsTheStateForFourSeconds) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    EXPECT_TRUE(b->leftLaser->hurt(2000));
    EXPECT_TRUE(b->rightLaser->hurt(2000));
    // The call is accepted although no laser can fire, so the boss still stops its patrol for the
    // 4 s. No charge is started, which the action count of 0 shows.
    b->scatterLaser(30);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoLaserFan);
    EXPECT_EQ(b->runningActionCount(), 0);
    frames(b, 238);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoLaserFan);
    frames(b, 4);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    EXPECT_TRUE(beams().empty());
}

TEST_F(BossShaMoScenario, UnderNinetyPercentItRisesToTheFiringPointAndFiresFourVolleysOfRays) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    b->HP = b->maxHP * 0.85f;
    // A single frame is enough both to notice the crossing and to move on to the next mark, so the
    // same 0.9 cannot start a second attack.
    frames(b, 1);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoScatter);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.7f);
    // Twice the distance over the speed: the rise runs at half the patrol speed of 250 on average.
    // The first volley is due when the boss arrives.
    const float rise = 2 * (firingPoint() - home()).length() / 250;
    const int riseFrames = int(std::round(rise * 60));
    std::vector<int> volleys;
    // Counting begins at 2 because the frame that started the attack was frame 1.
    for (int i = 2; i <= 400; ++i) {
        size_t before = BulletCon::bullets.size();
        frames(b, 1);
        std::vector<BulletBase*> balls = newShots(before, tbulletBall);
        if (balls.empty()) continue;
        volleys.push_back(i);
        ASSERT_EQ(balls.size(), 12u);
        // Each volley is turned by a further -30 degrees, so the bases are -45, -75, -105 and
        // -135. A ball flies at 90 less than the bearing it is placed on: for the first volley the
        // first ball sits at -45 and flies at -135, the last sits at -135 and flies at -225.
        const float base = -45 - 30 * float(volleys.size() - 1);
        // Laid out around the centre gun's point with the boss at the firing point.
        EXPECT_TRUE(near(balls[0]->position(), firingPoint() + boss_shot::along(base) * 150, 1e-2f));
        EXPECT_TRUE(near(balls[11]->position(), firingPoint() + boss_shot::along(base - 90) * 50, 1e-2f));
        EXPECT_NEAR(balls[0]->angle, base - 90, 1e-3);
        EXPECT_NEAR(balls[11]->angle, base - 90 - 90, 1e-3);
        if (i == 360) {
            EXPECT_EQ(b->getState(), BossShaMo::ShaMoScatter);
        }
    }
    // Four volleys one second apart, the first on arrival. The three gaps between them are the 3 s
    // that the test of the long rise adds to its travel times.
    expectFrames(volleys, {riseFrames, riseFrames + 60, riseFrames + 120, riseFrames + 180}, 2);
    // Back home; the patrol resumes once the 6 s are over.
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    EXPECT_FLOAT_EQ(b->getScatterTime(), 0);
    EXPECT_NEAR(b->position().y, home().y, 0.01f);
    EXPECT_NE(b->position().x, home().x);
}

TEST_F(BossShaMoScenario, OneHitFromNinetyFiveToSixtyStartsOneAttackAndTheNextOnTheFirstFrameAfterIt) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    b->HP = b->maxHP * 0.95f;
    // At 95 percent no mark has been passed, so the frame must leave the patrol running. The drop
    // below then passes 0.9 and 0.7 in a single step.
    frames(b, 1);
    ASSERT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    // Each attack uses up one mark, however far the health has fallen. The first takes 0.9 and the
    // second 0.7; the third mark of 0.5 lies below 60 percent, so the boss stays on patrol after
    // the second attack.
    b->HP = b->maxHP * 0.60f;
    std::vector<int> starts;
    std::vector<float> marks;
    BossShaMo::State was = b->getState();
    for (int i = 1; i <= 800; ++i) {
        frames(b, 1);
        // Counts a start only where the state changes to scatter, since the state then holds for
        // hundreds of frames.
        if (b->getState() == BossShaMo::ShaMoScatter && was != BossShaMo::ShaMoScatter) {
            starts.push_back(i);
            marks.push_back(b->currentThreshold);
        }
        was = b->getState();
    }
    // The first ends on frame 360; on 361 the boss is back in state 0 for the threshold check of 362.
    expectFrames(starts, {1, 362}, 1);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_FLOAT_EQ(marks[0], 0.7f);
    EXPECT_FLOAT_EQ(marks[1], 0.5f);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoNormal);
}

TEST_F(BossShaMoScenario, BelowTenPercentTheFiveAttacksAreSpentAndNoneFollows) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    // Five percent lies below all five marks, so the attacks follow one another. At about 361
    // frames each they need some 1805 of the 3000 frames, and the rest shows that no sixth one
    // comes.
    b->HP = b->maxHP * 0.05f;
    int attacks = 0;
    BossShaMo::State was = b->getState();
    for (int i = 0; i < 50 * 60; ++i) {
        frames(b, 1);
        if (b->getState() == BossShaMo::ShaMoScatter && was != BossShaMo::ShaMoScatter) ++attacks;
        was = b->getState();
    }
    EXPECT_EQ(attacks, 5);
    // The value after the last mark. Health as a share of the maximum does not fall below it while
    // the boss lives, so the check can no longer succeed.
    EXPECT_FLOAT_EQ(b->currentThreshold, -1);
    EXPECT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    EXPECT_EQ(int(shots(tbulletBall).size()), 5 * 4 * 12);
}

TEST_F(BossShaMoScenario, AThresholdCrossedDuringTheLaserFanWaitsUntilTheFanStateEnds) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    b->scatterLaser(30);
    b->HP = b->maxHP * 0.85f;
    int started = -1;
    for (int i = 1; i <= 300 && started < 0; ++i) {
        frames(b, 1);
        if (b->getState() == BossShaMo::ShaMoScatter) started = i;
        if (started < 0) {
            // The mark must stay at 0.9 while the fan lasts. If it moved on without starting an
            // attack, the attack would be lost and not merely delayed.
            EXPECT_FLOAT_EQ(b->currentThreshold, 0.9f) << i;
        }
    }
    EXPECT_NEAR(started, 241, 2);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.7f);
}

TEST_F(BossShaMoScenario, ALongRiseOutlastsTheScatterStateAndThePatrolMovesTheBossWhileItReturns) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    const float half = b->sprite->contentSize().width / 2;
    // One unit inside the left turning line, which puts the firing point far away and makes the
    // rise long.
    const Vec2 from(half + 1, home().y);
    b->setPosition(from);
    const float rise = 2 * (firingPoint() - from).length() / 250;
    // The whole attack takes the rise, 3 s of volleys and an equally long return, while the state
    // lasts a fixed 6 s. At least half a second has to be left over, or the boss would be home
    // before the overlap could be seen.
    ASSERT_GT(2 * rise + 3, 6.5f);
    b->HP = b->maxHP * 0.85f;
    frames(b, 1);
    ASSERT_EQ(b->getState(), BossShaMo::ShaMoScatter);
    frames(b, 361);
    ASSERT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    // The return is still under way: it lowers the boss while the patrol carries it sideways.
    ASSERT_GT(b->runningActionCount(), 0);
    const Vec2 a = b->position();
    frames(b, 10);
    const Vec2 c = b->position();
    EXPECT_LT(c.y, a.y);
    EXPECT_GT(c.y, home().y);
    // The sideways movement equals the patrol's alone, 10 * 250 / 60 or about 41.7, so the return
    // adds nothing to x. An action that set x as well would pull the boss back on each frame.
    EXPECT_NEAR(c.x - a.x, 10 * 250 * kTick, 1e-2);
    // Plays what is left of the attack after the 6 s of the state, rounded up, and five more
    // frames.
    frames(b, int(std::ceil((2 * rise + 3 - 6) * 60)) + 5);
    EXPECT_EQ(b->runningActionCount(), 0);
    EXPECT_NEAR(b->position().y, home().y, 0.01f);
}

TEST_F(BossShaMoScenario, SideOverlaysShowWhenASidesPartsAreAllGoneAndTheLauncherOverlayWithBothLaunchers) {
    // The values serve as indices into byWhich below, so both must keep the same order. A mismatch
    // would break the wrong part without any error.
    enum Which { LGun1, LGun2, RGun1, RGun2, LLaser, RLaser, LLauncher, RLauncher };
    struct Kill {
        const char* what;
        std::vector<Which> parts;
        bool dirt1, dirt2, dirt3;
    };
    // The first overlay needs all four parts of the left side, the second all four of the right,
    // and the third just the two launchers. One surviving part keeps a side's overlay hidden, and
    // each launcher counts both for its side and for the third overlay.
    const Kill cases[] = {
        {"left side", {LGun1, LGun2, LLaser, LLauncher}, true, false, false},
        {"left side but one gun", {LGun1, LLaser, LLauncher}, false, false, false},
        {"right side", {RGun1, RGun2, RLaser, RLauncher}, false, true, false},
        {"right side but the laser", {RGun1, RGun2, RLauncher}, false, false, false},
        {"both launchers", {LLauncher, RLauncher}, false, false, true},
        {"everything", {LGun1, LGun2, RGun1, RGun2, LLaser, RLaser, LLauncher, RLauncher}, true, true, true},
        {"guns and lasers", {LGun1, LGun2, RGun1, RGun2, LLaser, RLaser}, false, false, false},
    };
    for (const Kill& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        BossShaMo* b = fightingAtHome();
        ASSERT_NE(b, nullptr);
        BossComponentBase* byWhich[] = {b->leftGun1,  b->leftGun2,   b->rightGun1,    b->rightGun2,
                                        b->leftLaser, b->rightLaser, b->leftLauncher, b->rightLauncher};
        // The 2000 points are enough to break any of these parts in one hit: guns have 1000,
        // lasers and launchers 2000.
        for (Which w : k.parts) EXPECT_TRUE(byWhich[w]->hurt(2000));
        frames(b, 1);
        EXPECT_EQ(b->dirtSprite1->isVisible(), k.dirt1);
        EXPECT_EQ(b->dirtSprite2->isVisible(), k.dirt2);
        EXPECT_EQ(b->dirtSprite3->isVisible(), k.dirt3);
    }
    BossShaMo* b = dynamic_cast<BossShaMo*>(BossCon::bosses.at(0).get());
    ASSERT_NE(b, nullptr);
    BossCon::clearAll();
    // The last case left a boss with all its parts broken and all overlays showing. A fresh one
    // has none showing, so what appears after startDeath is the work of the death itself.
    b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->leftLaser->beanSprite->setVisible(true);
    BossCon::startDeath(b);
    EXPECT_TRUE(b->dirtSprite1->isVisible() && b->dirtSprite2->isVisible() && b->dirtSprite3->isVisible());
    EXPECT_FALSE(b->leftLaser->beanSprite->isVisible());
}

TEST_F(BossShaMoScenario, BrokenPartsAreLeftAloneWhileTheCentreGunIsNeverUpdated) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    EXPECT_TRUE(b->leftGun2->hurt(1000));
    // A volley armed on the wreck is never fired: only living parts get their frame.
    b->leftGun2->setShootBallCount(2);
    b->leftGun1->setShootBallCount(2);
    frames(b, 1);
    EXPECT_EQ(shots(tbulletBall).size(), 2u);
    EXPECT_FLOAT_EQ(b->leftGun2->getShootBallCount(), 2);
    // The centre gun keeps no time of its own.
    b->scatterGun->setShootLastTime(3);
    frames(b, 30);
    EXPECT_FLOAT_EQ(b->scatterGun->getShootLastTime(), 3);
}

TEST_F(BossShaMoScenario, TheArmouredCentreIsNeverHitAndItsShotsLandOnTheLauncherAndTheBody) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->scatterGun->getCanBeHurt());
    for (int i = 0; i < 3; ++i) {
        // The point lies 83 across and 18 down from the left launcher, about 85 away and so within
        // its radius of 100. The right launcher is just as near but comes later in the list of
        // parts.
        ASSERT_NE(playerShot(b->position() + Vec2(0, -5), 0, 500), nullptr);
        BossCon::hitPass(kTick);
    }
    EXPECT_FLOAT_EQ(b->scatterGun->HP, 1.0e10f);
    EXPECT_TRUE(b->scatterGun->isAlive);
    // The left launcher's wide circle covers the centre; every hit on a part also hurts the body.
    EXPECT_FLOAT_EQ(b->leftLauncher->HP, 2000 - 1500);
    // The body loses 1500, the same three times 500 as the launcher. Had one shot hit both
    // launchers, the body would have lost twice that.
    EXPECT_FLOAT_EQ(b->HP, 11000 - 1500);
}

TEST_F(BossShaMoScenario, KillingHitTakesEveryBeamOfBothLasersOffTheFieldFanBeamsIncluded) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    b->scatterLaser(30);
    // The fan leaves on frame 18, so after 20 frames all ten beams are in flight with most of
    // their second still to live. Their disappearance below cannot be put down to age.
    fullFrames(b, 20);
    std::vector<BulletEnemyLaser*> fan = beams();
    ASSERT_EQ(fan.size(), 10u);
    // Weak pointers do not keep the beams alive, so the last check can tell whether anything else
    // still does. The plain pointers in fan must not be used once the list has been updated.
    std::vector<eng::WeakPtr<BulletEnemyLaser>> watch(fan.begin(), fan.end());
    // 20000 is more than the body's 11000, so this one shot starts the death.
    ASSERT_NE(playerShot(b->position() + Vec2(0, 60), 0, 20000), nullptr);
    BossCon::hitPass(kTick);
    ASSERT_TRUE(b->deathStarted);
    // The hit moves the beams to the parking point at once, but they leave the list only with the
    // next bullet update. The drain then drops the pool's references, and the weak pointers read
    // as empty.
    for (auto& w : watch) EXPECT_TRUE(near(w->position(), kParked));
    EXPECT_FALSE(b->leftLaser->laser1 || b->rightLaser->laser1);
    BulletCon::updateAll(kTick, 0, kTank);
    EXPECT_TRUE(beams().empty());
    eng::AutoreleasePool::drain();
    for (auto& w : watch) EXPECT_FALSE(w);
}

TEST_F(BossShaMoScenario, BreakingALaserMidFanTakesItsBeamsAndChargeButLeavesTheOthers) {
    BossShaMo* b = fightingAtHome();
    ASSERT_NE(b, nullptr);
    b->unscheduleAll();
    gameState = gsPlaying;
    b->scatterLaser(30);
    fullFrames(b, 20);
    ASSERT_EQ(beams().size(), 10u);
    std::vector<eng::WeakPtr<BulletEnemyLaser>> left, right;
    for (BulletEnemyLaser* beam : beams())
        (beam->position().x < b->position().x ? left : right).emplace_back(beam);
    ASSERT_EQ(left.size(), 5u);
    EXPECT_TRUE(b->leftLaser->hurt(2000));
    fullFrames(b, 1);
    // A beam of the broken laser may already be freed, parked or marked dead at this point. Any of
    // the three counts as gone, while the right side's beams have to be present and alive.
    for (auto& w : left) EXPECT_TRUE(!w || near(w->position(), kParked) || !w->isAlive);
    EXPECT_EQ(beams().size(), 5u);
    for (auto& w : right) EXPECT_TRUE(w && w->isAlive);

    // A charge under way when its laser breaks does not glow on over the wreck.
    fullFrames(b, 240);
    ASSERT_EQ(b->getState(), BossShaMo::ShaMoNormal);
    Common::RandomEngine::SetSeed(seedForPick(0));
    b->shootNormal(5);
    ASSERT_TRUE(b->rightLaser->beanSprite->isVisible());
    // Thirty frames are well inside the 78 of the charge, so the laser breaks while its glow is
    // showing and before any beam has left.
    fullFrames(b, 30);
    EXPECT_TRUE(b->rightLaser->hurt(2000));
    fullFrames(b, 1);
    EXPECT_FALSE(b->rightLaser->beanSprite->isVisible());
    size_t before = BulletCon::bullets.size();
    // These frames carry the count from the call past 78, the point at which the beams would have
    // left, so the empty result shows that the shot was cancelled and not just late.
    fullFrames(b, 60);
    EXPECT_TRUE(newShots(before, tbulletEnemyLaser).empty());
    EXPECT_FALSE(b->rightLaser->beanSprite->isVisible());
}

}  // namespace
