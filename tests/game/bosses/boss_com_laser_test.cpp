#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/boss_com_laser.h"
#include "game/bosses/boss_shot.h"
#include "tests/game/bosses/xueshan_test_support.h"

namespace {

using ih_test::kTick;

// A laser emitter on a bare boss body standing at a known place, the tank parked on the ground.
class BossComLaserScenario : public ih_test::SnowWorld {
  protected:
    void SetUp() override {
        SnowWorld::SetUp();
        carrier = addBareCarrier("game/XueShan.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
    }
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        SnowWorld::TearDown();
    }
    BossComLaser* emitter(int bossType = tBossXueShan) {
        BossComLaser* l = BossComLaser::create();
        l->setPosition(kLaserAt);
        l->setPosOffset(kLaserAt);
        l->setBossType(bossType);
        l->setFireOffset({0, 0});
        carrier->addChild(l, 0);
        carrier->addPart(l);
        return l;
    }
    // The emitter's frame, then the projectile pass, as the scene runs them.
    void frames(BossComLaser* l, int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            l->update(kTick, 0, kTank);
            BulletCon::updateAll(kTick, 0, kTank);
        }
    }
    Vec2 muzzle() const { return carrier->position() + kLaserAt; }
    float lengthFor(Vec2 from, float heading) const {
        return std::fabs(std::trunc((from.y - tankFoot()) / std::cos(eng::degToRad(heading))));
    }

    static constexpr Vec2 kCarrierAt{600, 500};
    static constexpr Vec2 kLaserAt{-90, -80};
    BossBase* carrier = nullptr;
};

TEST_F(BossComLaserScenario, StartsWithBothSlotsFreeAndAHiddenChargeSprite) {
    BossComLaser* l = BossComLaser::create();
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->getShootTime(), 0);
    EXPECT_FLOAT_EQ(l->radius, 30);
    EXPECT_FLOAT_EQ(l->HP, 100);
    EXPECT_FALSE(l->getCanBeHurt());
    EXPECT_FALSE(l->laser1);
    EXPECT_FALSE(l->laser2);
    ASSERT_NE(l->beanSprite, nullptr);
    EXPECT_EQ(l->beanSprite->parent(), l);
    EXPECT_EQ(l->beanSprite->localZ(), 99);
    EXPECT_FALSE(l->beanSprite->isVisible());
    EXPECT_TRUE(shows(l->beanSprite, "enemy_weapon_bean.png"));
}

TEST_F(BossComLaserScenario, AimedShotFillsTheFirstSlotThenTheSecondThenFiresNothing) {
    struct Case {
        int bossType;
        float first, second;
    };
    // The snow boss's table has "Laser" but no "NormalLaser", so its second beam does no harm; any
    // other boss keeps the beam's own damage.
    const Case cases[] = {{tBossXueShan, 13, 0}, {tBossShaMo, 50, 50}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bossType);
        eraseAllShots();
        BossComLaser* l = emitter(k.bossType);
        l->beanSprite->setVisible(true);
        const Vec2 target(300, 90);
        const float h = boss_shot::headingFromTo(muzzle(), target);

        l->shootLaser(target, 1.5f);
        EXPECT_FALSE(l->beanSprite->isVisible());
        EXPECT_FLOAT_EQ(l->getShootTime(), 1.5f);
        ASSERT_EQ(beams().size(), 1u);
        BulletEnemyLaser* first = beams()[0];
        EXPECT_EQ(l->laser1.get(), first);
        EXPECT_FALSE(l->laser2);
        EXPECT_TRUE(near(first->position(), muzzle()));
        EXPECT_NEAR(first->angle, h, 1e-3);
        EXPECT_EQ(first->owner, oEnemy);
        EXPECT_EQ(first->getTarget(), l);
        EXPECT_FLOAT_EQ(first->getDieTime(), 1.5f);
        EXPECT_FLOAT_EQ(first->beamLength, lengthFor(muzzle(), h));
        EXPECT_FLOAT_EQ(first->fullLength, first->beamLength);
        EXPECT_FLOAT_EQ(first->damage, k.first);

        l->setIsLaserDie(true);
        l->shootLaser(target, 0.5f);
        EXPECT_FALSE(l->getIsLaserDie());
        ASSERT_EQ(beams().size(), 2u);
        EXPECT_EQ(l->laser1.get(), first);
        EXPECT_EQ(l->laser2.get(), beams()[1]);
        EXPECT_FLOAT_EQ(beams()[1]->damage, k.second);
        EXPECT_FLOAT_EQ(l->getShootTime(), 0.5f);

        // Both slots taken: the shot time is set, but no beam leaves.
        l->shootLaser(target, 2);
        EXPECT_EQ(beams().size(), 2u);
        EXPECT_FLOAT_EQ(l->getShootTime(), 2);
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossComLaserScenario, BeamLengthReachesTheTanksFootAlongItsHeading) {
    const Vec2 from(500, 420);
    const float drop = from.y - tankFoot();
    struct Case {
        float heading;
        float length;
    };
    const Case cases[] = {{180, std::trunc(drop)},
                          {135, std::fabs(std::trunc(drop / std::cos(eng::degToRad(135))))},
                          {225, std::fabs(std::trunc(drop / std::cos(eng::degToRad(225))))},
                          {-150, std::fabs(std::trunc(drop / std::cos(eng::degToRad(-150))))}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        EXPECT_FLOAT_EQ(BossComLaser::beamLengthFor(from, k.heading), k.length);
    }
    // A beam along the ground line would never reach the foot: it gets a long but finite length.
    for (float level : {90.0f, -90.0f, 270.0f}) {
        float len = BossComLaser::beamLengthFor(from, level);
        EXPECT_TRUE(std::isfinite(len)) << level;
        EXPECT_LE(len, 4096) << level;
        EXPECT_GT(len, 2000) << level;
    }
}

