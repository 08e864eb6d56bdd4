/*
 * Exercises the turbine, rocket pod, main cannon and laser emitter one at a time on a plain
 * carrier, so that no boss schedule interferes. A test mounts a part, calls one of its firing
 * methods, and reads the resulting shots back from the shared bullet list, checking position,
 * heading, damage and life. The laser tests also step frames, because an emitter keeps steering
 * its beams after firing: it follows them, splits them into a prism, and lets them go. The shot
 * list is global and the carrier outlives each loop pass, so looping cases erase the shots and
 * unmount the old part before they start over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bosses/boss_com_hj_laser.h"
#include "game/bosses/boss_com_hs_main_cannon.h"
#include "game/bosses/boss_com_rocket.h"
#include "game/bosses/boss_com_turbine.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_enemy_track.h"
#include "tests/game/bosses/huoshan_test_support.h"

namespace {

using ih_test::kTick;

// The volcano boss's parts on a bare body standing at a known place, the tank parked on the ground.
class BossHuoShanPartsScenario : public ih_test::VolcanoWorld {
  protected:
    // The base world has to be up before a carrier can be placed in it. If the carrier is missing,
    // the fatal assertion makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        VolcanoWorld::SetUp();
        carrier = addBareCarrier("game/huoshan.plist", kCarrierAt);
        ASSERT_NE(carrier, nullptr);
    }
    // The null check covers a SetUp that failed before the carrier existed. The carrier goes
    // first, while the world it stands in is still there.
    void TearDown() override {
        if (carrier) carrier->removeFromParent(true);
        VolcanoWorld::TearDown();
    }
    // A part is registered twice: as a child node, which places it relative to the carrier, and in
    // the carrier's part list. A test that mounts several parts in turn has to undo both, with
    // removeFromParent and parts.clear(), or old parts stay behind in the list.
    template <class T>
    T* mountPart(Vec2 at, int bossType = tBossHuoShan, Vec2 fire = {0, 0}) {
        T* p = T::create();
        p->setPosition(at);
        p->setPosOffset(at);
        p->setBossType(bossType);
        p->setFireOffset(fire);
        carrier->addChild(p, 9);
        carrier->addPart(p);
        return p;
    }
    BossComHJLaser* emitter(int bossType = tBossHuoShan) {
        return mountPart<BossComHJLaser>(kLaserAt, bossType, kSideMuzzle);
    }
    // The emitter's frame, then the projectile pass, as the scene runs them.
    void laserFrames(BossComHJLaser* l, int n) {
        // Within one pass the emitter moves or creates its beams before the bullet pass ages them.
        // A beam born in update() has therefore already lost one kTick when the pass ends, which
        // the prism test accounts for.
        for (int i = 0; i < n; ++i) {
            tick();
            l->update(kTick, 0, kTank);
            BulletCon::updateAll(kTick, 0, kTank);
        }
    }
    // Adds three offsets: carrier in the world, part on the carrier, muzzle on the part. For the
    // emitter that gives (600, 560) + (-200, 64) + (0, -40) = (400, 584). The sum follows the
    // carrier, so it must be taken again after every move.
    Vec2 muzzleOf(BossComponentBase* p) const {
        return carrier->position() + p->position() + p->getFireOffset();
    }
    // Breaks a part through its own hit rule.
    static void breakPart(BossComponentBase* p) {
        // Parts start out immune, so the flag has to be raised before the hit counts. The cast
        // drops any fraction of HP and the added 1 makes up for it: 100 HP takes a hit of 101.
        p->setCanBeHurt(true);
        ASSERT_TRUE(p->hurt(int(p->HP) + 1));
    }

    static constexpr Vec2 kCarrierAt{600, 560};
    // Mount point and muzzle match those of the left side laser on the full boss.
    static constexpr Vec2 kLaserAt{-200, 64};
    static constexpr Vec2 kSideMuzzle{0, -40};
    BossBase* carrier = nullptr;
};

TEST_F(BossHuoShanPartsScenario, PartsStartWithTheirRadiiKeptFieldsAndHiddenChargeSprites) {
    // These parts are never mounted, so the smart pointers are what keeps them alive through the
    // test.
    eng::RefPtr<BossComTurBine> turbine(BossComTurBine::create());
    eng::RefPtr<BossComRocket> rocket(BossComRocket::create());
    eng::RefPtr<BossComHSMainCannon> cannon(BossComHSMainCannon::create());
    eng::RefPtr<BossComHJLaser> laser(BossComHJLaser::create());
    for (BossComponentBase* p :
         std::vector<BossComponentBase*>{turbine.get(), rocket.get(), cannon.get(), laser.get()}) {
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->radius, 40);
        EXPECT_FLOAT_EQ(p->HP, 100);
        EXPECT_FALSE(p->getCanBeHurt());
        EXPECT_TRUE(p->isAlive);
        EXPECT_EQ(p->getFireOffset(), Vec2(0, 0));
    }
    EXPECT_FLOAT_EQ(turbine->getShootInterval(), 0);
    EXPECT_FLOAT_EQ(turbine->getShootLastTime(), 0);
    EXPECT_FALSE(rocket->getDir());
    EXPECT_FALSE(laser->getIsPrism());
    EXPECT_FALSE(laser->getNormalOrReal());
    // On the assembled boss this field reads as the laser's own HP; the huge value belongs to a
    // bare laser.
    EXPECT_FLOAT_EQ(laser->getNextLaserHp(), 1.0e12f);
    EXPECT_FLOAT_EQ(laser->getShootTime(), 0);
    EXPECT_FALSE(laser->mainLaser || laser->prismLaser1 || laser->prismLaser2 || laser->prismLaser3);
    for (eng::Sprite* bean : {cannon->beanSprite, laser->beanSprite}) {
        ASSERT_NE(bean, nullptr);
        EXPECT_FALSE(bean->isVisible());
        EXPECT_EQ(bean->localZ(), 99);
        EXPECT_TRUE(shows(bean, "enemy_weapon_bean.png"));
    }
    // A side laser's pod look sets its hit radius from its size.
    laser->setNormalSprite("boss_huoshan_body2.png", true);
    ASSERT_NE(laser->normalSprite, nullptr);
    EXPECT_TRUE(laser->normalSprite->isFlippedX());
    eng::Size s = laser->normalSprite->contentSize();
    // This is the mean of half the width and half the height: a pod of 80 by 40 would get (80 +
    // 40) / 4 = 30. It replaces the default radius of 40.
    EXPECT_FLOAT_EQ(laser->radius, (s.width + s.height) / 4);
}

// One call to scatterShoot makes one complete line at once, so no frames need to pass before the
// balls are counted.
TEST_F(BossHuoShanPartsScenario, TurbineThrowsSevenShootableBallsInALineAlongTheHeading) {
    BossComTurBine* t = mountPart<BossComTurBine>({110, 49});
    // Both signs matter: on the full boss the right turbine sweeps through positive headings and
    // the left one through negative ones.
    for (float heading : {120.0f, 180.0f, -240.0f}) {
        SCOPED_TRACE(heading);
        eraseAllShots();
        t->scatterShoot(kTick, kTank, heading);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 7u);
        const Vec2 m = muzzleOf(t);
        for (size_t i = 0; i < 7; ++i) {
            // The farthest ball leaves first.
            float d = 120 - 20 * float(i);
            // The offset runs from 120 at i = 0 down to 0 at i = 6, so the last ball of a line
            // sits exactly on the muzzle. The full boss's fan tests rely on this to tell which
            // turbine fired.
            EXPECT_TRUE(near(balls[i]->position(), m + boss_shot::along(heading) * d, 1e-2f)) << i;
            // The heading is stored as given: -240 stays -240 and is not folded to 120, though
            // both point the same way.
            EXPECT_FLOAT_EQ(balls[i]->angle, heading);
            EXPECT_FLOAT_EQ(balls[i]->damage, 30);
            EXPECT_TRUE(balls[i]->isBlood);
            EXPECT_EQ(balls[i]->owner, oEnemy);
        }
    }
}

// Covers two independent choices: the side flag sets the launch heading, and the carrier's type
// decides whether the missile's damage is replaced.
TEST_F(BossHuoShanPartsScenario, RocketPodLaunchesOneMissileOutToItsSideTowardTheAimPoint) {
    struct Case {
        bool dir;
        int bossType;
        float heading;
        bool volcanoDamage;
    };
    const Case cases[] = {
        {true, tBossHuoShan, 45, true}, {false, tBossHuoShan, -45, true}, {true, tBossPingyuan, 45, false}};
    // Measures the missile's default damage from a plain spawn, so the expectation follows the
    // bullet's own setting. The pointer keeps the bullet readable, and erasing it stops it from
    // being counted as a launched missile.
    const float ownDamage = [] {
        eng::RefPtr<BulletBase> plain(BulletCon::spawnBullet(tbulletEnemyTrack, {100, 100}, 0, oEnemy));
        float d = plain->damage;
        BulletCon::erase(plain.get());
        return d;
    }();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        eraseAllShots();
        BossComRocket* r = mountPart<BossComRocket>({40, -50}, k.bossType);
        r->setDir(k.dir);
        const Vec2 aim(300, 90);
        r->trackerShoot(kTick, aim);
        std::vector<BulletBase*> missiles = shots(tbulletEnemyTrack);
        ASSERT_EQ(missiles.size(), 1u);
        auto* m = static_cast<BulletEnemyTrack*>(missiles[0]);
        EXPECT_TRUE(near(m->position(), muzzleOf(r)));
        // The launch heading depends on the side alone, 45 or -45 degrees. The aim point is merely
        // stored in the missile as its destination and does not bend the first heading.
        EXPECT_FLOAT_EQ(m->angle, k.heading);
        EXPECT_FLOAT_EQ(m->getDelayTime(), 0.5f);
        EXPECT_EQ(m->getDes(), aim);
        EXPECT_EQ(m->getDir(), k.dir);
        // With the volcano as carrier the damage becomes 100; with the other type the missile
        // keeps the value measured above.
        EXPECT_FLOAT_EQ(m->damage, k.volcanoDamage ? 100 : ownDamage);
        r->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossHuoShanPartsScenario, MainCannonLobsEachClusterFromItsMuzzleAtTheTarget) {
    BossComHSMainCannon* c = mountPart<BossComHSMainCannon>({0, -25});
    const Vec2 m = muzzleOf(c);
    const Vec2 aim(200, 90);
    struct Case {
        // A pointer to member lets both cluster shots, which share a signature, run through the
        // same checks.
        void (BossComHSMainCannon::*fire)(float, Vec2);
        int type;
    };
    const Case cases[] = {{&BossComHSMainCannon::shoot, tbulletCombineBall},
                          {&BossComHSMainCannon::shootRebound, tbulletReboundBall}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        eraseAllShots();
        (c->*k.fire)(kTick, aim);
        // The cluster brings its own balls along; it is the one shot of its kind.
        std::vector<BulletBase*> fired = shots(k.type);
        ASSERT_EQ(fired.size(), 1u);
        BulletBase* s = fired[0];
        EXPECT_EQ(s->owner, oEnemy);
        EXPECT_TRUE(near(s->position(), m));
        EXPECT_NEAR(s->angle, boss_shot::headingFromTo(m, aim), 1e-3);
    }
    // The flower bomb goes at the tank, not at the point it is handed.
    eraseAllShots();
    // The bean is shown first so that finding it hidden afterwards proves the shot hid it.
    c->beanSprite->setVisible(true);
    // The point handed in lies far from the tank, so a bomb that followed it would fail the
    // heading check below.
    c->flowerShoot(kTick, {1200, 700});
    std::vector<BulletBase*> bombs = shots(tbulletFlowerBomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_NEAR(bombs[0]->angle, boss_shot::headingFromTo(m, kTank), 1e-3);
    EXPECT_FLOAT_EQ(bombs[0]->damage, 40);
    EXPECT_FLOAT_EQ(bombs[0]->HP, 70);
    EXPECT_FALSE(c->beanSprite->isVisible());
}

TEST_F(BossHuoShanPartsScenario, StraightAndAimedBeamsLastOneSecondAndCarryTheLaserDamage) {
    struct Case {
        const char* what;
        bool aimed;
        // False selects the full damage of 100 and true the halved 50, both on the volcano
        // carrier. For another carrier type the beam keeps its own damage.
        bool normalOrReal;
        int bossType;
        float damage;
    };
    const float ownDamage = [] {
        eng::RefPtr<BulletBase> plain(BulletCon::spawnBullet(tbulletEnemyLaser, {100, 100}, 180, oEnemy));
        float d = plain->damage;
        BulletCon::erase(plain.get());
        return d;
    }();
    const Case cases[] = {{"straight real", false, false, tBossHuoShan, 100},
                          {"straight normal", false, true, tBossHuoShan, 50},
                          {"aimed real", true, false, tBossHuoShan, 100},
                          {"another carrier", true, false, tBossShaMo, ownDamage}};
    const Vec2 aim(300, 90);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        eraseAllShots();
        BossComHJLaser* l = emitter(k.bossType);
        l->setNormalOrReal(k.normalOrReal);
        l->beanSprite->setVisible(true);
        // The mark is set beforehand so that the check after the shot can show it being cleared.
        l->setIsLaserDie(true);
        const Vec2 m = muzzleOf(l);
        // A straight beam ignores the point it is given and goes down at 180 degrees;
        // laserShootPos turns toward the point.
        const float h = k.aimed ? boss_shot::headingFromTo(m, aim) : 180;
        // The time handed in does not change the one-second beam.
        if (k.aimed)
            l->laserShootPos(aim, 0.5f);
        else
            l->laserShoot(aim, 3);
        ASSERT_EQ(beams().size(), 1u);
        BulletEnemyLaser* b = beams()[0];
        EXPECT_EQ(l->mainLaser.get(), b);
        EXPECT_TRUE(near(b->position(), m));
        EXPECT_NEAR(b->angle, h, 1e-3);
        EXPECT_EQ(b->getTarget(), l);
        EXPECT_FLOAT_EQ(b->getDieTime(), 1);
        EXPECT_FLOAT_EQ(l->getShootTime(), 1);
        EXPECT_FLOAT_EQ(b->beamLength, lengthFor(m, h));
        // Equal lengths mean that the beam has its full reach from the moment it is fired.
        EXPECT_FLOAT_EQ(b->fullLength, b->beamLength);
        EXPECT_FLOAT_EQ(b->damage, k.damage);
        EXPECT_FALSE(l->getIsLaserDie());
        EXPECT_FALSE(l->beanSprite->isVisible());
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

// Firing again while a beam is out must not leave two beams under one emitter. What happens to the
// older one depends on the mark: unmarked, it is moved to the parking spot; marked, it stays where
// it is.
TEST_F(BossHuoShanPartsScenario, ANewBeamParksTheLiveOneUnlessTheBeamsAreMarkedGone) {
    for (bool markedGone : {false, true}) {
        SCOPED_TRACE(markedGone);
        eraseAllShots();
        BossComHJLaser* l = emitter();
        l->laserShoot(kTank, 1);
        // This extra reference keeps the older beam readable after the emitter has switched to the
        // new one.
        eng::RefPtr<BulletEnemyLaser> first = l->mainLaser;
        ASSERT_TRUE(first);
        l->setIsLaserDie(markedGone);
        l->laserShootPos(kTank, 1);
        ASSERT_TRUE(l->mainLaser);
        EXPECT_NE(l->mainLaser.get(), first.get());
        // Parking does not take a beam off the list. With no bullet pass run yet, both beams are
        // still counted.
        EXPECT_EQ(beams().size(), 2u);
        // Parked, it is culled by the next pass; marked gone, it runs on by itself.
        EXPECT_EQ(near(first->position(), kParked), !markedGone);
        // In both cases the older beam loses its link to the emitter.
        EXPECT_EQ(first->getTarget(), nullptr);
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossHuoShanPartsScenario, ABrokenEmitterFiresNothing) {
    BossComHJLaser* l = emitter();
    breakPart(l);
    l->setIsPrism(true);
    l->laserShoot(kTank, 1);
    l->laserShootPos(kTank, 1);
    l->laserPrismShoot(kTank, 3);
    EXPECT_TRUE(beams().empty());
    // On a living emitter laserPrismShoot clears the arming. Finding it still set shows that the
    // call turned back before changing any state.
    EXPECT_TRUE(l->getIsPrism());
}

// Follows one armed shot through its whole life: a main beam for a second, then a 200-point stub
// with three beams fanning from its tip, then release of all four, then a plain shot.
TEST_F(BossHuoShanPartsScenario, ArmedBeamFollowsForASecondThenSplitsIntoAThreeSecondPrism) {
    BossComHJLaser* l = emitter();
    l->setIsPrism(true);
    l->laserShoot(kTank, 1);
    eng::WeakPtr<BulletEnemyLaser> first(l->mainLaser.get());
    // The carrier patrols sideways; the beam stays on the muzzle.
    int frame = 0;
    // The arming flag drops when the split happens, so it ends the loop. The cap of 120 frames,
    // two seconds, keeps a beam that never splits from hanging the test.
    while (l->getIsPrism() && frame < 120) {
        ++frame;
        carrier->setPosition(kCarrierAt + Vec2(float(frame), 0));
        laserFrames(l, 1);
        if (l->getIsPrism()) {
            ASSERT_TRUE(first && near(first->position(), muzzleOf(l))) << frame;
        }
    }
    // One second is 60 frames, and the split comes on the update that finds the time used up. The
    // tolerance of one frame absorbs float rounding in the countdown.
    EXPECT_NEAR(frame, 61, 1);
    ASSERT_TRUE(l->mainLaser);
    EXPECT_NE(l->mainLaser.get(), first.get());

    BulletEnemyLaser* stub = l->mainLaser.get();
    EXPECT_FLOAT_EQ(stub->angle, 180);
    EXPECT_FLOAT_EQ(stub->beamLength, 200);
    EXPECT_FLOAT_EQ(stub->fullLength, 200);
    EXPECT_FLOAT_EQ(stub->damage, 100);
    // The tip of the stub: straight down from the muzzle by the stub's length of 200. All three
    // fan beams start here.
    const Vec2 q = muzzleOf(l) + Vec2(0, -200);
    std::vector<BulletEnemyLaser*> fan = {l->prismLaser1.get(), l->prismLaser2.get(), l->prismLaser3.get()};
    for (BulletEnemyLaser* b : fan) {
        ASSERT_NE(b, nullptr);
        // The fan beams lie within 45 degrees either side of straight down, with 135 included and
        // 225 excluded.
        EXPECT_GE(b->angle, 135);
        EXPECT_LT(b->angle, 225);
        EXPECT_TRUE(near(b->position(), q, 0.01f));
        EXPECT_FLOAT_EQ(b->beamLength, lengthFor(q, b->angle));
        // The pass of the frame that made it has aged it once.
        EXPECT_NEAR(b->getDieTime(), 3 - kTick, 1e-4);
        EXPECT_EQ(b->getTarget(), l);
        EXPECT_FLOAT_EQ(b->damage, 100);
    }
    EXPECT_FALSE(l->getIsPrism());
    EXPECT_FALSE(l->getIsLaserDie());

    // Sideways only: the fan keeps hanging from the stub's tip while the carrier moves and bobs.
    for (int i = 1; i <= 170; ++i) {
        carrier->setPosition(carrier->position() + Vec2(-2, i % 2 ? 1.0f : -1.0f));
        laserFrames(l, 1);
        ASSERT_TRUE(l->prismLaser1) << i;
        ASSERT_TRUE(near(stub->position(), muzzleOf(l))) << i;
        for (BulletEnemyLaser* b : fan) {
            ASSERT_FLOAT_EQ(b->position().x, muzzleOf(l).x) << i;
            ASSERT_FLOAT_EQ(b->position().y, q.y) << i;
        }
    }
    // After three seconds every beam is let go and the emitter waits for a new shot.
    laserFrames(l, 15);
    EXPECT_FALSE(l->mainLaser || l->prismLaser1 || l->prismLaser2 || l->prismLaser3);
    EXPECT_TRUE(l->getIsLaserDie());
    laserFrames(l, 2);
    EXPECT_TRUE(beams().empty());
    // A new shot clears the mark, and without a fresh arming it stays a plain beam.
    l->laserShoot(kTank, 1);
    EXPECT_FALSE(l->getIsLaserDie());
    // Seventy frames outlast the one-second beam. The split used up the arming, so this time the
    // beam is released without a fan.
    laserFrames(l, 70);
    EXPECT_FALSE(l->prismLaser1);
    EXPECT_FALSE(l->mainLaser);
}

// Unlike a second laserShoot, a direct laserPrismShoot leaves the older main beam on the field
// where it was and simply stops tracking it.
TEST_F(BossHuoShanPartsScenario, PrismOnAnAliveEmitterReplacesTheMainBeamWithoutRemovingIt) {
    BossComHJLaser* l = emitter();
    l->setIsPrism(true);
    l->laserShoot(kTank, 1);
    eng::RefPtr<BulletEnemyLaser> old = l->mainLaser;
    const Vec2 at = old->position();
    l->laserPrismShoot(kTank, 2);
    EXPECT_NE(l->mainLaser.get(), old.get());
    EXPECT_TRUE(listed(old.get()));
    EXPECT_TRUE(old->isAlive);
    EXPECT_TRUE(near(old->position(), at));
    EXPECT_FLOAT_EQ(l->getShootTime(), 2);
    // The old main beam, the new stub and the three fan beams make five.
    EXPECT_EQ(beams().size(), 5u);
    for (BulletEnemyLaser* b : {l->prismLaser1.get(), l->prismLaser2.get(), l->prismLaser3.get()})
        EXPECT_FLOAT_EQ(b->getDieTime(), 2);
    EXPECT_FALSE(l->getIsPrism());
}

// Shows which states of the main beam make the emitter drop it during its own update.
TEST_F(BossHuoShanPartsScenario, FollowingLetsGoOfAMainBeamThatLeftTheFieldOrIsSpent) {
    struct Case {
        const char* what;
        void (*spoil)(BulletEnemyLaser*);
        bool kept;
    };
    const Case cases[] = {
        {"healthy", [](BulletEnemyLaser*) {}, true},
        {"left the field", [](BulletEnemyLaser* b) { b->setPosition(-400, 300); }, false},
        {"not alive", [](BulletEnemyLaser* b) { b->isAlive = false; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        eraseAllShots();
        BossComHJLaser* l = emitter();
        l->setIsPrism(true);
        l->laserShoot(kTank, 1);
        BulletEnemyLaser* b = l->mainLaser.get();
        k.spoil(b);
        // The bullet pass is left out on purpose: nothing else can remove the beam here, so a
        // release has to come from the emitter's own check.
        l->update(kTick, 0, kTank);
        EXPECT_EQ(l->mainLaser.get() == b, k.kept);
        EXPECT_EQ(l->getIsLaserDie(), !k.kept);
        if (!k.kept) {
            EXPECT_EQ(b->getTarget(), nullptr);
        }
        // A lost main beam never turns into the prism: the arming waits for the next shot.
        for (int i = 0; i < 70; ++i) l->update(kTick, 0, kTank);
        // After 71 updates the one-second mark has passed, so the healthy beam has split. As no
        // bullet pass ran, the split is timed by the emitter itself.
        EXPECT_EQ(l->prismLaser1 != nullptr, k.kept);
        l->removeFromParent(true);
        carrier->parts.clear();
    }
}

TEST_F(BossHuoShanPartsScenario, BeamsTheManagerErasedAreLetGoAndNeverTouchedAgain) {
    BossComHJLaser* l = emitter();
    l->setIsPrism(true);
    l->laserShoot(kTank, 1);
    // The split comes at about frame 61, so 62 frames are enough for the fan to exist.
    laserFrames(l, 62);
    ASSERT_TRUE(l->prismLaser2);
    // A screen-clearing bomb or the end of the game erases one beam of the fan outright.
    eng::WeakPtr<BulletEnemyLaser> gone(l->prismLaser2.get());
    BulletCon::erase(l->prismLaser2.get());
    // No frame has passed since the erase, so the mark has to follow from the erase itself. The
    // emitter's own pointer is let go in its next update, checked after the following frame.
    EXPECT_TRUE(l->getIsLaserDie());
    laserFrames(l, 1);
    EXPECT_FALSE(l->prismLaser2);
    // Releases still pending in the pool would keep the beam alive and make the weak pointer check
    // meaningless.
    eng::AutoreleasePool::drain();
    // Nothing here keeps the erased beam alive, and the emitter goes on without it.
    EXPECT_FALSE(gone);
    // Four seconds, longer than the rest of the three-second fan, so the emitter also goes through
    // the normal end of its beams with one missing.
    laserFrames(l, 240);
    l->laserShoot(kTank, 1);
    EXPECT_TRUE(l->mainLaser);
    EXPECT_FALSE(l->getIsLaserDie());

    // The same for the main beam: erased while it is followed, the emitter lets go of it.
    eng::WeakPtr<BulletEnemyLaser> main(l->mainLaser.get());
    BulletCon::erase(l->mainLaser.get());
    laserFrames(l, 1);
    EXPECT_FALSE(l->mainLaser);
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(main);
    // Runs past the second in which the lost beam would have ended, with nothing left to follow.
    laserFrames(l, 90);
}

TEST_F(BossHuoShanPartsScenario, TheBreakingHitTakesEveryBeamOffTheField) {
    BossComHJLaser* l = emitter();
    l->laserPrismShoot(kTank, 3);
    // The emitter clears its pointers when it breaks, so these references are needed to look at
    // the beams afterwards.
    std::vector<eng::RefPtr<BulletEnemyLaser>> out = {l->mainLaser, l->prismLaser1, l->prismLaser2,
                                                      l->prismLaser3};
    l->setCanBeHurt(true);
    // From 50 HP the hit of 20 leaves 30 and returns false; the hit of 40 then breaks the part and
    // returns true.
    l->setHP(50);
    EXPECT_FALSE(l->hurt(20));
    for (auto& b : out) EXPECT_FALSE(near(b->position(), kParked));
    EXPECT_TRUE(l->hurt(40));
    for (auto& b : out) {
        EXPECT_TRUE(near(b->position(), kParked));
        EXPECT_EQ(b->getTarget(), nullptr);
    }
    EXPECT_FALSE(l->mainLaser || l->prismLaser1 || l->prismLaser2 || l->prismLaser3);
    // The next pass culls them.
    BulletCon::updateAll(kTick, 0, kTank);
    BulletCon::updateAll(kTick, 0, kTank);
    EXPECT_TRUE(beams().empty());
    // The wreck keeps its pod look: only smoke tells it is broken.
    EXPECT_TRUE(l->getCanBeHurt());
}

}  // namespace
