/*
 * Plays the giant boss through its whole life, from spawning over warning, walk-in and fight to
 * death, by stepping frames or calling its attack and hit methods directly and checking the state
 * that results. The fixtures offer two starting points: a boss just spawned, still counting down
 * its warning, or a fighting one whose own schedule is held so that a test controls what happens.
 * Bosses, bullets, effects and the random generator are shared between cases, so loops clear
 * bullets or bosses, restore hit points and reseed before the next case. Frame counts assume a
 * tick of a sixtieth of a second, and timing checks stop a frame or two either side of the moment
 * in question.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_free_ball.h"
#include "game/bullets/bullet_laser.h"
#include "tests/engine/storage/temp_dir.h"
#include "tests/game/bosses/chengshi_test_support.h"

namespace {

using ih_test::kTick;

// Adds the helpers these tests share to the common boss world. They hand back null when the boss
// could not be made, so a test asserts on the pointer before it uses it.
class BossChengShiScenario : public ih_test::ChengShiWorld {
  protected:
    // The tank leaves the field: nothing then fires, aims or gets pushed but what the test sets up.
    void dropTank() {
        // The node is detached before the shared player is reset, since current() is how it is
        // reached. Calling this again once the tank is gone does no harm, because the null check
        // skips the removal.
        if (Player* tank = Player::current()) tank->removeFromParent(true);
        Player::resetShared();
    }
    // A fighting giant whose own schedule is held, nothing pending and no shots about: only what the
    // test does happens.
    BossChengShi* quietCity(Vec2 at = Vec2(-1, -1)) {
        // The position is handed straight to fightingCity, and its failure is passed on as null.
        BossChengShi* b = fightingCity(at);
        if (!b) return nullptr;
        // Holding normal movement stops new states from starting, but an attack already begun
        // still has its delayed callback waiting. Both callbacks are therefore removed by name,
        // and shots already in the air are cleared last, so shot counts in a test start from
        // nothing.
        b->CanMoveNormal = false;
        b->unschedule("_shootBall");
        b->unschedule("_shootSkyRocket");
        BulletCon::clearAll();
        return b;
    }
    static float headingOf(BulletBase* b) { return b->angle; }
    // Searches the children instead of reading the skeleton field, because a kill sets that field
    // to null while the figure stays attached. The kill test relies on this difference.
    static eng::SkeletonNode* figureOf(BossChengShi* b) {
        for (eng::Node* c : b->children())
            if (auto* s = dynamic_cast<eng::SkeletonNode*>(c)) return s;
        return nullptr;
    }
};

TEST_F(BossChengShiScenario, BuildsAPartlessGiantFromTheCityTable) {
    // The error count is reset first so that the zero expected at the end speaks only for the two
    // bosses built here.
    eng::AssetErrors::reset();
    // The factory alone is tried here. The RefPtr owns this boss for the length of the test, apart
    // from the spawned one that the remaining checks look at.
    eng::RefPtr<BossBase> made(BossCon::create(tBossChengShi));
    EXPECT_NE(dynamic_cast<BossChengShi*>(made.get()), nullptr);

    BossChengShi* b = spawnCity();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossChengShi);
    EXPECT_FLOAT_EQ(b->HP, 2000);
    EXPECT_FLOAT_EQ(b->maxHP, 2000);
    EXPECT_FLOAT_EQ(b->getGunHp(), 600);
    EXPECT_FLOAT_EQ(b->getHeadHp(), 600);
    EXPECT_FALSE(b->getIsGunAlive());
    EXPECT_FALSE(b->getIsBodyAlive());
    EXPECT_FLOAT_EQ(b->speed, 7);
    EXPECT_FLOAT_EQ(b->radius, 0) << "the boss manager's body ellipse must have nothing to hit";
    EXPECT_TRUE(b->parts.empty());
    EXPECT_EQ(b->getXDir(), 1);
    EXPECT_EQ(b->getYDir(), 0);
    // The qualified name reaches the base class member that the derived class hides. It stays at 0
    // while the giant's own direction is 1.
    EXPECT_EQ(b->BossBase::XDir, 0) << "its own copies, not the base's";
    EXPECT_EQ(b->getState(), ChengShiShoot);
    EXPECT_FLOAT_EQ(b->WaitTime, 5);
    EXPECT_FALSE(b->CanBeHurt || b->CanMoveNormal);
    EXPECT_FALSE(b->walkedForward);
    EXPECT_FLOAT_EQ(b->rightEdge, 0);

    ASSERT_NE(b->skeleton, nullptr);
    EXPECT_EQ(figureOf(b), b->skeleton);
    EXPECT_EQ(b->skeleton->localZ(), 50);
    EXPECT_EQ(b->skeleton->position(), Vec2(0, 0));
    EXPECT_EQ(b->skeleton->state().currentName(), "") << "set to its setup pose, nothing playing";
    for (const char* anim : {"walk", "walk_back", "breath", "jump", "shot"})
        EXPECT_GT(b->skeleton->animationDuration(anim), 0) << anim;
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(BossChengShiScenario, WithoutItsSkeletonThereIsNoBossRatherThanAGhost) {
    ih_test::TempDir empty;
    // This must hold before the asset root is switched: an assertion ends the test on the spot and
    // would leave the root pointing at the wrong folder for later tests.
    ASSERT_TRUE(empty.ok());
    eng::FileUtils::shared().setAssetRoot(empty.path());
    eng::AssetErrors::reset();
    BossBase* b = BossCon::spawnBoss(tBossChengShi, 0, Vec2(100, 100));
    // The real root is put back right after the spawn and before the checks, so no outcome of
    // theirs can leave other tests without their assets.
    eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
    EXPECT_EQ(b, nullptr);
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_GT(eng::AssetErrors::count(), 0);
    EXPECT_TRUE(logged("BossChengShi: cannot load its skeleton"));
}

TEST_F(BossChengShiScenario, WarnsFiveSecondsSilentlyThenWalksInFromTheRight) {
    BossChengShi* b = spawnCity();
    ASSERT_NE(b, nullptr);
    const Vec2 above = b->position();
    ASSERT_NE(b->warningBelt, nullptr);
    // The play count is taken as a baseline and compared after the warning, because the audio
    // object may have counted plays before this test.
    int warnings = audio().effectPlayCount("wav/warning.mp3");
    float beltX = b->warningBelt->textureRect().origin.x;
    frames(b, 30);
    EXPECT_NE(b->warningBelt->textureRect().origin.x, beltX) << "the band streams";
    EXPECT_FLOAT_EQ(b->warningBelt->textureRect().size.width, 1366);
    // With the 30 frames above this makes 298, or about 4.97 seconds of the 5, so the boss must
    // still be waiting where it spawned.
    frames(b, 268);
    EXPECT_GT(b->WaitTime, 0);
    EXPECT_EQ(b->position(), above);
    EXPECT_NE(b->warningSprite, nullptr);

    // A fresh figure's box gives the edge the walk-in lines up on.
    eng::RefPtr<eng::SkeletonNode> fresh(
        eng::SkeletonNode::create(BossChengShi::kSkeletonFile, BossChengShi::kAtlasFile, 1));
    ASSERT_NE(fresh.get(), nullptr);
    fresh->setToSetupPose();
    const float edge = fresh->boundingBox().maxX();
    ASSERT_GT(edge, 0);

    int n = 0;
    while (b->WaitTime > 0 && n++ < 10) frames(b, 1);
    ASSERT_LE(b->WaitTime, 0);
    EXPECT_EQ(audio().effectPlayCount("wav/warning.mp3"), warnings) << "no warning sound for this boss";
    EXPECT_EQ(b->warningSprite, nullptr);
    EXPECT_EQ(b->warningBelt, nullptr);
    EXPECT_NEAR(b->rightEdge, edge, 1e-3f);
    const float y = tankNode().y + 30;
    EXPECT_NEAR(b->position().x, vs.width + 300, 1e-3f);
    EXPECT_NEAR(b->position().y, y, 1e-3f);
    EXPECT_TRUE(b->getState() == ChengShiShoot || b->getState() == ChengShiJump);
    EXPECT_EQ(b->skeleton->state().currentName(), "walk");
    EXPECT_EQ(b->skeleton->state().queuedCount(), 2u) << "walk, then breath";
    EXPECT_FLOAT_EQ(b->skeleton->state().mixTime("walk", "breath"), 0.3f);
    EXPECT_FLOAT_EQ(b->skeleton->state().mixTime("walk_back", "breath"), 0.3f);
    EXPECT_FLOAT_EQ(b->skeleton->state().mixTime("jump", "walk_back"), 0.3f);
    const float walk = b->skeleton->animationDuration("walk");
    const float breath = b->skeleton->animationDuration("breath");
    // Read on the very frame the warning ends, before any of it has been counted down. With a walk
    // of 1 second and a breath of 1 second it would be 2 + 1 + 0.5 = 3.5 seconds.
    EXPECT_NEAR(b->EnterTime, 2 * walk + breath + 0.5f, 1e-4f);

    // Two walk cycles bring its right edge onto the screen's, standing still and unhurtable.
    frames(b, int(2 * walk * 60) + 2);
    EXPECT_NEAR(b->position().x, vs.width - b->rightEdge, 0.01f);
    EXPECT_NEAR(b->position().y, y, 0.01f);
    EXPECT_FALSE(b->CanBeHurt);
    EXPECT_FALSE(b->CanMoveNormal);
    EXPECT_FALSE(GameBgLayer::shared()->getIsStop());
    n = 0;
    while (b->EnterTime > 0 && n++ < 200) frames(b, 1);
    EXPECT_TRUE(b->CanBeHurt);
    EXPECT_TRUE(b->CanMoveNormal);
    EXPECT_TRUE(GameBgLayer::shared()->getIsStop()) << "the city stops scrolling for the fight";
}

// A countdown that lands exactly on zero must bring the giant in like one that passes it.
TEST_F(BossChengShiScenario, CountdownsEndingOnZeroStillEndTheirPhase) {
    // A full tick left lands exactly on zero after one frame, and half a tick goes below it. A
    // test for less than zero alone would miss the first case.
    for (float left : {kTick, kTick / 2}) {
        SCOPED_TRACE(left);
        BossChengShi* b = spawnCity();
        ASSERT_NE(b, nullptr);
        // Shortens the warning to a single frame. The same value is then given to the walk-in, so
        // both phase changes are tried with both endings.
        b->WaitTime = left;
        frames(b, 1);
        EXPECT_NEAR(b->position().x, vs.width + 300, 1e-3f);
        EXPECT_EQ(b->warningSprite, nullptr);
        b->EnterTime = left;
        frames(b, 1);
        EXPECT_TRUE(b->CanBeHurt);
        EXPECT_TRUE(b->CanMoveNormal);
        BossCon::clearAll();
    }
}

TEST_F(BossChengShiScenario, TheTankIsPushedBackEveryFrameItCrossesTheFront) {
    BossChengShi* b = spawnCity();
    ASSERT_NE(b, nullptr);
    Player* tank = Player::current();
    ASSERT_TRUE(tank && tank->body());
    eng::Sprite* body = tank->body();
    // The tank's own driving is held, so only the giant moves it.
    tank->unscheduleUpdate();
    // While the warning runs, nothing holds the tank.
    body->setPosition(vs.width - 20, body->position().y);
    frames(b, 1);
    EXPECT_FLOAT_EQ(body->position().x, vs.width - 20);

    BossCon::clearAll();
    // The first boss was still in its warning. A fighting one takes its place, because only that
    // one holds the tank back.
    b = quietCity();
    ASSERT_NE(b, nullptr);
    // The stored right edge of the figure is also used to the left of its position, which gives
    // the line the tank may not cross.
    const float front = b->position().x - b->rightEdge;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        float y = body->position().y;
        // Puts the tank 40, 50, 60, 70 and then 80 points beyond the line. Each time a single
        // frame must bring it exactly back to the line, so the push is no gradual one and does not
        // wear off.
        body->setPosition(front + 40 + 10 * float(i), y);
        frames(b, 1);
        EXPECT_FLOAT_EQ(body->position().x, front);
        EXPECT_FLOAT_EQ(body->position().y, y);
    }
    body->setPosition(front - 50, body->position().y);
    // Calls update directly with no warning or walk-in left to run, so the position can change
    // only if the giant pushes.
    b->update(kTick, 0, tankPoint());
    EXPECT_FLOAT_EQ(body->position().x, front - 50) << "behind the front it drives freely";
}

TEST_F(BossChengShiScenario, TheShotLeavesTheMuzzleATenthOfASecondInAimedAtTheTank) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    size_t before = shots(tbulletBall).size();
    b->shootBall();
    EXPECT_EQ(b->skeleton->state().currentName(), "shot");
    EXPECT_FALSE(b->skeleton->state().currentLoops());
    // Five frames are 0.083 seconds, just short of the tenth. The two that follow make 0.117, just
    // past it, so the single expected ball must appear in between.
    frames(b, 5);
    EXPECT_EQ(shots(tbulletBall).size(), before) << "not before the gun has swung";
    frames(b, 2);
    std::vector<BulletBase*> balls = shots(tbulletBall);
    ASSERT_EQ(balls.size(), before + 1);
    BulletBase* ball = balls.back();
    // The offset is written out here and not taken from kMuzzle, so a change to that constant
    // shows up in this test.
    Vec2 from = b->position() + Vec2(-230, 260);
    EXPECT_NEAR((ball->position() - from).length(), 0, 1e-3f);
    EXPECT_EQ(ball->owner, oEnemy);
    EXPECT_FLOAT_EQ(ball->damage, 10);
    // No tank: the Player node's place, the corner, is all there is to aim at.
    EXPECT_NEAR(headingOf(ball), boss_shot::headingFromTo(from, Vec2(0, 0)), 1e-3f);
}

TEST_F(BossChengShiScenario, TheAimedShotFollowsTheTanksBody) {
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    Player* tank = Player::current();
    ASSERT_TRUE(tank && tank->body());
    // Two places give two different headings, so a shot with a fixed direction could not pass
    // both.
    for (float x : {200.0f, 600.0f}) {
        SCOPED_TRACE(x);
        tank->body()->setPosition(x, tank->body()->position().y);
        Vec2 target = tank->body()->position();
        // Calls the delayed callback itself, which fires at once without the swing. The new ball
        // is last in the list because bullets are not cleared between the two passes.
        b->_shootBall(0);
        BulletBase* ball = shots(tbulletBall).back();
        EXPECT_NEAR(headingOf(ball), boss_shot::headingFromTo(b->position() + BossChengShi::kMuzzle, target),
                    1e-3f);
    }
}

// The jump lands 0.8 s in: four thrown balls or a bomb rain, then the screen shakes.
TEST_F(BossChengShiScenario, TheJumpThrowsBallsOrRainsBombsAndShakesTheScreen) {
    dropTank();
    BossChengShi* b = quietCity(Vec2(1000, 30));
    ASSERT_NE(b, nullptr);
    int throws = 0, rains = 0;
    // The kind of attack is a random draw, so many seeds are tried. Reseeding before each jump
    // makes a failure repeatable from the seed in the trace.
    for (long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        BulletCon::clearAll();
        srand48(seed);
        b->shootSkyRocket();
        EXPECT_EQ(b->skeleton->state().currentName(), "jump");
        // 47 frames are 0.783 seconds, just before the landing at 0.8, and two more make 0.817,
        // just after it.
        frames(b, 47);
        EXPECT_TRUE(BulletCon::bullets.empty()) << "nothing before it lands";
        frames(b, 2);
        std::vector<BulletBase*> balls = shots(tbulletFreeBall);
        std::vector<BulletBase*> bombs = shots(tbulletBossChengShiBomb);
        // The two sides are equal exactly when one list is empty and the other is not, so this
        // rejects both kinds together as well as neither.
        EXPECT_EQ(balls.empty(), !bombs.empty()) << "one kind or the other";
        if (!balls.empty()) {
            ++throws;
            ASSERT_EQ(balls.size(), 4u);
            for (BulletBase* ball : balls) {
                auto* fb = static_cast<BulletFreeBall*>(ball);
                EXPECT_NEAR((fb->position() - (b->position() + Vec2(0, 50))).length(), 0, 1e-3f);
                EXPECT_FALSE(fb->isBlood) << "cannot be shot down";
                // The sideways speed may have either sign, so its size is what gets checked.
                // Upward motion is a negative velocity, hence the minus sign in the checks on it.
                EXPECT_GE(std::fabs(fb->speed), 100);
                EXPECT_LE(std::fabs(fb->speed), 170);
                EXPECT_GE(-fb->velocity, 200) << "thrown upward";
                EXPECT_LE(-fb->velocity, 300);
                EXPECT_FLOAT_EQ(fb->damage, 20);
                EXPECT_EQ(fb->owner, oEnemy);
            }
        } else {
            ++rains;
            // The giant stands at 1000, to the right of all six bomb slots, the last of which is
            // at 770. A full row gives 6 bombs and a row with a gap gives 5.
            EXPECT_GE(bombs.size(), 5u);
            EXPECT_LE(bombs.size(), 6u);
            for (BulletBase* bomb : bombs) {
                EXPECT_FLOAT_EQ(bomb->position().y, vs.height);
                EXPECT_FLOAT_EQ(bomb->angle, 180);
                EXPECT_FLOAT_EQ(bomb->damage, 10);
                EXPECT_EQ(bomb->owner, oEnemy);
            }
        }
        // The shake ends where it began.
        frames(b, 3);
        // Three frames after the landing check the scene must be displaced, and twelve frames
        // later it must be back at the origin. Otherwise each jump would start the next seed from
        // a shifted scene.
        EXPECT_NE(game->position(), Vec2(0, 0));
        frames(b, 12);
        EXPECT_NEAR(game->position().x, 0, 1e-3f);
        EXPECT_NEAR(game->position().y, 0, 1e-3f);
    }
    // The checks for each kind run only when that kind is drawn. These counts prove that both
    // branches were really exercised.
    EXPECT_GT(throws, 5);
    EXPECT_GT(rains, 5);
}

// Slots every 150 points from 20 with one gap (or none); the rain stops at the giant.
TEST_F(BossChengShiScenario, BombsFallOnlyLeftOfTheGiantWithOneGap) {
    dropTank();
    struct Case {
        float bossX;
        std::vector<float> slots;
    };
    // A slot is used when it is not beyond the giant: at 700 the slot at 770 drops out, while at
    // 170 the slot at 170 itself still counts. At 1400 the row ends at 770 although there is room
    // for more, and at 10 no slot is left.
    const Case cases[] = {
        {700, {20, 170, 320, 470, 620}},
        {1400, {20, 170, 320, 470, 620, 770}},
        {170, {20, 170}},
        {10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossX);
        BossChengShi* b = quietCity(Vec2(c.bossX, 30));
        ASSERT_NE(b, nullptr);
        std::set<int> gaps;
        int draws = 0;
        for (long seed = 1; draws < 60 && seed < 5000; ++seed) {
            // Only the seeds whose first draw picks the rain.
            srand48(seed);
            // A first draw below one half means bombs. Seeds that would throw balls are skipped
            // without counting towards the 60 draws.
            if (Base::RandomFloat(0, 1) >= 0.5f) continue;
            ++draws;
            BulletCon::clearAll();
            // The peek above used up a random number. Seeding again lets the giant make the same
            // first draw and so choose the rain.
            srand48(seed);
            b->_shootSkyRocket(0);
            std::set<float> xs;
            for (BulletBase* bomb : shots(tbulletBossChengShiBomb)) xs.insert(bomb->position().x);
            std::set<float> want;
            // Slots are measured from the left edge of the visible area, so its origin is added
            // before comparing with the bomb positions.
            for (float x : c.slots) want.insert(x + OrvGlobal::shared()->visibleOrigin.x);
            int missing = 0;
            for (float x : want) missing += xs.count(x) ? 0 : 1;
            // Checks the other direction as well: no bomb may fall outside the expected slots.
            // Counting the absent ones alone would let a stray bomb through.
            for (float x : xs) EXPECT_TRUE(want.count(x)) << x;
            EXPECT_LE(missing, 1);
            for (float x : want)
                if (!xs.count(x)) gaps.insert(int(x));
        }
        // With two slots or more the gap has somewhere to move, so 60 draws must show at least two
        // different places. With no slots there can be no gap at all.
        if (c.slots.size() >= 2) {
            EXPECT_GE(gaps.size(), 2u) << "the gap moves about";
        }
        BossCon::clearAll();
    }
}

// Table of the tank's shots against the boxes of the standing giant.
TEST_F(BossChengShiScenario, ShotsHurtThroughTheBoxTheyAreInAndAreUsedUp) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* box;
        float hp, head, gun;
    };
    // A ball of 10 takes 10 off the total wherever it lands. The body box also charges the head's
    // points and the gun box the gun's, while the hip box charges neither.
    const Case cases[] = {
        {"body_box", 1990, 590, 600},
        {"gun_box", 1990, 600, 590},
        {"hip_box", 1990, 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        b->HP = 2000;
        b->HeadHp = b->GunHp = 600;
        Vec2 at;
        ASSERT_TRUE(pointIn(b, c.box, at));
        BulletBase* ball = playerShot(tbulletBall, at, 0, 10);
        ASSERT_NE(ball, nullptr);
        // A flash left running from the previous case would satisfy the check below, so the
        // figure's actions are stopped first.
        b->skeleton->stopAllActions();
        b->hit(kTick);
        EXPECT_FLOAT_EQ(b->HP, c.hp);
        EXPECT_FLOAT_EQ(b->HeadHp, c.head);
        EXPECT_FLOAT_EQ(b->GunHp, c.gun);
        EXPECT_FALSE(listed(ball));
        EXPECT_GT(b->skeleton->runningActionCount(), 0) << "the figure flashes";
    }
}

TEST_F(BossChengShiScenario, ShotsOutsideTheBoxesOrNotTheTanksChangeNothing) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    Vec2 body;
    ASSERT_TRUE(pointIn(b, "body_box", body));
    struct Case {
        const char* what;
        Vec2 at;
        int owner;
        bool alive;
    };
    // The last two rows reuse the point inside the body box, so only the owner or the spent flag
    // can be what turns the shot away.
    const Case cases[] = {
        {"in front of the muzzle", b->position() + Vec2(-400, 262), oPlayer, true},
        {"above the head", b->position() + Vec2(0, 900), oPlayer, true},
        {"an enemy's shot", body, oEnemy, true},
        {"a spent shot", body, oPlayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletBase* s = playerShot(tbulletBall, c.at, 0, 10);
        ASSERT_NE(s, nullptr);
        s->owner = c.owner;
        s->isAlive = c.alive;
        b->hit(kTick);
        EXPECT_FLOAT_EQ(b->HP, 2000);
        EXPECT_FLOAT_EQ(b->HeadHp, 600);
        EXPECT_TRUE(listed(s));
        // An ignored shot stays in the list and would be tested again in the next case, so it is
        // removed here.
        BulletCon::clearAll();
    }
}

// Off the play field's rectangle a shot is not the giant's business, even inside a box.
TEST_F(BossChengShiScenario, ShotsBeyondTheFieldAreIgnored) {
    dropTank();
    BossChengShi* b = quietCity(Vec2(vs.width + 150, 30));
    ASSERT_NE(b, nullptr);
    Vec2 at;
    ASSERT_TRUE(pointIn(b, "body_box", at));
    // Makes sure the chosen point really lies past the right edge of the field. Without that, the
    // test would no longer be about the field's limit.
    ASSERT_GT(at.x, vs.width);
    BulletBase* s = playerShot(tbulletBall, at, 0, 10);
    b->hit(kTick);
    EXPECT_FLOAT_EQ(b->HP, 2000);
    EXPECT_TRUE(listed(s));
}

// The giant has no body radius, so the boss manager's own pass never hits it, not even dead centre.
TEST_F(BossChengShiScenario, TheManagersBodyTestNeverHitsTheGiant) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    for (Vec2 d : {Vec2(0, 0), Vec2(0, -15), Vec2(3, 2)}) {
        SCOPED_TRACE(d.y);
        // The giant's own box test would use up a shot inside a box, which would hide what the
        // manager's pass does. Outside the boxes a hit could come only from the body radius.
        ASSERT_EQ(b->skeleton->boxAt(d), "") << "the test needs a point outside every box";
        BulletBase* s = playerShot(tbulletBall, b->position() + d, 0, 10);
        BossCon::update(kTick);
        EXPECT_FLOAT_EQ(b->HP, 2000);
        EXPECT_TRUE(listed(s));
        BulletCon::clearAll();
    }
}

TEST_F(BossChengShiScenario, DuringTheWalkInShotsAreStoppedButHurtNothing) {
    dropTank();
    BossChengShi* b = spawnCity();
    ASSERT_NE(b, nullptr);
    // Ends the warning on the next frame, which starts the walk-in and with it the time in which
    // the giant cannot be hurt.
    b->WaitTime = kTick / 2;
    frames(b, 1);
    // The walk-in is a running action and would keep moving the giant, so it is stopped before the
    // figure is put at its standing place. EnterTime is left alone, so the giant still counts as
    // entering.
    b->stopAllActions();
    b->setPosition(stand(b));
    ASSERT_GT(b->EnterTime, 0);
    for (const char* box : {"body_box", "gun_box", "hip_box"}) {
        SCOPED_TRACE(box);
        Vec2 at;
        ASSERT_TRUE(pointIn(b, box, at));
        BulletBase* s = playerShot(tbulletBall, at, 0, 50);
        b->hit(kTick);
        EXPECT_FALSE(listed(s)) << "the figure still stops it";
        EXPECT_FLOAT_EQ(b->HP, 2000);
        EXPECT_FLOAT_EQ(b->HeadHp, 600);
        EXPECT_FLOAT_EQ(b->GunHp, 600);
        EXPECT_EQ(b->skeleton->runningActionCount(), 0) << "no flash";
    }
}

// A zone whose HP runs out bursts in eleven explosions, once; reaching exactly zero counts.
TEST_F(BossChengShiScenario, AZoneThatRunsOutExplodesOnce) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* box;
        float BossChengShi::*zone;
        float hp;
    };
    // With balls of 10 the head goes 20, 10, 0 and ends exactly on zero, while the gun goes 15, 5,
    // -5 and passes it. The first ball must therefore cause no burst and the second must.
    const Case cases[] = {
        {"body_box", &BossChengShi::HeadHp, 20},
        {"gun_box", &BossChengShi::GunHp, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        b->*c.zone = c.hp;
        Vec2 at;
        ASSERT_TRUE(pointIn(b, c.box, at));
        EffectCon::shared()->clear();
        playerShot(tbulletBall, at, 0, 10);
        b->hit(kTick);
        EXPECT_EQ(effectsShowing("enemy_normal_explode1.png"), 0);
        playerShot(tbulletBall, at, 0, 10);
        b->hit(kTick);
        EXPECT_LE(b->*c.zone, 0);
        EXPECT_EQ(effectsShowing("enemy_normal_explode1.png"), 11);
        // Both values are taken after the burst. The third ball must leave the spent zone as it is
        // and still take 10 off the total.
        float zoneLeft = b->*c.zone, hp = b->HP;
        playerShot(tbulletBall, at, 0, 10);
        b->hit(kTick);
        EXPECT_EQ(effectsShowing("enemy_normal_explode1.png"), 11) << "no second burst";
        EXPECT_FLOAT_EQ(b->*c.zone, zoneLeft);
        EXPECT_FLOAT_EQ(b->HP, hp - 10) << "balls still hurt through a spent zone";
    }
}

// Adds laser beams, which are cut short at the first box they meet instead of being used up, and a
// search for starting points from which a wanted box comes first.
class BossChengShiBeamScenario : public BossChengShiScenario {
  protected:
    // The timer is set to 5, a value no cut leaves behind, so a later 0 shows that the giant cut
    // the beam and 5 that it did not. Rotation is set on both the node and the bullet's angle so
    // that the two agree.
    BulletLaser* beam(Vec2 at, float rotation, float damage) {
        auto* l = dynamic_cast<BulletLaser*>(playerShot(tbulletLaser, at, rotation, damage));
        if (!l) return nullptr;
        l->setRotation(rotation);
        l->angle = rotation;
        l->hitTimer = 5;
        return l;
    }
    // The beam's end after a cut: on the 10-point grid of its march, inside `box`, the step before it
    // in none.
    void expectCutAt(BossChengShi* b, BulletLaser* l, const char* box) {
        EXPECT_FLOAT_EQ(l->hitTimer, 0);
        float steps = l->beamLength / 10;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        Vec2 dir = boss_shot::along(l->rotation());
        Vec2 end = l->position() + dir * l->beamLength;
        // Boxes are looked up relative to the giant, so its position is subtracted from the point
        // on the field.
        EXPECT_EQ(b->skeleton->boxAt(end - b->position()), box);
        // A beam that starts inside a box is cut to length 0 and has no earlier step to look at.
        if (l->beamLength >= 10) {
            EXPECT_EQ(b->skeleton->boxAt(end - dir * 10 - b->position()), "");
        }
    }
    // The first box a beam from `from` along `rotation` meets, marched the way the giant marches it.
    static std::string firstBox(BossChengShi* b, Vec2 from, float rotation, float top) {
        // The step of 10 has to match the giant's own march. A finer one could find a thin box
        // that the giant steps over, and the two would disagree about which comes first.
        Vec2 step = boss_shot::along(rotation) * 10;
        for (Vec2 p = from; p.y < top && p.y > -100; p = p + step) {
            std::string box = b->skeleton->boxAt(p - b->position());
            if (!box.empty()) return box;
        }
        return "";
    }
    // A start from which a beam meets `box` before any other: straight up from the ground, straight
    // down from the top, or level from the left edge.
    bool startFor(BossChengShi* b, const char* box, Vec2& start, float& rotation) {
        // The search queries many points, so the boxes are first brought up to date with the
        // current pose.
        b->skeleton->updateBoxes();
        float x0 = b->position().x;
        for (float dx = -400; dx <= 400; dx += 5)
            for (float r : {0.0f, 180.0f}) {
                // Tries columns 5 points apart around the giant, once upwards from near the ground
                // and once downwards from near the top, because a box hidden from one side may be
                // met first from the other.
                Vec2 p(x0 + dx, r == 0 ? 5 : vs.height - 5);
                if (p.x < 0 || p.x > vs.width) continue;
                if (firstBox(b, p, r, vs.height) == box) {
                    start = p;
                    rotation = r;
                    return true;
                }
            }
        for (float y = 5; y < vs.height; y += 5)
            if (firstBox(b, Vec2(5, y), 90, vs.height) == box) {
                start = Vec2(5, y);
                rotation = 90;
                return true;
            }
        return false;
    }
};

TEST_F(BossChengShiBeamScenario, TheBeamHurtsByTheSecondAndIsCutAtTheFirstBox) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* box;
        float head, gun;
    };
    // 300 a second over one sixtieth is 5, so the total drops from 2000 to 1995 and a zone from
    // 600 to 595. The hip box again has no zone of its own.
    const Case cases[] = {{"body_box", 595, 600}, {"gun_box", 600, 595}, {"hip_box", 600, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        b->HP = 2000;
        b->HeadHp = b->GunHp = 600;
        Vec2 start;
        float rotation = 0;
        // Reports the failure and goes on, so that one unreachable box does not keep the others
        // from being tested.
        if (!startFor(b, c.box, start, rotation)) {
            ADD_FAILURE() << "no beam meets " << c.box << " first";
            continue;
        }
        BulletLaser* l = beam(start, rotation, 300);
        ASSERT_NE(l, nullptr);
        b->hit(kTick);
        EXPECT_FLOAT_EQ(b->HP, 1995) << "300 a second for one frame";
        EXPECT_NEAR(b->HeadHp, c.head, 1e-3f);
        EXPECT_NEAR(b->GunHp, c.gun, 1e-3f);
        expectCutAt(b, l, c.box);
        EXPECT_TRUE(listed(l)) << "a beam is never used up";
        BulletCon::clearAll();
    }
}

TEST_F(BossChengShiBeamScenario, OnceTheHeadIsGoneTheBeamPassesTheBodyWhileBallsStillHurt) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    Vec2 start;
    float rotation = 0;
    ASSERT_TRUE(startFor(b, "body_box", start, rotation));
    // One frame of this beam takes 5, so 3 points are used up at once.
    b->HeadHp = 3;
    BulletLaser* l = beam(start, rotation, 300);
    EffectCon::shared()->clear();
    b->hit(kTick);
    EXPECT_LE(b->HeadHp, 0);
    EXPECT_EQ(effectsShowing("enemy_normal_explode1.png"), 10) << "the head bursts where the beam meets it";
    float hp = b->HP;

    // The hit above cut the beam and zeroed its timer. Both are set back, so that ten more frames
    // can show whether the giant touches them again.
    l->hitTimer = 5;
    l->beamLength = BulletLaser::kFullLength;
    for (int i = 0; i < 10; ++i) b->hit(kTick);
    EXPECT_FLOAT_EQ(b->HP, hp) << "no harm through the spent body zone";
    EXPECT_FLOAT_EQ(l->beamLength, BulletLaser::kFullLength) << "and no cut";
    EXPECT_FLOAT_EQ(l->hitTimer, 5);

    Vec2 at;
    ASSERT_TRUE(pointIn(b, "body_box", at));
    playerShot(tbulletBall, at, 0, 10);
    b->hit(kTick);
    EXPECT_FLOAT_EQ(b->HP, hp - 10);
}

// Beams that never climb to the top of the screen must still end their march.
TEST_F(BossChengShiBeamScenario, LevelAndDownwardBeamsEndTheirMarch) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    Vec2 gun;
    ASSERT_TRUE(pointIn(b, "gun_box", gun));
    struct Case {
        const char* what;
        Vec2 at;
        float rotation;
        bool hits;
    };
    // Rotation 180 points down, 90 to the right and -90 to the left. Each direction is tried once
    // where it meets the giant and once where it does not, except that downward misses use a
    // column far to the left.
    const Case cases[] = {
        {"down onto the giant from above", Vec2(gun.x, vs.height - 5), 180, true},
        {"down where nothing stands", Vec2(40, vs.height - 5), 180, false},
        {"level at the gun", Vec2(40, gun.y), 90, true},
        {"level away from the giant", Vec2(40, gun.y), -90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->HP = 2000;
        BulletLaser* l = beam(c.at, c.rotation, 300);
        ASSERT_NE(l, nullptr);
        b->hit(kTick);
        EXPECT_EQ(b->HP < 2000, c.hits);
        EXPECT_EQ(l->hitTimer == 0, c.hits);
        BulletCon::clearAll();
    }
}

TEST_F(BossChengShiScenario, AKillFreezesTheFigureAndTheBossGoesASecondLater) {
    dropTank();
    BossChengShi* b = fightingCity();
    ASSERT_NE(b, nullptr);
    eng::SkeletonNode* figure = b->skeleton;
    b->walkedForward = false;
    // Sets up a permitted forward walk: no walk forward before it and enough time since the last
    // one. A state time of zero makes the state begin on the next frame.
    b->State = ChengShiWalk;
    b->stateTime = 0;
    b->walkTimer = 10;
    frames(b, 30);
    ASSERT_EQ(figure->state().currentName(), "walk");
    BulletCon::clearAll();
    b->unschedule("_shootSkyRocket");
    // Starts a shot whose ball would leave a tenth of a second later. The giant dies before that,
    // which lets the test check that a pending shot is not fired by a dead boss.
    b->shootBall();
    gameState = gsPlaying;
    b->HP = 5;
    Vec2 at;
    ASSERT_TRUE(pointIn(b, "body_box", at));
    // Walked from the last to the first: the later shot kills, the earlier one is then not looked at.
    BulletBase* earlier = playerShot(tbulletBall, at, 0, 10);
    BulletBase* killer = playerShot(tbulletBall, at, 0, 10);
    EffectCon::shared()->clear();
    BossCon::update(kTick);
    EXPECT_FALSE(b->isAlive);
    EXPECT_EQ(gameState, gsBossDown) << "the level is won";
    EXPECT_EQ(b->skeleton, nullptr);
    EXPECT_EQ(figureOf(b), figure) << "the figure stays on the boss";
    EXPECT_EQ(figure->state().currentName(), "");
    EXPECT_EQ(b->runningActionCount(), 0) << "the walk stops";
    EXPECT_TRUE(listed(killer)) << "the killing shot flies on";
    EXPECT_TRUE(listed(earlier));
    EXPECT_GE(EffectCon::shared()->effects.size(), 10u);
    const Vec2 fell = b->position();

    // 58 frames stay just short of the second and the four further down go past it. That is also
    // far longer than the delay of the pending shot, so the two balls still listed can only be the
    // tank's.
    for (int i = 0; i < 58; ++i) {
        tick();
        BossCon::update(kTick);
    }
    ASSERT_EQ(BossCon::bosses.size(), 1u);
    EXPECT_EQ(b->position(), fell);
    EXPECT_TRUE(shots(tbulletBall).size() == 2u) << "the pending shot stays in the gun";
    EXPECT_NE(BossCon::m_bloodSurface.get(), nullptr);
    for (int i = 0; i < 4; ++i) {
        tick();
        BossCon::update(kTick);
    }
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(BossCon::m_bloodSurface.get(), nullptr) << "its bar goes with it";
    EXPECT_EQ(BossCon::m_bloodFrame.get(), nullptr);
}

TEST_F(BossChengShiBeamScenario, ABeamKillEndsTheTestAtOnce) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    Vec2 start, at;
    float rotation = 0;
    ASSERT_TRUE(startFor(b, "body_box", start, rotation));
    ASSERT_TRUE(pointIn(b, "gun_box", at));
    // The ball is added before the beam. Shots are walked from the last to the first, so the beam
    // is tested first and the ball must stay untouched.
    BulletBase* ball = playerShot(tbulletBall, at, 0, 10);
    // 600 a second is 10 in one frame, more than the 5 points left.
    BulletLaser* l = beam(start, rotation, 600);
    ASSERT_NE(l, nullptr);
    b->HP = 5;
    b->hit(kTick);
    EXPECT_FALSE(b->isAlive);
    EXPECT_EQ(b->skeleton, nullptr);
    EXPECT_TRUE(listed(ball)) << "walked after the beam, so never reached";
    EXPECT_FLOAT_EQ(b->GunHp, 600);
    // The figure is already gone from the skeleton field here, so hit has to stop at the dead flag
    // before it looks up any box.
    b->hit(kTick);
    EXPECT_TRUE(listed(ball)) << "a dead giant tests nothing";
}

// The re-draw loops, each run once in order; draws over many seeds show which states each setting can
// and cannot end on.
TEST_F(BossChengShiScenario, CheckStateRefusesWhatTheScheduleForbidsUnlessALaterLoopDrawsIt) {
    dropTank();
    BossChengShi* b = quietCity();
    ASSERT_NE(b, nullptr);
    const int S = ChengShiShoot, J = ChengShiJump, W = ChengShiWalk, B = ChengShiWalkBack;
    struct Case {
        const char* what;
        int start;
        float jumpTimer, walkTimer;
        bool walked;
        std::set<int> outcomes;
    };
    // A timer of 10 is long enough ago and 1 is too recent. Each row lists the exact set of states
    // that may come out, so a state never drawn fails the test just as a forbidden one does.
    const Case cases[] = {
        {"free to do anything", S, 10, 10, false, {S}},
        {"a jump too soon; a walk back comes via the second loop's jump", J, 1, 10, false, {S, J, W}},
        {"a second walk forward", W, 10, 10, true, {S, J, B}},
        {"a walk back without a walk forward", B, 10, 10, false, {S, J, W}},
        {"a walk too soon", W, 10, 1, false, {S, J}},
        {"a walk back too soon", B, 10, 1, true, {S, J}},
        {"a jump and a walk too soon; the last loop may draw the jump", W, 1, 1, false, {S, J}},
        {"a jump too soon, after a walk forward", J, 1, 10, true, {S, J, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int> seen;
        // Each case gets a fixed seed built from its own settings, so its 400 runs repeat exactly,
        // whatever ran before.
        srand48(long(c.start) * 100 + long(c.jumpTimer) * 10 + long(c.walkTimer));
        for (int run = 0; run < 400; ++run) {
            // All four inputs are set again on each run, since checkState replaces the state with
            // the one it settled on.
            b->State = StateChengShi(c.start);
            b->jumpTimer = c.jumpTimer;
            b->walkTimer = c.walkTimer;
            b->walkedForward = c.walked;
            b->checkState();
            seen.insert(b->getState());
        }
        EXPECT_EQ(seen, c.outcomes);
    }
    // An allowed state draws nothing.
    srand48(77);
    // Remembers the first number of this seed. If checkState draws nothing, the next number after
    // seeding again is the same one.
    long first = lrand48();
    srand48(77);
    b->State = ChengShiShoot;
    b->checkState();
    EXPECT_EQ(lrand48(), first);
}

// A long fight with nothing hurting the giant: the states last their times, walks keep their rules, the
// giant stays on its stretch of ground, and every shot and jump fires on time.
TEST_F(BossChengShiScenario, TheFightCyclesThroughAllFourStatesOnSchedule) {
    dropTank();
    for (long seed : {3L, 11L, 2024L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        BossChengShi* b = fightingCity();
        ASSERT_NE(b, nullptr);
        const Vec2 home = b->position();
        struct Start {
            int frame;
            StateChengShi state;
        };
        std::vector<Start> starts;
        std::vector<int> ballFrames, landFrames;
        // Far enough in the past that the first walk passes the seven-second check. The kind of -1
        // matches no state, so a walk back before any walk forward is caught.
        int lastWalk = -100000;
        int lastWalkKind = -1;
        // The first state began on the frame the walk-in ended.
        if (b->stateTime > 0) starts.push_back({-1, b->getState()});
        const int kFrames = 150 * 60;
        for (int f = 0; f < kFrames; ++f) {
            // A state time of zero before the frame means the state begins during it. The state
            // and the shot counts are read beforehand too, so that what the frame changed can be
            // told apart.
            bool starting = b->stateTime == 0;
            StateChengShi s = b->getState();
            size_t balls = shots(tbulletBall).size(), thrown = shots(tbulletFreeBall).size(),
                   bombs = shots(tbulletBossChengShiBomb).size();
            frames(b, 1);
            if (starting) {
                starts.push_back({f, s});
                const char* anim = s == ChengShiShoot  ? "shot"
                                   : s == ChengShiJump ? "jump"
                                   : s == ChengShiWalk ? "walk"
                                                       : "walk_back";
                EXPECT_EQ(b->skeleton->state().currentName(), anim) << f;
                if (s == ChengShiWalk || s == ChengShiWalkBack) {
                    EXPECT_GE(float(f - lastWalk) * kTick, 7 - 1e-3f) << "walk too soon at " << f;
                    if (s == ChengShiWalk)
                        EXPECT_NE(lastWalkKind, int(ChengShiWalk)) << "two walks forward at " << f;
                    else
                        EXPECT_EQ(lastWalkKind, int(ChengShiWalk))
                            << "walk back without walk forward at " << f;
                    lastWalk = f;
                    lastWalkKind = s;
                }
            }
            if (shots(tbulletBall).size() > balls) {
                ballFrames.push_back(f);
                BulletBase* ball = shots(tbulletBall).back();
                EXPECT_NEAR((ball->position() - (b->position() + BossChengShi::kMuzzle)).length(), 0, 1e-3f);
            }
            if (shots(tbulletFreeBall).size() > thrown || shots(tbulletBossChengShiBomb).size() > bombs)
                landFrames.push_back(f);
            // The giant may go up to 200 points to the left of where it started and never further
            // right, with half a point allowed for rounding.
            EXPECT_LE(b->position().x, home.x + 0.5f);
            EXPECT_GE(b->position().x, home.x - 200 - 0.5f);
            EXPECT_FLOAT_EQ(b->position().y, home.y);
            // Happens after this frame's comparisons, and the next frame takes new counts, so
            // clearing the list cannot hide or invent a shot.
            if (BulletCon::bullets.size() > 200) BulletCon::clearAll();
        }
        std::set<int> kinds;
        std::vector<int> shotStarts, jumpStarts;
        for (size_t i = 0; i < starts.size(); ++i) {
            kinds.insert(starts[i].state);
            if (starts[i].state == ChengShiShoot) shotStarts.push_back(starts[i].frame);
            if (starts[i].state == ChengShiJump) jumpStarts.push_back(starts[i].frame);
            if (i + 1 == starts.size()) break;
            // The extra frame belongs to the change of state: a state of 2 seconds would start its
            // successor 121 frames later. The last start has no successor, hence the break above.
            float want = BossChengShi::kStateTime[starts[i].state] * 60 + 1;
            EXPECT_NEAR(float(starts[i + 1].frame - starts[i].frame), want, 1.01f)
                << "state at " << starts[i].frame;
        }
        EXPECT_EQ(kinds.size(), 4u);
        // The last attack may still be pending when the fight ends.
        ASSERT_GE(ballFrames.size() + 1, shotStarts.size());
        // Pairs the n-th ball with the n-th shooting state: 6 frames are the tenth of a second
        // before the ball leaves. The jumps below are paired the same way with 48 frames, which
        // are 0.8 seconds.
        for (size_t i = 0; i < ballFrames.size(); ++i) EXPECT_NEAR(ballFrames[i] - shotStarts[i], 6, 1) << i;
        ASSERT_GE(landFrames.size() + 1, jumpStarts.size());
        for (size_t i = 0; i < landFrames.size(); ++i) EXPECT_NEAR(landFrames[i] - jumpStarts[i], 48, 1) << i;
        BossCon::clearAll();
        BulletCon::clearAll();
    }
}

}  // namespace