TEST_F(BossComLaserScenario, HeldBeamRidesOnTheMuzzleWhileTheShotTimeLastsThenIsLetGo) {
    BossComLaser* l = emitter();
    l->shootLaser({400, 90}, 1);
    eng::WeakPtr<BulletEnemyLaser> beam(l->laser1.get());
    ASSERT_TRUE(beam);
    // The boss moves: the beam goes with the muzzle every frame.
    for (int i = 1; i <= 30; ++i) {
        carrier->setPosition(kCarrierAt + Vec2(4.0f * float(i), -1.0f * float(i)));
        frames(l, 1);
        ASSERT_TRUE(near(beam->position(), muzzle())) << i;
    }
    EXPECT_NEAR(l->getShootTime(), 0.5f, 1e-4);
    // Past its time the slot is free again, and the ended beam leaves without marking the emitter.
    frames(l, 33);
    EXPECT_FALSE(l->laser1);
    EXPECT_TRUE(beams().empty());
    EXPECT_FALSE(l->getIsLaserDie());
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(beam);
    // So the next aimed shot is a first-slot beam again.
    l->shootLaser({400, 90}, 1);
    ASSERT_TRUE(l->laser1);
    EXPECT_FALSE(l->laser2);
    EXPECT_FLOAT_EQ(l->laser1->damage, 13);
}

