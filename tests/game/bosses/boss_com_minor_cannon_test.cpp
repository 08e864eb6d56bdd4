#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_com_minor_cannon.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "tests/game/bosses/gongchang_test_support.h"

namespace {

using ih_test::kTick;

// A laser cannon hanging under a bare boss body at a known place, the tank on the ground below.
class BossComMinorCannonScenario : public ih_test::GongChangWorld {
  protected:
    void SetUp() override {
        GongChangWorld::SetUp();
        carrier = addBareCarrier("game/gongchang.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
    }
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        GongChangWorld::TearDown();
    }
    BossComMinorCannon* cannon(int bossType = tBossGongChang) {
        BossComMinorCannon* c = BossComMinorCannon::create();
        c->setNormalSprite("boss_gongchang_weapon_2.png");
        c->setPosition(kCannonAt);
        c->setPosOffset(kCannonAt);
        c->setFireOffset({0, -40});
        c->setBossType(bossType);
        c->setHP(4000);
        carrier->addChild(c, 0);
        carrier->addPart(c);
        return c;
    }
    Vec2 muzzleNow() const { return carrier->position() + kCannonAt + Vec2(0, -40); }
    float straightLength() const { return std::fabs(std::trunc(muzzleNow().y - foot())); }
    // Moves the body and runs the cannon's frame, as the boss does.
    void carry(BossComMinorCannon* c, Vec2 by, int n = 1) {
        for (int i = 0; i < n; ++i) {
            carrier->setPosition(carrier->position() + by);
            c->update(kTick, 0, tank());
        }
    }

    static constexpr Vec2 kCarrierAt{600, 520};
    static constexpr Vec2 kCannonAt{-100, -130};
    BossBase* carrier = nullptr;
};

TEST_F(BossComMinorCannonScenario, StartsIdleWithAHiddenChargeGlowAndHoldsNoBeam) {
    BossComMinorCannon* c = BossComMinorCannon::create();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->getShootTime(), 0);
    EXPECT_FLOAT_EQ(c->radius, 0);
    EXPECT_FLOAT_EQ(c->HP, 100);
    EXPECT_FALSE(c->getCanBeHurt());
    EXPECT_EQ(c->laser.get(), nullptr);
    ASSERT_NE(c->beanSprite, nullptr);
    EXPECT_EQ(c->beanSprite->parent(), c);
    EXPECT_EQ(c->beanSprite->localZ(), 99);
    EXPECT_FALSE(c->beanSprite->isVisible());
    EXPECT_TRUE(c->beanSprite->showsFrame(eng::SpriteFrameCache::shared().find("enemy_weapon_bean.png")));
    // The intact look sets the hit radius; the glow does not.
    c->setNormalSprite("boss_gongchang_weapon_2.png");
    eng::Size s = c->normalSprite->contentSize();
    EXPECT_FLOAT_EQ(c->radius, (s.width + s.height) / 4);
    EXPECT_EQ(c->normalSprite->anchor(), Vec2(0.5f, 0.5f));
}

