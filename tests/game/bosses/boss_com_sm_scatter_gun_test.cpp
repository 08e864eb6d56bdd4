/*
 * Checks a boss part that fires twelve balls in a single call, four rays of three laid out around
 * the part's own point. The firing scenarios attach it to a bare carrier, pass a base angle, and
 * read the balls straight back from the projectile list, which is wiped between cases so each
 * count starts from zero. Nothing waits for a later update, and the part does not check its own
 * state before firing: that choice is left to the boss that calls it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/boss_com_sm_scatter_gun.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "tests/game/bosses/shamo_test_support.h"

namespace {

using ih_test::kTick;

// A centre scatter gun on a bare boss body standing at a known place.
class BossComSMScatterGunScenario : public ih_test::DesertWorld {
  protected:
    void SetUp() override {
        DesertWorld::SetUp();
        carrier = addBareCarrier("game/ShaMo.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
    }
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        DesertWorld::TearDown();
    }
    BossComSMScatterGun* gun(int bossType = tBossShaMo) {
        BossComSMScatterGun* g = BossComSMScatterGun::create();
        g->setPosition(kGunAt);
        g->setPosOffset(kGunAt);
        g->setBossType(bossType);
        // A muzzle offset the rays must not use: they are laid out around the part's point.
        g->setFireOffset({0, -40});
        carrier->addChild(g, 99);
        carrier->addPart(g);
        return g;
    }
    // The centre of the rays, (610, 430), with the muzzle offset left out.
    Vec2 point() const { return kCarrierAt + kGunAt; }

    static constexpr Vec2 kCarrierAt{600, 450};
    static constexpr Vec2 kGunAt{10, -20};
    BossBase* carrier = nullptr;
};

TEST_F(BossComSMScatterGunScenario, StartsAsABareUnhittablePointWithItsTwoTimersAtZero) {
    BossComSMScatterGun* g = BossComSMScatterGun::create();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->getShootInterval(), 0);
    EXPECT_FLOAT_EQ(g->getShootLastTime(), 0);
    EXPECT_FLOAT_EQ(g->radius, 0);
    EXPECT_FLOAT_EQ(g->HP, 100);
    EXPECT_FLOAT_EQ(g->maxHP, 100);
    EXPECT_TRUE(g->isAlive);
    EXPECT_FALSE(g->getCanBeHurt());
    EXPECT_EQ(g->getFireOffset(), Vec2(0, 0));
    // No sprites of its own, not even a charge sprite.
    EXPECT_EQ(g->childCount(), 0u);
    // Two different values, so a setter that wrote to the other timer would show up.
    g->setShootInterval(1.5f);
    g->setShootLastTime(0.25f);
    EXPECT_FLOAT_EQ(g->getShootInterval(), 1.5f);
    EXPECT_FLOAT_EQ(g->getShootLastTime(), 0.25f);
}

TEST_F(BossComSMScatterGunScenario, FourRaysOfThreeBallsAroundThePartsPointEachFlyingAcrossItsRay) {
    for (float base : {-45.0f, -75.0f, -105.0f, -135.0f, 0.0f, 90.0f}) {
        SCOPED_TRACE(base);
        eraseAllShots();
        BossComSMScatterGun* g = gun();
        g->scatterShoot(kTick, base);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 12u);
        // Each ray is filled from the outside in, so i % 3 picks 150, then 100, then 50.
        const float reach[] = {150, 100, 50};
        for (size_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            // Integer division gives three balls in a row the same ray. With a base of -45 the
            // rays lie at -45, -75, -105 and -135.
            const float ray = base - 30 * float(i / 3);
            auto* ball = dynamic_cast<BulletBall*>(balls[i]);
            ASSERT_NE(ball, nullptr);
            EXPECT_TRUE(near(ball->position(), point() + boss_shot::along(ray) * reach[i % 3], 1e-2f));
            // A quarter turn from the ray, so balls on the -45 ray fly at -135. The three move
            // side by side and keep their spacing instead of following one another outwards.
            EXPECT_NEAR(ball->angle, ray - 90, 1e-3);
            EXPECT_EQ(ball->owner, oEnemy);
            EXPECT_FLOAT_EQ(ball->speed, 150);
            EXPECT_FLOAT_EQ(ball->damage, 35);
            // The bean look; the tank cannot shoot them down.
            EXPECT_FALSE(ball->isBlood);
            EXPECT_TRUE(shows(ball->sprite, "enemy_weapon_bean.png"));
        }
        g->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossComSMScatterGunScenario, TakesTheDesertTableWhateverBossCarriesIt) {
    // The plain boss's table has no "Scatter" entry; the balls still hit as hard as the desert's.
    for (int type : {int(tBossShaMo), int(tBossPingyuan), 0}) {
        SCOPED_TRACE(type);
        eraseAllShots();
        BossComSMScatterGun* g = gun(type);
        g->scatterShoot(kTick, -45);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 12u);
        for (BulletBase* b : balls) EXPECT_FLOAT_EQ(b->damage, 35);
        g->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossComSMScatterGunScenario, FiresEvenWhenBrokenSinceItsBossDecides) {
    BossComSMScatterGun* g = gun();
    g->setCanBeHurt(true);
    g->setHP(10);
    // Damage equal to the remaining HP is enough to break the part; the second hit finds it
    // already broken and returns false.
    EXPECT_TRUE(g->hurt(10));
    EXPECT_FALSE(g->hurt(10));
    ASSERT_FALSE(g->isAlive);
    g->scatterShoot(kTick, -45);
    EXPECT_EQ(shots(tbulletBall).size(), 12u);
}

TEST_F(BossComSMScatterGunScenario, RaysFlyStraightAtOneHundredFiftyPointsASecond) {
    BossComSMScatterGun* g = gun();
    g->scatterShoot(kTick, -45);
    std::vector<BulletBase*> balls = shots(tbulletBall);
    ASSERT_EQ(balls.size(), 12u);
    // Start points are copied first because the balls are moved in place.
    std::vector<Vec2> from;
    for (BulletBase* b : balls) from.push_back(b->position());
    for (int i = 0; i < 30; ++i) {
        tick();
        BulletCon::updateAll(kTick, 0, kTank);
    }
    // The pointers taken before the flight are read again below, so all twelve balls must still be
    // in play.
    ASSERT_EQ(shots(tbulletBall).size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Vec2 moved = balls[i]->position() - from[i];
        // 75 points is half a second at 150 a second. One frame's travel is about 2.5 points, so
        // the 1.5 margin would catch a skipped or doubled frame.
        EXPECT_NEAR(moved.length(), 75, 1.5f);
        Vec2 dir = boss_shot::along(balls[i]->angle);
        // The cross product with the heading measures sideways drift, which is zero for a ball
        // that keeps to its line.
        EXPECT_NEAR(moved.x * dir.y - moved.y * dir.x, 0, 0.5f);
    }
}

TEST_F(BossComSMScatterGunScenario, AHitPassNeverFindsItsZeroRadiusPoint) {
    BossComSMScatterGun* g = gun();
    // Open and with HP to lose, so a shot of 50 that reached it would show in the HP. Only the
    // zero radius keeps it out of the pass.
    g->setCanBeHurt(true);
    g->setHP(100);
    // Point-blank, straight through its point.
    ASSERT_NE(playerShot(point() + Vec2(0, -5), 0, 50), nullptr);
    BossCon::bosses.emplace_back(carrier);
    // The body must not take the shot either, or the part would go unhit for the wrong reason.
    carrier->radius = 0;
    BossCon::hitPass(kTick);
    // The boss list is shared between tests, so it is emptied before TearDown removes the carrier.
    BossCon::bosses.clear();
    EXPECT_FLOAT_EQ(g->HP, 100);
    EXPECT_TRUE(g->isAlive);
}

}  // namespace
