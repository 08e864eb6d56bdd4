/*
 * Checks three weapon parts, a mixed gun, a rocket cannon and a main cannon, on a plain boss body,
 * so their shoot calls run without a boss's own timers or states. The fixture stands the carrier
 * at (900, 500) and mount() hangs a part on it at a fixed offset, so the expected muzzle is the
 * sum of the two. A test calls a shoot method directly, then reads the new bullets back by type
 * and compares place, heading, damage, owner or aim point. Bullets collect in the shared BulletCon
 * list, so tests that fire in rounds clear it in between.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/random_engine.h"
#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_com_haibin_main_cannon.h"
#include "game/bosses/boss_com_mix_gun.h"
#include "game/bosses/boss_com_rocket_cannon.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "tests/game/bosses/boss_test_support.h"

namespace {

using ih_test::kTick;

// The seaside parts on a bare boss body standing at a known place, the tank on the ground.
class BossHaiBianPartsScenario : public ih_test::BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        carrier = addBareCarrier("game/haibian.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
        ASSERT_NE(Player::current(), nullptr);
    }
    void TearDown() override {
        // The random engine is shared, so a seed set by the mixed gun test would otherwise carry
        // over into later tests.
        Common::RandomEngine::ClearSeed();
        // TearDown also runs when an assertion in SetUp fails, and the carrier can still be null
        // then.
        if (carrier) carrier->removeFromParent(true);
        BossWorld::TearDown();
    }
    // Sets the node position and the stored offset to the same point, then registers the part
    // twice, as a child node and in the carrier's parts list. Taking a part off again therefore
    // means undoing both. The boss type picks the damage table that the part's shots use, which
    // the rocket test relies on. The pointer comes back with its concrete type so the caller can
    // reach that part's shoot methods.
    template <class T>
    T* mount(T* part, Vec2 at, int bossType = tBossHaiBian) {
        part->setPosition(at);
        part->setPosOffset(at);
        part->setBossType(bossType);
        carrier->addChild(part, 0);
        carrier->addPart(part);
        return part;
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    // Gives null for a bullet of another class.
    static BulletEnemyTrack* missile(BulletBase* b) { return dynamic_cast<BulletEnemyTrack*>(b); }

    static constexpr Vec2 kCarrierAt{900, 500};
    static constexpr Vec2 kGunAt{100, 85};
    static constexpr Vec2 kRocketAt{-100, -70};
    static constexpr Vec2 kCannonAt{15, -75};
    BossBase* carrier = nullptr;
};

TEST_F(BossHaiBianPartsScenario, PartsStartWithTheirDefaultsAndNoIntactLook) {
    struct Case {
        const char* what;
        BossComponentBase* part;
        float interval, last;
    };
    BossComMixGun* gun = BossComMixGun::create();
    BossComRocketCannon* rockets = BossComRocketCannon::create();
    BossComHaiBinMainCannon* cannon = BossComHaiBinMainCannon::create();
    // The interval and last shot time are read here through the concrete types, because the loop
    // below holds just base pointers.
    const Case cases[] = {
        {"mixed gun", gun, gun->getShootInterval(), gun->getShootLastTime()},
        {"rocket cannon", rockets, rockets->getShootInterval(), rockets->getShootLastTime()},
        {"main cannon", cannon, cannon->getShootInterval(), cannon->getShootLastTime()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.part, nullptr);
        EXPECT_FLOAT_EQ(c.part->radius, 40);
        EXPECT_FLOAT_EQ(c.part->HP, 100);
        EXPECT_FALSE(c.part->getCanBeHurt());
        EXPECT_TRUE(c.part->isAlive);
        EXPECT_EQ(c.part->getFireOffset(), Vec2());
        EXPECT_FLOAT_EQ(c.interval, 0);
        EXPECT_FLOAT_EQ(c.last, 0);
        EXPECT_EQ(c.part->normalSprite, nullptr);
        EXPECT_EQ(c.part->brokenSprite, nullptr);
    }
    // The cannon's charge glow waits hidden over everything else the part draws.
    ASSERT_NE(cannon->beanSprite, nullptr);
    EXPECT_EQ(cannon->beanSprite->parent(), cannon);
    EXPECT_EQ(cannon->beanSprite->localZ(), 99);
    EXPECT_FALSE(cannon->beanSprite->isVisible());
    EXPECT_TRUE(
        cannon->beanSprite->showsFrame(eng::SpriteFrameCache::shared().find("enemy_weapon_bean.png")));

    gun->setShootInterval(3);
    gun->setShootLastTime(0.5f);
    EXPECT_FLOAT_EQ(gun->getShootInterval(), 3);
    EXPECT_FLOAT_EQ(gun->getShootLastTime(), 0.5f);
    cannon->setShootInterval(1);
    EXPECT_FLOAT_EQ(cannon->getShootInterval(), 1);
}

TEST_F(BossHaiBianPartsScenario, MixShotIsTwoToFourShootableBallsThenOneOrTwoBeansTwentyDegreesLeft) {
    BossComMixGun* gun = mount(BossComMixGun::create(), kGunAt);
    const Vec2 target(300, 90);
    // The muzzle is (900 + 100, 500 + 85) = (1000, 585).
    const Vec2 m = kCarrierAt + kGunAt;
    const float d = boss_shot::headingFromTo(m, target);
    const Vec2 line = boss_shot::along(d);
    std::set<std::pair<int, int>> seen;
    // Fixed seeds make the run repeatable while still spreading the random counts. The list is
    // emptied for each seed, so the sizes below belong to a single shot.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Common::RandomEngine::SetSeed(seed);
        BulletCon::clearAll();
        gun->mixShoot(kTick, target);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        // The least is 2 + 1 balls and the most is 4 + 2.
        ASSERT_GE(balls.size(), 3u);
        ASSERT_LE(balls.size(), 6u);
        // The shootable line comes first; each line starts with its farthest ball.
        int shootable = 0;
        while (shootable < int(balls.size()) && balls[size_t(shootable)]->isBlood) ++shootable;
        const int beans = int(balls.size()) - shootable;
        ASSERT_GE(shootable, 2);
        ASSERT_LE(shootable, 4);
        ASSERT_GE(beans, 1);
        ASSERT_LE(beans, 2);
        seen.insert({shootable, beans});
        for (int i = 0; i < int(balls.size()); ++i) {
            BulletBase* b = balls[size_t(i)];
            const bool first = i < shootable;
            // k counts down to 1 within each line. With 3 shootable balls and 2 beans, i = 0, 1, 2
            // gives k = 3, 2, 1 and i = 3, 4 gives k = 2, 1.
            const int k = first ? shootable - i : beans - (i - shootable);
            // Balls stand 50 apart, so k = 3, 2, 1 means 100, 50 and 0 from the muzzle. Both lines
            // are laid out along the heading to the target; the beans differ in the heading they
            // fly, not in where they start.
            EXPECT_TRUE(near(b->position(), m + line * (50.0f * float(k - 1)), 1e-2f)) << i;
            EXPECT_NEAR(b->angle, first ? d : d - 20, 1e-3) << i;
            EXPECT_EQ(b->isBlood, first) << i;
            EXPECT_FLOAT_EQ(b->damage, 37) << i;
            EXPECT_EQ(b->owner, oEnemy);
        }
    }
    // Every mix of the two draws turns up.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(BossHaiBianPartsScenario, RocketSalvoRisesFromThreeTubesAndHomesOnTheTankOfTheMoment) {
    struct Case {
        int bossType;
        float damage;
    };
    // "Rocket" belongs to the seaside table; any other carrier leaves the missile's own damage.
    const float ownDamage = [] {
        eng::RefPtr<BulletBase> probe(BulletCon::spawnBullet(tbulletEnemyTrack, {0, 0}, 0, oEnemy));
        float v = probe ? probe->damage : -1;
        BulletCon::clearAll();
        return v;
    }();
    // If the two values were equal, the second case could not tell the missile's own damage from
    // the table's.
    ASSERT_NE(ownDamage, 40);
    const Case cases[] = {{tBossHaiBian, 40}, {tBossConglin, ownDamage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossType);
        BulletCon::clearAll();
        BossComRocketCannon* rc = mount(BossComRocketCannon::create(), kRocketAt, c.bossType);
        // The argument is not where they go: the tank is.
        rc->rocketShoot(kTick, {1, 1});
        std::vector<BulletBase*> ms = shots(tbulletEnemyTrack);
        ASSERT_EQ(ms.size(), 3u);
        const Vec2 m = kCarrierAt + kRocketAt;
        // The muzzle is (800, 430), so the missiles start at heights 520, 490 and 460, the highest
        // one first in the list.
        const float rise[] = {90, 60, 30};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            BulletEnemyTrack* t = missile(ms[i]);
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(near(t->position(), m + Vec2(0, rise[i])));
            EXPECT_FLOAT_EQ(t->angle, -45);
            EXPECT_FLOAT_EQ(t->getDelayTime(), 0.5f);
            EXPECT_EQ(t->getDes(), tankPoint());
            EXPECT_FALSE(t->getDir());
            EXPECT_FLOAT_EQ(t->damage, c.damage);
            EXPECT_EQ(t->owner, oEnemy);
        }
        // Undoes both halves of mount(), so the next round starts with a carrier that has no
        // parts.
        rc->removeFromParent(true);
        carrier->parts.clear();
    }
    // With no tank left in the game the salvo goes for the point it was handed.
    BulletCon::clearAll();
    BossComRocketCannon* rc = mount(BossComRocketCannon::create(), kRocketAt);
    // The tank has to leave the scene and the shared pointer has to be reset as well, so that the
    // cannon finds no tank to aim at.
    if (Player* tank = Player::current()) tank->removeFromParent(true);
    Player::resetShared();
    rc->rocketShoot(kTick, {321, 90});
    for (BulletBase* b : shots(tbulletEnemyTrack)) EXPECT_EQ(missile(b)->getDes(), Vec2(321, 90));
}

TEST_F(BossHaiBianPartsScenario, MainCannonBombFallsArmedAndSplitsAtTheGround) {
    BossComHaiBinMainCannon* c = mount(BossComHaiBinMainCannon::create(), kCannonAt);
    c->bombShoot(kTick, {100, 90});
    std::vector<BulletBase*> bombs = shots(tbulletVerticalBomb);
    ASSERT_EQ(bombs.size(), 1u);
    auto* bomb = dynamic_cast<BulletVerticalBomb*>(bombs[0]);
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(near(bomb->position(), kCarrierAt + kCannonAt));
    // The heading is straight down although the target (100, 90) lies far to the left: the bomb
    // ignores the point it is given.
    EXPECT_FLOAT_EQ(bomb->angle, 180);
    EXPECT_FLOAT_EQ(bomb->damage, 50);
    EXPECT_TRUE(bomb->armed);
    EXPECT_EQ(bomb->owner, oEnemy);
    // Armed, it bursts into two free balls where it lands.
    bomb->chufa();
    EXPECT_EQ(shots(tbulletFreeBall).size(), 2u);
}

TEST_F(BossHaiBianPartsScenario, MainCannonMissileLeavesUpLeftForItsAimPoint) {
    BossComHaiBinMainCannon* c = mount(BossComHaiBinMainCannon::create(), kCannonAt);
    const Vec2 aim(250, 90);
    c->trackShoot(kTick, aim);
    std::vector<BulletBase*> ms = shots(tbulletEnemyTrack);
    ASSERT_EQ(ms.size(), 1u);
    BulletEnemyTrack* t = missile(ms[0]);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(near(t->position(), kCarrierAt + kCannonAt));
    EXPECT_FLOAT_EQ(t->angle, -45);
    EXPECT_FLOAT_EQ(t->damage, 30);
    EXPECT_FLOAT_EQ(t->getDelayTime(), 0.25f);
    // Unlike the rocket salvo, this missile keeps the point passed in, even with a tank in the
    // game.
    EXPECT_EQ(t->getDes(), aim);
    EXPECT_FALSE(t->getDir());
}

TEST_F(BossHaiBianPartsScenario, FlowerBombGoesForTheTankWhateverItIsHandedAndPutsOutTheCharge) {
    BossComHaiBinMainCannon* c = mount(BossComHaiBinMainCannon::create(), kCannonAt);
    // No boss runs here to light the glow, so the test does it by hand; that it is dark afterwards
    // is then the work of flowerShoot().
    c->beanSprite->setVisible(true);
    c->flowerShoot(kTick, {1300, 700});
    EXPECT_FALSE(c->beanSprite->isVisible());
    std::vector<BulletBase*> fs = shots(tbulletFlowerBomb);
    ASSERT_EQ(fs.size(), 1u);
    const Vec2 m = kCarrierAt + kCannonAt;
    EXPECT_TRUE(near(fs[0]->position(), m));
    EXPECT_NEAR(fs[0]->angle, boss_shot::headingFromTo(m, tankPoint()), 1e-3);
    EXPECT_FLOAT_EQ(fs[0]->damage, 40);
    EXPECT_FLOAT_EQ(fs[0]->HP, 150);
    EXPECT_EQ(fs[0]->owner, oEnemy);
}

TEST_F(BossHaiBianPartsScenario, BrokenPartsStillFireWhenTheirBossAsks) {
    BossComMixGun* gun = mount(BossComMixGun::create(), kGunAt);
    BossComRocketCannon* rc = mount(BossComRocketCannon::create(), kRocketAt);
    BossComHaiBinMainCannon* c = mount(BossComHaiBinMainCannon::create(), kCannonAt);
    // The shoot methods do not look at isAlive. Keeping a broken part silent is up to the boss
    // that calls them. A hit of 1000 is well over the default 100 HP, so it breaks each part at
    // once.
    for (BossComponentBase* p : {static_cast<BossComponentBase*>(gun), static_cast<BossComponentBase*>(rc),
                                 static_cast<BossComponentBase*>(c)}) {
        p->setCanBeHurt(true);
        EXPECT_TRUE(p->hurt(1000));
        EXPECT_FALSE(p->isAlive);
    }
    gun->mixShoot(kTick, {300, 90});
    rc->rocketShoot(kTick, {300, 90});
    c->bombShoot(kTick, {300, 90});
    c->trackShoot(kTick, {300, 90});
    c->flowerShoot(kTick, {300, 90});
    EXPECT_GE(shots(tbulletBall).size(), 3u);
    // Three rockets from the salvo plus the main cannon's one missile.
    EXPECT_EQ(shots(tbulletEnemyTrack).size(), 4u);
    EXPECT_EQ(shots(tbulletVerticalBomb).size(), 1u);
    EXPECT_EQ(shots(tbulletFlowerBomb).size(), 1u);
}

TEST_F(BossHaiBianPartsScenario, HitsCountOnlyOnceTheBossOpensThePartAndBreakItJustOnce) {
    BossComMixGun* gun = mount(BossComMixGun::create(), kGunAt);
    gun->setHP(900);
    // hurt() returns true just for the hit that breaks the part. A closed part keeps its 900 HP;
    // once open, 500 leaves 400 and returns false, the next 400 breaks it and returns true, and a
    // hit on the wreck returns false again.
    EXPECT_FALSE(gun->hurt(500));
    EXPECT_FLOAT_EQ(gun->HP, 900);
    gun->setCanBeHurt(true);
    EXPECT_FALSE(gun->hurt(500));
    EXPECT_FLOAT_EQ(gun->HP, 400);
    EXPECT_TRUE(gun->hurt(400));
    EXPECT_FALSE(gun->isAlive);
    EXPECT_FALSE(gun->hurt(400));
    // A part missing from the HP table stands at 0 and breaks on its first hit, hurtable or not.
    BossComRocketCannon* rc = mount(BossComRocketCannon::create(), kRocketAt);
    rc->setHP(0);
    EXPECT_TRUE(rc->hurt(1));
}

}  // namespace
