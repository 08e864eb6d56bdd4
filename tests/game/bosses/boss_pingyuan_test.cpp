/*
 * Steps a BossPingYuan one fixed tick at a time and checks what it fires, where it stands and
 * which state it is in. A test takes a boss from spawnPlain or fightingPlain, sets the fields that
 * would otherwise need a long wait, such as HP, a countdown or a gun's isAlive, and drives it on.
 * Shots are read back from the shared BulletCon::bullets list, usually as a difference in count
 * around one frame. Boss and bullet lists outlive a single case, so the loops over cases clear
 * BossCon before they build the next boss. Expected times are frame counts at 60 per second, with
 * a frame or two of slack.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_bomb.h"
#include "tests/game/bosses/boss_test_support.h"

namespace {

using ih_test::kTick;

class BossPingYuanScenario : public ih_test::BossWorld {
  protected:
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    // Runs the boss's own frame n times with a fixed aim point, the director ticking in between.
    void frames(BossPingYuan* b, int n, Vec2 tank) {
        // The world ticks first and the boss second, so a countdown set to half a tick before the
        // call has run out by the end of the first pass. The tank point is handed in directly,
        // which keeps the aim independent of any player object.
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tank);
        }
    }
    // Counts the balls in the whole shared list, not those of one frame. Callers take the number
    // before and after a frame and subtract; bombs and other shot types never disturb the result.
    static size_t enemyBalls() {
        size_t n = 0;
        for (auto& x : BulletCon::bullets)
            if (x->type == tbulletBall && x->owner == oEnemy) ++n;
        return n;
    }
    // The first seed whose first draw of random mod 3 + 1 is `c`.
    static long seedDrawing(int c) {
        // Reseeding before the draw makes it the first of its sequence, the same position it has
        // when the caller reseeds and updates the boss. The search itself leaves the generator one
        // draw further on, so the caller must call srand48 again with the result. Finding nothing
        // below 1000 gives -1, which the caller asserts against.
        for (long s = 1; s < 1000; ++s) {
            srand48(s);
            if (int(lrand48() % 3) + 1 == c) return s;
        }
        return -1;
    }
    const Vec2 kTank{683, 90};
};

TEST_F(BossPingYuanScenario, BuildsItsBodyRotorsGunsAndLauncherFromTheTables) {
    BossPingYuan* b = spawnPlain();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->HP, 8000);
    EXPECT_FLOAT_EQ(b->maxHP, 8000);
    EXPECT_FLOAT_EQ(b->speed, 150);
    EXPECT_FLOAT_EQ(b->radius, 200);
    EXPECT_EQ(b->XDir, 1);
    EXPECT_EQ(b->YDir, 1);
    EXPECT_EQ(b->getState(), PingYuanRoaming);
    EXPECT_EQ(b->sprite->contentSize(), eng::Size(680, 300));
    EXPECT_FALSE(b->dirtSprite1->isVisible() || b->dirtSprite2->isVisible() || b->dirtSprite3->isVisible());
    for (eng::Sprite* p : {b->propeller1, b->propeller2}) {
        EXPECT_EQ(p->localZ(), 2);
        EXPECT_GT(p->runningActionCount(), 0);
    }
    EXPECT_EQ(b->propeller1->position(), Vec2(-140, 50));
    EXPECT_EQ(b->propeller2->position(), Vec2(215, 115));
    EXPECT_EQ(b->rotorFrames.size(), 4u);

    ASSERT_EQ(b->parts.size(), 4u);
    struct Want {
        BossComponentBase* part;
        Vec2 at;
        float hp;
        float rotation;
        int depth;
    };
    // The rows stand in the order of b->parts, because the loop compares row i with parts[i] by
    // pointer. Swapping two rows, or two parts in the boss, fails here even if all the values are
    // right.
    const Want want[] = {{b->leftGun, {-227, -105}, 1000, 45, 0},
                         {b->centerGun, {-118, -105}, 1000, 0, 0},
                         {b->rightGun, {-20, -105}, 1000, -45, 0},
                         {b->trackerLauncher, {215, 0}, 3000, 0, -1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b->parts[i].get(), want[i].part);
        EXPECT_EQ(want[i].part->parent(), b);
        EXPECT_EQ(want[i].part->position(), want[i].at);
        EXPECT_EQ(want[i].part->getPosOffset(), want[i].at);
        EXPECT_FLOAT_EQ(want[i].part->HP, want[i].hp);
        EXPECT_FLOAT_EQ(want[i].part->rotation(), want[i].rotation);
        EXPECT_EQ(want[i].part->localZ(), want[i].depth);
        EXPECT_EQ(want[i].part->getBossType(), tBossPingyuan);
        EXPECT_FALSE(want[i].part->getCanBeHurt());
    }
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(b->gun(g)->getFireOffset(), Vec2(0, -17));
        EXPECT_NE(b->gun(g)->normalSprite, nullptr);
    }
    // The rest angle is the gun's rotation plus 180: 45 gives 225, 0 gives 180 and -45 gives 135.
    // The high-speed test relies on the same relation when it expects a gun to turn back.
    EXPECT_FLOAT_EQ(b->leftGun->NormalShootAngle, 225);
    EXPECT_FLOAT_EQ(b->centerGun->NormalShootAngle, 180);
    EXPECT_FLOAT_EQ(b->rightGun->NormalShootAngle, 135);
    EXPECT_FALSE(b->trackerLauncher->getDir());
}

TEST_F(BossPingYuanScenario, GunsFireTwoBallVolleysOnAOneSecondBeat) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    // Balls are later read by index from the start of the list, so it has to be empty before the
    // first beat.
    BulletCon::clearAll();
    b->CanMoveNormal = false;
    std::vector<int> beats;
    // With a beat about every 61 frames the volleys fall near 61, 122 and 183, and the next would
    // come near 244. Stopping at 190 therefore gives exactly three.
    for (int t = 1; t <= 190; ++t) {
        size_t before = enemyBalls();
        frames(b, 1, kTank);
        if (enemyBalls() != before) {
            EXPECT_EQ(enemyBalls() - before, 6u) << t;
            beats.push_back(t);
        }
    }
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_NEAR(beats[0], 61, 1);
    EXPECT_NEAR(beats[1] - beats[0], 61, 1);
    EXPECT_NEAR(beats[2] - beats[1], 61, 1);
    // Each gun's pair lines up along its rest angle.
    std::vector<BulletBase*> balls = shots(tbulletBall);
    // One beat adds the left gun's pair, then the centre's, then the right's, so the first six
    // entries of the list are the first beat.
    const float angles[] = {225, 225, 180, 180, 135, 135};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(balls[i]->angle, angles[i]) << i;
        EXPECT_FLOAT_EQ(balls[i]->damage, 25);
        EXPECT_TRUE(balls[i]->isBlood);
    }
    // A destroyed gun drops out of the beat.
    b->leftGun->isAlive = false;
    size_t before = enemyBalls();
    // The 190 frames already run put this window at 191 to 252. It contains the beat near 244 and
    // ends well before the one near 305, so the four balls are one beat of two guns.
    frames(b, 62, kTank);
    EXPECT_EQ(enemyBalls() - before, 4u);
}

TEST_F(BossPingYuanScenario, FromSpawnBombColumnsEveryFourSecondsTrackersEveryFiveHighSpeedAtTen) {
    BossPingYuan* b = spawnPlain();
    ASSERT_NE(b, nullptr);
    std::vector<int> bombTicks, launchTicks;
    int highSpeed = -1;
    // The loop ends as soon as the high-speed state appears, so that its own shots never enter the
    // picture. The bound of 610 only stops a run in which the state never comes.
    for (int t = 1; t <= 610 && highSpeed < 0; ++t) {
        size_t bombs = shots(tbulletBomb).size();
        int count = b->trackerLauncher->TrackerCount;
        bossTicks(1);
        if (shots(tbulletBomb).size() != bombs) bombTicks.push_back(t);
        // The launch is seen as the change of TrackerCount to 2. Testing the value alone would
        // record the same launch again on later frames while the count still stands at 2.
        if (b->trackerLauncher->TrackerCount == 2 && count != 2) launchTicks.push_back(t);
        if (b->getState() == PingYuanHighSpeed) highSpeed = t;
    }
    // Columns of three bombs on consecutive frames.
    ASSERT_EQ(bombTicks.size(), 6u);
    // The period is 243 frames rather than 240 because the countdown of 4 s starts again with each
    // of the three drops on consecutive frames. Columns thus begin near 242 and 485, and a third,
    // near 728, lies beyond the run.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(bombTicks[size_t(3 * k)], 242 + 243 * k, 2) << k;
        EXPECT_EQ(bombTicks[size_t(3 * k + 1)], bombTicks[size_t(3 * k)] + 1);
        EXPECT_EQ(bombTicks[size_t(3 * k + 2)], bombTicks[size_t(3 * k)] + 2);
    }
    // A second launch would fall near frame 602, about where the loop stops, so it may or may not
    // be recorded. Only the first one is pinned down.
    ASSERT_GE(launchTicks.size(), 1u);
    EXPECT_NEAR(launchTicks[0], 301, 2);
    EXPECT_NEAR(highSpeed, 601, 2);
    EXPECT_FLOAT_EQ(b->HighSpeedWaitTime, 10);
}

TEST_F(BossPingYuanScenario, BombsDriftTowardTheTanksSideAndAboveItGoLeft) {
    struct Case {
        float tankX;
        float rotation;
        float speed;
    };
    // The boss stands at x 600 and lets go of its bombs at x 760. A tank at 900 is to the right of
    // both and one at 300 to the left of both; the tank at 600 is straight below the boss and
    // takes the left result.
    const Case cases[] = {{900, 90, 150}, {300, -90, -150}, {600, -90, -150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankX);
        BossCon::clearAll();
        BulletCon::clearAll();
        BossPingYuan* b = fightingPlain({600, 560});
        ASSERT_NE(b, nullptr);
        b->CanMoveNormal = false;
        // Half a tick is less than one frame uses up, so the column is armed on the first frame.
        // The three frames after it drop one bomb each, taking Bombs from 3 to 0.
        b->BoomTime = kTick / 2;
        Vec2 tank(c.tankX, 90);
        frames(b, 1, tank);
        EXPECT_EQ(b->Bombs, 3);
        frames(b, 3, tank);
        EXPECT_EQ(b->Bombs, 0);
        // Each drop restarts the countdown, which then runs on in the same frame.
        EXPECT_NEAR(b->BoomTime, 4 - kTick, 1e-4);
        std::vector<BulletBase*> bombs = shots(tbulletBomb);
        ASSERT_EQ(bombs.size(), 3u);
        Vec2 release = Vec2(600, 560) + Vec2(160, -70);
        for (size_t i = 0; i < 3; ++i) {
            auto* bomb = dynamic_cast<BulletBomb*>(bombs[i]);
            ASSERT_NE(bomb, nullptr);
            // The bombs are stacked upward in order of release, at 60, 40 and 20 below the release
            // point.
            EXPECT_TRUE(near(bomb->position(), release + Vec2(0, -60.0f + 20.0f * float(i)))) << i;
            EXPECT_NEAR(bomb->angle, boss_shot::headingFromTo(release, tank), 1e-3);
            EXPECT_FLOAT_EQ(bomb->damage, 60);
            // The time of a fall from height h at acceleration 200 is the root of 2h / 200. The h
            // here is 560, the boss's own height and not the 490 of the release point, which makes
            // about 2.37 s.
            EXPECT_NEAR(bomb->getFlyTime(), std::sqrt(2 * 560.0f / 200), 1e-4);
            EXPECT_FLOAT_EQ(bomb->speed, c.speed);
            EXPECT_FLOAT_EQ(bomb->rotation(), c.rotation);
            EXPECT_EQ(bomb->owner, oEnemy);
        }
    }
}

TEST_F(BossPingYuanScenario, HighSpeedTakesTheFirstStandingGunFromTheDrawAndFiresThreeLines) {
    struct Case {
        int draw;
        bool alive[3];
        int chosen;  // -1: none qualifies
    };
    // The search starts at the drawn gun and goes upward without wrapping. Draw 1 with the left
    // gun gone ends at gun 1, while draw 2 with only gun 0 standing finds nothing, although a gun
    // is left.
    const Case cases[] = {{1, {true, true, true}, 0},    {2, {true, true, true}, 1},
                          {3, {true, true, true}, 2},    {1, {false, true, true}, 1},
                          {2, {true, false, false}, -1}, {3, {true, true, false}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " chosen " << c.chosen);
        BossCon::clearAll();
        BulletCon::clearAll();
        BossPingYuan* b = fightingPlain({600, 560});
        ASSERT_NE(b, nullptr);
        for (int g = 0; g < 3; ++g) b->gun(g)->isAlive = c.alive[g];
        b->setState(PingYuanHighSpeed);
        long seed = seedDrawing(c.draw);
        ASSERT_GT(seed, 0);
        // Has to come directly before the update. Any lrand48 call in between would take the
        // prepared draw, and the boss would start its search from another gun.
        srand48(seed);
        b->update(kTick, 0, kTank);
        EXPECT_TRUE(b->IsHighSpeed);
        if (c.chosen < 0) {
            // Nothing fires and the boss waits in this state.
            holdTicks(200);
            frames(b, 5, kTank);
            EXPECT_EQ(b->getState(), PingYuanHighSpeed);
            EXPECT_EQ(enemyBalls(), 0u);
            continue;
        }
        BossComGun* g = b->gun(c.chosen);
        Vec2 p = b->position() + g->position();
        float h = boss_shot::headingFromTo(p, kTank);
        // The gun's rotation is its heading plus 180, the reverse of the rest relation, and its
        // muzzle moves out 60 along that heading. The heading is taken once from the gun's own
        // position, and all nine balls keep it.
        EXPECT_NEAR(g->rotation(), h + 180, 1e-3);
        EXPECT_TRUE(near(g->getFireOffset(), boss_shot::along(h) * 60.0f));
        std::vector<int> lineTicks;
        int roamingAt = -1;
        for (int t = 1; t <= 130; ++t) {
            size_t before = enemyBalls();
            holdTicks(1);
            if (enemyBalls() != before) {
                EXPECT_EQ(enemyBalls() - before, 3u);
                lineTicks.push_back(t);
            }
            if (roamingAt < 0 && b->getState() == PingYuanRoaming) roamingAt = t;
        }
        ASSERT_EQ(lineTicks.size(), 3u);
        EXPECT_NEAR(lineTicks[1] - lineTicks[0], 36, 1);
        EXPECT_NEAR(lineTicks[2] - lineTicks[1], 36, 1);
        EXPECT_NEAR(roamingAt - lineTicks[0], 108, 2);
        for (BulletBase* ball : shots(tbulletBall)) {
            EXPECT_NEAR(ball->angle, h, 1e-3);
            EXPECT_FLOAT_EQ(ball->damage, 25);
        }
        EXPECT_FALSE(b->IsHighSpeed);
        EXPECT_TRUE(b->CanMoveNormal);
        EXPECT_FLOAT_EQ(g->rotation(), g->NormalShootAngle - 180);
    }
}

// Differs from the failed draw above: with all three guns gone the state is left within one frame,
// whereas a standing gun that the draw misses keeps the boss waiting.
TEST_F(BossPingYuanScenario, HighSpeedWithNoGunLeftFallsStraightBackToRoaming) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    for (int g = 0; g < 3; ++g) b->gun(g)->isAlive = false;
    b->setState(PingYuanHighSpeed);
    frames(b, 1, kTank);
    EXPECT_EQ(b->getState(), PingYuanRoaming);
    EXPECT_FALSE(b->IsHighSpeed);
    EXPECT_EQ(enemyBalls(), 0u);
}

TEST_F(BossPingYuanScenario, SweepRunsToOneEndAndBackFiringThreeAimedLinesAtEach) {
    // Without a tank the boss aims at the last point it was handed, which holds still.
    Player::resetShared();
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    BulletCon::clearAll();
    b->XDir = 1;
    b->HP = b->maxHP * 0.7f;
    frames(b, 1, kTank);
    EXPECT_EQ(b->getState(), PingYuanSweeping);
    EXPECT_FALSE(b->CanMoveNormal);
    EXPECT_FLOAT_EQ(b->sweepThreshold1, 0.5f);
    const float w = 680, W = win.width;
    const Vec2 right(W - w / 2, 500), left(w / 2, 500);
    // The legs are run at 300 units a second, twice the roaming speed, so distance / 300 * 60 is
    // the number of frames. The first leg starts from x 600, the second crosses the full width
    // between the two ends.
    const int leg1 = int(std::lround((right.x - 600) / 300 * 60));
    const int leg2 = int(std::lround((W - w) / 300 * 60));
    std::vector<int> volleys;
    int roamingAt = -1;
    Vec2 atFirstVolley, atFourthVolley;
    // Six volleys with a pause of 36 frames each take 216 frames on top of the two legs. The 240
    // leaves a little room and still ends the loop if the boss never returns to roaming.
    for (int t = 1; t <= leg1 + leg2 + 240 && roamingAt < 0; ++t) {
        size_t before = enemyBalls();
        frames(b, 1, kTank);
        if (enemyBalls() != before) {
            // All three guns, three balls each.
            EXPECT_EQ(enemyBalls() - before, 9u) << t;
            if (volleys.empty()) {
                atFirstVolley = b->position();
            }
            if (volleys.size() == 3) atFourthVolley = b->position();
            volleys.push_back(t);
        }
        if (b->getState() == PingYuanRoaming) roamingAt = t;
    }
    ASSERT_EQ(volleys.size(), 6u);
    EXPECT_NEAR(volleys[0], leg1 + 1, 2);
    EXPECT_TRUE(near(atFirstVolley, right, 0.5f));
    EXPECT_NEAR(volleys[1] - volleys[0], 36, 1);
    EXPECT_NEAR(volleys[2] - volleys[1], 36, 1);
    // The fourth volley is the first at the left end: the pause after the third is served at the
    // right end, and then the whole crossing follows.
    EXPECT_NEAR(volleys[3] - volleys[2], 36 + leg2, 2);
    EXPECT_TRUE(near(atFourthVolley, left, 0.5f));
    EXPECT_NEAR(roamingAt - volleys[5], 36, 2);
    EXPECT_TRUE(b->CanMoveNormal);
    // Each line is aimed at the tank from its gun, at either end.
    const Vec2 tank = kTank;
    std::vector<BulletBase*> balls = shots(tbulletBall);
    ASSERT_EQ(balls.size(), 54u);
    // Six volleys of nine balls make the 54. Gun g owns three neighbours in each volley, so its
    // first ball at the right end is 3g, and its first at the left end is 27 + 3g, after three
    // volleys of nine.
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        float atRight = boss_shot::headingFromTo(right + b->gun(g)->position(), tank);
        float atLeft = boss_shot::headingFromTo(left + b->gun(g)->position(), tank);
        EXPECT_NEAR(balls[size_t(3 * g)]->angle, atRight, 0.5);
        EXPECT_NEAR(balls[size_t(27 + 3 * g)]->angle, atLeft, 0.5);
        EXPECT_FLOAT_EQ(balls[size_t(3 * g)]->damage, 25);
    }
    EXPECT_NEAR(b->Shoot_angleLeft, boss_shot::headingFromTo(left + b->leftGun->position(), tank), 0.5);
}

TEST_F(BossPingYuanScenario, SweepsComeUnderThreeQuartersAndUnderHalfOnlyOnce) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    // A sweep fires six lines from all three guns at once (nine balls); nothing else does. One sweep
    // can follow another in the same frame, so the state alone does not count them.
    auto countSweeps = [&](int ticksToRun) {
        int volleys = 0;
        for (int t = 0; t < ticksToRun; ++t) {
            size_t before = enemyBalls();
            frames(b, 1, kTank);
            // Exactly nine is required because other attacks also add balls: a normal beat of
            // three guns adds six and a high-speed line three.
            if (enemyBalls() - before == 9) ++volleys;
        }
        // A remainder would mean that the window closed in the middle of a sweep, and the division
        // below would then hide the missing part.
        EXPECT_EQ(volleys % 6, 0);
        return volleys / 6;
    };
    // From full to 40 % at once: one sweep for the half mark, then one for the three quarters.
    b->HP = b->maxHP * 0.4f;
    EXPECT_EQ(countSweeps(60 * 25), 2);
    EXPECT_FLOAT_EQ(b->sweepThreshold1, 0.25f);
    EXPECT_FLOAT_EQ(b->sweepThreshold2, 0.25f);
    // Under a quarter: never again.
    b->HP = b->maxHP * 0.2f;
    EXPECT_EQ(countSweeps(60 * 12), 0);
}

TEST_F(BossPingYuanScenario, WithEveryGunGoneTheThresholdsMoveButNoSweepStarts) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    for (int g = 0; g < 3; ++g) b->gun(g)->isAlive = false;
    // The mark is used up even though no sweep can start, so the boss does not test the same 0.75
    // crossing again on later frames.
    b->HP = b->maxHP * 0.7f;
    frames(b, 1, kTank);
    EXPECT_EQ(b->getState(), PingYuanRoaming);
    EXPECT_FLOAT_EQ(b->sweepThreshold1, 0.5f);
    EXPECT_TRUE(b->dirtSprite1->isVisible() && b->dirtSprite2->isVisible() && b->dirtSprite3->isVisible());
}

TEST_F(BossPingYuanScenario, RoamsAtItsSpeedAndBouncesOffTheLimits) {
    struct Case {
        Vec2 at;
        int xDir, yDir;
        int bouncedX, bouncedY;
    };
    // Limits: x from 340 to 1025, y from 500 to 618 for the 680 by 300 body.
    const Case cases[] = {{{345, 505}, -1, -1, 1, 1}, {{1020, 613}, 1, 1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        BossCon::clearAll();
        BossPingYuan* b = fightingPlain(c.at);
        ASSERT_NE(b, nullptr);
        b->XDir = c.xDir;
        b->YDir = c.yDir;
        // A long countdown keeps the random change of direction out of these three frames.
        b->ChangDirTime = 100;
        frames(b, 1, kTank);
        EXPECT_TRUE(near(b->position(), c.at + Vec2(float(c.xDir), float(c.yDir)) * 2.5f));
        frames(b, 1, kTank);
        EXPECT_TRUE(near(b->position(), c.at + Vec2(float(c.xDir), float(c.yDir)) * 5.0f));
        frames(b, 1, kTank);
        EXPECT_EQ(b->XDir, c.bouncedX);
        EXPECT_EQ(b->YDir, c.bouncedY);
        EXPECT_TRUE(near(b->position(), c.at + Vec2(float(c.xDir), float(c.yDir)) * 2.5f));
    }
}

TEST_F(BossPingYuanScenario, DirectionChangesOnlyWhenTheCountdownEndsInsideTheBox) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    b->ChangDirTime = kTick / 2;
    frames(b, 1, kTank);
    EXPECT_GE(b->ChangDirTime, 1);
    EXPECT_LE(b->ChangDirTime, 2);
    // One axis only: reversed or switched.
    EXPECT_TRUE((b->XDir == 0) != (b->YDir == 0));

    BossCon::clearAll();
    // A height of 700 is above the upper limit of 618, so the countdown runs out outside the box.
    // It is then neither drawn anew nor followed by a turn, and stays negative.
    BossPingYuan* high = fightingPlain({600, 700});
    ASSERT_NE(high, nullptr);
    high->ChangDirTime = kTick / 2;
    high->XDir = 1;
    frames(high, 1, kTank);
    EXPECT_LT(high->ChangDirTime, 0);
    // Spent outside: only the bounce limits steer from now on.
    frames(high, 120, kTank);
    EXPECT_LT(high->ChangDirTime, 0);
    EXPECT_NE(high->XDir, 0);
    EXPECT_NE(high->YDir, 0);
}

TEST_F(BossPingYuanScenario, BrokenGunUncoversItsOverlayAndDeathUncoversAll) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    b->leftGun->setHP(10);
    EXPECT_TRUE(b->leftGun->hurt(20));
    EXPECT_EQ(b->leftGun->normalSprite, nullptr);
    // The gun loses its own sprite at the hit, and the boss's next frame is what brings up the
    // matching overlay. brokenAll below needs no such frame.
    frames(b, 1, kTank);
    EXPECT_TRUE(b->dirtSprite1->isVisible());
    EXPECT_FALSE(b->dirtSprite2->isVisible());
    EXPECT_FALSE(b->dirtSprite3->isVisible());
    b->brokenAll();
    EXPECT_TRUE(b->dirtSprite2->isVisible() && b->dirtSprite3->isVisible());
}

TEST_F(BossPingYuanScenario, LaunchAimsAtTheTankAndNeedsAStandingLauncher) {
    BossPingYuan* b = fightingPlain({600, 560});
    ASSERT_NE(b, nullptr);
    b->launchTracker();
    EXPECT_EQ(b->Des, tankPoint());
    EXPECT_EQ(b->trackerLauncher->getDes(), tankPoint());
    EXPECT_EQ(b->trackerLauncher->getTrackerCount(), 2);
    EXPECT_TRUE(b->trackerLauncher->getBothShoot());
    // The first launch left 2 and true behind. Without this reset the second call could do nothing
    // or fire again and the checks would look the same.
    b->trackerLauncher->setTrackerCount(0);
    b->trackerLauncher->setBothShoot(false);
    b->trackerLauncher->isAlive = false;
    b->launchTracker();
    EXPECT_EQ(b->trackerLauncher->getTrackerCount(), 0);
    EXPECT_FALSE(b->trackerLauncher->getBothShoot());
}

}  // namespace