TEST_F(BossComMinorCannonScenario, EachShotSetsUpOneHeldBeamFromTheMuzzleDownToTheTanksFoot) {
    // The two factory names carry the same damage in the table; one is changed to tell them apart.
    ih_test::GongChangWorld::DamageOverride both("BothLaser", 123);
    struct Case {
        const char* what;
        int bossType;
        void (*fire)(BossComMinorCannon*, Vec2);
        float time;
        float damage;
    };
    const Case cases[] = {
        {"single, factory", tBossGongChang, [](BossComMinorCannon* c, Vec2 t) { c->shootNormal(kTick, t); },
         1, 200},
        {"timed, factory", tBossGongChang,
         [](BossComMinorCannon* c, Vec2 t) { c->shootForTime(kTick, t, 5); }, 5, 123},
        // Another carrier keeps the beam's own damage.
        {"single, other boss", tBossPingyuan, [](BossComMinorCannon* c, Vec2 t) { c->shootNormal(kTick, t); },
         1, 50},
        {"timed, other boss", tBossPingyuan,
         [](BossComMinorCannon* c, Vec2 t) { c->shootForTime(kTick, t, 2.5f); }, 2.5f, 50},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearShots();
        carrier->parts.clear();
        BossComMinorCannon* c = cannon(k.bossType);
        c->setIsLaserDie(true);
        c->beanSprite->setVisible(true);
        // Aimed anywhere: these two always fire straight down.
        k.fire(c, Vec2(100, 90));
        std::vector<BulletEnemyLaser*> all = beams();
        ASSERT_EQ(all.size(), 1u);
        BulletEnemyLaser* beam = all[0];
        EXPECT_EQ(c->laser.get(), beam);
        EXPECT_TRUE(near(beam->position(), muzzleNow()));
        EXPECT_FLOAT_EQ(beam->angle, 180);
        EXPECT_EQ(beam->owner, oEnemy);
        EXPECT_EQ(beam->getTarget(), c);
        EXPECT_FALSE(c->getIsLaserDie());
        EXPECT_FLOAT_EQ(beam->getDieTime(), k.time);
        EXPECT_FLOAT_EQ(c->getShootTime(), k.time);
        EXPECT_FLOAT_EQ(beam->beamLength, straightLength());
        EXPECT_FLOAT_EQ(beam->fullLength, straightLength());
        EXPECT_FLOAT_EQ(beam->damage, k.damage);
        // The charge glow goes out as the beam leaves.
        EXPECT_FALSE(c->beanSprite->isVisible());
        c->removeFromParent(true);
    }
}

TEST_F(BossComMinorCannonScenario, AimedBeamPointsAtItsTargetButOnlyReachesAsFarAsAStraightOne) {
    BossComMinorCannon* c = cannon();
    const Vec2 target(300, 90);
    c->shootLaser(target, 3);
    std::vector<BulletEnemyLaser*> all = beams();
    ASSERT_EQ(all.size(), 1u);
    BulletEnemyLaser* beam = all[0];
    const float h = boss_shot::headingFromTo(muzzleNow(), target);
    EXPECT_NEAR(beam->angle, h, 1e-3);
    EXPECT_GT(std::fabs(std::remainder(h - 180, 360.0f)), 10);
    EXPECT_FLOAT_EQ(beam->beamLength, straightLength());
    EXPECT_FLOAT_EQ(beam->getDieTime(), 3);
    EXPECT_FLOAT_EQ(c->getShootTime(), 3);
    EXPECT_FLOAT_EQ(beam->damage, 200);
    EXPECT_EQ(c->laser.get(), beam);
}

TEST_F(BossComMinorCannonScenario, HeldBeamRidesWithTheBodyWhileTheShotLastsThenIsLetGo) {
    BossComMinorCannon* c = cannon();
    c->shootNormal(kTick, tank());
    BulletEnemyLaser* beam = c->laser.get();
    ASSERT_NE(beam, nullptr);
    // 59 frames: still inside the one-second shot.
    for (int i = 0; i < 59; ++i) {
        carry(c, {2, 0});
        ASSERT_TRUE(near(beam->position(), muzzleNow())) << i;
    }
    EXPECT_EQ(c->laser.get(), beam);
    EXPECT_NEAR(c->getShootTime(), 1 - 59 * kTick, 1e-4);
    // Past the end of the shot the cannon lets go and the beam stays where it was.
    carry(c, {2, 0}, 2);
    EXPECT_EQ(c->laser.get(), nullptr);
    const Vec2 left = beam->position();
    carry(c, {2, 0}, 5);
    EXPECT_EQ(beam->position(), left);
}

