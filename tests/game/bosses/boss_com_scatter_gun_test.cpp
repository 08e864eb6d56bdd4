/*
 * Checks a boss part that fires balls in two ways: a column, queued by setting a count and
 * released on the next update, and a fan of nine that leaves at once. Each firing scenario hangs
 * the part on a bare carrier body, shoots, and reads the balls back from the world's projectile
 * list, so shots left over from one case would spoil the count of the next. The boss type is set
 * before firing because it decides the damage, and for the fan also the speed, look and armour.
 */
#include <gtest/gtest.h>

#include "game/bosses/boss_com_scatter_gun.h"
#include "game/bullets/bullet_ball.h"
#include "tests/game/bosses/xueshan_test_support.h"

namespace {

using ih_test::kTick;

// A scatter gun on a bare boss body standing at a known place.
class BossComScatterGunScenario : public ih_test::SnowWorld {
  protected:
    void SetUp() override {
        SnowWorld::SetUp();
        carrier = addBareCarrier("game/XueShan.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
    }
    // Runs even when the assertion in SetUp has failed, so the carrier may still be null here. It
    // is removed while the world around it still exists.
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        SnowWorld::TearDown();
    }
    // Position and offset get the same point, so the part already stands where the offset places
    // it and muzzle() holds from the first frame. The part has to be both a child of the body and
    // an entry in its parts list.
    BossComScatterGun* gun(int bossType = tBossXueShan) {
        BossComScatterGun* g = BossComScatterGun::create();
        g->setPosition(kGunAt);
        g->setPosOffset(kGunAt);
        g->setBossType(bossType);
        g->setFireOffset(kMuzzle);
        carrier->addChild(g, 0);
        carrier->addPart(g);
        return g;
    }
    // Leaving the tree does not empty the parts list here, so it is cleared by hand. Erasing the
    // shots lets the next case count from zero.
    void dropGun(BossComScatterGun* g) {
        g->removeFromParent(true);
        carrier->parts.clear();
        eraseAllShots();
    }
    // Works out to (660, 385): 600 + 60 + 0 across and 500 - 105 - 10 up.
    Vec2 muzzle() const { return kCarrierAt + kGunAt + kMuzzle; }

    static constexpr Vec2 kCarrierAt{600, 500};
    static constexpr Vec2 kGunAt{60, -105};
    static constexpr Vec2 kMuzzle{0, -10};
    BossBase* carrier = nullptr;
};

TEST_F(BossComScatterGunScenario, StartsIdleWithAHiddenChargeSpriteAndTurnsAboutItsBase) {
    BossComScatterGun* g = BossComScatterGun::create();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->getShootBallCount(), 0);
    EXPECT_FLOAT_EQ(g->getLaserTime(), 0);
    EXPECT_FLOAT_EQ(g->radius, 30);
    EXPECT_FLOAT_EQ(g->HP, 100);
    EXPECT_FALSE(g->getCanBeHurt());
    ASSERT_NE(g->beanSprite, nullptr);
    EXPECT_EQ(g->beanSprite->localZ(), 99);
    EXPECT_FALSE(g->beanSprite->isVisible());
    EXPECT_TRUE(shows(g->beanSprite, "enemy_weapon_bean.png"));

    struct Case {
        const char* what;
        void (*set)(BossComScatterGun*);
        // A pointer to member, so one loop can check either sprite field.
        eng::Sprite* BossComScatterGun::*slot;
    };
    const Case cases[] = {
        {"intact", [](BossComScatterGun* s) { s->setNormalSprite("boss_xueshan_body_1_dirt1.png"); },
         &BossComScatterGun::normalSprite},
        {"second layer", [](BossComScatterGun* s) { s->setNormal2Sprite("boss_xueshan_body_1_dirt2.png"); },
         &BossComScatterGun::normal2Sprite},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh gun for each case, so the radius read below can only come from the sprite just
        // set.
        BossComScatterGun* s = BossComScatterGun::create();
        k.set(s);
        eng::Sprite* sprite = s->*k.slot;
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->anchor(), Vec2(0.5f, 0.85f));
        // Half the average side: a 100 by 60 sprite would give a radius of 40.
        EXPECT_FLOAT_EQ(s->radius, (sprite->contentSize().width + sprite->contentSize().height) / 4);
    }
}

TEST_F(BossComScatterGunScenario, PendingColumnFallsStraightDownOnTheNextUpdateFarthestFirst) {
    struct Case {
        int bossType;
        float count;
        float damage;
    };
    // "Normal" only for the snow boss; any other keeps the ball's own damage.
    const Case cases[] = {{tBossXueShan, 2, 10}, {tBossXueShan, 3, 10}, {tBossShaMo, 2, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bossType << " x" << k.count);
        BossComScatterGun* g = gun(k.bossType);
        g->beanSprite->setVisible(true);
        g->setShootBallCount(k.count);
        // Setting the count alone fires nothing; the shots come out of update().
        EXPECT_TRUE(shots(tbulletBall).empty());
        g->update(kTick, 0, kTank);
        EXPECT_FLOAT_EQ(g->getShootBallCount(), 0);
        EXPECT_FALSE(g->beanSprite->isVisible());
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), size_t(k.count));
        for (size_t i = 0; i < balls.size(); ++i) {
            // Balls are listed farthest first. For a count of 3, c runs 3, 2, 1, which puts them
            // 100, 50 and 0 below the muzzle, at y 285, 335 and 385.
            float c = k.count - float(i);
            EXPECT_TRUE(near(balls[i]->position(), muzzle() + Vec2(0, -(c - 1) * 50))) << i;
            EXPECT_FLOAT_EQ(balls[i]->angle, 180);
            EXPECT_TRUE(balls[i]->isBlood);
            EXPECT_EQ(balls[i]->owner, oEnemy);
            EXPECT_FLOAT_EQ(balls[i]->damage, k.damage);
            EXPECT_FLOAT_EQ(balls[i]->speed, 300);
            EXPECT_TRUE(shows(balls[i]->sprite, "enemy_weapon_bomb.png"));
        }
        // Nothing pending any more.
        g->update(kTick, 0, kTank);
        EXPECT_EQ(shots(tbulletBall).size(), size_t(k.count));
        dropGun(g);
    }
}

