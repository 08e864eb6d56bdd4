/*
 * Exercises BossConglin: how it is built, its timed weapons, its two bomb-throwing phases, damage
 * overlays, rotors, turning parts and sideways movement. Weapons are observed through their shots:
 * the tests compare the enemy shot lists before and after a frame and tell the weapon by where a
 * shot stands. Guns, cannon and missile pods fire by timers that need gsPlaying and a living boss,
 * while the mortars' throws are set off by HP falling under 60 and 30 percent. Tests of the fight
 * start from fightingJungle; those of the build, the wait and the entry use spawnJungle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "tests/game/bosses/conglin_test_support.h"

namespace {

using ih_test::kTick;

class BossConglinScenario : public ih_test::ConglinWorld {
  protected:
    // What the boss fired in one frame, told apart by where each shot left from.
    struct Fired {
        int leftGun = 0;
        int rightGun = 0;
        int mainCannon = 0;
        int missiles = 0;
        bool any() const { return leftGun + rightGun + mainCannon + missiles > 0; }
    };
    // Enemy shots stand where they were fired: nothing moves them while the scene's step is off.
    Fired firedDuring(BossConglin* b, size_t ballsBefore, size_t missilesBefore) {
        Fired f;
        std::vector<BulletBase*> balls = shots(tbulletBall);
        // The guns do not turn, so their muzzles are fixed points 80 below each mount: the left
        // gun at (-48, -95) fires from (-48, -175) relative to the boss.
        const Vec2 leftMuzzle = b->position() + b->LeftMinorCannonOffset + Vec2(0, -80);
        const Vec2 rightMuzzle = b->position() + b->RightMinorCannonOffset + Vec2(0, -80);
        for (size_t i = ballsBefore; i < balls.size(); ++i) {
            if (near(balls[i]->position(), leftMuzzle, 0.5f))
                ++f.leftGun;
            else if (near(balls[i]->position(), rightMuzzle, 0.5f))
                ++f.rightGun;
            else
                ++f.mainCannon;
        }
        f.missiles = int(shots(tbulletEnemyTrack).size() - missilesBefore);
        return f;
    }
    // Runs n frames in normal play and lists the frames on which each weapon fired.
    struct Timeline {
        std::vector<int> guns, mainCannon, missiles;
        int leftBalls = 0, rightBalls = 0;
    };
    // Frames are numbered from 1, so entry i stands for i sixtieths of a second after the call. A
    // frame is listed once per weapon however many shots it fired; leftBalls and rightBalls count
    // the single balls.
    Timeline play(BossConglin* b, int n) {
        Timeline t;
        for (int i = 1; i <= n; ++i) {
            size_t balls = shots(tbulletBall).size(), missiles = shots(tbulletEnemyTrack).size();
            frames(b, 1);
            Fired f = firedDuring(b, balls, missiles);
            if (f.leftGun || f.rightGun) t.guns.push_back(i);
            if (f.mainCannon) t.mainCannon.push_back(i);
            if (f.missiles) t.missiles.push_back(i);
            t.leftBalls += f.leftGun;
            t.rightBalls += f.rightGun;
        }
        return t;
    }
    // Pairs of bombs thrown by one mortar: the second bomb of each pair leaves from its muzzle.
    static int pairsFrom(BossConglin* b, BossComTrackerLauncher* mortar) {
        return int(shotsFrom(tbulletEnemyBomb, b->position() + mortar->position() + Vec2(0, -80)).size());
    }
    static BulletBase* playerShot(Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(tbulletBall, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
    static bool shows(eng::Sprite* s, const char* frame) {
        return s->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }
    // The same point as the boss's StarPos, where its entry ends. A boss put here is clear of both
    // edge limits and stays still, which keeps muzzle positions constant.
    Vec2 stand() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }
};

TEST_F(BossConglinScenario, BuildsItsBodyRotorsAndSevenPartsFromTheJungleTable) {
    eng::RefPtr<BossBase> made(BossCon::create(tBossConglin));
    EXPECT_NE(dynamic_cast<BossConglin*>(made.get()), nullptr);

    BossConglin* b = spawnJungle();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, tBossConglin);
    EXPECT_FLOAT_EQ(b->HP, 2800);
    EXPECT_FLOAT_EQ(b->maxHP, 2800);
    EXPECT_FLOAT_EQ(b->speed, 100);
    EXPECT_FLOAT_EQ(b->radius, 90);
    EXPECT_EQ(b->getXDir(), 0);
    EXPECT_EQ(b->getYDir(), 0);
    EXPECT_EQ(b->getStarPos(), stand());
    EXPECT_FALSE(b->firstThrowDone || b->secondThrowDone);
    EXPECT_FLOAT_EQ(b->getThrowShootTime(), 0);

    ASSERT_NE(b->sprite, nullptr);
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(b->sprite), "boss_senlin_body_1.png"));
    EXPECT_EQ(b->sprite->localZ(), 2);
    for (eng::Sprite* p : {b->propeller1, b->propeller2}) {
        EXPECT_TRUE(shows(p, "boss_senlin_body_2.png"));
        EXPECT_EQ(p->localZ(), 2);
    }
    EXPECT_EQ(b->propeller1->position(), Vec2(-83, 104));
    EXPECT_EQ(b->propeller2->position(), Vec2(85, 104));

    struct Overlay {
        eng::Sprite* s;
        const char* frame;
        Vec2 at;
        int depth;
        bool flipped;
    };
    const Overlay overlays[] = {{b->dirtSprite1, "boss_senlin_weapon_1_dirt.png", {0, 0}, 2, false},
                                {b->dirtSprite2, "boss_senlin_weapon_4_dirt.png", {100, 0}, 3, false},
                                {b->dirtSprite3, "boss_senlin_weapon_4_dirt.png", {-100, 0}, 3, true}};
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(o.at.x);
        EXPECT_TRUE(shows(o.s, o.frame));
        EXPECT_FALSE(o.s->isVisible());
        EXPECT_EQ(o.s->position(), o.at);
        EXPECT_EQ(o.s->localZ(), o.depth);
        EXPECT_EQ(o.s->isFlippedX(), o.flipped);
    }

    struct Part {
        BossComponentBase* part;
        const char* frame;
        Vec2 at;
        float hp;
        int depth;
        bool flipped;
        Vec2 anchor;
        Vec2 muzzle;
    };
    // Anchor points of the part pictures: cannon, guns and mortars hang from a point three
    // quarters of the way up, the pods from the middle of their top edge.
    const Vec2 hang(0.5f, 0.75f), top(0.5f, 1);
    // Listed in the order of b->parts. That order matters beyond this test, because a laser hurts
    // the first part in the list that it meets and not the nearest one.
    const Part want[] = {
        {b->mainCannon, "boss_senlin_weapon_1.png", {1, -48}, 600, 3, false, hang, {0, -120}},
        {b->leftGun, "boss_senlin_weapon_2.png", {-48, -95}, 300, 4, true, hang, {0, -80}},
        {b->rightGun, "boss_senlin_weapon_2.png", {51, -95}, 300, 4, false, hang, {0, -80}},
        {b->leftLauncher, "boss_senlin_weapon_3.png", {-100, -55}, 300, 0, true, hang, {0, -80}},
        {b->rightLauncher, "boss_senlin_weapon_3.png", {100, -55}, 300, 0, false, hang, {0, -80}},
        {b->leftRocket, "boss_senlin_weapon_4.png", {-100, 32}, 300, 2, true, top, {0, -140}},
        {b->rightRocket, "boss_senlin_weapon_4.png", {100, 32}, 300, 2, false, top, {0, -140}},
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
        EXPECT_FLOAT_EQ(w.part->HP, w.hp);
        EXPECT_EQ(w.part->localZ(), w.depth);
        ASSERT_NE(w.part->normalSprite, nullptr);
        EXPECT_TRUE(shows(w.part->normalSprite, w.frame));
        EXPECT_EQ(w.part->normalSprite->isFlippedX(), w.flipped);
        EXPECT_EQ(w.part->normalSprite->anchor(), w.anchor);
        EXPECT_EQ(w.part->getFireOffset(), w.muzzle);
        EXPECT_EQ(w.part->getBossType(), tBossConglin);
        // Parts start closed to damage, like the boss itself, until the entry is over.
        EXPECT_FALSE(w.part->getCanBeHurt());
    }
    // Mortars and pods are the same launcher class, so the settings are checked for all four
    // together.
    for (BossComTrackerLauncher* l : {b->leftLauncher, b->rightLauncher, b->leftRocket, b->rightRocket}) {
        EXPECT_FALSE(l->autoFire);
        EXPECT_FALSE(l->getDir());
    }
}

TEST_F(BossConglinScenario, InNormalPlayCannonEveryTwoSecondsGunsEverySecondPodsEveryThree) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // Five frames beyond six seconds, so that volleys due at frame 360 are caught even if they
    // come a frame late, while the next ones at 420 stay out.
    Timeline t = play(b, 6 * 60 + 5);
    // The timers count from the spawn.
    ASSERT_EQ(t.guns.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(t.guns[i], 60 * int(i + 1), 1) << i;
    // Six volleys of two balls from each gun.
    EXPECT_EQ(t.leftBalls, 12);
    EXPECT_EQ(t.rightBalls, 12);
    ASSERT_EQ(t.mainCannon.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(t.mainCannon[i], 120 * int(i + 1), 1) << i;
    ASSERT_EQ(t.missiles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(t.missiles[i], 180 * int(i + 1), 1) << i;

    // The cannon's ball is a bean aimed at the tank; the guns' pairs can be shot down.
    for (BulletBase* ball : shots(tbulletBall)) {
        EXPECT_FLOAT_EQ(ball->damage, 5);
        EXPECT_EQ(ball->owner, oEnemy);
    }
    EXPECT_FALSE(b->mainCannon->getIsBulletBlood());
    // Two missiles from each pod per volley, each to the bottom corner on its side.
    std::vector<BulletBase*> missiles = shots(tbulletEnemyTrack);
    // Two volleys, at frames 180 and 360, times two pods times two missiles.
    ASSERT_EQ(missiles.size(), 8u);
    int toLeft = 0, toRight = 0;
    for (BulletBase* m : missiles) {
        Vec2 des = static_cast<BulletEnemyTrack*>(m)->getDes();
        if (des == Vec2(0, 0)) ++toLeft;
        if (des == Vec2(win.width, 0)) ++toRight;
        EXPECT_FLOAT_EQ(m->damage, 10);
    }
    EXPECT_EQ(toLeft, 4);
    EXPECT_EQ(toRight, 4);
}

TEST_F(BossConglinScenario, ScheduledShotsWaitOutEveryOtherStateAndStopWithTheBoss) {
    for (int state : {int(gsIntro), int(gsPaused), int(gsBossDown), int(gsTankDown)}) {
        SCOPED_TRACE(state);
        // Both lists are emptied so that each state gets a new boss with its timers at zero and no
        // shots left over from the round before.
        BossCon::clearAll();
        BulletCon::clearAll();
        BossConglin* b = fightingJungle(stand());
        ASSERT_NE(b, nullptr);
        gameState = state;
        // 185 frames would be enough for every timed weapon to fire at least once: guns at 60,
        // cannon at 120, pods at 180.
        Timeline t = play(b, 3 * 60 + 5);
        EXPECT_TRUE(t.guns.empty() && t.mainCannon.empty() && t.missiles.empty());
    }
    BossCon::clearAll();
    BulletCon::clearAll();
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    // The game state now allows firing, so the silence that follows comes from the boss not being
    // alive.
    b->isAlive = false;
    Timeline t = play(b, 3 * 60 + 5);
    EXPECT_TRUE(t.guns.empty() && t.mainCannon.empty() && t.missiles.empty());
}

TEST_F(BossConglinScenario, WithTheRightGunDownTheLeftGunStillFiresItsPairEverySecond) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    ASSERT_TRUE(b->rightGun->getCanBeHurt());
    // hurt returns true for the blow that breaks the part. 300 HP less 300 is exactly zero, and
    // zero already counts as broken.
    EXPECT_TRUE(b->rightGun->hurt(300));
    EXPECT_FALSE(b->rightGun->isAlive);
    Timeline t = play(b, 3 * 60 + 5);
    ASSERT_EQ(t.guns.size(), 3u);
    EXPECT_EQ(t.leftBalls, 6);
    EXPECT_EQ(t.rightBalls, 0);
    // One gun standing: its side of the body is still whole.
    EXPECT_FALSE(b->dirtSprite1->isVisible());

    EXPECT_TRUE(b->leftGun->hurt(300));
    // In these two seconds a standing gun would fire twice. The frames also let the boss notice
    // that both guns are gone and uncover the overlay.
    t = play(b, 2 * 60);
    EXPECT_TRUE(t.guns.empty());
    EXPECT_TRUE(b->dirtSprite1->isVisible());
}

TEST_F(BossConglinScenario, FirstThrowPhaseLastsThreePointTwoSecondsWithThreePairsPerMortar) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    // Under 60 %, not yet under 30 %.
    b->HP = b->maxHP * 0.59f;
    std::vector<int> leftPairs, rightPairs;
    int ended = -1;
    for (int i = 1; i <= 240; ++i) {
        int l = pairsFrom(b, b->leftLauncher), r = pairsFrom(b, b->rightLauncher);
        frames(b, 1);
        if (pairsFrom(b, b->leftLauncher) != l) leftPairs.push_back(i);
        if (pairsFrom(b, b->rightLauncher) != r) rightPairs.push_back(i);
        if (ended < 0 && b->firstThrowDone) ended = i;
    }
    // 3.2 seconds are 192 frames, and the phase ends on the first frame whose clock is past that.
    EXPECT_NEAR(ended, 193, 1);
    EXPECT_GT(b->getThrowShootTime(), 3.2f);
    EXPECT_LT(b->getThrowShootTime(), 3.2f + 2 * kTick);
    for (const auto* pairs : {&leftPairs, &rightPairs}) {
        ASSERT_EQ(pairs->size(), 3u);
        // A pair leaves every 61 frames: at 61, 122 and 183. The fourth would be due at 244, after
        // the phase has ended.
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR((*pairs)[k], 61 * int(k + 1), 1) << k;
    }
    // Two mortars times three pairs times two bombs.
    EXPECT_EQ(shots(tbulletEnemyBomb).size(), 12u);
    for (BulletBase* bomb : shots(tbulletEnemyBomb)) EXPECT_FLOAT_EQ(bomb->damage, 10);
    EXPECT_FALSE(b->secondThrowDone);

    // Under 30 % later: the shared clock is already spent, so the second phase ends on its first frame.
    b->HP = b->maxHP * 0.29f;
    frames(b, 1);
    EXPECT_TRUE(b->secondThrowDone);
    frames(b, 120);
    EXPECT_EQ(shots(tbulletEnemyBomb).size(), 12u);
}

TEST_F(BossConglinScenario, OneHitFromAboveSixtyToUnderThirtyRunsBothPhasesTogetherInHalfTheTime) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    BossCon::update(kTick);
    ASSERT_FLOAT_EQ(b->HP, 2800);
    // One shot of the tank taking 75 % at once, through the manager's hit pass.
    ASSERT_NE(playerShot(b->position(), 0, 2100), nullptr);
    BossCon::update(kTick);
    ASSERT_FLOAT_EQ(b->HP, 700);
    std::vector<int> leftPairs, rightPairs;
    int firstEnded = -1, secondEnded = -1;
    for (int i = 1; i <= 150; ++i) {
        int l = pairsFrom(b, b->leftLauncher), r = pairsFrom(b, b->rightLauncher);
        frames(b, 1);
        if (pairsFrom(b, b->leftLauncher) != l) leftPairs.push_back(i);
        if (pairsFrom(b, b->rightLauncher) != r) rightPairs.push_back(i);
        if (firstEnded < 0 && b->firstThrowDone) firstEnded = i;
        if (secondEnded < 0 && b->secondThrowDone) secondEnded = i;
    }
    // Both phases advance the one shared clock, two ticks per frame, so 3.2 seconds pass in 96
    // frames and both end on the next.
    EXPECT_NEAR(firstEnded, 97, 1);
    EXPECT_EQ(secondEnded, firstEnded);
    // Twice the calls: the same three pairs, at half a second apart.
    for (const auto* pairs : {&leftPairs, &rightPairs}) {
        ASSERT_EQ(pairs->size(), 3u);
        // A pair needs 61 calls, and with two calls per frame that is 30.5 frames: about 30.5, 61
        // and 91.5. The wider tolerance allows for the half frames.
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR((*pairs)[k], 30.5 * double(k + 1), 1.5) << k;
    }
}

TEST_F(BossConglinScenario, OverlaysUncoverForDeadGunsAndPodsAndAllAtDeath) {
    // The values index byWhich below, so both must keep the same order.
    enum Which { LeftGun, RightGun, LeftPod, RightPod, LeftMortar, RightMortar };
    struct Kill {
        const char* what;
        std::vector<Which> parts;
        bool dirt1, dirt2, dirt3;
    };
    // The first overlay needs both guns down, while each pod uncovers its own: the left pod the
    // third overlay, the right pod the second. Broken mortars uncover none.
    const Kill cases[] = {{"left gun", {LeftGun}, false, false, false},
                          {"right gun", {RightGun}, false, false, false},
                          {"both guns", {LeftGun, RightGun}, true, false, false},
                          {"left pod", {LeftPod}, false, false, true},
                          {"right pod", {RightPod}, false, true, false},
                          {"both mortars", {LeftMortar, RightMortar}, false, false, false}};
    for (const Kill& k : cases) {
        SCOPED_TRACE(k.what);
        BossCon::clearAll();
        BossConglin* b = fightingJungle(stand());
        ASSERT_NE(b, nullptr);
        BossComponentBase* byWhich[] = {b->leftGun,     b->rightGun,     b->leftRocket,
                                        b->rightRocket, b->leftLauncher, b->rightLauncher};
        for (Which w : k.parts) {
            BossComponentBase* part = byWhich[w];
            EXPECT_TRUE(part->hurt(1000));
            // A broken part loses its normal picture at once, whereas the overlays wait for the
            // boss's next frame.
            EXPECT_EQ(part->normalSprite, nullptr);
        }
        frames(b, 1);
        EXPECT_EQ(b->dirtSprite1->isVisible(), k.dirt1);
        EXPECT_EQ(b->dirtSprite2->isVisible(), k.dirt2);
        EXPECT_EQ(b->dirtSprite3->isVisible(), k.dirt3);
    }
    // The death sequence breaks everything at once.
    BossConglin* b = BossCon::bosses.empty() ? nullptr : dynamic_cast<BossConglin*>(BossCon::bosses[0].get());
    ASSERT_NE(b, nullptr);
    BossCon::startDeath(b);
    EXPECT_TRUE(b->dirtSprite1->isVisible() && b->dirtSprite2->isVisible() && b->dirtSprite3->isVisible());
}

TEST_F(BossConglinScenario, PropellersSpinTwentyDegreesAFrameOppositeWaysUntilTheBossDies) {
    BossConglin* b = spawnJungle();
    ASSERT_NE(b, nullptr);
    // Already while it waits above the screen.
    bossTicks(7);
    // Seven frames of 20 degrees make 140, with the two rotors turning opposite ways. After
    // isAlive is cleared, five more frames must add nothing.
    EXPECT_NEAR(b->propeller1->rotation(), -140, 1e-3);
    EXPECT_NEAR(b->propeller2->rotation(), 140, 1e-3);
    b->isAlive = false;
    bossTicks(5);
    EXPECT_NEAR(b->propeller1->rotation(), -140, 1e-3);
    EXPECT_NEAR(b->propeller2->rotation(), 140, 1e-3);
}

TEST_F(BossConglinScenario, MainCannonKeepsItsHpWhileHitsOnItLowerTheBosss) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    const Vec2 cannonAt = b->position() + b->MainCannonOffset;
    // The shots deal 2500 in all, far more than the cannon's 600 HP, so it would break on the
    // second one if it took damage itself. The boss is left with 300.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(playerShot(cannonAt, 0, 500), nullptr);
        BossCon::update(kTick);
    }
    EXPECT_FLOAT_EQ(b->HP, 2800 - 5 * 500);
    EXPECT_FLOAT_EQ(b->mainCannon->HP, 600);
    EXPECT_TRUE(b->mainCannon->isAlive);
    EXPECT_TRUE(shots(tbulletBall).empty());

    // A gun is hurt like any part: it loses HP along with the boss.
    const Vec2 gunAt = b->position() + b->LeftMinorCannonOffset;
    ASSERT_NE(playerShot(gunAt + Vec2(0, -15), 180, 100), nullptr);
    BossCon::update(kTick);
    // The same 100 comes off both: the gun falls from 300 to 200 and the boss from its remaining
    // 300 to 200.
    EXPECT_FLOAT_EQ(b->leftGun->HP, 200);
    EXPECT_FLOAT_EQ(b->HP, 200);
    EXPECT_FLOAT_EQ(b->mainCannon->HP, 600);
}

TEST_F(BossConglinScenario, OnlyThePodsAndTheMainCannonTurn) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    const Vec2 tank(300, 90);
    frames(b, 5, tank);
    const Vec2 at = b->position();
    struct Pod {
        BossComTrackerLauncher* pod;
        Vec2 corner;
    };
    for (const Pod& p : {Pod{b->leftRocket, {0, 0}}, Pod{b->rightRocket, {win.width, 0}}}) {
        Vec2 part = at + p.pod->position();
        // The heading is measured from the muzzle, which itself shifts as the pod turns. That is
        // why half a degree of difference is allowed here, while the cannon, measured from its
        // mount, is held to a thousandth.
        float d = boss_shot::headingFromTo(part + p.pod->getFireOffset(), p.corner);
        // Unturned parts point down while heading 0 points up, hence the added 180. A target
        // straight below has heading 180 and gives 360, which is no turn at all.
        EXPECT_NEAR(p.pod->rotation(), d + 180, 0.5);
        // The pods are built with a muzzle 140 below the mount; once they aim, the offset turns
        // with them at a length of 60.
        EXPECT_NEAR(p.pod->getFireOffset().length(), 60, 1e-3);
    }
    // Each pod leans out and down toward its own corner.
    EXPECT_GT(std::remainder(b->leftRocket->rotation(), 360.0f), 0);
    EXPECT_LT(std::remainder(b->rightRocket->rotation(), 360.0f), 0);
    float d = boss_shot::headingFromTo(at + b->MainCannonOffset, tank);
    EXPECT_NEAR(b->mainCannon->rotation(), d + 180, 1e-3);
    for (BossComponentBase* still :
         {static_cast<BossComponentBase*>(b->leftGun), static_cast<BossComponentBase*>(b->rightGun),
          static_cast<BossComponentBase*>(b->leftLauncher),
          static_cast<BossComponentBase*>(b->rightLauncher)}) {
        EXPECT_FLOAT_EQ(still->rotation(), 0);
        EXPECT_EQ(still->getFireOffset(), Vec2(0, -80));
    }
}

TEST_F(BossConglinScenario, StandsWhereItsEntryLeftIt) {
    BossConglin* b = spawnJungle();
    ASSERT_NE(b, nullptr);
    // Ten seconds cover the warning, the descent and the pause before normal movement is allowed.
    bossTicks(10 * 60);
    ASSERT_TRUE(b->CanMoveNormal);
    EXPECT_TRUE(near(b->position(), stand(), 0.01f));
    // The boss may move now, but its direction is 0 and it stands inside both edge limits, so
    // nothing sets it going.
    bossTicks(5 * 60);
    EXPECT_TRUE(near(b->position(), stand(), 0.01f));
    EXPECT_EQ(b->getXDir(), 0);
}

TEST_F(BossConglinScenario, PastAnEdgeLimitItTurnsAndRoamsAtItsSpeed) {
    // Limits at half the 320-point body from either edge.
    const float w = 320, W = win.width, y = 512;
    struct Case {
        float x;
        int turned;
    };
    // The limits are 160 and W - 160. Each side is tried exactly on its limit and 20 points past
    // it, and standing on the limit already turns the boss inward.
    const Case cases[] = {{w / 2, 1}, {w / 2 - 20, 1}, {W - w / 2, -1}, {W - w / 2 + 20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        BossCon::clearAll();
        BossConglin* b = fightingJungle({c.x, y});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getXDir(), c.turned);
        frames(b, 60);
        // Speed 100 for 60 frames moves it 100 points, for example from x 160 to 260.
        EXPECT_NEAR(b->position().x, c.x + 100.0f * float(c.turned), 0.05);
        EXPECT_FLOAT_EQ(b->position().y, y);
    }
    // Set through the boss interface, the direction moves this boss.
    BossCon::clearAll();
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    // The call goes through a BossBase pointer to make sure that the interface sets the same
    // direction this class moves by. Thirty frames at speed 100 then give 50 points to the left.
    BossBase* base = b;
    base->setXDir(-1);
    EXPECT_EQ(base->getXDir(), -1);
    frames(b, 30);
    EXPECT_NEAR(b->position().x, stand().x - 50, 0.05);
    // Not before the entry is over.
    b->CanMoveNormal = false;
    frames(b, 30);
    EXPECT_NEAR(b->position().x, stand().x - 50, 0.05);
}

TEST_F(BossConglinScenario, DyingBossFiresNoMoreAndItsRotorsStop) {
    BossConglin* b = fightingJungle(stand());
    ASSERT_NE(b, nullptr);
    gameState = gsPlaying;
    ASSERT_NE(playerShot(b->position(), 0, 5000), nullptr);
    BossCon::update(kTick);
    // One frame lets the death sequence take its first step, which is what clears isAlive.
    holdTicks(1);
    EXPECT_FALSE(b->isAlive);
    // The death moves the game out of normal play, which would silence the weapons by itself.
    // Setting it back leaves the dead boss as the only reason for no shots.
    gameState = gsPlaying;
    float r1 = b->propeller1->rotation();
    Timeline t = play(b, 3 * 60 + 5);
    EXPECT_TRUE(t.guns.empty() && t.mainCannon.empty() && t.missiles.empty());
    EXPECT_FLOAT_EQ(b->propeller1->rotation(), r1);
}

}  // namespace
