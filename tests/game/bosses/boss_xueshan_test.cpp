/*
 * Drives one snow boss through its entry, gliding, scheduled shots, laser volleys, part losses and
 * death, and checks what appears in the shared projectile list. A test normally takes a boss that
 * is already past its entry, sets the game state, then steps frames in which the director's
 * actions and timers run before the boss's own update. Shots are counted by remembering the length
 * of the projectile list before a stretch and classifying what was added after it. Frames are 1/60
 * s, so the expected numbers are seconds times 60: a 2 s beat shows up as 120 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/random_engine.h"
#include "engine/action/actions.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "tests/game/bosses/xueshan_test_support.h"

namespace {

using ih_test::kTick;

// None of these helpers touches gameState, so a test that wants glides or scheduled shots has to
// set gsPlaying itself. The scheduled operations do nothing in other states, and a test that
// forgot this would see an idle boss.
class BossXueShanScenario : public ih_test::SnowWorld {
  protected:
    // Some tests seed the shared random engine. The seed is cleared before the base tear-down so
    // that a fixed sequence does not carry over into the next test.
    void TearDown() override {
        Common::RandomEngine::ClearSeed();
        SnowWorld::TearDown();
    }
    // The cast gives null both when nothing was spawned and when the boss is of another class, so
    // callers check the result before using it.
    BossXueShan* spawnSnow() {
        return dynamic_cast<BossXueShan*>(
            BossCon::spawnBoss(tBossXueShan, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A snow boss past its warning and entry, standing at `at`, every part hurtable.
    BossXueShan* fightingSnow(Vec2 at) {
        BossXueShan* b = spawnSnow();
        if (!b) return nullptr;
        // Actions started by the spawn are stopped first; one still running would move the boss
        // away from `at` on a later tick.
        b->stopAllActions();
        b->WaitTime = 0;
        // Half a tick of entry is left, so the single update below, a whole tick long, steps past
        // it and the boss reaches its fighting state through its own code.
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, kTank);
        return b;
    }
    BossXueShan* fightingAtStand() { return fightingSnow(stand()); }
    // The boss's own frame n times, the director ticking in between; shots stay where they were fired.
    void frames(BossXueShan* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            // The director goes first, so a shot fired by a timer or an action is already in the
            // list when the boss's update runs. The projectile pass is not run, which keeps muzzle
            // positions exact and list indices valid.
            tick();
            b->update(kTick, 0, tank);
        }
    }
    // Two thirds of the way up the field, in the middle. The first test checks that this equals
    // the boss's own getStarPos().
    Vec2 stand() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }

    // What the boss fired in one stretch, told apart by kind.
    struct Fired {
        int leftColumn = 0, rightColumn = 0;
        int leftFan = 0, rightFan = 0;
        int mainGun = 0;
        int missiles = 0;
        int beams = 0;
        int total() const {
            return leftColumn + rightColumn + leftFan + rightFan + mainGun + missiles + beams;
        }
    };
    // Classifies the projectiles from index `before` to the end of the list. This holds only while
    // nothing is erased in between: a cull would shift later shots below `before` and they would
    // be missed. That is why it goes with frames(), not with fullFrames().
    Fired firedSince(BossXueShan* b, size_t before) {
        Fired f;
        for (size_t i = before; i < BulletCon::bullets.size(); ++i) {
            BulletBase* s = BulletCon::bullets[i].get();
            // The side is judged against where the boss is now, not where it was when it fired, so
            // a long stretch with a glide in it can put a shot on the wrong side. play() avoids
            // this by asking after every frame.
            bool left = s->position().x < b->position().x;
            if (s->type == tbulletEnemyTrack) {
                ++f.missiles;
            } else if (s->type == tbulletEnemyLaser) {
                ++f.beams;
            } else if (s->type == tbulletBall && !s->isBlood) {
                ++(left ? f.leftFan : f.rightFan);
            } else if (s->type == tbulletBall && shows(s->sprite, "enemy_weapon_bean.png")) {
                ++f.mainGun;
            } else if (s->type == tbulletBall) {
                ++(left ? f.leftColumn : f.rightColumn);
            }
        }
        return f;
    }
    // Frames (counted from 1) on which each kind of shot left, over n frames.
    struct Timeline {
        std::vector<int> leftColumns, rightColumns, fans, mainGun, missiles, beams;
        Fired all;
    };
    // Steps one frame at a time and notes the frame number of each kind of shot, while `all` sums
    // the projectiles. A frame is listed once per kind however many shots left on it: a fan of
    // nine adds one entry to `fans` and nine to the totals. Shots that a direct call fires before
    // play() starts are not counted, because the list length is taken inside the loop.
    Timeline play(BossXueShan* b, int n, Vec2 tank = kTank) {
        Timeline t;
        for (int i = 1; i <= n; ++i) {
            size_t before = BulletCon::bullets.size();
            frames(b, 1, tank);
            Fired f = firedSince(b, before);
            if (f.leftColumn) t.leftColumns.push_back(i);
            if (f.rightColumn) t.rightColumns.push_back(i);
            if (f.leftFan || f.rightFan) t.fans.push_back(i);
            if (f.mainGun) t.mainGun.push_back(i);
            if (f.missiles) t.missiles.push_back(i);
            if (f.beams) t.beams.push_back(i);
            t.all.leftColumn += f.leftColumn;
            t.all.rightColumn += f.rightColumn;
            t.all.leftFan += f.leftFan;
            t.all.rightFan += f.rightFan;
            t.all.mainGun += f.mainGun;
            t.all.missiles += f.missiles;
            t.all.beams += f.beams;
        }
        return t;
    }
    // The size check guards the indexing below, but a fatal assertion here only leaves this
    // helper; the calling test runs on. `slack` is in frames and absorbs rounding in the timers.
    static void expectEvery(const std::vector<int>& got, std::vector<int> want, int slack = 2) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], slack) << i;
    }
    // A seed of the 48-bit generator whose first draw modulo m is r.
    static long seedFor(long m, long r) {
        for (long s = 1;; ++s) {
            srand48(s);
            if (lrand48() % m == r) return s;
        }
    }
    // Overwrites the damage the spawn gave, so a test can choose exactly how much HP one hit
    // takes.
    static BulletBase* playerShot(Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(tbulletBall, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
};

TEST_F(BossXueShanScenario, BuildsItsBodyOverlaysAndSevenBareParts) {
    // This boss is made without joining the scene; the RefPtr holds a reference to it for as long
    // as the test needs it.
    eng::RefPtr<BossBase> made(BossCon::create(tBossXueShan));
    EXPECT_NE(dynamic_cast<BossXueShan*>(made.get()), nullptr);

    BossXueShan* b = spawnSnow();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossXueShan);
    EXPECT_FLOAT_EQ(b->HP, 3000);
    EXPECT_FLOAT_EQ(b->maxHP, 3000);
    EXPECT_FLOAT_EQ(b->speed, 500);
    EXPECT_FLOAT_EQ(b->radius, 70);
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_EQ(b->getStarPos(), stand());
    EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
    EXPECT_FALSE(b->CanMoveNormal);
    // The HP fractions at which laser volleys begin, highest first. currentThreshold starts at the
    // first and moves one step down as each is passed.
    const float thresholds[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(b->laserThresholds[i], thresholds[i]) << i;
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.9f);

    ASSERT_NE(b->sprite, nullptr);
    EXPECT_TRUE(shows(b->sprite, "boss_xueshan_body_1.png"));
    EXPECT_EQ(b->sprite->localZ(), 0);
    struct Overlay {
        eng::Sprite* s;
        const char* frame;
        int depth;
    };
    for (const Overlay& o : {Overlay{b->dirtSprite1, "boss_xueshan_body_1_dirt1.png", 79},
                             Overlay{b->dirtSprite2, "boss_xueshan_body_1_dirt2.png", 99}}) {
        SCOPED_TRACE(o.frame);
        ASSERT_NE(o.s, nullptr);
        EXPECT_TRUE(shows(o.s, o.frame));
        EXPECT_EQ(o.s->localZ(), o.depth);
        EXPECT_FALSE(o.s->isVisible());
    }

    // `at` is the expected place and `offset` is what the boss's own accessor returns. The loop
    // compares both with the part's position and its stored offset, so a part placed by one value
    // and tracked by another would show up.
    struct Part {
        BossComponentBase* part;
        Vec2 at;
        Vec2 offset;
        float hp;
        int depth;
        float radius;
    };
    // The rows follow the order of b->parts, because row i is compared with parts[i].
    const Part want[] = {
        {b->mainGun, {0, -149}, b->getCenterMainGunOffset(), 1.0e9f, 0, 30},
        {b->leftLaser, {-90, -80}, b->getLeftMinorLaserOffset(), 1000, 0, 30},
        {b->rightLaser, {90, -80}, b->getRightMinorLaserOffset(), 1000, 0, 30},
        {b->leftGun, {-60, -105}, b->getLeftMinorGunOffset(), 600, 0, 30},
        {b->rightGun, {60, -105}, b->getRightMinorGunOffset(), 600, 0, 30},
        {b->leftLauncher, {-157.5f, 24}, b->getLeftTrackerLauncherOffset(), 500, -1, 100},
        {b->rightLauncher, {157.5f, 24}, b->getRightTrackerLauncherOffset(), 500, -1, 100},
    };
    ASSERT_EQ(b->parts.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Part& w = want[i];
        ASSERT_NE(w.part, nullptr);
        EXPECT_EQ(b->parts[i].get(), w.part);
        EXPECT_EQ(w.part->parent(), b);
        EXPECT_EQ(w.part->position(), w.at);
        EXPECT_EQ(w.part->getPosOffset(), w.at);
        EXPECT_EQ(w.offset, w.at);
        EXPECT_FLOAT_EQ(w.part->HP, w.hp);
        EXPECT_EQ(w.part->localZ(), w.depth);
        EXPECT_FLOAT_EQ(w.part->radius, w.radius);
        // The body image draws every part.
        EXPECT_EQ(w.part->normalSprite, nullptr);
        EXPECT_EQ(w.part->getBossType(), tBossXueShan);
        // Parts cannot be hurt while the boss is still in its warning; fightingSnow() brings it
        // past that point, and the armour test relies on the flag being set by then.
        EXPECT_FALSE(w.part->getCanBeHurt());
        EXPECT_EQ(w.part->getFireOffset(), Vec2(0, 0));
    }
    EXPECT_FLOAT_EQ(b->mainGun->getNormalShootAngle(), 180);
    EXPECT_FALSE(b->leftLauncher->getDir());
    EXPECT_TRUE(b->rightLauncher->getDir());
    EXPECT_EQ(b->leftLauncher->getTrackerCount(), 0);
    EXPECT_EQ(b->rightLauncher->getTrackerCount(), 0);

    // The offsets can be set through their accessors.
    b->setRightMinorGunOffset({61, -100});
    EXPECT_EQ(b->getRightMinorGunOffset(), Vec2(61, -100));
}

TEST_F(BossXueShanScenario, EntersToItsStandThenGlidesToRandomPointsOfTheUpperField) {
    Common::RandomEngine::SetSeed(5);
    BossXueShan* b = spawnSnow();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Warning and entry: nothing fired, no glide.
    for (int i = 0; i < 600; ++i) {
        tick();
        BossCon::update(kTick);
    }
    ASSERT_TRUE(b->CanMoveNormal);
    EXPECT_TRUE(near(b->position(), stand(), 0.5f));
    EXPECT_TRUE(shots(tbulletBall).empty());
    EXPECT_TRUE(shots(tbulletEnemyTrack).empty());

    // From now on a new straight glide every 1.5 s, inside the band the body fits in.
    const eng::Size body = b->sprite->contentSize();
    // The body's centre must keep half the picture's width from either side and half its height
    // from the top; the lower bound is a fixed 500.
    const float loX = body.width / 2, hiX = win.width - body.width / 2;
    const float loY = 500, hiY = win.height - body.height / 2;
    int moves = 0;
    Vec2 last = b->position();
    bool inBand = true;
    for (int i = 0; i < 15 * 60; ++i) {
        tick();
        BossCon::update(kTick);
        Vec2 at = b->position();
        // Counts ticks on which the position changed, not glides. More than 100 of the 900 ticks
        // shows that the boss really moved, since a boss standing still would also pass the band
        // check.
        if (at != last) ++moves;
        last = at;
        // Straight lines between points of the band stay inside it.
        inBand =
            inBand && at.x >= loX - 0.5f && at.x <= hiX + 0.5f && at.y >= loY - 0.5f && at.y <= hiY + 0.5f;
    }
    EXPECT_TRUE(inBand);
    EXPECT_GT(moves, 100);
}

TEST_F(BossXueShanScenario, GlideGoesStraightToItsDrawnPointAtFiveHundredPointsASecond) {
    BossXueShan* b = fightingSnow({300, 520});
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    const eng::Size body = b->sprite->contentSize();
    for (uint32_t seed : {1u, 2u, 3u, 40u}) {
        SCOPED_TRACE(seed);
        // The target is predicted by making the same two draws, x before y and with the same
        // ranges, and then setting the seed again so that randomMove repeats them. Drawing in
        // another order, or making an extra draw inside randomMove, would break the prediction.
        Common::RandomEngine::SetSeed(seed);
        float x = Common::RandomEngine::RandSmallFloat(body.width / 2, win.width - body.width / 2);
        float y = Common::RandomEngine::RandSmallFloat(500, win.height - body.height / 2);
        Common::RandomEngine::SetSeed(seed);
        const Vec2 from = b->position(), to(x, y);
        b->randomMove(1.5f);
        // Rounded up to whole ticks. A glide of 610 points takes 1.22 s or 73.2 ticks, so 74;
        // after half of them, 37, the boss should have covered 37 / 60 * 500, about 308 points,
        // roughly half the way.
        const int glideTicks = int(std::ceil((to - from).length() / 500 * 60));
        holdTicks(glideTicks / 2);
        // Part way there, on the straight line, at the glide speed.
        Vec2 mid = b->position();
        // The fraction of the distance covered. Comparing the position with the point at this
        // fraction of the line fails if the boss has strayed sideways, even when its distance from
        // the start is right.
        float t = (mid - from).length() / (to - from).length();
        EXPECT_GT(t, 0.2f);
        EXPECT_LT(t, 0.8f);
        EXPECT_TRUE(near(mid, from + (to - from) * t, 0.5f));
        EXPECT_NEAR((mid - from).length(), 500 * float(glideTicks / 2) / 60, 0.5f);
        // The rest of the ticks and one more, so that rounding in the summed tick times cannot
        // leave the glide just short of its end.
        holdTicks(glideTicks - glideTicks / 2 + 1);
        EXPECT_TRUE(near(b->position(), to, 0.01f));
    }
}

TEST_F(BossXueShanScenario, ScheduleFiresColumnsEveryTwoSecondsBurstsEverySixMissilesEveryEightFansEveryTen) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    // The glides are told on their own; here the boss stands still so every sequence runs out.
    b->unschedule("randomMove");
    gameState = gsPlaying;
    // 21 s, so that the second halves of the volleys begun at 20 s, due at frame 1230, still fall
    // inside the 1260 frames, while the next columns at frame 1320 do not.
    Timeline t = play(b, 21 * 60);
    // Each volley of columns: one gun, then the other half a second later, both in some order.
    std::vector<int> all = t.leftColumns;
    // Which gun leads is drawn anew for each volley, so the two sides are merged and sorted.
    // Entries 2k and 2k + 1 are then the two halves of volley k: 120 and 150, 240 and 270, and so
    // on.
    all.insert(all.end(), t.rightColumns.begin(), t.rightColumns.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), 20u);
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_NEAR(all[2 * k], 120 * int(k + 1), 2) << k;
        EXPECT_NEAR(all[2 * k + 1] - all[2 * k], 30, 1) << k;
    }
    EXPECT_EQ(t.leftColumns.size(), 10u);
    EXPECT_EQ(t.rightColumns.size(), 10u);
    // Ten volleys of two balls from each gun.
    EXPECT_EQ(t.all.leftColumn, 20);
    EXPECT_EQ(t.all.rightColumn, 20);
    // Two fans of nine, half a second apart, at 10 s and 20 s.
    expectEvery(t.fans, {600, 630, 1200, 1230});
    EXPECT_EQ(t.all.leftFan, 18);
    EXPECT_EQ(t.all.rightFan, 18);
    // Two pairs from the main gun 0.2 s apart, every 6 s.
    expectEvery(t.mainGun, {360, 372, 720, 732, 1080, 1092});
    // Three bursts of two pairs, at 6, 12 and 18 s, make 12 balls.
    EXPECT_EQ(t.all.mainGun, 12);
    // A row of twelve missiles every 8 s.
    expectEvery(t.missiles, {480, 960});
    EXPECT_EQ(t.all.missiles, 24);
    EXPECT_TRUE(t.beams.empty());
    // Columns can be shot down; fans cannot.
    for (BulletBase* s : shots(tbulletBall)) EXPECT_EQ(s->owner, oEnemy);
}

TEST_F(BossXueShanScenario, ScheduledOperationsActOnlyInNormalPlayWhileTheBossFightsAndMayMove) {
    struct Case {
        const char* what;
        int state;
        bool canMove;
        bool alive;
    };
    // Only the first row meets all three conditions. The last two spoil one boss flag each, the
    // others only the game state.
    const Case cases[] = {{"fighting", gsPlaying, true, true},
                          {"start banner", gsIntro, true, true},
                          {"paused", gsPaused, true, true},
                          {"tank down", gsTankDown, true, true},
                          {"volley or entry", gsPlaying, false, true},
                          {"dying", gsPlaying, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        // The rounds share one game, and the manager's clearAll only parks beams, so the list is
        // emptied here to keep the counts of the next round clean.
        eraseAllShots();
        BossXueShan* b = fightingAtStand();
        ASSERT_NE(b, nullptr);
        gameState = k.state;
        b->CanMoveNormal = k.canMove;
        b->isAlive = k.alive;
        // The glide is asked for first because it stops gun sequences already running; called
        // after the shots it would cut them off before the first ball.
        b->randomMove(0);
        b->normalShoot(0);
        b->mainGunShoot(0);
        b->trackerShoot(0);
        b->scatterShoot(0);
        bool acts = k.state == gsPlaying && k.canMove && k.alive;
        EXPECT_EQ(b->runningActionCount() > 0, acts);
        // The missile row leaves inside the call itself, so it is counted before any tick. Gun
        // shots come from actions and need the ticks below.
        EXPECT_EQ(shots(tbulletEnemyTrack).size(), acts ? 12u : 0u);
        holdTicks(40);
        b->update(kTick, 0, kTank);
        EXPECT_EQ(shots(tbulletBall).empty(), !acts);
        EXPECT_EQ(b->position() != stand(), acts);
    }
}

TEST_F(BossXueShanScenario, ColumnsAndFansStartWithTheGunTheDrawPicksAndTheOtherFollowsHalfASecondLater) {
    struct Case {
        long draw;
        bool rightFirst;
    };
    for (const Case& k : {Case{0, true}, Case{1, false}}) {
        for (bool fan : {false, true}) {
            SCOPED_TRACE(testing::Message() << "draw " << k.draw << (fan ? " fan" : " column"));
            BossCon::clearAll();
            eraseAllShots();
            BossXueShan* b = fightingAtStand();
            ASSERT_NE(b, nullptr);
            gameState = gsPlaying;
            // Seeded after the boss is ready, so no draw made while spawning can use up the one
            // that picks the gun.
            srand48(seedFor(2, k.draw));
            if (fan)
                b->scatterShoot(10);
            else
                b->normalShoot(2);
            // 40 frames take in both halves, at 1 and 31, and end before the shortest scheduled
            // beat of 1.5 s, so only the direct call fires.
            Timeline t = play(b, 40);
            const std::vector<int>& firstGun = fan ? t.fans : (k.rightFirst ? t.rightColumns : t.leftColumns);
            if (fan) {
                expectEvery(t.fans, {1, 31}, 1);
                EXPECT_EQ(t.all.rightFan, 9);
                EXPECT_EQ(t.all.leftFan, 9);
                // The first fan leaves from the gun the draw picked.
                std::vector<BulletBase*> balls = shots(tbulletBall);
                ASSERT_EQ(balls.size(), 18u);
                // Fans share one timeline for both guns, so the side is read from the first ball.
                // The list is in firing order and no ball has moved since it was fired.
                EXPECT_EQ(balls[0]->position().x > b->position().x, k.rightFirst);
            } else {
                const std::vector<int>& secondGun = k.rightFirst ? t.leftColumns : t.rightColumns;
                expectEvery(firstGun, {1}, 1);
                expectEvery(secondGun, {31}, 1);
                EXPECT_EQ(t.all.leftColumn, 2);
                EXPECT_EQ(t.all.rightColumn, 2);
            }
        }
    }
}

TEST_F(BossXueShanScenario, ColumnFromEachGunIsTwoBallsStraightDownFromItsMuzzle) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    b->normalShoot(2);
    frames(b, 40);
    std::vector<BulletBase*> balls = shots(tbulletBall);
    ASSERT_EQ(balls.size(), 4u);
    for (BossComScatterGun* g : {b->leftGun, b->rightGun}) {
        // The guns have no fire offset, so the muzzle is simply the part's place. One ball starts
        // there and the other 50 points below it; heading 180 is straight down.
        Vec2 m = stand() + g->position();
        int found = 0;
        for (BulletBase* s : balls) {
            if (near(s->position(), m + Vec2(0, -50)) || near(s->position(), m)) {
                ++found;
                EXPECT_FLOAT_EQ(s->angle, 180);
                EXPECT_FLOAT_EQ(s->damage, 10);
                EXPECT_TRUE(s->isBlood);
            }
        }
        EXPECT_EQ(found, 2);
    }
    // A broken gun fires nothing; the other still does.
    eraseAllShots();
    // 600 is the gun's whole HP, so this one hit breaks it and hurt() returns true.
    EXPECT_TRUE(b->leftGun->hurt(600));
    b->normalShoot(2);
    Timeline t = play(b, 40);
    EXPECT_EQ(t.all.leftColumn, 0);
    EXPECT_EQ(t.all.rightColumn, 2);
}

TEST_F(BossXueShanScenario, MainGunFiresTwoPairsAlongOneHeadingFromItsMuzzleAtTheTank) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // The centre gun sits 149 below the boss's centre and its muzzle another 17 below that, so
    // shots start 166 points under the stand.
    const Vec2 m = stand() + b->CenterMainGunOffset + Vec2(0, -17);
    ASSERT_TRUE(near(b->mainGun->muzzle(), m));
    for (Vec2 tank : {Vec2(m.x, 90), Vec2(200, 90), Vec2(1250, 60)}) {
        SCOPED_TRACE(testing::Message() << tank.x);
        eraseAllShots();
        // The live tank is moved to the same point that is passed as the aim, so the two cannot
        // disagree about the target.
        Player::current()->body()->setPosition(tank);
        const float h = boss_shot::headingFromTo(m, tank);
        b->mainGunShoot(6);
        frames(b, 1, tank);
        EXPECT_EQ(b->getState(), BossXueShan::XueShanMainGun);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 2u);
        frames(b, 10, tank);
        EXPECT_EQ(b->getState(), BossXueShan::XueShanMainGun);
        EXPECT_EQ(shots(tbulletBall).size(), 2u);
        // This is the twelfth frame, 0.2 s into the burst: the second pair leaves and the state
        // returns to normal on the same frame.
        frames(b, 1, tank);
        EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
        balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // The farther ball of each pair first.
            float k = i % 2 == 0 ? 1 : 0;
            EXPECT_TRUE(near(balls[i]->position(), m + boss_shot::along(h) * (50 * k), 0.01f)) << i;
            EXPECT_NEAR(balls[i]->angle, h, 1e-3);
            EXPECT_FLOAT_EQ(balls[i]->damage, 10);
            // The bean look, but the tank can shoot them down.
            EXPECT_TRUE(shows(balls[i]->sprite, "enemy_weapon_bean.png"));
            EXPECT_TRUE(balls[i]->isBlood);
        }
        // Aimed at the tank: the line from the muzzle passes through the tank point.
        Vec2 toTank = tank - m;
        Vec2 dir = boss_shot::along(balls[0]->angle);
        // The cross product of the line to the tank with the shot's direction is zero when the two
        // are parallel. For a direction of length one it is the distance by which the line misses
        // the tank point.
        EXPECT_NEAR(toTank.x * dir.y - toTank.y * dir.x, 0, 0.5f);
    }
    // Straight below: heading 180.
    EXPECT_NEAR(std::remainder(boss_shot::headingFromTo(m, {m.x, 90}) - 180, 360.0f), 0, 1e-3);
}

TEST_F(BossXueShanScenario, MissileRowLeavesOneWideGapWhereTheDrawSays) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // The x values in the table hold for this field width only.
    ASSERT_FLOAT_EQ(win.width, 1365);
    struct Case {
        long g;
        std::vector<float> xs;
    };
    // Missile i, counted from 1, stands at 74 * i, and from i = g onward 400 further right. With g
    // = 5 the fourth is at 296 and the fifth at 370 + 400 = 770. Draws 0 and 1 both shift the
    // whole row, and 12 shifts only the last missile, to 888 + 400 = 1288.
    const Case cases[] = {
        {5, {74, 148, 222, 296, 770, 844, 918, 992, 1066, 1140, 1214, 1288}},
        {0, {474, 548, 622, 696, 770, 844, 918, 992, 1066, 1140, 1214, 1288}},
        {1, {474, 548, 622, 696, 770, 844, 918, 992, 1066, 1140, 1214, 1288}},
        {12, {74, 148, 222, 296, 370, 444, 518, 592, 666, 740, 814, 1288}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.g);
        eraseAllShots();
        srand48(seedFor(13, k.g));
        b->trackerShoot(8);
        std::vector<BulletBase*> row = shots(tbulletEnemyTrack);
        ASSERT_EQ(row.size(), 12u);
        for (size_t i = 0; i < 12; ++i) {
            auto* m = static_cast<BulletEnemyTrack*>(row[i]);
            EXPECT_TRUE(near(m->position(), {k.xs[i], win.height - 100})) << i;
            EXPECT_FLOAT_EQ(m->angle, 180);
            EXPECT_EQ(m->owner, oEnemy);
            EXPECT_FLOAT_EQ(m->damage, 30);
            EXPECT_FLOAT_EQ(m->getDelayTime(), 0.25f);
            // The target has the missile's own x at height 0, so each one flies straight down and
            // the gap stays open all the way.
            EXPECT_EQ(m->getDes(), Vec2(k.xs[i], 0));
            EXPECT_TRUE(m->getDir());
        }
    }
}

TEST_F(BossXueShanScenario, GlideCutsAGunSequenceShortAndACutBurstLeavesTheStateAtOne) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Only the calls of the test.
    b->unscheduleAll();
    b->normalShoot(2);
    // Ten frames let the first gun fire but end before the second is due at frame 31. The 40
    // frames played after the glide would show it if the sequence were still alive.
    Timeline t = play(b, 10);
    b->randomMove(1.5f);
    Timeline rest = play(b, 40);
    EXPECT_EQ(t.all.leftColumn + t.all.rightColumn, 2);
    EXPECT_EQ(rest.all.leftColumn + rest.all.rightColumn, 0);

    b->scatterShoot(10);
    t = play(b, 10);
    b->randomMove(1.5f);
    rest = play(b, 40);
    EXPECT_EQ(t.all.leftFan + t.all.rightFan, 9);
    EXPECT_EQ(rest.all.leftFan + rest.all.rightFan, 0);

    b->mainGunShoot(6);
    t = play(b, 5);
    b->randomMove(1.5f);
    rest = play(b, 40);
    EXPECT_EQ(t.all.mainGun, 2);
    EXPECT_EQ(rest.all.mainGun, 0);
    // The burst's second step, which also sets the state back, was cut off with the sequence. The
    // scheduled operations go by CanMoveNormal and not by this state, so the boss carries on
    // regardless.
    EXPECT_EQ(b->getState(), BossXueShan::XueShanMainGun);
    // Nothing else cares: the boss still glides and fires.
    ASSERT_TRUE(b->CanMoveNormal);
    b->normalShoot(2);
    rest = play(b, 40);
    EXPECT_EQ(rest.all.leftColumn + rest.all.rightColumn, 4);
}

TEST_F(BossXueShanScenario, UnderNinetyPercentBothLasersChargeAndFireAtWhereTheTankWas) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    // 0.85 lies under the first threshold, 0.9, but above the next, 0.8, so exactly one volley is
    // due.
    b->HP = b->maxHP * 0.85f;
    const Vec2 aim(300, 90);
    frames(b, 1, aim);
    EXPECT_EQ(b->getState(), BossXueShan::XueShanLaser);
    EXPECT_FALSE(b->CanMoveNormal);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.8f);
    for (BossComLaser* l : {b->leftLaser, b->rightLaser}) {
        EXPECT_TRUE(l->beanSprite->isVisible());
        EXPECT_GT(l->beanSprite->runningActionCount(), 0);
    }
    EXPECT_TRUE(beams().empty());
    // The tank drives on; the lasers fire at where it was when the volley began.
    const Vec2 later(1100, 90);
    int firedAt = -1;
    for (int i = 1; i <= 40 && firedAt < 0; ++i) {
        frames(b, 1, later);
        if (!beams().empty()) firedAt = i;
    }
    EXPECT_NEAR(firedAt, 30, 1);
    std::vector<BulletEnemyLaser*> volley = beams();
    ASSERT_EQ(volley.size(), 2u);
    for (BossComLaser* l : {b->leftLaser, b->rightLaser}) {
        SCOPED_TRACE(l->position().x);
        ASSERT_TRUE(l->laser1);
        EXPECT_FALSE(l->laser2);
        BulletEnemyLaser* beam = l->laser1.get();
        Vec2 m = b->position() + l->position();
        EXPECT_TRUE(near(beam->position(), m));
        // Each beam has its own heading, taken from its own lens to the remembered point, so the
        // two lines meet at the old tank position.
        EXPECT_NEAR(beam->angle, boss_shot::headingFromTo(m, aim), 1e-3);
        EXPECT_FLOAT_EQ(beam->damage, 13);
        EXPECT_FLOAT_EQ(beam->getDieTime(), 1);
        EXPECT_FLOAT_EQ(beam->beamLength, BossComLaser::beamLengthFor(m, beam->angle));
        EXPECT_EQ(beam->getTarget(), l);
        // Charged to twice its size, and hidden by the shot.
        EXPECT_NEAR(l->beanSprite->scale(), 2, 1e-3);
        EXPECT_FALSE(l->beanSprite->isVisible());
    }
    // The boss rests until 2.5 s after the volley began, then glides again with its charge reset.
    frames(b, 148 - firedAt, later);
    EXPECT_EQ(b->getState(), BossXueShan::XueShanLaser);
    frames(b, 2, later);
    EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
    EXPECT_TRUE(b->CanMoveNormal);
    for (BossComLaser* l : {b->leftLaser, b->rightLaser}) EXPECT_FLOAT_EQ(l->beanSprite->scale(), 1);
    // HP still above 80 %: no second volley.
    frames(b, 60, later);
    EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
}

TEST_F(BossXueShanScenario, VolleyBeamsRideOnTheLensesAndAreLetGoWhenTheirSecondIsOver) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    b->HP = b->maxHP * 0.85f;
    // The glide that was under way when the volley began runs on.
    b->runAction(eng::MoveBy::create(2, {200, 0}));
    fullFrames(b, 31);
    std::vector<BulletEnemyLaser*> volley = beams();
    ASSERT_EQ(volley.size(), 2u);
    // Weak pointers let the test see the beams being freed without keeping them alive itself.
    eng::WeakPtr<BulletEnemyLaser> left(b->leftLaser->laser1.get()), right(b->rightLaser->laser1.get());
    // The beams leave at about frame 30 and live for 60 more, so 50 frames of following stay
    // within their life and the further 20 go past its end.
    for (int i = 0; i < 50; ++i) {
        fullFrames(b, 1);
        ASSERT_TRUE(near(left->position(), b->position() + b->leftLaser->position())) << i;
        ASSERT_TRUE(near(right->position(), b->position() + b->rightLaser->position())) << i;
    }
    fullFrames(b, 20);
    EXPECT_TRUE(beams().empty());
    EXPECT_FALSE(b->leftLaser->laser1 || b->rightLaser->laser1);
    // A reference still waiting in the autorelease pool would keep a beam alive, so the pool is
    // drained before the weak pointers are checked.
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(left || right);
}

TEST_F(BossXueShanScenario, WithOneLaserLeftItFiresAtOnceAndItsChargeShowsThroughTheRest) {
    for (bool leftStands : {true, false}) {
        SCOPED_TRACE(leftStands ? "left stands" : "right stands");
        BossCon::clearAll();
        eraseAllShots();
        BossXueShan* b = fightingAtStand();
        ASSERT_NE(b, nullptr);
        BossComLaser* gone = leftStands ? b->rightLaser : b->leftLaser;
        BossComLaser* stands = leftStands ? b->leftLaser : b->rightLaser;
        EXPECT_TRUE(gone->hurt(1000));
        // Set after the laser is broken, so whatever that hit did to the body does not decide
        // which threshold applies.
        b->HP = b->maxHP * 0.85f;
        frames(b, 1);
        EXPECT_EQ(b->getState(), BossXueShan::XueShanLaser);
        std::vector<BulletEnemyLaser*> volley = beams();
        // The single beam is there on the very frame the volley begins; the half second of
        // charging is seen only when both lasers stand.
        ASSERT_EQ(volley.size(), 1u);
        EXPECT_EQ(stands->laser1.get(), volley[0]);
        EXPECT_FALSE(gone->laser1);
        EXPECT_TRUE(stands->beanSprite->isVisible());
        EXPECT_FALSE(gone->beanSprite->isVisible());
        frames(b, 148);
        EXPECT_EQ(b->getState(), BossXueShan::XueShanLaser);
        frames(b, 2);
        EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
        EXPECT_TRUE(b->CanMoveNormal);
        EXPECT_FLOAT_EQ(stands->beanSprite->scale(), 1);
    }
}

TEST_F(BossXueShanScenario, WithBothLasersGoneAThresholdPassesWithoutFreezingTheBoss) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    EXPECT_TRUE(b->leftLaser->hurt(1000));
    EXPECT_TRUE(b->rightLaser->hurt(1000));
    b->HP = b->maxHP * 0.85f;
    frames(b, 1);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.8f);
    EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
    EXPECT_TRUE(b->CanMoveNormal);
    // It goes on gliding and firing.
    Vec2 at = b->position();
    Timeline t = play(b, 4 * 60 + 5);
    EXPECT_NE(b->position(), at);
    // Only more than zero is asked for, because a glide starting between the two halves of a
    // volley can cut off the second gun.
    EXPECT_GT(t.all.leftColumn + t.all.rightColumn, 0);
    EXPECT_TRUE(t.beams.empty());
}

TEST_F(BossXueShanScenario, OneHitFromNinetyFiveToFiftyFivePercentRunsFourVolleysBackToBack) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    b->HP = b->maxHP * 0.95f;
    frames(b, 1);
    ASSERT_EQ(b->getState(), BossXueShan::XueShanNormal);
    // 0.55 is under 0.9, 0.8, 0.7 and 0.6 but not under 0.5. That gives four volleys, each 150
    // frames long and firing 30 frames in: 30, 180, 330 and 480.
    b->HP = b->maxHP * 0.55f;
    // Each volley begins on the frame the one before it ends, and fires half a second in.
    std::vector<int> volleys;
    std::vector<float> thresholds;
    for (int i = 1; i <= 15 * 60; ++i) {
        size_t before = BulletCon::bullets.size();
        float was = b->currentThreshold;
        frames(b, 1);
        if (firedSince(b, before).beams == 2) volleys.push_back(i);
        if (b->currentThreshold != was) thresholds.push_back(b->currentThreshold);
    }
    expectEvery(volleys, {30, 180, 330, 480});
    ASSERT_EQ(thresholds.size(), 4u);
    EXPECT_FLOAT_EQ(thresholds[0], 0.8f);
    EXPECT_FLOAT_EQ(thresholds[1], 0.7f);
    EXPECT_FLOAT_EQ(thresholds[2], 0.6f);
    EXPECT_FLOAT_EQ(thresholds[3], 0.5f);
    EXPECT_EQ(b->getState(), BossXueShan::XueShanNormal);
    EXPECT_TRUE(b->CanMoveNormal);
}

TEST_F(BossXueShanScenario, UnderTenPercentItStandsAndFiresAVolleyEveryTwoAndAHalfSeconds) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    b->HP = b->maxHP * 0.05f;
    std::vector<int> volleys;
    const Vec2 at = b->position();
    for (int i = 1; i <= 40 * 60; ++i) {
        size_t before = BulletCon::bullets.size();
        frames(b, 1);
        if (firedSince(b, before).beams) volleys.push_back(i);
        // It never gets a frame of normal play to glide or fire its guns.
        ASSERT_EQ(b->getState(), BossXueShan::XueShanLaser) << i;
    }
    // The thresholds run down to 10 % in nine volleys, and it stays there.
    ASSERT_EQ(volleys.size(), 16u);
    for (size_t k = 1; k < volleys.size(); ++k) EXPECT_NEAR(volleys[k] - volleys[k - 1], 150, 1) << k;
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.1f);
    EXPECT_TRUE(near(b->position(), at));
    EXPECT_TRUE(shots(tbulletBall).empty());
    EXPECT_TRUE(shots(tbulletEnemyTrack).empty());
}

TEST_F(BossXueShanScenario, DuringAVolleyNoGlideAndNoScheduledShotButAGlideUnderWayRunsOn) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Just before the two-second beat, so columns, glides and the rest would be due within the volley.
    frames(b, 100);
    // The scheduled glide of 1.5 s may already be running after 100 frames. It is stopped so that
    // the glide added below is the only thing moving the boss.
    b->stopAllActions();
    // A glide under way when the volley begins.
    const Vec2 from = b->position();
    b->runAction(eng::MoveBy::create(1, {200, 0}));
    b->HP = b->maxHP * 0.85f;
    size_t before = BulletCon::bullets.size();
    // 140 frames contain the one-second glide and several scheduled beats, yet end before the
    // volley's 150 are over.
    frames(b, 140);
    Fired f = firedSince(b, before);
    EXPECT_EQ(f.beams, 2);
    EXPECT_EQ(f.total(), 2);
    // It ran to its end, and no new glide began since.
    EXPECT_TRUE(near(b->position(), from + Vec2(200, 0), 0.01f));
    ASSERT_EQ(b->getState(), BossXueShan::XueShanLaser);
    frames(b, 12);
    ASSERT_EQ(b->getState(), BossXueShan::XueShanNormal);
    // Afterwards it glides and fires again.
    frames(b, 5 * 60);
    EXPECT_FALSE(near(b->position(), from + Vec2(200, 0), 0.01f));
    // `before` still marks the start of the volley, so more than 2 means that something other than
    // its two beams has been fired since.
    EXPECT_GT(firedSince(b, before).total(), 2);
}

TEST_F(BossXueShanScenario, LauncherLossesUncoverTheirOverlaysAndDeathUncoversBoth) {
    // The values index byWhich below, so both must keep the same order.
    enum Which { MainGun, LeftLaser, RightLaser, LeftGun, RightGun, LeftSide, RightSide };
    struct Kill {
        const char* what;
        std::vector<Which> parts;
        bool dirt1, dirt2;
    };
    const Kill cases[] = {{"right launcher", {RightSide}, true, false},
                          {"left launcher", {LeftSide}, false, true},
                          {"both launchers", {LeftSide, RightSide}, true, true},
                          {"guns and lasers", {LeftGun, RightGun, LeftLaser, RightLaser}, false, false}};
    for (const Kill& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        BossXueShan* b = fightingAtStand();
        ASSERT_NE(b, nullptr);
        BossComponentBase* byWhich[] = {b->mainGun,  b->leftLaser,    b->rightLaser,   b->leftGun,
                                        b->rightGun, b->leftLauncher, b->rightLauncher};
        // 1000 is at least the full HP of every part named in the table, so each hit breaks its
        // part.
        for (Which w : k.parts) EXPECT_TRUE(byWhich[w]->hurt(1000));
        frames(b, 1);
        EXPECT_EQ(b->dirtSprite1->isVisible(), k.dirt1);
        EXPECT_EQ(b->dirtSprite2->isVisible(), k.dirt2);
    }
    // This is the boss of the last round, the only one left after clearAll. It lost guns and
    // lasers but no launcher, so both overlays are still hidden and only the death can uncover
    // them.
    BossXueShan* b = dynamic_cast<BossXueShan*>(BossCon::bosses.at(0).get());
    ASSERT_NE(b, nullptr);
    // The charge pictures are switched on by hand, so that finding them hidden afterwards shows
    // the death did it.
    b->leftLaser->beanSprite->setVisible(true);
    b->rightLaser->beanSprite->setVisible(true);
    BossCon::startDeath(b);
    EXPECT_TRUE(b->dirtSprite1->isVisible() && b->dirtSprite2->isVisible());
    EXPECT_FALSE(b->leftLaser->beanSprite->isVisible() || b->rightLaser->beanSprite->isVisible());
}

TEST_F(BossXueShanScenario, KillingHitTakesTheVolleysBeamsOffTheField) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    b->HP = b->maxHP * 0.85f;
    fullFrames(b, 31);
    std::vector<BulletEnemyLaser*> volley = beams();
    ASSERT_EQ(volley.size(), 2u);
    eng::WeakPtr<BulletEnemyLaser> a(volley[0]), c(volley[1]);
    // One shot of the tank into the body, through the manager's hit pass.
    ASSERT_NE(playerShot(b->position(), 0, 5000), nullptr);
    BossCon::hitPass(kTick);
    EXPECT_TRUE(b->deathStarted);
    // The beams go in two steps: the hit only moves them to the parking point and lets go of the
    // lasers' references, and the next projectile pass takes them off the list.
    EXPECT_TRUE(near(a->position(), kParked));
    EXPECT_TRUE(near(c->position(), kParked));
    EXPECT_FALSE(b->leftLaser->laser1 || b->rightLaser->laser1);
    BulletCon::updateAll(kTick, 0, kTank);
    EXPECT_TRUE(beams().empty());
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(a || c);
}

TEST_F(BossXueShanScenario, HitOnADyingBossAlsoClearsBeamsAndOnlyTheFirstLethalHitCounts) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    b->HP = b->maxHP * 0.85f;
    fullFrames(b, 31);
    ASSERT_EQ(beams().size(), 2u);
    b->HP = 1;
    // hurt() returns true for the hit that kills. The call on the dying boss further down returns
    // false, yet it still parks the beams.
    EXPECT_TRUE(b->hurt(10));
    EXPECT_TRUE(near(beams()[0]->position(), kParked));
    // A later beam (say a volley already under way) goes when the next hit lands on the dying boss.
    b->HP = 1;
    // The boss is revived by hand so that a new beam can be fired, then put down with die(), which
    // leaves that beam in place. Only the following hit is left to clear it.
    b->isAlive = true;
    b->rightLaser->shootLaser(kTank, 1);
    b->die();
    ASSERT_FALSE(b->isAlive);
    BulletEnemyLaser* late = b->rightLaser->laser1.get();
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(b->hurt(10));
    EXPECT_TRUE(near(late->position(), kParked));
}

TEST_F(BossXueShanScenario, ArmouredMainGunTakesHitsForTheBodyButNeverBreaks) {
    BossXueShan* b = fightingAtStand();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->mainGun->getCanBeHurt());
    const Vec2 gunAt = b->position() + b->CenterMainGunOffset;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(playerShot(gunAt + Vec2(0, -10), 0, 500), nullptr);
        BossCon::hitPass(kTick);
    }
    // Hits on the gun come off the body as well, 500 each, leaving 1000 for the launcher hit
    // further down.
    EXPECT_FLOAT_EQ(b->HP, 3000 - 4 * 500);
    EXPECT_TRUE(b->mainGun->isAlive);
    // Near 1.0e9 neighbouring floats are 64 apart, so the result is not exact. The comparison
    // allows four such steps, 256 points, which is still fine enough to tell 2000 points of damage
    // from none.
    EXPECT_FLOAT_EQ(b->mainGun->HP, 1.0e9f - 2000);
    // A launcher is a plain target: it breaks and the body loses as much.
    const Vec2 sideAt = b->position() + b->RightTrackerLauncherOffset;
    ASSERT_NE(playerShot(sideAt, 0, 500), nullptr);
    BossCon::hitPass(kTick);
    EXPECT_FALSE(b->rightLauncher->isAlive);
    EXPECT_FLOAT_EQ(b->HP, 500);
}

}  // namespace