TEST_F(BossComScatterGunScenario, FractionalCountEndsAtZeroInsteadOfSpinningForEver) {
    BossComScatterGun* g = gun();
    // Taking one off per ball, 2.5 goes to 1.5, 0.5 and then -0.5: three balls, and never exactly
    // zero on the way. The count must still be left at 0, or a later update would find something
    // pending.
    g->setShootBallCount(2.5f);
    g->shootNormal(kTick, kTank);
    EXPECT_FLOAT_EQ(g->getShootBallCount(), 0);
    EXPECT_EQ(shots(tbulletBall).size(), 3u);
    // A negative count adds no ball, so the total stays at three, and it too is reset to 0.
    g->setShootBallCount(-1);
    g->shootNormal(kTick, kTank);
    EXPECT_FLOAT_EQ(g->getShootBallCount(), 0);
    EXPECT_EQ(shots(tbulletBall).size(), 3u);
}

TEST_F(BossComScatterGunScenario, FanOfNineSpreadsTenDegreesApartAndTheSnowBossSlowsAndArmoursIt) {
    struct Case {
        int bossType;
        float damage;
        bool blood;
        float speed;
        const char* frame;
    };
    // The second row is the ball's own damage, speed and look, the same values the column test
    // expects from a boss other than the snow one.
    const Case cases[] = {{tBossXueShan, 7, false, 200, "enemy_weapon_bean.png"},
                          {tBossShaMo, 1, true, 300, "enemy_weapon_bomb.png"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bossType);
        BossComScatterGun* g = gun(k.bossType);
        g->beanSprite->setVisible(true);
        g->shootScatter();
        EXPECT_FALSE(g->beanSprite->isVisible());
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            // Headings run from 135 for the first ball to 215 for the ninth, with the fifth at
            // 175; 180 is straight down.
            EXPECT_FLOAT_EQ(balls[i]->angle, 135 + 10 * float(i));
            EXPECT_TRUE(near(balls[i]->position(), muzzle()));
            EXPECT_EQ(balls[i]->isBlood, k.blood);
            EXPECT_FLOAT_EQ(balls[i]->damage, k.damage);
            EXPECT_NEAR(balls[i]->speed, k.speed, 1e-3);
            EXPECT_TRUE(shows(balls[i]->sprite, k.frame));
        }
        // The fan is not a pending column: the next update adds nothing.
        g->update(kTick, 0, kTank);
        EXPECT_EQ(shots(tbulletBall).size(), 9u);
        dropGun(g);
    }
}

TEST_F(BossComScatterGunScenario, WreckDropsItsIntactLookAndFiresNoMore) {
    BossComScatterGun* g = gun();
    g->setNormalSprite("boss_xueshan_body_1_dirt1.png");
    // A missing table entry gives 0 HP: the first hit that reaches it breaks it, even while closed.
    g->setHP(0);
    EXPECT_TRUE(g->hurt(1));
    EXPECT_FALSE(g->isAlive);
    EXPECT_EQ(g->normalSprite, nullptr);
    // Only the breaking hit returns true. Later hits on the wreck return false, so a caller can
    // react to the break just once.
    EXPECT_FALSE(g->hurt(1));
    // A column is left pending on purpose: neither the update, the direct call nor the fan may
    // fire from a wreck.
    g->setShootBallCount(2);
    g->update(kTick, 0, kTank);
    g->shootNormal(kTick, kTank);
    g->shootScatter();
    EXPECT_TRUE(shots(tbulletBall).empty());
}

TEST_F(BossComScatterGunScenario, ClosedGunKeepsItsHpAndAnOpenOneFlashesTheWholeBoss) {
    BossComScatterGun* g = gun();
    g->setHP(600);
    // Unlike the 0 HP part above, a closed gun with HP left ignores the hit completely: no damage
    // and no flash.
    EXPECT_FALSE(g->hurt(100));
    EXPECT_FLOAT_EQ(g->HP, 600);
    EXPECT_EQ(g->beanSprite->runningActionCount(), 0);
    g->setCanBeHurt(true);
    // False again, but for another reason: the hit counts, 600 - 100 leaves 500, and the gun
    // survives it.
    EXPECT_FALSE(g->hurt(100));
    EXPECT_FLOAT_EQ(g->HP, 500);
    // The gun has a child of its own, so its charge sprite takes the flash.
    EXPECT_GT(g->beanSprite->runningActionCount(), 0);
}

}  // namespace
