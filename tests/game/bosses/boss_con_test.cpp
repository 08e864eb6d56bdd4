/*
 * Exercises the boss manager BossCon together with the bosses and parts it drives: spawning,
 * warning and entry, the hit pass, the hit bar, the death sequence and removal. One fixture is the
 * plain boss world; the other hand-builds a hurtable boss with two parts, so that hit order and
 * damage sharing can be checked with exact numbers. The state lives in static lists
 * (BossCon::bosses, BulletCon::bullets, the effects of EffectCon), so tests compare membership and
 * counts around a step. Time moves by explicit ticks of a sixtieth of a second, which is why
 * durations appear as frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/bosses/boss_conglin.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/target_lists.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/game/bosses/boss_test_support.h"

namespace {

using ih_test::kTick;

using BossConScenario = ih_test::BossWorld;

// A bare boss with two parts on one vertical line, the farther one first in the hit list.
class BossHitScenario : public ih_test::BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        boss = eng::createWith<BossBase>();
        ASSERT_NE(boss, nullptr);
        boss->WaitTime = 0;
        boss->EnterTime = 0;
        // Set by hand so that hits count from the first hitPass, with no warning or entry to sit
        // through.
        boss->CanBeHurt = true;
        boss->HP = boss->maxHP = 1000;
        boss->radius = 200;
        boss->setPosition(kBossAt);
        game->addChild(boss, 1);
        // spawnBoss is bypassed here, so the boss has to be put on the layer and into the
        // manager's list separately. hitPass and erase work on that list.
        BossCon::bosses.emplace_back(boss);
        // With the boss at y 400 the parts stand at y 550 and y 250. The order of these two calls
        // is the order of the hit list, which the laser test depends on.
        upper = addPart({0, 150});
        lower = addPart({0, -150});
    }
    // A part needs both registrations: addChild places it relative to the boss, addPart enters it
    // in the list that hits are tested against. Without setCanBeHurt it would refuse damage.
    BossComponentBase* addPart(Vec2 at) {
        BossComponentBase* p = BossComponentBase::create();
        p->setPosition(at);
        p->setPosOffset(at);
        p->radius = 40;
        p->HP = 500;
        p->setCanBeHurt(true);
        boss->addChild(p);
        boss->addPart(p);
        return p;
    }
    // The damage is overwritten after the spawn, so the HP values expected in the tests follow
    // from the number given here and not from the bullet's own default.
    static BulletBase* playerShot(int type, Vec2 at, float heading, float damage) {
        BulletBase* b = BulletCon::spawnBullet(type, at, heading, oPlayer);
        if (b) b->damage = damage;
        return b;
    }
    // Compares addresses and never dereferences b, so it may be asked about a shot that the pass
    // has already released. Ask before spawning further shots, because a new one could get the
    // same address.
    static bool listed(BulletBase* b) {
        for (auto& x : BulletCon::bullets)
            if (x.get() == b) return true;
        return false;
    }

    static constexpr Vec2 kBossAt{600, 400};
    BossBase* boss = nullptr;
    BossComponentBase* upper = nullptr;
    BossComponentBase* lower = nullptr;
};

TEST_F(BossConScenario, BuiltBossesSpawnAsTheirTypeTheOthersAreNullWithALogLine) {
    // Every boss has its class now; the loop still checks the type each one spawns as.
    const std::set<int> built = {tBossGongChang, tBossPingyuan, tBossChengShi, tBossXueShan,
                                 tBossShaMo,     tBossConglin,  tBossHaiBian,  tBossHuoShan};
    // Counts through the boss types, so the loop depends on their constants being consecutive from
    // tBossGongChang to tBossHuoShan.
    for (int type = tBossGongChang; type <= tBossHuoShan; ++type) {
        SCOPED_TRACE(type);
        // Emptied for each type, otherwise a line logged for an earlier type could satisfy the
        // check for this one.
        lines.clear();
        BossBase* b = BossCon::spawnBoss(type, 0, {600, 1000});
        if (built.count(type)) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->type, type);
            EXPECT_EQ(BossCon::bosses.back().get(), b);
        } else {
            EXPECT_EQ(b, nullptr);
            EXPECT_TRUE(logged("no boss class for type " + std::to_string(type)));
        }
    }
    EXPECT_NE(dynamic_cast<BossPingYuan*>(BossCon::create(tBossPingyuan)), nullptr);
    EXPECT_NE(dynamic_cast<BossConglin*>(BossCon::create(tBossConglin)), nullptr);
    // An enemy type, the value just past the last boss and a negative one: all three are refused
    // as not being boss types, a different message from the one for a boss type without a class.
    for (int type : {int(tEnemyYSJ), tBossHuoShan + 1, -1}) {
        lines.clear();
        EXPECT_EQ(BossCon::spawnBoss(type, 0, {}), nullptr);
        EXPECT_TRUE(logged("is not a boss type"));
    }
    // Neither the two bare create calls nor the three refused types added an entry, so the eight
    // spawned bosses are all there is.
    EXPECT_EQ(BossCon::bosses.size(), built.size());
}

TEST_F(BossConScenario, SpawnPutsTheBossOnTheLayerWithItsHitBar) {
    BossPingYuan* b = spawnPlain();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(BossCon::bosses.size(), 1u);
    EXPECT_EQ(BossCon::bosses[0].get(), b);
    EXPECT_EQ(b->parent(), game);
    EXPECT_EQ(b->localZ(), 1);
    EXPECT_EQ(b->position(), Vec2(win.width / 2, win.height + 400));
    EXPECT_EQ(b->type, tBossPingyuan);

    struct Bar {
        eng::Sprite* s;
        int depth;
        // True for the two layers that lose length with HP. Anchored at the left end, they shrink
        // from the right while the left end stays put, so they sit half their own width left of
        // the centre.
        bool leftAnchored;
    };
    const Bar bars[] = {{BossCon::m_bloodBottom.get(), 9, false},
                        {BossCon::m_bloodMiddle.get(), 45, true},
                        {BossCon::m_bloodSurface.get(), 70, true},
                        {BossCon::m_bloodFrame.get(), 99, false}};
    for (const Bar& bar : bars) {
        ASSERT_NE(bar.s, nullptr);
        SCOPED_TRACE(bar.depth);
        EXPECT_EQ(bar.s->parent(), game);
        EXPECT_EQ(bar.s->localZ(), bar.depth);
        EXPECT_TRUE(bar.s->isVisible());
        EXPECT_FLOAT_EQ(bar.s->position().y, win.height - 130);
        if (bar.leftAnchored) {
            EXPECT_EQ(bar.s->anchor(), Vec2(0, 0.5f));
            EXPECT_FLOAT_EQ(bar.s->position().x, win.width / 2 - bar.s->contentSize().width / 2);
        } else {
            EXPECT_FLOAT_EQ(bar.s->position().x, win.width / 2);
        }
    }
    EXPECT_GT(BossCon::bloodBarLength, 0);
    EXPECT_FLOAT_EQ(BossCon::bloodBarLength, BossCon::m_bloodSurface->contentSize().width);
    // Homing shots see the boss.
    std::vector<ObjBase*> seen = TargetLists::bossList();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], b);
}

TEST_F(BossConScenario, WarningFiveSecondsThenFourSecondsDownThenHurtable) {
    BossPingYuan* b = spawnPlain();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->warningSprite, nullptr);
    ASSERT_NE(b->warningBelt, nullptr);
    // One screen below the waiting boss: on screen.
    EXPECT_EQ(b->convertToWorldSpace(b->warningSprite->position()), Vec2(win.width / 2, 400));
    EXPECT_EQ(b->warningBelt->opacity(), 127);
    EXPECT_EQ(b->warningSprite->localZ(), 99);
    EXPECT_GT(b->warningSprite->runningActionCount(), 0);
    // A weak pointer shows later that the sprite was really freed, which the boss's own pointer
    // going null would not prove.
    eng::WeakPtr<eng::Sprite> warning(b->warningSprite);
    const int sounds = audio().effectPlayCount("wav/warning.mp3");

    int warningGone = -1, hurtable = -1, partsHurtable = -1, moveNormal = -1;
    float lastBeltX = -1;
    int beltChanges = 0;
    Vec2 start = b->position();
    // 660 frames are 11 seconds, one second more than the boss needs to become hurtable.
    for (int t = 1; t <= 660; ++t) {
        bossTicks(1);
        if (b->warningBelt) {
            float x = b->warningBelt->textureRect().origin.x;
            // The scroll value is scaled by 0.1, cut to a whole pixel and wrapped at the belt's
            // width. A beltScroll of 13705 gives 1370.5, then 1370, then an offset of 4.
            EXPECT_EQ(x, float(int(std::trunc(0.1f * BossBase::beltScroll)) % 1366));
            EXPECT_EQ(b->warningBelt->textureRect().size, eng::Size(1366, 128));
            if (x != lastBeltX) ++beltChanges;
            lastBeltX = x;
        }
        if (warningGone < 0 && !b->warningSprite) warningGone = t;
        if (hurtable < 0 && b->CanBeHurt) hurtable = t;
        if (partsHurtable < 0 && b->parts[0]->getCanBeHurt() && b->parts[3]->getCanBeHurt())
            partsHurtable = t;
        if (moveNormal < 0 && b->CanMoveNormal) moveNormal = t;
        if (t == 299) {
            // Still waiting above the screen; the warning sounded every 1.5 s.
            EXPECT_EQ(b->position(), start);
            // One sound per 90 frames means frames 90, 180 and 270. The next would be due at 360,
            // after the warning has gone at 300, so the total is still 3 at the end of the run.
            EXPECT_EQ(audio().effectPlayCount("wav/warning.mp3") - sounds, 3);
        }
        if (t == 303) {
            EXPECT_LT(b->position().y, start.y);
        }
        // The descent takes 240 frames after the 300 of waiting, plus one frame of slack. The boss
        // is then in place but stays unhurtable for about another second, until frame 600.
        if (t == 300 + 241) {
            EXPECT_NEAR(b->position().x, b->StarPos.x, 0.01);
            EXPECT_NEAR(b->position().y, b->StarPos.y, 0.01);
            EXPECT_FALSE(b->CanBeHurt);
        }
    }
    EXPECT_GT(beltChanges, 200);
    EXPECT_NEAR(warningGone, 300, 1);
    EXPECT_EQ(warning.get(), nullptr);
    EXPECT_NEAR(hurtable, 600, 2);
    EXPECT_EQ(partsHurtable, hurtable);
    EXPECT_EQ(moveNormal, hurtable);
    EXPECT_EQ(b->StarPos, Vec2(win.width * 0.5f, win.height * 2 / 3));
    EXPECT_EQ(audio().effectPlayCount("wav/warning.mp3") - sounds, 3);
}

TEST_F(BossConScenario, HitsDuringWarningAndEntryChangeNothing) {
    BossPingYuan* b = spawnPlain();
    ASSERT_NE(b, nullptr);
    int done = 0;
    // Frame 60 lies in the 300-frame warning and frame 400 in the descent. The counts are
    // absolute, so the loop runs 60 ticks and then 340 more.
    for (int phase : {60, 400}) {
        SCOPED_TRACE(phase);
        bossTicks(phase - done);
        done = phase;
        float hp = b->HP;
        EXPECT_FALSE(b->hurt(5000));
        EXPECT_FALSE(b->parts[1]->hurt(5000));
        EXPECT_FLOAT_EQ(b->HP, hp);
        EXPECT_FLOAT_EQ(b->parts[1]->HP, 1000);
        // A refused hit must leave no trace on the picture either: no action started and no tint
        // left behind.
        EXPECT_EQ(b->sprite->runningActionCount(), 0);
        EXPECT_EQ(b->sprite->color(), (eng::Color3B{255, 255, 255}));
        // A shot of the tank into the body is still used up.
        eng::RefPtr<BulletBase> ball = BulletCon::spawnBullet(tbulletBall, b->position(), 0, oPlayer);
        ASSERT_NE(ball.get(), nullptr);
        ball->damage = 100;
        BossCon::hitPass(kTick);
        EXPECT_EQ(ball->parent(), nullptr);
        EXPECT_FLOAT_EQ(b->HP, hp);
    }
}

TEST_F(BossConScenario, HitBarFollowsTheBodysHpAndTheMiddleBarLags) {
    BossPingYuan* b = fightingPlain({600, 500});
    ASSERT_NE(b, nullptr);
    eng::Sprite* surface = BossCon::m_bloodSurface.get();
    eng::Sprite* middle = BossCon::m_bloodMiddle.get();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(middle, nullptr);
    const float full = BossCon::bloodBarLength;
    const float h = surface->textureRect().size.height;
    bossTicks(1);
    EXPECT_FLOAT_EQ(surface->textureRect().size.width, full);
    // Longer than the middle bar's lag, so its queue of delayed catch-ups has reached its steady
    // length before the HP drops.
    bossTicks(20);
    b->HP = b->maxHP * 0.5f;
    bossTicks(1);
    EXPECT_FLOAT_EQ(surface->textureRect().size.width, full * 0.5f);
    EXPECT_FLOAT_EQ(surface->textureRect().size.height, h);
    EXPECT_FLOAT_EQ(middle->textureRect().size.width, full);
    // Each frame queues one more delayed catch-up.
    EXPECT_GE(middle->runningActionCount(), 17);
    // The catch-up to half width was queued on the frame of the drop. It has not run 16 frames
    // later and has run 19 frames later, which puts the lag at about 18 frames, or 0.3 seconds.
    bossTicks(16);
    EXPECT_FLOAT_EQ(middle->textureRect().size.width, full);
    bossTicks(3);
    EXPECT_FLOAT_EQ(middle->textureRect().size.width, full * 0.5f);
    // Past zero the bar is empty, not reversed.
    b->HP = -300;
    bossTicks(1);
    EXPECT_FLOAT_EQ(surface->textureRect().size.width, 0);
}

TEST_F(BossHitScenario, ShotOnAPartHurtsPartAndBodyOnceAndIsUsedUp) {
    BulletBase* ball = playerShot(tbulletBall, kBossAt + Vec2(0, -200), 0, 50);
    ASSERT_NE(ball, nullptr);
    // Counted after the shot is spawned, so the difference below comes from the hit pass alone.
    size_t fx = EffectCon::shared()->effects.size();
    BossCon::hitPass(kTick);
    EXPECT_FLOAT_EQ(lower->HP, 450);
    EXPECT_FLOAT_EQ(upper->HP, 500);
    // 950 and not 900: a shot that strikes a part costs the body its damage once and is not
    // counted against the body a second time.
    EXPECT_FLOAT_EQ(boss->HP, 950);
    EXPECT_FALSE(listed(ball));
    EXPECT_EQ(EffectCon::shared()->effects.size(), fx + 1);  // the ball's own burst

    // With that part broken a shot through it goes on to the body.
    lower->isAlive = false;
    playerShot(tbulletBall, kBossAt + Vec2(0, -115), 0, 50);
    BossCon::hitPass(kTick);
    EXPECT_FLOAT_EQ(lower->HP, 450);
    EXPECT_FLOAT_EQ(boss->HP, 900);
    EXPECT_TRUE(shots(tbulletBall).empty());

    // A miss changes nothing and the shot flies on.
    BulletBase* wide = playerShot(tbulletBall, kBossAt + Vec2(400, 0), 0, 50);
    BossCon::hitPass(kTick);
    EXPECT_TRUE(listed(wide));
    EXPECT_FLOAT_EQ(boss->HP, 900);
}

TEST_F(BossHitScenario, BreakingShotBreaksThePartWithItsExplosions) {
    lower->HP = 30;
    playerShot(tbulletBall, kBossAt + Vec2(0, -200), 0, 50);
    size_t fx = EffectCon::shared()->effects.size();
    BossCon::hitPass(kTick);
    EXPECT_FALSE(lower->isAlive);
    // The ball's burst and the part's ten explosions on the boss.
    EXPECT_EQ(EffectCon::shared()->effects.size(), fx + 11);
    // Counts just the effects whose parent is the boss, which separates the part's ten explosions
    // from the ball's own burst.
    EXPECT_EQ(countOn(boss, EffectCon::shared()->effects), 10);
    EXPECT_GT(lower->runningActionCount(), 0);  // the recurring smoke
}

TEST_F(BossHitScenario, LaserHurtsOnlyTheFirstPartInTheListNotTheNearest) {
    // The beam starts at the bottom edge under the boss and runs straight up through both parts,
    // meeting the lower one at y 250 before the upper one at y 550.
    auto* laser = dynamic_cast<BulletLaser*>(playerShot(tbulletLaser, {600, 0}, 0, 600));
    ASSERT_NE(laser, nullptr);
    // Any nonzero value will do; it makes the reset to zero by the hit visible.
    laser->hitTimer = 5;
    laser->beamLength = 1365;
    BossCon::hitPass(kTick);
    // 600 per second over one tick.
    EXPECT_FLOAT_EQ(upper->HP, 490);
    EXPECT_FLOAT_EQ(lower->HP, 500);
    EXPECT_FLOAT_EQ(boss->HP, 990);
    EXPECT_FLOAT_EQ(laser->hitTimer, 0);
    // Cut at the upper part's ellipse (radii 40 and 20), through the nearer part.
    EXPECT_NEAR(laser->beamLength, 550 - 20, 0.5);
    EXPECT_TRUE(listed(laser));

    // Both parts broken: the body's ellipse (200 by 100) stops the beam.
    upper->isAlive = lower->isAlive = false;
    // The beam still has the length of about 530 left by the first pass, which is enough to reach
    // the body's lower edge at y 300.
    BossCon::hitPass(kTick);
    EXPECT_FLOAT_EQ(boss->HP, 980);
    EXPECT_NEAR(laser->beamLength, 400 - 100, 0.5);
}

TEST_F(BossHitScenario, LightningBurnsPartAndBossPerSecondAndFliesOn) {
    BulletBase* bolt = playerShot(tbulletLight, kBossAt + Vec2(0, 150), 0, 300);
    ASSERT_NE(bolt, nullptr);
    BossCon::hitPass(kTick);
    // 300 damage per second over one tick is 5, taken from the part and the boss alike. The bolt
    // is not used up, so the next pass takes another 5.
    EXPECT_FLOAT_EQ(upper->HP, 495);
    EXPECT_FLOAT_EQ(boss->HP, 995);
    EXPECT_TRUE(listed(bolt));
    BossCon::hitPass(kTick);
    EXPECT_FLOAT_EQ(upper->HP, 490);
    EXPECT_TRUE(listed(bolt));
}

TEST_F(BossHitScenario, PassDropsTheTanksShotsFarOffscreenAndLeavesEnemyShots) {
    const float top = OrvGlobal::shared()->visibleSize.height;
    // The 750 and 650 points above the top edge bracket the drop limit from both sides, and both
    // shots are far from the boss, so no hit can be the reason for a removal.
    BulletBase* high = playerShot(tbulletBall, {100, top + 750}, 0, 1);
    BulletBase* kept = playerShot(tbulletBall, {100, top + 650}, 0, 1);
    BulletBase* left = playerShot(tbulletBall, {-150, 300}, 0, 1);
    BulletBase* spent = playerShot(tbulletBall, {100, 300}, 0, 1);
    spent->isAlive = false;
    // Same place as the first dropped shot, so the owner is the one thing that can save it.
    BulletBase* enemy = BulletCon::spawnBullet(tbulletBall, {100, top + 750}, 0, oEnemy);
    size_t fx = EffectCon::shared()->effects.size();
    BossCon::update(kTick);
    EXPECT_FALSE(listed(high));
    EXPECT_FALSE(listed(left));
    EXPECT_FALSE(listed(spent));
    EXPECT_TRUE(listed(kept));
    EXPECT_TRUE(listed(enemy));
    // Dropped, not destroyed: no bursts.
    EXPECT_EQ(EffectCon::shared()->effects.size(), fx);

    // With no boss the manager leaves the projectiles alone.
    BossCon::erase(boss);
    // Same place as the shot that was dropped while a boss was listed; now it has to stay.
    BulletBase* again = playerShot(tbulletBall, {100, top + 750}, 0, 1);
    BossCon::update(kTick);
    EXPECT_TRUE(listed(again));
}

TEST_F(BossHitScenario, LethalHitStartsTheDeathSequenceOnce) {
    // Two hits that leave exactly 0 HP: that is lethal too.
    boss->HP = 100;
    // Enough HP to outlast all four shots, so the part does not break and the boss's death is the
    // only thing that starts.
    upper->HP = 5000;
    playerShot(tbulletBall, kBossAt + Vec2(0, 140), 0, 50);
    playerShot(tbulletBall, kBossAt + Vec2(0, 140), 0, 50);
    BossCon::hitPass(kTick);
    EXPECT_FLOAT_EQ(boss->HP, 0);
    EXPECT_TRUE(boss->deathStarted);
    EXPECT_EQ(boss->runningActionCount(), 1);
    // The lethal hit starts the sequence but does not clear isAlive; the sequence's first step
    // does, one frame later. Hits can still land in between, so starting must not be repeatable: a
    // second start would show as a second running action.
    EXPECT_TRUE(boss->isAlive);
    // Two more lethal hits, in one pass, start nothing new.
    playerShot(tbulletBall, kBossAt + Vec2(0, 140), 0, 50);
    playerShot(tbulletBall, kBossAt + Vec2(0, 140), 0, 50);
    BossCon::hitPass(kTick);
    EXPECT_EQ(boss->runningActionCount(), 1);
    EXPECT_TRUE(boss->isAlive);
    holdTicks(1);
    EXPECT_FALSE(boss->isAlive);
    // Not alive: no hit reports another kill.
    EXPECT_FALSE(boss->hurt(100));
}

TEST_F(BossConScenario, DeathDriftsOffWithFiveBurstsThenGoesWithItsBar) {
    // Starting at x 0 makes the drift easy to read: a ground speed of 100 over 150 frames, or 2.5
    // seconds, gives x -250.
    BossPingYuan* b = fightingPlain({0, 500});
    ASSERT_NE(b, nullptr);
    GameBgLayer::ground_speed = 100;
    eng::WeakPtr<BossPingYuan> alive(b);
    eng::WeakPtr<eng::Sprite> bar(BossCon::m_bloodSurface.get());
    BossCon::startDeath(b);
    // The wreck shows every damage overlay at once.
    EXPECT_TRUE(b->dirtSprite1->isVisible() && b->dirtSprite2->isVisible() && b->dirtSprite3->isVisible());
    std::vector<int> bursts;
    int onLayer = 0, gone = -1;
    for (int t = 1; t <= 320; ++t) {
        holdTicks(1);
        int n = countOn(game, EffectCon::shared()->effects);
        if (n != onLayer) {
            // A burst adds ten effects at once. The count must change by that amount and nothing
            // else, so an effect ending during the run would fail here as well.
            EXPECT_EQ(n - onLayer, 10) << t;
            bursts.push_back(t);
            onLayer = n;
        }
        if (t == 150) {
            EXPECT_NEAR(b->position().x, -250, 2);
            EXPECT_FLOAT_EQ(b->position().y, 500);
            // Called halfway on purpose: if it restarted anything, the five bursts a second apart
            // and the removal at frame 301 checked below would no longer fit.
            BossCon::startDeath(b);  // a second start changes nothing
        }
        if (gone < 0 && BossCon::bosses.empty()) gone = t;
    }
    ASSERT_EQ(bursts.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(bursts[size_t(k)], 1 + 60 * k, 1) << k;
    EXPECT_NEAR(gone, 301, 1);
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_EQ(bar.get(), nullptr);
    EXPECT_EQ(BossCon::m_bloodMiddle.get(), nullptr);
}

TEST_F(BossConScenario, KillingThePlainBossWinsTheLevel) {
    BossPingYuan* b = fightingPlain({win.width / 2, 560});
    ASSERT_NE(b, nullptr);
    b->HP = 10;
    gameState = gsPlaying;
    BulletBase* ball = BulletCon::spawnBullet(tbulletBall, b->position(), 0, oPlayer);
    ball->damage = 50;
    ticks(1);  // the scene's frame: the boss pass lands the lethal hit
    EXPECT_TRUE(b->deathStarted);
    EXPECT_EQ(gameState, gsPlaying);
    // The state changes with the sequence's first step and not with the hit itself, so the level
    // is still in normal play for the frame in between.
    ticks(1);  // the first burst
    EXPECT_FALSE(b->isAlive);
    EXPECT_EQ(gameState, gsBossDown);
    EXPECT_NEAR(ticksWhile(gsBossDown), 240, 2);
    EXPECT_EQ(gameState, gsClearing);
    // The list is already empty when gsBossDown ends after about 240 frames. Left to itself, the
    // death sequence would remove the boss only at frame 301.
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(BossCon::m_bloodFrame.get(), nullptr);
    EXPECT_NEAR(ticksWhile(gsClearing), 7, 1);
    EXPECT_EQ(gameState, gsPassed);
    ASSERT_NE(game->hud, nullptr);
    EXPECT_EQ(game->hud->m_GameOverCount, 1);
    EXPECT_TRUE(game->hud->m_LastGameWon);
}

TEST_F(BossConScenario, EraseByPointerKeepsTheBarEraseByIndexAndClearAllDropIt) {
    BossPingYuan* a = spawnPlain();
    ASSERT_NE(a, nullptr);
    BulletBase* seeker = BulletCon::spawnBullet(tbulletTrack, {100, 100}, 0, oPlayer);
    ASSERT_NE(seeker, nullptr);
    seeker->setTarget(a);
    BossCon::erase(a);
    EXPECT_TRUE(BossCon::bosses.empty());
    // erase also clears the target of shots that home on the boss; a pointer kept there would
    // outlive it.
    EXPECT_EQ(seeker->getTarget(), nullptr);
    EXPECT_NE(BossCon::m_bloodSurface.get(), nullptr);

    BossPingYuan* b = spawnPlain();
    ASSERT_NE(b, nullptr);
    // The new boss has one bar, not two.
    int bars = 0;
    // 70 is the depth of the bar's surface layer, so one child at that depth means that the bar
    // left over from the first boss was replaced.
    for (eng::Node* c : game->children())
        if (c->localZ() == 70) ++bars;
    EXPECT_EQ(bars, 1);
    BossCon::erase(0);
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(BossCon::m_bloodSurface.get(), nullptr);
    lines.clear();
    BossCon::erase(3);
    EXPECT_TRUE(logged("outside the list"));

    // Two bosses at once, so clearAll is tested on more than a single entry.
    spawnPlain();
    spawnPlain();
    BossCon::clearAll();
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(BossCon::m_bloodBottom.get(), nullptr);
}

TEST_F(BossConScenario, InitWantsALayer) {
    EXPECT_FALSE(BossCon::init(nullptr));
    // The refused call must not disturb the layer set earlier by the fixture.
    EXPECT_EQ(BossCon::_layer, game);
    EXPECT_NE(BossCon::shared(), nullptr);
    EXPECT_EQ(BossCon::shared(), BossCon::shared());
}

}  // namespace
