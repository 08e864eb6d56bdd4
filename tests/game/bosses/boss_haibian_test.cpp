/*
 * Steps a seaside warship boss frame by frame and checks its build, entry, firing schedule,
 * patrol, flower attack, damage overlays and death. fightingSeaside() supplies a boss that is
 * already past its entry, frames() steps it, and play() compares bullet counts around every frame
 * to learn when a weapon fired. The scheduled weapons need gsPlaying, so tests that count their
 * shots set gameState first. The flower attack hangs on HP instead: falling below currentThreshold
 * switches the state, halts the patrol and moves on to the next threshold. Frames run at sixty to
 * the second, so 330 frames are 5.5 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_shot.h"
#include "tests/game/bosses/haibian_test_support.h"

namespace {

using ih_test::kTick;

class BossHaiBianScenario : public ih_test::HaiBianWorld {
  protected:
    // What each weapon has fired so far; nothing moves a shot while the scene's step is off. The two
    // kinds of missile are told apart by their damage entries ("Rocket" 40, "Track" 30).
    struct Fired {
        int bombs = 0, balls = 0, rockets = 0, tracks = 0, flowers = 0;
    };
    static Fired fired() {
        Fired f;
        f.bombs = int(shots(tbulletVerticalBomb).size());
        f.balls = int(shots(tbulletBall).size());
        f.flowers = int(shots(tbulletFlowerBomb).size());
        // A missile whose damage is not exactly 40 counts as a track, so a rocket with a wrong
        // damage shows up in the other column rather than vanishing.
        for (BulletBase* m : shots(tbulletEnemyTrack)) (m->damage == 40 ? f.rockets : f.tracks) += 1;
        return f;
    }
    // The frames (counted from 1) on which each weapon fired, and how much.
    struct Timeline {
        std::vector<int> bombs, mixes, rockets, tracks, flowers;
        Fired total;
    };
    // Runs n frames one at a time and notes a frame for a weapon when its bullet count changed in
    // it. Several shots in one frame give one entry but add their full number to the total, so a
    // volley of three rockets is one entry and three rockets. The method rests on bullets staying
    // in the list during the run, since a bullet that disappeared would also count as a change.
    Timeline play(BossHaiBian* b, int n, Vec2 tank = kTank) {
        Timeline t;
        // Shots left over from earlier steps are subtracted at the end, so a second play() in the
        // same test reports just its own.
        Fired before = fired();
        for (int i = 1; i <= n; ++i) {
            Fired was = fired();
            frames(b, 1, tank);
            Fired now = fired();
            if (now.bombs != was.bombs) t.bombs.push_back(i);
            if (now.balls != was.balls) t.mixes.push_back(i);
            if (now.rockets != was.rockets) t.rockets.push_back(i);
            if (now.tracks != was.tracks) t.tracks.push_back(i);
            if (now.flowers != was.flowers) t.flowers.push_back(i);
        }
        Fired after = fired();
        // The values follow the field order of Fired: bombs, balls, rockets, tracks, flowers.
        t.total = {after.bombs - before.bombs, after.balls - before.balls, after.rockets - before.rockets,
                   after.tracks - before.tracks, after.flowers - before.flowers};
        return t;
    }
    static bool silent(const Timeline& t) {
        return t.bombs.empty() && t.mixes.empty() && t.rockets.empty() && t.tracks.empty() &&
               t.flowers.empty();
    }
    // Replaces the damage the ball was born with, so a test can take an exact amount of HP. A
    // failed spawn is passed on as null for the caller's assertion to report.
    static BulletBase* playerShot(Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(tbulletBall, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
    static bool shows(eng::Sprite* s, const char* frame) {
        return s->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }
    // Frames until the boss leaves its flower attack (at most `limit`).
    int untilNormal(BossHaiBian* b, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            frames(b, 1);
            if (b->getState() == BossHaiBian::HaiBianNormal) return i;
        }
        // Not a possible frame count, so a boss stuck in its attack fails the caller's comparison
        // with 330.
        return -1;
    }
    float bodyWidth(BossHaiBian* b) const { return b->sprite->contentSize().width; }
};

TEST_F(BossHaiBianScenario, BuildsTheWarshipWithItsThreePartsFromTheSeasideTable) {
    // This extra boss comes straight from the factory; the RefPtr lets go of it when the test
    // ends.
    eng::RefPtr<BossBase> made(BossCon::create(tBossHaiBian));
    EXPECT_NE(dynamic_cast<BossHaiBian*>(made.get()), nullptr);

    BossHaiBian* b = spawnSeaside();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossHaiBian);
    EXPECT_FLOAT_EQ(b->HP, 5000);
    EXPECT_FLOAT_EQ(b->maxHP, 5000);
    EXPECT_FLOAT_EQ(b->speed, 100);
    EXPECT_FLOAT_EQ(b->radius, 100);
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_EQ(b->getStarPos(), stand());
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianNormal);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.75f);
    // Thresholds are shares of maxHP: with 5000 HP they lie at 3750, 2500, 1250 and 250. The
    // closing 0 is the end stop, which starts no attack even when HP is below zero.
    const float thresholds[] = {0.75f, 0.5f, 0.25f, 0.05f, 0};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(b->flowerThresholds[i], thresholds[i]) << i;

    ASSERT_NE(b->sprite, nullptr);
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(b->sprite), "boss_4_body.png"));
    EXPECT_EQ(b->sprite->localZ(), 0);
    struct Overlay {
        eng::Sprite* s;
        const char* frame;
    };
    for (const Overlay& o :
         {Overlay{b->dirtSprite1, "boss_4_body_dirt1.png"}, Overlay{b->dirtSprite2, "boss_4_body_dirt2.png"},
          Overlay{b->dirtSprite3, "boss_4_body_dirt3.png"}}) {
        SCOPED_TRACE(o.frame);
        ASSERT_NE(o.s, nullptr);
        EXPECT_TRUE(shows(o.s, o.frame));
        EXPECT_EQ(o.s->parent(), b);
        EXPECT_EQ(o.s->localZ(), 9);
        EXPECT_FALSE(o.s->isVisible());
    }

    struct Part {
        BossComponentBase* part;
        Vec2 at;
        float hp;
    };
    // The rows are in the order of the boss's parts list, because the loop compares the two index
    // by index.
    const Part want[] = {
        {b->mainCannon, {15, -75}, 3000}, {b->mixGun, {100, 85}, 900}, {b->rocketCannon, {-100, -70}, 1500}};
    ASSERT_EQ(b->parts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Part& w = want[i];
        ASSERT_NE(w.part, nullptr);
        EXPECT_EQ(b->parts[i].get(), w.part);
        EXPECT_EQ(w.part->parent(), b);
        EXPECT_EQ(w.part->localZ(), 0);
        EXPECT_EQ(w.part->position(), w.at);
        EXPECT_EQ(w.part->getPosOffset(), w.at);
        EXPECT_FLOAT_EQ(w.part->HP, w.hp);
        EXPECT_EQ(w.part->getBossType(), tBossHaiBian);
        EXPECT_EQ(w.part->getFireOffset(), Vec2());
        EXPECT_FALSE(w.part->getCanBeHurt());
    }
    EXPECT_EQ(b->getHaibinMainCannonOffset(), Vec2(15, -75));
    EXPECT_EQ(b->getMixGunOffset(), Vec2(100, 85));
    EXPECT_EQ(b->getRocketCannonOffset(), Vec2(-100, -70));
    // Comes after the checks of the table's offsets, as it overwrites one of them.
    b->setMixGunOffset({1, 2});
    EXPECT_EQ(b->getMixGunOffset(), Vec2(1, 2));
    EXPECT_FALSE(b->mainCannon->beanSprite->isVisible());
}

TEST_F(BossHaiBianScenario, EntryOpensEveryPartToHitsAndStartsThePatrol) {
    BossHaiBian* b = spawnSeaside();
    ASSERT_NE(b, nullptr);
    // After 540 ticks the boss is still entering. The 62 that follow bring the count to 602, two
    // past ten seconds, and by then it must be open to hits and on the move.
    bossTicks(9 * 60);
    EXPECT_FALSE(b->CanBeHurt);
    EXPECT_FALSE(b->CanMoveNormal);
    bossTicks(62);
    EXPECT_TRUE(b->CanBeHurt);
    EXPECT_TRUE(b->CanMoveNormal);
    for (auto& p : b->parts) EXPECT_TRUE(p->getCanBeHurt());
}

TEST_F(BossHaiBianScenario, BombsEverySecondMixEveryThreeRocketSalvosEverySixTracksEveryEight) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // 1505 frames hold 25 bombs (60 to 1500), 8 mixes (180 to 1440), 4 rocket salvos (360 to 1440)
    // and 3 track rounds (480 to 1440). The last round's third missile falls due at about 1500, so
    // the five extra frames leave room for rounding.
    Timeline t = play(b, 25 * 60 + 5);

    // The timers count from the spawn.
    ASSERT_EQ(t.bombs.size(), 25u);
    for (size_t i = 0; i < t.bombs.size(); ++i) EXPECT_NEAR(t.bombs[i], 60 * int(i + 1), 1) << i;
    EXPECT_EQ(t.total.bombs, 25);
    ASSERT_EQ(t.mixes.size(), 8u);
    for (size_t i = 0; i < t.mixes.size(); ++i) EXPECT_NEAR(t.mixes[i], 180 * int(i + 1), 1) << i;
    // One mix is 3 to 6 balls, as the random counts fall.
    EXPECT_GE(t.total.balls, 8 * 3);
    EXPECT_LE(t.total.balls, 8 * 6);

    // Four salvos of three volleys 0.4 s apart, three rockets each.
    ASSERT_EQ(t.rockets.size(), 12u);
    EXPECT_EQ(t.total.rockets, 36);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        // Index 3 * s is the first volley of salvo s. The next two follow after 24 frames each,
        // which is 0.4 s.
        EXPECT_NEAR(t.rockets[size_t(3 * s)], 360 * (s + 1), 2);
        EXPECT_NEAR(t.rockets[size_t(3 * s + 1)] - t.rockets[size_t(3 * s)], 24, 1);
        EXPECT_NEAR(t.rockets[size_t(3 * s + 2)] - t.rockets[size_t(3 * s + 1)], 24, 1);
    }
    // Three rounds of three missiles half a second apart from the main cannon.
    ASSERT_EQ(t.tracks.size(), 9u);
    EXPECT_EQ(t.total.tracks, 9);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(t.tracks[size_t(3 * s)], 480 * (s + 1), 2);
        EXPECT_NEAR(t.tracks[size_t(3 * s + 1)] - t.tracks[size_t(3 * s)], 30, 1);
        EXPECT_NEAR(t.tracks[size_t(3 * s + 2)] - t.tracks[size_t(3 * s + 1)], 30, 1);
    }
    // At full HP the boss is above its first threshold, so no attack breaks into the schedule.
    EXPECT_TRUE(t.flowers.empty());
    for (auto& s : BulletCon::bullets) EXPECT_EQ(s->owner, oEnemy);
}

TEST_F(BossHaiBianScenario, ScheduledShotsWaitOutEveryOtherStateAndADeadBoss) {
    for (int state : {int(gsIntro), int(gsPaused), int(gsBossDown), int(gsTankDown), int(gsLost)}) {
        SCOPED_TRACE(state);
        BossCon::clearAll();
        BulletCon::clearAll();
        BossHaiBian* b = fightingSeaside(stand());
        ASSERT_NE(b, nullptr);
        gameState = state;
        // 490 frames run past the first due time of all four scheduled weapons, the latest being
        // the tracks at 480, so silence here covers each of them.
        EXPECT_TRUE(silent(play(b, 8 * 60 + 10)));
    }
    BossCon::clearAll();
    BulletCon::clearAll();
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Just the flag is cleared, without startDeath(), so the silence has to come from isAlive
    // itself.
    b->isAlive = false;
    EXPECT_TRUE(silent(play(b, 8 * 60 + 10)));
}

TEST_F(BossHaiBianScenario, WithoutItsMainCannonNoBombsOrTracksButFlowersStillComeFromTheWreck) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    ASSERT_TRUE(b->mainCannon->getCanBeHurt());
    // 3000 is the cannon's whole HP, so this one hit breaks it.
    EXPECT_TRUE(b->mainCannon->hurt(3000));
    Timeline t = play(b, 8 * 60 + 10);
    EXPECT_EQ(t.total.bombs, 0);
    EXPECT_EQ(t.total.tracks, 0);
    EXPECT_EQ(t.mixes.size(), 2u);
    // In 490 frames a single salvo falls due, at 360: three volleys of three rockets.
    EXPECT_EQ(t.total.rockets, 3 * 3);
    EXPECT_TRUE(b->dirtSprite3->isVisible());
    EXPECT_FALSE(b->dirtSprite1->isVisible() || b->dirtSprite2->isVisible());

    // 3500 HP is under the first threshold of 3750. The three flowers come about 60, 150 and 240
    // frames into the attack, well within the 360 played.
    b->HP = b->maxHP * 0.7f;
    t = play(b, 6 * 60);
    EXPECT_EQ(t.total.flowers, 3);
}

TEST_F(BossHaiBianScenario, UnderThreeQuartersItHaltsChargesAndFiresThreeFlowersInFiveAndAHalfSeconds) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    b->HP = b->maxHP * 0.7f;
    frames(b, 1);
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianFlower);
    EXPECT_FALSE(b->CanMoveNormal);
    // The threshold moves on when the attack starts, not when it ends, so the same one cannot
    // start a second attack.
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.5f);
    eng::Sprite* charge = b->mainCannon->beanSprite;
    EXPECT_TRUE(charge->isVisible());
    const Vec2 held = b->position();

    frames(b, 30);
    // The glow grows from scale 1 to 4 in one second, so halfway through it is near 1 + 3 * 0.5 =
    // 2.5.
    EXPECT_NEAR(charge->scale(), 2.5f, 0.1f);
    Timeline t = play(b, 400);
    EXPECT_NEAR(charge->scale(), 4, 1e-3);
    // The first flower shot puts the glow out, but its scale stays at 4.
    EXPECT_FALSE(charge->isVisible());
    // Charge for a second, then a flower bomb every 1.5 s; back on patrol 1.5 s after the last.
    ASSERT_EQ(t.flowers.size(), 3u);
    // One frame started the attack and 30 more ran before play(), so adding 31 turns play()'s
    // frame numbers into frames since the start.
    const int start = 31;
    EXPECT_NEAR(t.flowers[0] + start, 60, 2);
    EXPECT_NEAR(t.flowers[1] - t.flowers[0], 90, 1);
    EXPECT_NEAR(t.flowers[2] - t.flowers[1], 90, 1);
    const Vec2 m = held + b->HaibinMainCannonOffset;
    for (BulletBase* f : shots(tbulletFlowerBomb)) {
        EXPECT_TRUE(near(f->position(), m));
        EXPECT_NEAR(f->angle, boss_shot::headingFromTo(m, kTank), 1e-3);
        EXPECT_FLOAT_EQ(f->HP, 150);
    }
    // Nothing else fires while it stands still for the attack; afterwards the bombs come back.
    ASSERT_FALSE(t.bombs.empty());
    const int back = t.bombs.front() + start;
    // The attack lasts 60 + 3 * 90 = 330 frames. Bombs come once a second, so the first one after
    // it is due within the next 60 frames, plus one for rounding.
    EXPECT_GT(back, 330);
    EXPECT_LE(back, 330 + 60 + 1);
    // The run stops at frame 431, about 100 after the attack, which may be too soon for a mix; an
    // empty list is therefore fine too.
    EXPECT_TRUE(t.mixes.empty() || t.mixes.front() + start > 330);
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianNormal);
    EXPECT_TRUE(b->CanMoveNormal);
    EXPECT_NE(b->position().x, held.x);
}

TEST_F(BossHaiBianScenario, StandsStillThroughTheWholeAttack) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    b->HP = b->maxHP * 0.7f;
    frames(b, 1);
    ASSERT_EQ(b->getState(), BossHaiBian::HaiBianFlower);
    const Vec2 held = b->position();
    int ended = -1;
    for (int i = 1; i <= 600 && ended < 0; ++i) {
        frames(b, 1);
        if (b->getState() == BossHaiBian::HaiBianNormal) {
            ended = i;
        } else {
            // Compared on every frame of the attack. The frame that ends it is left out, since the
            // patrol may already move the boss there.
            ASSERT_EQ(b->position(), held) << i;
        }
    }
    EXPECT_NEAR(ended, 330, 2);
}

TEST_F(BossHaiBianScenario, OneHitFromEightyToFortyRunsOneAttackThenTheNextRightAfterIt) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    // 4000 of 5000 HP is 80 %, still above the first threshold, so the boss must stay on patrol.
    b->HP = 4000;
    frames(b, 1);
    ASSERT_EQ(b->getState(), BossHaiBian::HaiBianNormal);
    // One shot of the tank taking 40 % at once, through the manager's hit pass.
    ASSERT_NE(playerShot(b->position(), 0, 2000), nullptr);
    BossCon::update(kTick);
    // 2000 HP is 40 %, which passes the 75 % and the 50 % thresholds with one hit but stays above
    // 25 %.
    ASSERT_FLOAT_EQ(b->HP, 2000);
    frames(b, 1);
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianFlower);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.5f);
    // The 50 % threshold is still pending: the frame that ends the first attack starts the second.
    int second = -1;
    for (int i = 1; i <= 600 && second < 0; ++i) {
        frames(b, 1);
        // The state reads HaiBianFlower straight through both attacks, so the threshold moving on
        // is the sign that the second one has begun.
        if (b->currentThreshold != 0.5f) second = i;
        if (second < 0) {
            ASSERT_EQ(b->getState(), BossHaiBian::HaiBianFlower) << i;
        }
    }
    EXPECT_NEAR(second, 330, 2);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.25f);
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianFlower);
    EXPECT_EQ(shots(tbulletFlowerBomb).size(), 3u);
    // None after it: 40 % is above the next threshold.
    EXPECT_NEAR(untilNormal(b), 330, 2);
    // Another 360 frames would be long enough for a whole third attack; the bomb count staying at
    // 6 shows that there was none.
    frames(b, 6 * 60);
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianNormal);
    EXPECT_FLOAT_EQ(b->currentThreshold, 0.25f);
    EXPECT_EQ(shots(tbulletFlowerBomb).size(), 6u);
}

TEST_F(BossHaiBianScenario, FourAttacksInAllEvenWhenASkillLeavesItBelowZeroHp) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    // A skill hurts the boss like this, ignoring the result, so the boss can stand alive under 0 HP
    // until the next hit of the tank; the threshold list must not run out under it.
    b->hurt(6000);
    ASSERT_LT(b->HP, 0);
    ASSERT_TRUE(b->isAlive);
    std::vector<float> passed;
    float was = b->currentThreshold;
    // Four attacks back to back need about 4 * 330 = 1320 frames. Running 2400 leaves time for a
    // fifth, which must not come.
    for (int i = 0; i < 40 * 60; ++i) {
        frames(b, 1);
        if (b->currentThreshold != was) passed.push_back(b->currentThreshold);
        was = b->currentThreshold;
    }
    EXPECT_EQ(passed, (std::vector<float>{0.5f, 0.25f, 0.05f, 0}));
    EXPECT_EQ(b->getState(), BossHaiBian::HaiBianNormal);
    // Four attacks of three flower bombs each.
    EXPECT_EQ(shots(tbulletFlowerBomb).size(), 12u);
    EXPECT_TRUE(b->CanMoveNormal);
}

TEST_F(BossHaiBianScenario, EveryAttackGrowsItsChargeFromItsOwnSize) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    // 40 % is below two thresholds, so a second attack follows the first without a pause and the
    // glow is used twice in a row.
    b->HP = b->maxHP * 0.4f;
    frames(b, 1);
    eng::Sprite* charge = b->mainCannon->beanSprite;
    for (int i = 0; i < 600 && b->currentThreshold == 0.5f; ++i) {
        frames(b, 1);
        // By then the one-second charge is over, and the glow must hold its full size until the
        // first attack ends.
        if (b->currentThreshold == 0.5f && i > 70) {
            ASSERT_NEAR(charge->scale(), 4, 1e-3) << i;
        }
    }
    // The second attack has just begun.
    ASSERT_FLOAT_EQ(b->currentThreshold, 0.25f);
    EXPECT_TRUE(charge->isVisible());
    // One frame of growth from scale 1 gives about 1.05. A glow that carried on from the first
    // attack's 4 would fail here.
    EXPECT_LT(charge->scale(), 1.2f);
}

TEST_F(BossHaiBianScenario, EachBrokenPartUncoversItsOwnOverlayAndDeathUncoversAll) {
    // The cases name a part by number rather than by pointer, because each of them spawns a new
    // boss with new parts.
    enum Which { Rocket, Mix, Main };
    struct Kill {
        const char* what;
        Which part;
        bool dirt1, dirt2, dirt3;
    };
    const Kill cases[] = {{"rocket cannon", Rocket, true, false, false},
                          {"mixed gun", Mix, false, true, false},
                          {"main cannon", Main, false, false, true}};
    for (const Kill& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        BossHaiBian* b = fightingSeaside(stand());
        ASSERT_NE(b, nullptr);
        // The order has to match the enum, which serves as the index.
        BossComponentBase* byWhich[] = {b->rocketCannon, b->mixGun, b->mainCannon};
        // 5000 is more than the toughest part's 3000 HP, so any of the three breaks in one hit.
        EXPECT_TRUE(byWhich[k.part]->hurt(5000));
        // The overlay waits for the boss's next frame.
        EXPECT_FALSE(b->dirtSprite1->isVisible() || b->dirtSprite2->isVisible() ||
                     b->dirtSprite3->isVisible());
        frames(b, 1);
        EXPECT_EQ(b->dirtSprite1->isVisible(), k.dirt1);
        EXPECT_EQ(b->dirtSprite2->isVisible(), k.dirt2);
        EXPECT_EQ(b->dirtSprite3->isVisible(), k.dirt3);
    }
    BossCon::clearAll();
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    b->HP = b->maxHP * 0.7f;
    // Ten frames in, the charge is still growing, so death has a lit glow to put out.
    frames(b, 10);
    ASSERT_TRUE(b->mainCannon->beanSprite->isVisible());
    BossCon::startDeath(b);
    // No frame runs between startDeath() and this check: on death the overlays appear at once,
    // unlike those of a broken part.
    EXPECT_TRUE(b->dirtSprite1->isVisible() && b->dirtSprite2->isVisible() && b->dirtSprite3->isVisible());
    EXPECT_FALSE(b->mainCannon->beanSprite->isVisible());
}

TEST_F(BossHaiBianScenario, ShotsOnPartsHurtPartAndBossAndEveryPartCanBreak) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    BossCon::update(kTick);
    struct Hit {
        BossComponentBase* part;
        float damage;
        float partLeft;
    };
    // The hits empty the gun, leave the rocket cannon 1500 - 500 = 1000 and empty the main cannon.
    // The boss loses the same amounts, going from 5000 to 4100, 3600 and 600, so it outlives all
    // three.
    const Hit hits[] = {{b->mixGun, 900, 0}, {b->rocketCannon, 500, 1000}, {b->mainCannon, 3000, 0}};
    float bossHp = b->HP;
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.partLeft);
        ASSERT_NE(playerShot(b->position() + h.part->getPosOffset() + Vec2(0, -10), 0, h.damage), nullptr);
        BossCon::update(kTick);
        bossHp -= h.damage;
        EXPECT_FLOAT_EQ(h.part->HP, h.partLeft);
        EXPECT_EQ(h.part->isAlive, h.partLeft > 0);
        EXPECT_FLOAT_EQ(b->HP, bossHp);
    }
    // Broken parts are left out of the hit test: a shot there reaches the body.
    ASSERT_NE(playerShot(b->position() + b->MixGunOffset + Vec2(0, -10), 0, 10), nullptr);
    BossCon::update(kTick);
    // Had the broken gun still taken hits, its HP would have dropped to -10.
    EXPECT_FLOAT_EQ(b->mixGun->HP, 0);
}

TEST_F(BossHaiBianScenario, PatrolsTheRightHalfTurningAtItsLimits) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    const float w = bodyWidth(b), W = win.width, y = stand().y;
    struct Case {
        float x;
        int dir;
    };
    // The limits keep the whole body in the right half: its centre runs from W / 2 + w / 2 to W -
    // w / 2. The cases start left of the range, on each limit, and 20 past the right one. From the
    // left ones the boss must head right, from the others left.
    const Case cases[] = {{W / 2, 1}, {W / 2 + w / 2, 1}, {W - w / 2, -1}, {W - w / 2 + 20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        b->setPosition(c.x, y);
        frames(b, 1);
        EXPECT_EQ(b->getXDir(), c.dir);
        const float x0 = b->position().x;
        frames(b, 30);
        // Thirty frames are half a second, which at speed 100 makes 50 units.
        EXPECT_NEAR(b->position().x, x0 + 50.0f * float(c.dir), 0.05);
        EXPECT_FLOAT_EQ(b->position().y, y);
    }
    // Left to itself it swings between the two limits.
    float lo = 1e9f, hi = -1e9f;
    frames(b, 5 * 60);
    // Thirty seconds at speed 100 is 3000 units of travel, in which the boss has to touch both
    // limits for the checks below to hold.
    for (int i = 0; i < 30 * 60; ++i) {
        frames(b, 1);
        lo = std::min(lo, b->position().x);
        hi = std::max(hi, b->position().x);
    }
    EXPECT_NEAR(lo, W / 2 + w / 2, 2);
    EXPECT_NEAR(hi, W - w / 2, 2);
    // Not before the entry is over.
    b->CanMoveNormal = false;
    const float x = b->position().x;
    frames(b, 30);
    EXPECT_FLOAT_EQ(b->position().x, x);
}

TEST_F(BossHaiBianScenario, DeathCancelsTheSalvoAndTheAttackUnderWay) {
    BossHaiBian* b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Starts a salvo and a track round directly instead of waiting 6 and 8 seconds for the timers.
    // Two frames later the first volley and the first missile are out, while the rest are still
    // due at intervals of 24 and 30 frames.
    b->rocketShoot(kTick);
    b->trackShoot(kTick);
    frames(b, 2);
    EXPECT_EQ(fired().rockets, 3);
    EXPECT_EQ(fired().tracks, 1);
    BossCon::startDeath(b);
    // The remaining volleys and missiles would be out within about 60 frames, so 180 frames of
    // silence show that they were dropped and not merely late.
    Timeline t = play(b, 3 * 60);
    EXPECT_TRUE(silent(t));

    BossCon::clearAll();
    BulletCon::clearAll();
    b = fightingSeaside(stand());
    ASSERT_NE(b, nullptr);
    b->HP = b->maxHP * 0.7f;
    // Half a second in, the boss is still charging and its first flower is some 30 frames away.
    frames(b, 30);
    ASSERT_EQ(b->getState(), BossHaiBian::HaiBianFlower);
    BossCon::startDeath(b);
    // 360 frames are more than a whole attack of 330, so a flower that was merely put off would
    // still be caught.
    t = play(b, 6 * 60);
    EXPECT_EQ(t.total.flowers, 0);
}

}  // namespace