TEST_F(BossComMinorCannonScenario, BeamThatDiesOrStraysFarOffTheFieldIsForgotten) {
    struct Case {
        const char* what;
        void (*spoil)(BulletEnemyLaser*);
        bool forgotten;
        bool carried;
    };
    const Case cases[] = {
        {"spent", [](BulletEnemyLaser* b) { b->isAlive = false; }, true, false},
        {"far off the field", [](BulletEnemyLaser* b) { b->setPosition(-301, 300); }, true, false},
        {"off the field but within the margin", [](BulletEnemyLaser* b) { b->setPosition(-299, 300); }, false,
         true},
        // Out of time but not yet spent by its own frame: neither carried nor forgotten.
        {"out of time", [](BulletEnemyLaser* b) { b->setDieTime(0); }, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearShots();
        carrier->parts.clear();
        BossComMinorCannon* c = cannon();
        c->shootForTime(kTick, tank(), 5);
        BulletEnemyLaser* beam = c->laser.get();
        ASSERT_NE(beam, nullptr);
        k.spoil(beam);
        const Vec2 was = beam->position();
        c->update(kTick, 0, tank());
        EXPECT_EQ(c->laser.get() == nullptr, k.forgotten);
        EXPECT_EQ(beam->position() == was, !k.carried);
        if (k.carried) {
            EXPECT_TRUE(near(beam->position(), muzzleNow()));
        }
        c->removeFromParent(true);
    }
}

TEST_F(BossComMinorCannonScenario, BeamErasedByTheManagerStaysReadableAndFreezesTheCannonUntilTheNextShot) {
    BossComMinorCannon* c = cannon();
    c->shootForTime(kTick, tank(), 5);
    eng::WeakPtr<BulletEnemyLaser> watch(c->laser.get());
    BulletCon::erase(c->laser.get());
    EXPECT_TRUE(c->getIsLaserDie());
    EXPECT_TRUE(shots(tbulletEnemyLaser).empty());
    holdTicks(1);
    // The cannon's own count keeps the erased beam alive; it is neither carried nor let go.
    ASSERT_NE(watch.get(), nullptr);
    EXPECT_EQ(c->laser.get(), watch.get());
    EXPECT_EQ(c->laser->refCount(), 1);
    const Vec2 was = c->laser->position();
    carry(c, {30, 0}, 3);
    EXPECT_EQ(c->laser.get(), watch.get());
    EXPECT_EQ(watch->position(), was);
    // The next shot reads the old beam safely, lets go of it, and clears the mark.
    c->shootNormal(kTick, tank());
    EXPECT_FALSE(c->getIsLaserDie());
    holdTicks(1);
    EXPECT_EQ(watch.get(), nullptr);
    ASSERT_NE(c->laser.get(), nullptr);
    carry(c, {30, 0});
    EXPECT_TRUE(near(c->laser->position(), muzzleNow()));
}

TEST_F(BossComMinorCannonScenario, CountedReferenceIsDroppedOnceTheBeamIsLetGoAndSpent) {
    BossComMinorCannon* c = cannon();
    c->shootNormal(kTick, tank());
    holdTicks(1);
    BulletEnemyLaser* beam = c->laser.get();
    ASSERT_NE(beam, nullptr);
    eng::WeakPtr<BulletEnemyLaser> watch(beam);
    // The manager's list, the field and the cannon.
    EXPECT_EQ(beam->refCount(), 3);
    // The game frame: cannon first, then the projectile pass ages the beam, until it is gone.
    for (int i = 0; i < 90 && watch.get(); ++i) {
        c->update(kTick, 0, tank());
        bulletPass();
        holdTicks(1);
    }
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(c->laser.get(), nullptr);
    EXPECT_TRUE(shots(tbulletEnemyLaser).empty());
}

TEST_F(BossComMinorCannonScenario, NewShotParksTheRunningBeamWithoutFreezingTheNewOne) {
    BossComMinorCannon* c = cannon();
    c->shootForTime(kTick, tank(), 5);
    BulletEnemyLaser* first = c->laser.get();
    ASSERT_NE(first, nullptr);
    c->shootNormal(kTick, tank());
    BulletEnemyLaser* second = c->laser.get();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->position(), Vec2(9999, 9999));
    EXPECT_TRUE(first->isAlive);
    // Detached: when the manager culls it, the cannon is not told its current beam is gone.
    EXPECT_EQ(first->getTarget(), nullptr);
    EXPECT_EQ(second->getTarget(), c);
    bulletPass();
    EXPECT_EQ(beams().size(), 1u);
    EXPECT_FALSE(c->getIsLaserDie());
    carry(c, {5, 0});
    EXPECT_TRUE(near(second->position(), muzzleNow()));
}

