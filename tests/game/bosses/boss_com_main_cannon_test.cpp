/*
 * Checks how a boss's main cannon turns, aims, fires and kicks its barrel. A cannon hangs on a
 * bare carrier, so an expected muzzle is the carrier's place plus the part's offset plus the fire
 * offset. A burst is only requested at first and leaves on a later update, while the aimed shot
 * and the spread pair leave during the call itself. The tests drive those calls by hand and read
 * the balls back by bullet type, so a test that fires repeatedly clears the bullets between
 * rounds. Headings are in degrees, with 180 straight down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_com_main_cannon.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "tests/game/bosses/boss_test_support.h"

namespace {

using ih_test::kTick;

// A main cannon on a bare boss body standing at a known place on the field, the tank on the ground.
class BossComMainCannonScenario : public ih_test::BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        carrier = addBareCarrier("game/conglin.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
        // The aimed shot and the spread pair take no target argument and depend on the current
        // player, so a world without one must stop the test here.
        ASSERT_NE(Player::current(), nullptr);
    }
    // Runs even when an assertion in SetUp failed, hence the null check. The carrier goes before
    // the world it stands in is torn down.
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        BossWorld::TearDown();
    }
    // The cannon is registered twice, as a child node and as a boss part, and its place is set
    // both as node position and as part offset. A test that wants another muzzle must change the
    // fire offset after this call.
    BossComMainCannon* cannon(int bossType = tBossConglin, Vec2 at = kCannonAt) {
        BossComMainCannon* c = BossComMainCannon::create();
        c->setNormalSprite("boss_senlin_weapon_1.png");
        c->setPosition(at);
        c->setPosOffset(at);
        c->setBossType(bossType);
        c->setFireOffset({0, -120});
        carrier->addChild(c, 3);
        carrier->addPart(c);
        return c;
    }
    // Undoes both registrations made by cannon(). It empties the whole parts list, so it fits only
    // while the carrier has no other part to keep.
    void dropCannon(BossComMainCannon* c) {
        c->removeFromParent(true);
        carrier->parts.clear();
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    static bool looksLike(BulletBase* b, const char* frame) {
        return static_cast<eng::Sprite*>(b->sprite)->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }

    static constexpr Vec2 kCarrierAt{600, 500};
    static constexpr Vec2 kCannonAt{1, -48};
    BossBase* carrier = nullptr;
};

TEST_F(BossComMainCannonScenario, StartsEmptyAndEveryLookTurnsAboutAPointNearItsTop) {
    BossComMainCannon* c = BossComMainCannon::create();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getBallCount(), 0);
    EXPECT_FLOAT_EQ(c->getShootInterval(), 0.1f);
    EXPECT_FLOAT_EQ(c->getShootLastTime(), 0.1f);
    EXPECT_TRUE(c->getIsBulletBlood());
    EXPECT_FLOAT_EQ(c->radius, 0);
    EXPECT_FLOAT_EQ(c->HP, 100);
    EXPECT_FALSE(c->getCanBeHurt());

    struct Case {
        const char* what;
        void (*set)(BossComMainCannon*);
        // A pointer to member lets one loop check whichever sprite the setter filled, the intact
        // look or the barrel.
        eng::Sprite* BossComMainCannon::*slot;
        bool flipped;
    };
    const Case cases[] = {
        {"intact", [](BossComMainCannon* m) { m->setNormalSprite("boss_senlin_weapon_2.png"); },
         &BossComMainCannon::normalSprite, false},
        {"intact flipped", [](BossComMainCannon* m) { m->setNormalSprite("boss_senlin_weapon_2.png", true); },
         &BossComMainCannon::normalSprite, true},
        {"barrel", [](BossComMainCannon* m) { m->setNormal2Sprite("boss_senlin_weapon_2.png"); },
         &BossComMainCannon::normal2Sprite, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BossComMainCannon* m = BossComMainCannon::create();
        k.set(m);
        eng::Sprite* s = m->*k.slot;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->anchor(), Vec2(0.5f, 0.75f));
        EXPECT_EQ(s->isFlippedX(), k.flipped);
        // Half the mean of width and height: a 60 by 100 frame would give 160 / 4 = 40.
        EXPECT_FLOAT_EQ(m->radius, (s->contentSize().width + s->contentSize().height) / 4);
    }
}

TEST_F(BossComMainCannonScenario, TurnsTowardTheTankEveryFrameAndStaysClosedToHits) {
    BossComMainCannon* c = cannon();
    c->setHP(600);
    // The turn is measured from the part itself, not from the muzzle. The update moves the muzzle,
    // so measuring from there would make the expected heading depend on the previous frame.
    const Vec2 p = kCarrierAt + kCannonAt;
    // The last place is above the cannon, so the turn is checked for upward headings too.
    for (Vec2 tank : {Vec2(601, 90), Vec2(100, 90), Vec2(1300, 60), Vec2(900, 700)}) {
        SCOPED_TRACE(testing::Message() << tank.x << "," << tank.y);
        // The boss opens its parts when its entry ends; the cannon closes itself again.
        c->setCanBeHurt(true);
        c->update(kTick, 0, tank);
        float d = boss_shot::headingFromTo(p, tank);
        EXPECT_TRUE(near(c->getFireOffset(), boss_shot::along(d) * 100.0f));
        EXPECT_NEAR(c->rotation(), d + 180, 1e-3);
        EXPECT_FALSE(c->getCanBeHurt());
        EXPECT_FALSE(c->hurt(250));
        EXPECT_FLOAT_EQ(c->getHP(), 600);
        EXPECT_EQ(c->normalSprite->runningActionCount(), 0u);
    }
    // The barrel points down at rotation 0: a tank straight below turns it by half a turn from the
    // heading, back to 0.
    c->update(kTick, 0, p + Vec2(0, -400));
    // The heading is 180, so the rotation may come out as 360. The remainder folds whole turns
    // away and also accepts a value just under 360, which becomes a tiny negative number.
    EXPECT_NEAR(std::remainder(c->rotation(), 360.0f), 0, 1e-3);
    // A wreck turns no more.
    float rest = c->rotation();
    c->isAlive = false;
    c->update(kTick, 0, {100, 90});
    EXPECT_FLOAT_EQ(c->rotation(), rest);
}

TEST_F(BossComMainCannonScenario, PendingBurstLeavesOnTheNextUpdateSpreadAcrossTheLineOfFire) {
    struct Case {
        int bossType;
        bool blood;
        float damage;
        const char* frame;
    };
    // "NormalShoot" only for the factory boss; the others keep the ball's own damage.
    const Case cases[] = {{tBossGongChang, true, 30, "enemy_weapon_bomb.png"},
                          {tBossGongChang, false, 30, "enemy_weapon_bean.png"},
                          {tBossConglin, true, 1, "enemy_weapon_bomb.png"}};
    const Vec2 tank(300, 90);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bossType << (k.blood ? " blood" : " bean"));
        BulletCon::clearAll();
        BossComMainCannon* c = cannon(k.bossType);
        c->setShootInfoAndShoot(3, k.blood);
        EXPECT_EQ(c->getBallCount(), 3);
        EXPECT_EQ(c->getIsBulletBlood(), k.blood);
        EXPECT_TRUE(shots(tbulletBall).empty());

        const Vec2 m = kCarrierAt + kCannonAt + Vec2(0, -120);
        const float d = boss_shot::headingFromTo(m, tank);
        // Unit vector at right angles to the line of fire. The tank stands off to the side, so
        // both its x and y parts are nonzero and the uneven steps below show up.
        const Vec2 across = boss_shot::along(d - 90);
        // The expected places use the fire offset set before this update, so the burst has to
        // leave from the old muzzle, not from the one the turn sets 100 along the heading.
        c->update(kTick, 0, tank);
        EXPECT_EQ(c->getBallCount(), 0);
        EXPECT_FLOAT_EQ(c->getShootLastTime(), 0.1f + kTick);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // Balls leave in countdown order, n = 3, 2, 1. That gives x steps of 1, 0, -1 but y
            // steps of 2, 1, 0, so the group is not centred on the muzzle.
            float n = float(3 - i);
            // Across the line in x by (n - 2) steps, in y by (n - 1) steps.
            Vec2 want = m + Vec2(across.x * 30 * (n - 2), across.y * 30 * (n - 1));
            EXPECT_TRUE(near(balls[size_t(i)]->position(), want)) << i;
            EXPECT_NEAR(balls[size_t(i)]->angle, d, 1e-3);
            EXPECT_EQ(balls[size_t(i)]->owner, oEnemy);
            EXPECT_EQ(balls[size_t(i)]->isBlood, k.blood);
            EXPECT_FLOAT_EQ(balls[size_t(i)]->damage, k.damage);
            EXPECT_TRUE(looksLike(balls[size_t(i)], k.frame));
        }
        // Nothing pending any more.
        c->update(kTick, 0, tank);
        EXPECT_EQ(shots(tbulletBall).size(), 3u);
        dropCannon(c);
    }
}

TEST_F(BossComMainCannonScenario, BurstOfThreeKicksTheBarrelUpAndBack) {
    BossComMainCannon* c = cannon();
    c->setNormal2Sprite("boss_senlin_weapon_2.png");
    eng::Sprite* barrel = c->normal2Sprite;
    // Two balls are one short of the count that kicks, so the barrel must have no action running
    // after this burst.
    c->setShootInfoAndShoot(2, true);
    c->update(kTick, 0, {300, 90});
    EXPECT_EQ(barrel->runningActionCount(), 0u);
    c->setShootInfoAndShoot(3, true);
    c->update(kTick, 0, {300, 90});
    // Eight ticks catch the barrel on its way, and 28 in all see it back at rest. Checking only
    // the end could not tell a finished kick from none.
    holdTicks(8);
    EXPECT_GT(barrel->position().y, 5);
    holdTicks(20);
    EXPECT_NEAR(barrel->position().y, 0, 1e-3);
}

TEST_F(BossComMainCannonScenario, AimedShotGoesAtTheTankAndTheJungleBossMakesItABean) {
    struct Case {
        int bossType;
        bool blood;
        bool isBlood;
        float damage;
        const char* frame;
    };
    // The jungle boss's "Ball" comes with the bean look whatever the cannon's setting.
    const Case cases[] = {{tBossConglin, true, false, 5, "enemy_weapon_bean.png"},
                          {tBossGongChang, true, true, 1, "enemy_weapon_bomb.png"},
                          {tBossGongChang, false, false, 1, "enemy_weapon_bomb.png"}};
    const Vec2 p = kCarrierAt + kCannonAt;
    // Read before firing, since mainshoot finds the tank by itself and the expected headings must
    // start from the same point.
    const Vec2 tank = tankPoint();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bossType << (k.blood ? " blood" : " bean"));
        BulletCon::clearAll();
        BossComMainCannon* c = cannon(k.bossType);
        c->setIsBulletBlood(k.blood);
        c->mainshoot();
        // Aimed from the muzzle it had, then fired from a muzzle 100 along that line.
        float d = boss_shot::headingFromTo(p + Vec2(0, -120), tank);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 1u);
        EXPECT_TRUE(near(balls[0]->position(), p + boss_shot::along(d) * 100.0f));
        EXPECT_NEAR(balls[0]->angle, d, 1e-3);
        EXPECT_EQ(balls[0]->isBlood, k.isBlood);
        EXPECT_FLOAT_EQ(balls[0]->damage, k.damage);
        EXPECT_TRUE(looksLike(balls[0], k.frame));
        EXPECT_EQ(c->getBallCount(), 0);
        // The muzzle settles 60 along the line from the part itself.
        EXPECT_TRUE(near(c->getFireOffset(), boss_shot::along(boss_shot::headingFromTo(p, tank)) * 60.0f));
        dropCannon(c);
    }
}

TEST_F(BossComMainCannonScenario, AimedShotKicksTheBarrelAfterAPause) {
    BossComMainCannon* c = cannon();
    c->setNormal2Sprite("boss_senlin_weapon_2.png");
    eng::Sprite* barrel = c->normal2Sprite;
    c->mainshoot();
    // Still at rest after 20 ticks, raised at 33 and back by 55, whereas a burst's kick already
    // shows after 8.
    holdTicks(20);
    EXPECT_NEAR(barrel->position().y, 0, 1e-3);
    holdTicks(13);
    EXPECT_GT(barrel->position().y, 5);
    holdTicks(22);
    EXPECT_NEAR(barrel->position().y, 0, 1e-3);
}

TEST_F(BossComMainCannonScenario, SpreadPairAimsDownAtTheTanksHeightWithDrawsFromTheSeededGenerator) {
    const Vec2 gunAt(51, -95);
    BossComMainCannon* c = cannon(tBossConglin, gunAt);
    c->setFireOffset({0, -80});
    const Vec2 m = kCarrierAt + gunAt + Vec2(0, -80);
    // Below the boss at the tank's height, wherever the tank is across the field.
    Player::current()->body()->setPosition(1200, 95);
    // The aim point takes its x from the carrier and only its y from the tank. With the tank moved
    // far right to 1200, a shot aimed at the tank itself would miss this heading clearly.
    const float h0 = boss_shot::headingFromTo(m, {kCarrierAt.x, 95});

    // Seeding twice with the same number lets the test draw the very values the cannon will draw.
    // This holds only while minorshoot makes these two draws first and in this order.
    srand48(4242);
    float r1 = Base::RandomFloat(0, 10);
    float r2 = Base::RandomFloat(0, 10);
    srand48(4242);
    c->minorshoot();
    std::vector<BulletBase*> balls = shots(tbulletBall);
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_NEAR(balls[0]->angle, h0 + r1 - 20, 1e-3);
    // The second angle builds on the first. With draws of 4 and 7 the first ball leaves at h0 - 16
    // and the second at h0 - 16 + 17 = h0 + 1.
    EXPECT_NEAR(balls[1]->angle, h0 + r1 - 20 + r2 + 10, 1e-3);
    for (BulletBase* b : balls) {
        EXPECT_TRUE(near(b->position(), m));
        EXPECT_FLOAT_EQ(b->damage, 5);
        EXPECT_EQ(b->owner, oEnemy);
    }
    EXPECT_EQ(c->getBallCount(), 0);

    // Over many pairs: the first leans 10 to 20 degrees one way, the second 10 to 20 degrees
    // further round from it.
    for (int i = 0; i < 50; ++i) {
        BulletCon::clearAll();
        c->minorshoot();
        balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 2u);
        // The same h0 serves all 50 rounds, so a pair must leave the muzzle where it was. The
        // bounds are widened by 0.001 for float rounding at the ends of the range.
        float first = balls[0]->angle - h0;
        float gap = balls[1]->angle - balls[0]->angle;
        EXPECT_GE(first, -20.001f);
        EXPECT_LE(first, -9.999f);
        EXPECT_GE(gap, 9.999f);
        EXPECT_LE(gap, 20.001f);
    }
}

TEST_F(BossComMainCannonScenario, WreckFiresNothingAndDropsItsIntactLook) {
    BossComMainCannon* c = cannon();
    // A table without its HP gives 0: the first hit that reaches it breaks it.
    c->setHP(0);
    // True reports that this very hit broke the part; a later hit on the wreck gives false.
    EXPECT_TRUE(c->hurt(1));
    EXPECT_FALSE(c->isAlive);
    EXPECT_EQ(c->normalSprite, nullptr);
    EXPECT_FALSE(c->hurt(1));

    c->mainshoot();
    c->minorshoot();
    // A burst requested after the break must not leave on the update either, so all three ways of
    // firing are covered by the one empty check.
    c->setShootInfoAndShoot(3, true);
    c->update(kTick, 0, {300, 90});
    EXPECT_TRUE(shots(tbulletBall).empty());
}

}  // namespace
