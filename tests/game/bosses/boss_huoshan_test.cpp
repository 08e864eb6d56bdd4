/*
 * Runs the complete volcano boss and checks what makes its eleven parts fire. Pods, turbines and
 * side lasers work on timers that count in normal play; each small laser reacts to its own lost
 * HP; the main cannon reacts to the body's remaining share of HP. Tests usually take a boss that
 * is ready to fight, change its HP, parts or random seed, step frames, and compare the shared shot
 * lists before and after. Bosses and shots are global, so cases that start over clear them first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "tests/game/bosses/huoshan_test_support.h"

namespace {

using ih_test::kTick;

class BossHuoShanScenario : public ih_test::VolcanoWorld {
  protected:
    // Frames on which shots of a type appeared during n frames in normal play.
    std::vector<int> framesWith(BossHuoShan* b, int type, int n, std::vector<int>* counts = nullptr) {
        // Compares list sizes around each frame and returns frame numbers starting at 1. It sees
        // net growth, so a frame that removed as many shots of the type as it added would go
        // unnoticed.
        std::vector<int> out;
        for (int i = 1; i <= n; ++i) {
            size_t before = shots(type).size();
            frames(b, 1);
            size_t after = shots(type).size();
            if (after > before) {
                out.push_back(i);
                if (counts) counts->push_back(int(after - before));
            }
        }
        return out;
    }
    // Raises the hurt flag first, since a part still immune would ignore the hit, and deals one
    // more than the whole HP. The check on isAlive confirms the break.
    static void breakPart(BossComponentBase* p) {
        p->setCanBeHurt(true);
        p->hurt(int(p->HP) + 1);
        ASSERT_FALSE(p->isAlive);
    }
    // The random pick the next draw will make, leaving the generator where it was.
    static int nextPick(long seed) {
        // Seeds, draws once, then seeds again, so the boss's next draw repeats the value just
        // seen. This holds only if nothing else draws from the same generator in between, so call
        // it right before the shot. In the tests below 0 means the right side goes first and 1 the
        // left.
        srand48(seed);
        int pick = int(lrand48() % 2);
        srand48(seed);
        return pick;
    }
};

// Checks the boss as it stands before its entry ends: body, hidden overlays, and the position, HP,
// depth and muzzle of each part.
TEST_F(BossHuoShanScenario, BuildsItsBodyOverlaysAndElevenPartsFromTheVolcanoTable) {
    eng::RefPtr<BossBase> made(BossCon::create(tBossHuoShan));
    EXPECT_NE(dynamic_cast<BossHuoShan*>(made.get()), nullptr);

    BossHuoShan* b = spawnVolcano();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossHuoShan);
    EXPECT_FLOAT_EQ(b->HP, 33000);
    EXPECT_FLOAT_EQ(b->maxHP, 33000);
    EXPECT_FLOAT_EQ(b->speed, 100);
    EXPECT_FLOAT_EQ(b->radius, 50);
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_EQ(b->getStarPos(), stand());
    EXPECT_EQ(b->getState(), BossHuoShan::HuoShanNormal);
    EXPECT_FALSE(b->getCanMoveNormal());
    // Thresholds are shares of full HP. With 33000 HP the first rebound step lies at 28050 and the
    // first main shot at 31350, so the main shot comes first as the boss wears down.
    EXPECT_FLOAT_EQ(b->currentReboundThreshold, 0.85f);
    EXPECT_FLOAT_EQ(b->currentMainShotThreshold, 0.95f);
    ASSERT_NE(b->sprite, nullptr);
    EXPECT_TRUE(shows(b->sprite, "boss_huoshan_body1.png"));
    EXPECT_EQ(b->sprite->localZ(), 0);

    struct Overlay {
        eng::Sprite* s;
        const char* frame;
        bool flipped;
    };
    // Overlays 3 and 4 share one image, as do 5 and 6; the flip flag is what tells the two sides
    // apart.
    const Overlay overlays[] = {{b->dirtSprite1, "boss_huoshan_body_dirt1.png", false},
                                {b->dirtSprite2, "boss_huoshan_body_dirt2.png", false},
                                {b->dirtSprite3, "boss_huoshan_body_dirt4.png", true},
                                {b->dirtSprite4, "boss_huoshan_body_dirt4.png", false},
                                {b->dirtSprite5, "boss_huoshan_body_dirt3.png", true},
                                {b->dirtSprite6, "boss_huoshan_body_dirt3.png", false}};
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(o.frame);
        ASSERT_NE(o.s, nullptr);
        EXPECT_TRUE(shows(o.s, o.frame));
        EXPECT_EQ(o.s->isFlippedX(), o.flipped);
        EXPECT_FALSE(o.s->isVisible());
        EXPECT_EQ(o.s->localZ(), 9);
        EXPECT_EQ(o.s->parent(), b);
    }

    struct Part {
        BossComponentBase* part;
        Vec2 at;
        float hp;
        int depth;
        Vec2 muzzle;
    };
    // Rows must stay in the order in which the boss adds its parts, because row i is compared with
    // parts[i].
    const Part want[] = {
        {b->mainCannon, {0, -25}, 10000, 0, {0, 0}},       {b->leftTurBine, {-110, 49}, 2800, 0, {0, 0}},
        {b->rightTurBine, {110, 49}, 2800, 0, {0, 0}},     {b->leftRocket, {-40, -50}, 4000, 0, {0, 0}},
        {b->rightRocket, {40, -50}, 4000, 0, {0, 0}},      {b->leftUpLaser, {-87, -8}, 3000, 9, {0, 0}},
        {b->rightUpLaser, {87, -8}, 3000, 9, {0, 0}},      {b->leftDownLaser, {-100, -86}, 2000, 9, {0, 0}},
        {b->rightDownLaser, {100, -86}, 2000, 9, {0, 0}},  {b->leftSideLaser, {-200, 64}, 5000, 9, {0, -40}},
        {b->rightSideLaser, {200, 64}, 5000, 9, {0, -40}},
    };
    ASSERT_EQ(b->parts.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const Part& w = want[i];
        ASSERT_NE(w.part, nullptr);
        EXPECT_EQ(b->parts[i].get(), w.part);
        EXPECT_EQ(w.part->parent(), b);
        EXPECT_EQ(w.part->position(), w.at);
        EXPECT_EQ(w.part->getPosOffset(), w.at);
        EXPECT_FLOAT_EQ(w.part->HP, w.hp);
        EXPECT_EQ(w.part->localZ(), w.depth);
        EXPECT_EQ(w.part->getFireOffset(), w.muzzle);
        EXPECT_EQ(w.part->getBossType(), tBossHuoShan);
        EXPECT_FALSE(w.part->getCanBeHurt());
    }
    // The flag sends each pod's missiles outward, so the two sides must differ.
    EXPECT_FALSE(b->leftRocket->getDir());
    EXPECT_TRUE(b->rightRocket->getDir());
    // Only the side lasers have their own pod look; everything else is drawn on the body.
    for (BossComponentBase* p :
         {static_cast<BossComponentBase*>(b->mainCannon), static_cast<BossComponentBase*>(b->leftTurBine),
          static_cast<BossComponentBase*>(b->leftRocket),
          static_cast<BossComponentBase*>(b->rightDownLaser)}) {
        EXPECT_EQ(p->normalSprite, nullptr);
        EXPECT_FLOAT_EQ(p->radius, 40);
    }
    for (BossComHJLaser* l : b->smallLasers()) {
        // Starting level with the HP, the mark holds fire at full health and lets the first loss
        // set off a beam.
        EXPECT_FLOAT_EQ(l->getNextLaserHp(), l->HP);
        EXPECT_FALSE(l->getIsPrism());
    }
    for (BossComHJLaser* l : {b->leftSideLaser, b->rightSideLaser}) {
        EXPECT_FLOAT_EQ(l->getNextLaserHp(), 5000);
        // Side lasers are armed from the start, so their first beam already turns into a prism.
        EXPECT_TRUE(l->getIsPrism());
        ASSERT_NE(l->normalSprite, nullptr);
        EXPECT_TRUE(shows(l->normalSprite, "boss_huoshan_body2.png"));
        EXPECT_EQ(l->normalSprite->isFlippedX(), l == b->rightSideLaser);
    }

    // After the entry every part can be hurt and the patrol starts.
    b->WaitTime = 0;
    // Half a tick of entry is left, so the single update below is enough to finish it.
    b->EnterTime = kTick / 2;
    b->update(kTick, 0, kTank);
    EXPECT_TRUE(b->getCanMoveNormal());
    for (auto& p : b->parts) EXPECT_TRUE(p->getCanBeHurt());
}

TEST_F(BossHuoShanScenario, InNormalPlayPodsEveryFourSecondsFansAndSideLasersEveryFifteen) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    // Set after the boss is ready, because the timed shots depend on this state.
    gameState = gsPlaying;
    std::vector<int> missiles, balls, beamsAt, ballCounts;
    // At 60 frames a second, 1890 frames are 31.5 seconds. That takes in seven pod rounds (the
    // eighth would start at 1920) and two fan rounds, the second ending near 1878.
    for (int i = 1; i <= 1890; ++i) {
        size_t m = shots(tbulletEnemyTrack).size(), bl = shots(tbulletBall).size(), bm = beams().size();
        frames(b, 1);
        if (shots(tbulletEnemyTrack).size() > m) missiles.push_back(i);
        if (shots(tbulletBall).size() > bl) {
            balls.push_back(i);
            ballCounts.push_back(int(shots(tbulletBall).size() - bl));
        }
        if (beams().size() > bm) beamsAt.push_back(i);
    }
    // Two pods, each a pair 0.3 s apart, every 4 s from the spawn.
    ASSERT_EQ(missiles.size(), 14u);
    // Fourteen launch frames with 28 missiles means each of them releases two, one from each pod.
    // The totals rely on no shot leaving the list during the run.
    EXPECT_EQ(shots(tbulletEnemyTrack).size(), 28u);
    for (size_t k = 0; k < 7; ++k) {
        // Even entries open a round and odd ones follow 0.3 seconds, or 18 frames, later. Round k
        // = 0 is due at frame 240, round k = 1 at 480.
        EXPECT_NEAR(missiles[2 * k], 240 * int(k + 1), 1) << k;
        EXPECT_NEAR(missiles[2 * k + 1] - missiles[2 * k], 18, 1) << k;
    }
    // Two fans of fourteen lines of seven, one line every 0.1 s (two may share a frame).
    EXPECT_EQ(shots(tbulletBall).size(), 2u * 14u * 7u);
    // A frame may bring one line or two, 7 balls or 14, but not part of a line.
    for (int c : ballCounts) EXPECT_EQ(c % 7, 0);
    ASSERT_FALSE(balls.empty());
    EXPECT_NEAR(balls.front(), 900, 1);
    // Frame 1500 separates the rounds safely: the first fan is over before frame 1000 and the
    // second starts near 1800.
    std::vector<int> second;
    for (int f : balls)
        if (f > 1500) second.push_back(f);
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR(second.front(), 1800, 1);
    // Fourteen lines have 13 gaps of 6 frames, hence 78.
    EXPECT_NEAR(second.back() - second.front(), 78, 3);
    // Side lasers: one beam, its partner 2 s later, each turning into a prism (three beams and a stub)
    // a second after it fired.
    std::vector<int> bursts;
    for (int f : beamsAt)
        if (bursts.empty() || f - bursts.back() > 1) bursts.push_back(f);
    // A split may show up over two neighbouring frames, and these are merged into one burst. The
    // first round gives four: beam, prism, partner, partner's prism. The second round gives two,
    // as its partner would fire at 1920, after the run has ended.
    ASSERT_EQ(bursts.size(), 6u);
    EXPECT_NEAR(bursts[0], 900, 1);
    EXPECT_NEAR(bursts[1], 960, 2);
    EXPECT_NEAR(bursts[2], 1020, 2);
    EXPECT_NEAR(bursts[3], 1080, 2);
    EXPECT_NEAR(bursts[4], 1800, 1);
    EXPECT_NEAR(bursts[5], 1860, 2);
    for (BulletBase* ball : shots(tbulletBall)) {
        EXPECT_FLOAT_EQ(ball->damage, 30);
        EXPECT_TRUE(ball->isBlood);
    }
}

TEST_F(BossHuoShanScenario, ScheduledShotsWaitForNormalPlay) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    // One boss goes through all three states in turn, so the timers get 48 seconds in total to
    // fire by mistake.
    for (int state : {gsIntro, gsBossDown, gsLost}) {
        SCOPED_TRACE(state);
        gameState = state;
        // Sixteen seconds is longer than both the 4-second and the 15-second period, so every
        // timed weapon would have come due once.
        frames(b, 16 * 60);
        EXPECT_TRUE(shots(tbulletEnemyTrack).empty());
        EXPECT_TRUE(shots(tbulletBall).empty());
        EXPECT_TRUE(beams().empty());
    }
}

TEST_F(BossHuoShanScenario, TurbineFansComeInARandomOrderAndOnlyFromLivingTurbines) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Taken once for all seeds. The fan is driven by tick() alone, without updating the boss, so
    // it does not patrol away from these points.
    const Vec2 leftM = b->position() + b->LeftTurBineOffset, rightM = b->position() + b->RightTurBineOffset;
    // Fires one complete fan under a given seed and returns the predicted pick with the muzzle
    // each line came from.
    auto fan = [&](long seed) {
        eraseAllShots();
        // The prediction leaves the generator seeded for scatterShoot, so these two calls must
        // stay next to each other.
        int pick = nextPick(seed);
        b->scatterShoot(kTick);
        std::vector<Vec2> starts;
        for (int i = 0; i < 150; ++i) {
            size_t before = shots(tbulletBall).size();
            tick();
            std::vector<BulletBase*> all = shots(tbulletBall);
            // The last ball of each line leaves from the muzzle.
            if (all.size() > before) starts.push_back(all.back()->position());
        }
        return std::make_pair(pick, starts);
    };
    bool sawPick[2] = {false, false};
    // Tries seeds until both orders have turned up, so the test does not depend on which seed
    // gives which. The limit keeps it finite if one side is never picked.
    for (long seed = 1; seed < 40 && !(sawPick[0] && sawPick[1]); ++seed) {
        auto [pick, starts] = fan(seed);
        sawPick[pick] = true;
        ASSERT_EQ(starts.size(), 14u) << seed;
        Vec2 first = pick == 0 ? rightM : leftM, second = pick == 0 ? leftM : rightM;
        // The first turbine finishes its seven lines before the second begins; the two do not
        // alternate.
        for (int i = 0; i < 7; ++i) EXPECT_TRUE(near(starts[size_t(i)], first, 0.01f)) << seed << " " << i;
        for (int i = 7; i < 14; ++i) EXPECT_TRUE(near(starts[size_t(i)], second, 0.01f)) << seed << " " << i;
    }
    EXPECT_TRUE(sawPick[0] && sawPick[1]);

    EXPECT_TRUE(sawPick[0] && sawPick[1]);
}

TEST_F(BossHuoShanScenario, WithATurbineDownOnlyTheOtherFansAndWithBothDownNothing) {
    struct Case {
        const char* what;
        bool leftDown, rightDown;
        // Doubles as the expected outcome: 1 for the right turbine's headings, -1 for the left
        // one's, 0 for no shots at all.
        float sign;
    };
    // The right turbine sweeps 120 to 240, the left one -120 to -240.
    const Case cases[] = {
        {"left down", true, false, 1}, {"right down", false, true, -1}, {"both down", true, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The boss of the previous case has broken turbines and must go before a whole one is
        // spawned.
        BossCon::clearAll();
        eraseAllShots();
        BossHuoShan* b = fightingVolcano(stand());
        ASSERT_NE(b, nullptr);
        gameState = gsPlaying;
        if (k.leftDown) breakPart(b->leftTurBine);
        if (k.rightDown) breakPart(b->rightTurBine);
        // Called directly instead of waiting 15 seconds for the timer.
        b->scatterShoot(kTick);
        holdTicks(150);
        std::vector<BulletBase*> all = shots(tbulletBall);
        if (k.sign == 0) {
            EXPECT_TRUE(all.empty());
            continue;
        }
        // One turbine gives seven lines of seven balls, half of a full fan.
        ASSERT_EQ(all.size(), 49u);
        BossComTurBine* t = k.leftDown ? b->rightTurBine : b->leftTurBine;
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_FLOAT_EQ(all[i * 7]->angle, k.sign * (120 + 20 * float(i))) << i;
            // Ball i * 7 + 6 closes the line and lies on the muzzle. Turbines have no muzzle
            // offset, so the muzzle is the part's own position.
            EXPECT_TRUE(near(all[i * 7 + 6]->position(), b->position() + t->position(), 0.01f)) << i;
        }
    }
}

// Counts frames from one call of sideLaserShoot: first beam at once, its prism near 60, second
// beam near 120, its prism near 180.
TEST_F(BossHuoShanScenario, SideLasersFireInARandomOrderTwoSecondsApartAndEachTurnsIntoAPrism) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // The same boss serves every seed. This works because each call arms the lasers again after
    // the previous round used the arming up.
    for (long seed : {3L, 4L, 5L, 6L}) {
        SCOPED_TRACE(seed);
        eraseAllShots();
        int pick = nextPick(seed);
        BossComHJLaser* first = pick == 0 ? b->rightSideLaser : b->leftSideLaser;
        BossComHJLaser* second = pick == 0 ? b->leftSideLaser : b->rightSideLaser;
        b->sideLaserShoot(kTick);
        ASSERT_TRUE(first->mainLaser);
        EXPECT_FALSE(second->mainLaser);
        EXPECT_FLOAT_EQ(first->mainLaser->angle, 180);
        fullFrames(b, 62);
        // A second later the first beam is a prism; the second side has not fired yet.
        EXPECT_TRUE(first->prismLaser1);
        EXPECT_FALSE(first->getIsPrism());
        EXPECT_FALSE(second->mainLaser);
        // 122 frames since the call, just past the two-second delay of the second side.
        fullFrames(b, 60);
        EXPECT_TRUE(second->mainLaser);
        fullFrames(b, 66);
        EXPECT_TRUE(second->prismLaser1);
        // Brings the count to 388, beyond the end of the second prism near frame 360, so the next
        // seed starts with no beams out.
        fullFrames(b, 200);
        EXPECT_FALSE(first->prismLaser1 || second->prismLaser1);
    }
    // With one side laser left, it fires alone, armed again for its prism.
    breakPart(b->leftSideLaser);
    eraseAllShots();
    // Disarmed by hand, so that finding it armed after the call shows that sideLaserShoot does the
    // arming.
    b->rightSideLaser->setIsPrism(false);
    b->sideLaserShoot(kTick);
    EXPECT_TRUE(b->rightSideLaser->mainLaser);
    EXPECT_TRUE(b->rightSideLaser->getIsPrism());
    fullFrames(b, 62);
    EXPECT_TRUE(b->rightSideLaser->prismLaser1);
    // Five seconds cover the one-second beam and its three-second prism, leaving nothing out
    // before the last laser is broken.
    fullFrames(b, 300);
    // With none, nothing.
    breakPart(b->rightSideLaser);
    eraseAllShots();
    b->sideLaserShoot(kTick);
    fullFrames(b, 180);
    EXPECT_TRUE(beams().empty());
}

TEST_F(BossHuoShanScenario, SmallLaserAnswersEveryThreeHundredHpLostWithAnAimedBeam) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    BossComHJLaser* l = b->leftUpLaser;
    // Standing still, so every beam is aimed from the same muzzle.
    b->setCanMoveNormal(false);
    // 700 HP in one hit: the mark drops 300 a frame, so three frames fire.
    l->hurt(700);
    std::vector<int> counts;
    // Watches six frames although three should fire, so an extra beam would be caught.
    std::vector<int> at = framesWith(b, tbulletEnemyLaser, 6, &counts);
    EXPECT_EQ(at, (std::vector<int>{1, 2, 3}));
    // 700 off 3000 leaves 2300. That is below the marks 3000, 2700 and 2400, each of which fires
    // once and drops by 300; at 2100 the HP is above the mark and firing stops.
    EXPECT_FLOAT_EQ(l->getNextLaserHp(), 3000 - 900);
    // Each new beam parks the one before, so one runs at a time, aimed at the tank.
    int live = 0;
    // Parked beams still count in the list, so they are told apart from the running one by
    // position.
    for (BulletEnemyLaser* beam : beams())
        if (!near(beam->position(), kParked)) ++live;
    EXPECT_EQ(live, 1);
    ASSERT_TRUE(l->mainLaser);
    const Vec2 m = b->position() + b->LeftUpLaserOffset;
    EXPECT_NEAR(l->mainLaser->angle, boss_shot::headingFromTo(m, kTank), 1e-3);
    EXPECT_FLOAT_EQ(l->mainLaser->damage, 100);
    // Less than the next 300 fires nothing more; a broken laser never answers.
    l->hurt(100);
    // The laser now has 2200 HP, still above its mark of 2100.
    EXPECT_TRUE(framesWith(b, tbulletEnemyLaser, 3).empty());
    BossComHJLaser* other = b->rightDownLaser;
    breakPart(other);
    EXPECT_TRUE(framesWith(b, tbulletEnemyLaser, 3).empty());
    // The mark has not moved from its start value, so breaking did not use up any of the steps
    // passed on the way to zero.
    EXPECT_FLOAT_EQ(other->getNextLaserHp(), 2000);
}

// Each list of thresholds moves on by at most one step a frame. A deep hit is therefore paid out
// as one shot per frame, and no step is skipped.
TEST_F(BossHuoShanScenario, OneDeepHitFiresTheRemainingHpStepShotsOnConsecutiveFrames) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    b->setCanMoveNormal(false);
    // 29700 HP: below the main-shot step at 31350, above the rebound step at 28050.
    b->HP = 0.9f * b->maxHP;
    frames(b, 3);
    // 90 % is already under the first main-shot step, not under the first rebound step.
    EXPECT_TRUE(shots(tbulletReboundBall).empty());
    // Three frames but one shot: after firing, the threshold moves to 0.75, which 90 % does not
    // reach.
    EXPECT_EQ(shots(tbulletCombineBall).size(), 1u);
    EXPECT_FLOAT_EQ(b->currentMainShotThreshold, 0.75f);
    eraseAllShots();

    b->HP = 0.1f * b->maxHP;
    std::vector<int> reboundFrames, mainFrames;
    for (int i = 1; i <= 8; ++i) {
        size_t r = shots(tbulletReboundBall).size(), c = shots(tbulletCombineBall).size();
        frames(b, 1);
        if (shots(tbulletReboundBall).size() > r) reboundFrames.push_back(i);
        if (shots(tbulletCombineBall).size() > c) mainFrames.push_back(i);
    }
    // At 10 % four rebound steps are passed and the one at 0.05 stays open, while the main shot
    // runs through its remaining four. The two lists advance independently, so both shots can
    // leave in the same frame.
    EXPECT_EQ(reboundFrames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(mainFrames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(b->currentReboundThreshold, 0.05f);
    // A threshold of -1 stands for a list that is used up.
    EXPECT_FLOAT_EQ(b->currentMainShotThreshold, -1);
    // Both leave the main cannon's muzzle toward the tank.
    const Vec2 m = b->position() + b->MainCannonffset;
    for (BulletBase* s : shots(tbulletReboundBall))
        EXPECT_NEAR(s->angle, boss_shot::headingFromTo(m, kTank), 0.5);
    // The last step, then none ever again.
    b->HP = 1;
    // 1 HP out of 33000 is below 0.05, so the last rebound step fires on the first frame and
    // nothing follows in the other four.
    EXPECT_EQ(framesWith(b, tbulletReboundBall, 5), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(b->currentReboundThreshold, -1);
    EXPECT_TRUE(framesWith(b, tbulletCombineBall, 5).empty());
}

TEST_F(BossHuoShanScenario, OverlaysShowWhenTheFrontOrASideIsStripped) {
    using Pick = std::vector<BossComponentBase*> (*)(BossHuoShan*);
    // The parts belong to a boss that is spawned anew for each row, so the table holds functions
    // that pick them rather than pointers.
    struct Case {
        const char* what;
        Pick broken;
        bool front, left, right;
    };
    // The front needs both pods and both upper lasers gone. A side needs its turbine, upper laser
    // and lower laser; the row without the lower laser shows that two of the three are not enough.
    // The side laser plays no part.
    const Case cases[] = {
        {"pods only",
         [](BossHuoShan* b) -> std::vector<BossComponentBase*> {
             return {b->leftRocket, b->rightRocket};
         },
         false, false, false},
        {"front",
         [](BossHuoShan* b) -> std::vector<BossComponentBase*> {
             return {b->leftRocket, b->rightRocket, b->leftUpLaser, b->rightUpLaser};
         },
         true, false, false},
        {"left side but its lower laser",
         [](BossHuoShan* b) -> std::vector<BossComponentBase*> {
             return {b->leftTurBine, b->leftUpLaser};
         },
         false, false, false},
        {"left side",
         [](BossHuoShan* b) -> std::vector<BossComponentBase*> {
             return {b->leftTurBine, b->leftUpLaser, b->leftDownLaser};
         },
         false, true, false},
        {"right side",
         [](BossHuoShan* b) -> std::vector<BossComponentBase*> {
             return {b->rightTurBine, b->rightUpLaser, b->rightDownLaser};
         },
         false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BossHuoShan* b = fightingVolcano(stand());
        ASSERT_NE(b, nullptr);
        for (BossComponentBase* p : k.broken(b)) breakPart(p);
        // One frame is needed, as the overlays are brought up to date while the boss runs.
        frames(b, 1);
        EXPECT_EQ(b->dirtSprite1->isVisible(), k.front);
        EXPECT_EQ(b->dirtSprite5->isVisible(), k.left);
        EXPECT_EQ(b->dirtSprite6->isVisible(), k.right);
        // Overlays 2 to 4 do not react to lost parts in these cases; the killing hit shows them.
        for (eng::Sprite* d : {b->dirtSprite2, b->dirtSprite3, b->dirtSprite4}) EXPECT_FALSE(d->isVisible());
        // The next row needs a boss with every part intact.
        BossCon::clearAll();
    }
}

TEST_F(BossHuoShanScenario, PatrolsAtAHundredPointsASecondAndTurnsAtTheBodysEdges) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    const float x0 = b->position().x;
    frames(b, 60);
    EXPECT_NEAR(b->position().x, x0 + 100, 0.1);
    const float w = b->sprite->contentSize().width;
    // Half a body width from the edge is the turning point, and the boss is put one point short of
    // it. At 100 points a second it covers about 1.7 a frame, so it crosses within the two frames.
    b->setPosition(win.width - w / 2 - 1, b->position().y);
    frames(b, 2);
    EXPECT_EQ(b->getXDir(), -1);
    b->setPosition(w / 2 + 1, b->position().y);
    frames(b, 2);
    EXPECT_EQ(b->getXDir(), 1);
    // The parts ride along, and so do the beams.
    b->leftSideLaser->laserShoot(kTank, 1);
    // Ten frames are well under a second, so this is still the followed main beam and not yet the
    // stub of a prism.
    frames(b, 10);
    // The offset is the mount at (-200, 64) plus the muzzle at (0, -40).
    EXPECT_TRUE(near(b->leftSideLaser->mainLaser->position(), b->position() + Vec2(-200, 24)));
}

TEST_F(BossHuoShanScenario, TheKillingHitTakesEveryBeamOffTheFieldAndNoStepShotFollows) {
    BossHuoShan* b = fightingVolcano(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Jumps to the last step of each list. At 4 % HP the two frames below fire both and use the
    // lists up.
    b->currentReboundThreshold = b->reboundThresholds[4];
    b->currentMainShotThreshold = b->mainShotThresholds[4];
    b->HP = 0.04f * b->maxHP;
    frames(b, 2);
    b->leftSideLaser->laserPrismShoot(kTank, 3);
    b->rightUpLaser->laserShoot(kTank, 1);
    // Clears those last step shots along with the first set of beams. The lasers are then fired
    // again, so that exactly the beams under test are out.
    eraseAllShots();
    b->leftSideLaser->laserPrismShoot(kTank, 3);
    b->rightUpLaser->laserShoot(kTank, 1);
    std::vector<eng::RefPtr<BulletEnemyLaser>> out;
    for (BulletEnemyLaser* beam : beams()) out.emplace_back(beam);
    // Four beams from the prism, its stub included, and one from the small laser.
    ASSERT_EQ(out.size(), 5u);
    // A tank shot on the body through the manager's hit pass.
    b->HP = 5;
    // Owned by the player and 20 points from the centre, inside the body's radius of 50, so the
    // hit pass finds it. Its damage of 50 exceeds the 5 HP left.
    BulletBase* shot = BulletCon::spawnBullet(tbulletBall, b->position() + Vec2(0, -20), 0, oPlayer);
    ASSERT_NE(shot, nullptr);
    shot->damage = 50;
    // The kill goes through the manager's collision pass rather than a direct hurt call, so the
    // whole route from hit to death is covered.
    BossCon::hitPass(kTick);
    EXPECT_TRUE(b->deathStarted);
    // The beams are already parked when the hit pass returns, with no boss update in between.
    for (auto& beam : out) EXPECT_TRUE(near(beam->position(), kParked));
    for (BossComHJLaser* l : {b->leftSideLaser, b->rightUpLaser})
        EXPECT_FALSE(l->mainLaser || l->prismLaser1);
    // The death shows every overlay.
    for (eng::Sprite* d :
         {b->dirtSprite1, b->dirtSprite2, b->dirtSprite3, b->dirtSprite4, b->dirtSprite5, b->dirtSprite6})
        EXPECT_TRUE(d->isVisible());
    // Below every step, yet the dying boss fires nothing more.
    b->update(kTick, 0, kTank);
    EXPECT_TRUE(shots(tbulletReboundBall).empty());
    EXPECT_TRUE(shots(tbulletCombineBall).empty());
}

}  // namespace