TEST_F(BossComMinorCannonScenario, BreakingHitEndsTheHeldBeamAndTheWreckFiresNoMore) {
    BossComMinorCannon* c = cannon();
    c->setCanBeHurt(true);
    c->shootForTime(kTick, tank(), 5);
    c->beanSprite->setVisible(true);
    eng::WeakPtr<BulletEnemyLaser> watch(c->laser.get());
    ASSERT_NE(watch.get(), nullptr);

    EXPECT_FALSE(c->hurt(3999));
    EXPECT_TRUE(watch->isAlive);
    EXPECT_TRUE(c->hurt(1));
    EXPECT_FALSE(c->isAlive);
    EXPECT_EQ(c->normalSprite, nullptr);
    EXPECT_FALSE(c->beanSprite->isVisible());
    // The beam leaves the field at once; the manager's next pass drops it from the list.
    EXPECT_EQ(c->laser.get(), nullptr);
    ASSERT_NE(watch.get(), nullptr);
    EXPECT_FALSE(watch->isAlive);
    EXPECT_EQ(watch->parent(), nullptr);
    bulletPass();
    EXPECT_TRUE(beams().empty());
    holdTicks(1);
    EXPECT_EQ(watch.get(), nullptr);

    EXPECT_FALSE(c->hurt(1));
    const float shootTime = c->getShootTime();
    c->shootNormal(kTick, tank());
    c->shootForTime(kTick, tank(), 5);
    c->shootLaser(tank(), 5);
    c->update(kTick, 0, tank());
    EXPECT_TRUE(beams().empty());
    EXPECT_FLOAT_EQ(c->getShootTime(), shootTime);
}

TEST_F(BossComMinorCannonScenario, HitWhileClosedChangesNothingButAnEmptyTableHpBreaksAtOnce) {
    BossComMinorCannon* c = cannon();
    ASSERT_FALSE(c->getCanBeHurt());
    EXPECT_FALSE(c->hurt(500));
    EXPECT_FLOAT_EQ(c->HP, 4000);
    EXPECT_NE(c->normalSprite, nullptr);
    // A part the table has no HP for.
    c->setHP(0);
    EXPECT_TRUE(c->hurt(1));
    EXPECT_EQ(c->normalSprite, nullptr);
}

TEST_F(BossComMinorCannonScenario, CannonRemovedWithItsBodyLeavesABeamThatRunsOutOnItsOwn) {
    BossComMinorCannon* c = cannon();
    c->shootForTime(kTick, tank(), 0.5f);
    eng::WeakPtr<BulletEnemyLaser> beam(c->laser.get());
    eng::WeakPtr<BossComMinorCannon> gone(c);
    carrier->removeFromParent(true);
    carrier = nullptr;
    holdTicks(1);
    ASSERT_EQ(gone.get(), nullptr);
    ASSERT_NE(beam.get(), nullptr);
    EXPECT_EQ(beam->getTarget(), nullptr);
    // Only the manager and the field hold it now; it times out and is dropped.
    EXPECT_EQ(beam->refCount(), 2);
    for (int i = 0; i < 60 && beam.get(); ++i) {
        bulletPass();
        holdTicks(1);
    }
    EXPECT_EQ(beam.get(), nullptr);
}

TEST_F(BossComMinorCannonScenario, WithoutATankBeamsReachTheBottomOfTheField) {
    BossComMinorCannon* c = cannon();
    Player::current()->removeFromParent(true);
    Player::resetShared();
    EXPECT_FLOAT_EQ(BossComMinorCannon::tankFoot(), 0);
    c->shootNormal(kTick, Vec2(600, 90));
    ASSERT_NE(c->laser.get(), nullptr);
    EXPECT_FLOAT_EQ(c->laser->beamLength, std::trunc(muzzleNow().y));
}

}  // namespace