TEST_F(BossComLaserScenario, FollowingLetsGoOfBeamsThatLeftTheFieldOrAreSpent) {
    struct Case {
        const char* what;
        void (*spoil)(BulletEnemyLaser*);
        bool kept;
        bool moved;
    };
    const Case cases[] = {
        {"healthy", [](BulletEnemyLaser*) {}, true, true},
        {"left the field", [](BulletEnemyLaser* b) { b->setPosition(-400, 300); }, false, false},
        {"just inside the grown field", [](BulletEnemyLaser* b) { b->setPosition(-290, 300); }, true, true},
        {"not alive", [](BulletEnemyLaser* b) { b->isAlive = false; }, false, false},
        // Its time is up but the emitter's is not: held where it is until the emitter's time ends.
        {"out of time", [](BulletEnemyLaser* b) { b->setDieTime(0); }, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        eraseAllShots();
        BossComLaser* l = emitter();
        l->shootLaser({400, 90}, 1);
        BulletEnemyLaser* b = l->laser1.get();
        ASSERT_NE(b, nullptr);
        k.spoil(b);
        Vec2 before = b->position();
        carrier->setPosition(kCarrierAt + Vec2(20, 0));
        l->update(kTick, 0, kTank);
        EXPECT_EQ(l->laser1.get() == b, k.kept);
        EXPECT_TRUE(near(b->position(), k.moved ? muzzle() : before));
        if (!k.kept) {
            EXPECT_EQ(b->getTarget(), nullptr);
        }
        carrier->setPosition(kCarrierAt);
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossComLaserScenario, WhileItsBeamsAreMarkedGoneTheEmitterNeitherMovesNorLetsGoOfThem) {
    BossComLaser* l = emitter();
    l->shootLaser({400, 90}, 1);
    BulletEnemyLaser* b = l->laser1.get();
    l->setIsLaserDie(true);
    carrier->setPosition(kCarrierAt + Vec2(50, 0));
    l->update(kTick, 0, kTank);
    EXPECT_EQ(l->laser1.get(), b);
    EXPECT_TRUE(near(b->position(), kCarrierAt + kLaserAt));
    // Not even past its time.
    l->setShootTime(-1);
    l->update(kTick, 0, kTank);
    EXPECT_EQ(l->laser1.get(), b);
}

TEST_F(BossComLaserScenario, CountedReferenceKeepsAnErasedBeamValidUntilTheEmitterLetsGoOfIt) {
    BossComLaser* l = emitter();
    l->shootLaser({400, 90}, 1);
    eng::WeakPtr<BulletEnemyLaser> beam(l->laser1.get());
    // The bomb skill parks enemy beams; the next pass erases the parked one.
    beam->setPosition(kParked);
    BulletCon::updateAll(kTick, 0, kTank);
    EXPECT_FALSE(listed(beam.get()));
    EXPECT_EQ(beam->parent(), nullptr);
    EXPECT_TRUE(l->getIsLaserDie());
    eng::AutoreleasePool::drain();
    // Off every list and off the field, but the emitter's pointer is still good.
    ASSERT_TRUE(beam);
    EXPECT_EQ(l->laser1.get(), beam.get());
    EXPECT_EQ(beam->refCount(), 1);

    // The emitter lets go of a beam that is gone, which frees its slot and the beam.
    l->update(kTick, 0, kTank);
    EXPECT_FALSE(l->laser1);
    EXPECT_FALSE(beam);
    l->shootLaser({400, 90}, 1);
    ASSERT_TRUE(l->laser1);
    EXPECT_FALSE(l->laser2);
    EXPECT_FLOAT_EQ(l->laser1->damage, 13);
    EXPECT_FALSE(l->getIsLaserDie());
}

TEST_F(BossComLaserScenario, BreakingHitTakesTheBeamsWithItAndTheWreckOnlyHidesItsChargeSprite) {
    BossComLaser* l = emitter();
    l->setNormalSprite("boss_xueshan_body_1_dirt1.png");
    l->setCanBeHurt(true);
    l->setHP(40);
    l->shootLaser({400, 90}, 1);
    l->shootLaser({800, 90}, 1);
    eng::WeakPtr<BulletEnemyLaser> a(l->laser1.get()), b(l->laser2.get());
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(l->hurt(39));
    EXPECT_TRUE(l->laser1 && l->laser2);
    EXPECT_TRUE(l->hurt(1));
    EXPECT_FALSE(l->isAlive);
    EXPECT_EQ(l->normalSprite, nullptr);
    EXPECT_FALSE(l->laser1);
    EXPECT_FALSE(l->laser2);
    EXPECT_TRUE(near(a->position(), kParked));
    EXPECT_TRUE(near(b->position(), kParked));
    // The next pass clears them off the field.
    BulletCon::updateAll(kTick, 0, kTank);
    EXPECT_TRUE(beams().empty());
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(a || b);

    l->beanSprite->setVisible(true);
    l->update(kTick, 0, kTank);
    EXPECT_FALSE(l->beanSprite->isVisible());
    l->shootLaser({400, 90}, 1);
    l->shootLaserScatter(180, 1);
    l->shootLaserForAngle(180, 1);
    EXPECT_TRUE(beams().empty());
    EXPECT_FALSE(l->laser1 || l->laser2);
}

TEST_F(BossComLaserScenario, BeamOutlivingItsEmitterNodeEndsWithoutTouchingIt) {
    BossComLaser* l = emitter();
    l->shootLaser({400, 90}, 1);
    eng::WeakPtr<BulletEnemyLaser> beam(l->laser1.get());
    // The boss goes (its death sequence ends) while the beam still runs.
    carrier->removeFromParent(true);
    carrier->parts.clear();
    carrier = nullptr;
    eng::AutoreleasePool::drain();
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->getTarget(), nullptr);
    // It runs out its time and is erased like any other beam.
    for (int i = 0; i < 70; ++i) BulletCon::updateAll(kTick, 0, kTank);
    EXPECT_TRUE(beams().empty());
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(beam);
}

TEST_F(BossComLaserScenario, FanBeamReplacesTheFirstSlotAndTheOldOneRunsOnByItself) {
    BossComLaser* l = emitter();
    l->beanSprite->setVisible(true);
    l->shootLaserScatter(150, 0.5f);
    EXPECT_FALSE(l->beanSprite->isVisible());
    BulletEnemyLaser* old = l->laser1.get();
    ASSERT_NE(old, nullptr);
    EXPECT_NEAR(old->angle, 150, 1e-3);
    // No damage entry: the beam's own.
    EXPECT_FLOAT_EQ(old->damage, 50);
    EXPECT_FLOAT_EQ(old->beamLength, lengthFor(muzzle(), 150));
    frames(l, 6);

    l->shootLaserScatter(210, 1);
    BulletEnemyLaser* fresh = l->laser1.get();
    ASSERT_NE(fresh, old);
    EXPECT_FALSE(l->laser2);
    EXPECT_FLOAT_EQ(l->getShootTime(), 1);
    EXPECT_TRUE(old->isAlive && listed(old));
    EXPECT_EQ(old->getTarget(), nullptr);
    EXPECT_EQ(fresh->getTarget(), l);

    // The boss moves on: the new beam goes with it, the old stays where it was until its time ends,
    // and its end does not stop the new one from following.
    const Vec2 oldAt = old->position();
    eng::WeakPtr<BulletEnemyLaser> oldBeam(old);
    int oldFrames = 0;
    for (int i = 1; i <= 50; ++i) {
        carrier->setPosition(kCarrierAt + Vec2(2.0f * float(i), 0));
        frames(l, 1);
        ASSERT_TRUE(near(fresh->position(), muzzle())) << i;
        if (oldBeam && listed(oldBeam.get()) && oldBeam->isAlive) {
            ++oldFrames;
            EXPECT_TRUE(near(oldBeam->position(), oldAt)) << i;
        }
    }
    // It ran out the rest of its half second and was erased.
    EXPECT_NEAR(oldFrames, 24, 1);
    EXPECT_FALSE(oldBeam && listed(oldBeam.get()));
    EXPECT_FALSE(l->getIsLaserDie());
}

TEST_F(BossComLaserScenario, AngledShotTakesTheSecondSlotAndReplacesALiveSecondBeam) {
    BossComLaser* l = emitter(tBossShaMo);
    l->shootLaserForAngle(160, 1);
    BulletEnemyLaser* first = l->laser1.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(l->laser2);
    EXPECT_FLOAT_EQ(l->getShootTime(), 1.4f);
    EXPECT_NEAR(first->angle, 160, 1e-3);
    EXPECT_FLOAT_EQ(first->damage, 150);
    EXPECT_FLOAT_EQ(first->getDieTime(), 1);
    EXPECT_FLOAT_EQ(first->beamLength, lengthFor(muzzle(), 160));

    l->shootLaserForAngle(200, 2);
    BulletEnemyLaser* second = l->laser2.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(l->laser1.get(), first);
    EXPECT_FLOAT_EQ(l->getShootTime(), 2.4f);
    EXPECT_FLOAT_EQ(second->damage, 150);

    // A live second beam is parked and replaced; the first stays.
    l->shootLaserForAngle(190, 1);
    BulletEnemyLaser* third = l->laser2.get();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    EXPECT_EQ(l->laser1.get(), first);
    EXPECT_TRUE(near(second->position(), kParked));
    EXPECT_EQ(beams().size(), 3u);
    // The parked one's removal leaves the emitter aiming the two it holds.
    carrier->setPosition(kCarrierAt + Vec2(30, 0));
    frames(l, 1);
    EXPECT_FALSE(listed(second));
    EXPECT_FALSE(l->getIsLaserDie());
    frames(l, 1);
    EXPECT_TRUE(near(first->position(), muzzle()));
    EXPECT_TRUE(near(third->position(), muzzle()));

    // A second beam that is spent but still held keeps the slot: nothing is fired.
    third->isAlive = false;
    l->shootLaserForAngle(170, 1);
    EXPECT_EQ(l->laser2.get(), third);
    EXPECT_EQ(beams().size(), 2u);
    EXPECT_FLOAT_EQ(l->getShootTime(), 1.4f - 2 * kTick);
}

TEST_F(BossComLaserScenario, AngledShotStartsAfreshWhenItsBeamsAreMarkedGone) {
    BossComLaser* l = emitter(tBossShaMo);
    l->shootLaserForAngle(160, 1);
    l->shootLaserForAngle(200, 1);
    ASSERT_TRUE(l->laser1 && l->laser2);
    l->setIsLaserDie(true);
    l->shootLaserForAngle(180, 1);
    ASSERT_TRUE(l->laser1);
    EXPECT_FALSE(l->laser2);
    EXPECT_NEAR(l->laser1->angle, 180, 1e-3);
    EXPECT_EQ(beams().size(), 3u);
    // Aimed shots of another boss keep the beam's own damage.
    eraseAllShots();
    BossComLaser* snow = emitter(tBossXueShan);
    snow->shootLaserForAngle(180, 1);
    ASSERT_TRUE(snow->laser1);
    EXPECT_FLOAT_EQ(snow->laser1->damage, 50);
}

}  // namespace
