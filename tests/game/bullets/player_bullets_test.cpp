/*
 * Pins down how the six kinds of bullet a tank can fire start out, move, choose targets and end.
 * Bullets are spawned through BulletCon, which keeps them in a shared list, and are then stepped
 * by hand with update(dt, angle, tank position), so the tests decide exactly how much time passes.
 * The two derived fixtures add helpers for missiles and lasers. Several checks depend on spawn
 * order, because they read BulletCon::bullets and EffectCon's effects by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/actions.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_cannon.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/bullet_light.h"
#include "game/bullets/bullet_rocket.h"
#include "game/bullets/bullet_track.h"
#include "tests/game/bullets/bullet_test_support.h"

namespace {

// One frame at sixty a second; the frame counts expected below are seconds times 60.
constexpr float kDt = 1.0f / 60;

using PlayerBullets = ih_test::BulletWorld;

// Spawns through BulletCon and casts to the concrete class. The cast is dynamic, so a type code
// paired with the wrong class yields null instead of a mistyped pointer.
template <class T>
T* spawn(int type, Vec2 at, float heading = 0, int owner = oPlayer) {
    return dynamic_cast<T*>(BulletCon::spawnBullet(type, at, heading, owner));
}

// Headings run clockwise from straight up, so sine goes with x and cosine with y: 0 gives (0, 1),
// 90 gives (1, 0) and 30 gives about (0.5, 0.87). The result has unit length, which the cross
// product checks rely on.
Vec2 along(float headingDeg) {
    return {std::sin(eng::degToRad(headingDeg)), std::cos(eng::degToRad(headingDeg))};
}

TEST_F(PlayerBullets, EachClassStartsWithItsOwnNumbers) {
    struct Case {
        int type;
        float damage, speed, accel, radius;
    };
    const Case cases[] = {
        {tbulletBall, 1, 1300, 0, frameRadius("tank1_bullet_sandan.png", 4)},
        {tbulletRocket, 50, 500, 300, frameRadius("self_weapon_rocket.png", 4)},
        {tbulletTrack, 2, 40, 500, frameRadius("self_weapon_track.png", 5)},
        {tbulletCannon, 5, 0, 0, frameRadius("canon_normal_explode1.png", 7)},
        {tbulletLight, 140, 1000, 700, frameRadius("light1.png", 5)},
        {tbulletLaser, 5, 0, 0, 0},
    };
    // Nothing is removed between passes, so each bullet's place in BulletCon::bullets equals its
    // row in the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(objTypeName(c.type));
        BulletBase* b = BulletCon::spawnBullet(c.type, {100, 100}, 0, oPlayer);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->damage, c.damage);
        EXPECT_FLOAT_EQ(b->speed, c.speed);
        EXPECT_FLOAT_EQ(b->accel, c.accel);
        EXPECT_GT(c.radius, -1) << "frame missing from the sheet";
        EXPECT_FLOAT_EQ(b->radius, c.radius);
        // Any hit the pass counts uses a tank shot up.
        EXPECT_TRUE(b->hurt(0));
    }
    // The indexes 2, 4 and 5 are table rows. The static casts check nothing, so reordering the
    // table means changing these too.
    auto* track = static_cast<BulletTrack*>(BulletCon::bullets[2].get());
    EXPECT_FLOAT_EQ(track->turnRate, 200);
    auto* light = static_cast<BulletLight*>(BulletCon::bullets[4].get());
    EXPECT_FLOAT_EQ(light->life, 3);
    auto* laser = static_cast<BulletLaser*>(BulletCon::bullets[5].get());
    EXPECT_FLOAT_EQ(laser->beamLength, 1365);
    EXPECT_FLOAT_EQ(laser->life, 2.5f);
    EXPECT_FLOAT_EQ(laser->widthScale, 1);
    EXPECT_FLOAT_EQ(laser->scrollSpeed, 2000);
}

TEST_F(PlayerBullets, TheBaseHurtSpendsAShotOnceItsHitPointsAreGone) {
    eng::RefPtr<BulletBase> b(eng::createWith<BulletBase>());
    b->HP = 5;
    // 5 - 3 leaves 2, so the shot survives; the next hit takes it to exactly 0, which already
    // counts as spent.
    EXPECT_FALSE(b->hurt(3));
    EXPECT_TRUE(b->isAlive);
    EXPECT_TRUE(b->hurt(2));
    EXPECT_FALSE(b->isAlive);
}

TEST_F(PlayerBullets, ABallFliesStraightAlongItsHeadingAndBurstsByOwner) {
    auto* ball = spawn<BulletBall>(tbulletBall, {500, 200}, 30);
    ball->update(0.1f, 0, {});
    // 1300 a second for 0.1 s is 130 units, with no acceleration to add.
    Vec2 expected = Vec2(500, 200) + along(30) * 130;
    EXPECT_NEAR(ball->position().x, expected.x, 1e-3);
    EXPECT_NEAR(ball->position().y, expected.y, 1e-3);
    EXPECT_FLOAT_EQ(ball->rotation(), 30);

    ball->setBodyFrame("tank3_bullet_sandan.png");
    EXPECT_TRUE(static_cast<eng::Sprite*>(ball->sprite)
                    ->showsFrame(eng::SpriteFrameCache::shared().find("tank3_bullet_sandan.png")));

    // Effects pile up in this shared list, so the player's burst is at index 0 and the enemy's at
    // index 1.
    EffectCon* fx = EffectCon::shared();
    ball->die();
    ASSERT_EQ(fx->effects.size(), 1u);
    EXPECT_TRUE(
        fx->effects[0]->showsFrame(eng::SpriteFrameCache::shared().find("sandan_normal_explode1.png")));
    auto* enemyBall = spawn<BulletBall>(tbulletBall, {10, 10}, 0, oEnemy);
    // Ownership changes more than the burst picture: the same type code starts at 300 for an enemy
    // and 1300 for the player.
    EXPECT_FLOAT_EQ(enemyBall->speed, 300);
    enemyBall->die();
    ASSERT_EQ(fx->effects.size(), 2u);
    EXPECT_TRUE(
        fx->effects[1]->showsFrame(eng::SpriteFrameCache::shared().find("enemy_ground_explode1.png")));
}

TEST_F(PlayerBullets, ARocketsCourseNeverBendsWhileItSpeedsUp) {
    auto* rocket = spawn<BulletRocket>(tbulletRocket, {400, 150}, -40);
    ASSERT_TRUE(rocket->trail);
    EXPECT_EQ(rocket->trail->parent(), layer);
    EXPECT_EQ(rocket->trail->localZ(), -1);
    EXPECT_EQ(rocket->flame->parent(), rocket);
    EXPECT_EQ(rocket->flame->position(), Vec2(0, -30));
    EXPECT_EQ(rocket->flame->localZ(), 40);
    EXPECT_GT(rocket->flame->runningActionCount(), 0);
    Vec2 dir = along(-40);
    for (int i = 1; i <= 60; ++i) {
        Vec2 before = rocket->position();
        rocket->update(kDt, 0, {});
        // Measured from the spawn point, not the last frame, so drift would add up. Since dir has
        // unit length, the cross product is the distance off the course line.
        Vec2 moved = rocket->position() - Vec2(400, 150);
        // Always on the line of its heading.
        EXPECT_NEAR(moved.x * dir.y - moved.y * dir.x, 0, 1e-2) << "frame " << i;
        // The trail follows one step behind the rocket's old place.
        Vec2 trailGap = before - rocket->trail->position();
        // Speed has already grown by 300 / 60 = 5 in this update, so that is taken off to get the
        // speed the frame began with. On the first pass that is 505 - 5 = 500, a gap of about 8.33
        // units.
        EXPECT_NEAR(trailGap.length(), (rocket->speed - 300 * kDt) * kDt, 1e-2);
    }
    // Sixty frames make one second, so the speed ends near 800.
    EXPECT_NEAR(rocket->speed, 500 + 300 * 60 * kDt, 1e-2);
    EXPECT_FLOAT_EQ(rocket->rotation(), -40);
    // Holding a reference keeps the particle system alive after destory() detaches it, so its
    // parent can still be read.
    eng::RefPtr<eng::ParticleSystem> trail = rocket->trail;
    rocket->destory();
    EXPECT_EQ(trail->parent(), nullptr);
    rocket->die();
    EXPECT_EQ(EffectCon::shared()->effects.size(), 1u);
}

// Missile tests share a spawn heading of 17, which the missile ignores by starting at 0. Most set
// age to 1 by hand to get past the wait before targeting.
class HomingMissile : public PlayerBullets {
  protected:
    BulletTrack* missile(Vec2 at) { return spawn<BulletTrack>(tbulletTrack, at, 17); }
    // Runs frames of dt with the tank at `tank`.
    static void fly(BulletTrack* m, int frames, Vec2 tank = {600, 100}, float dt = kDt) {
        // The tank angle is passed as 0 and the tank stays put, so only the missile's own steering
        // changes its course.
        for (int i = 0; i < frames; ++i) m->update(dt, 0, tank);
    }
};

TEST_F(HomingMissile, StartsUprightAndTrailsSmoke) {
    BulletTrack* m = missile({300, 100});
    EXPECT_FLOAT_EQ(m->rotation(), 0);
    ASSERT_TRUE(m->trail);
    EXPECT_EQ(m->trail->parent(), layer);
    // With no enemies listed there is nothing to steer at, so x must stay at 300 while half a
    // second takes the speed from 40 to 290.
    fly(m, 30);
    EXPECT_FLOAT_EQ(m->position().x, 300);
    EXPECT_GT(m->position().y, 100);
    EXPECT_NEAR(m->speed, 40 + 500 * 30 * kDt, 1e-2);
}

TEST_F(HomingMissile, NeverPicksATargetBeforeItIsOverHalfASecondOld) {
    ObjBase* e = makeTarget({320, 200});
    enemies() = {e};
    BulletTrack* m = missile({300, 100});
    int frames = 0;
    // The cap of 100 frames lets the test fail instead of hanging if no target is ever picked.
    while (!m->getTarget() && frames < 100) {
        fly(m, 1);
        ++frames;
    }
    EXPECT_EQ(m->getTarget(), e);
    EXPECT_GT(m->age, 0.55f);
    // The pick must come on the first frame past 0.55 s. Thirty-three frames add up to almost
    // exactly 0.55, so rounding may decide between that frame and the next; the extra 1e-4 absorbs
    // it.
    EXPECT_LE(m->age, 0.55f + kDt + 1e-4f);
}

TEST_F(HomingMissile, PicksTheCandidateNearestToTheTankNotToItself) {
    ObjBase* nearMissile = makeTarget({1000, 700});
    ObjBase* nearTank = makeTarget({500, 300});
    enemies() = {nearTank, nearMissile};
    BulletTrack* m = missile({1000, 650});
    m->age = 1;
    // The tank at (400, 100) is about 224 from nearTank and 849 from nearMissile, while the
    // missile itself is only 50 from nearMissile. Measuring from the missile would give the other
    // answer.
    fly(m, 1, {400, 100});
    EXPECT_EQ(m->getTarget(), nearTank);
}

TEST_F(HomingMissile, AtEqualDistanceTheOneMetFirstFromTheListEndStays) {
    ObjBase* left = makeTarget({300, 400});
    ObjBase* right = makeTarget({500, 400});
    enemies() = {left, right};
    // Both are about 316 from the tank. The search runs from the back of the list and a later
    // candidate must be strictly nearer to win, so the last entry is kept; swapping the list swaps
    // the result.
    EXPECT_EQ(BulletTrack::findTarget({400, 100}), right);
    enemies() = {right, left};
    EXPECT_EQ(BulletTrack::findTarget({400, 100}), left);
}

TEST_F(HomingMissile, CandidatesAreOnScreenEnemiesShootableEnemyShotsAndAnyBoss) {
    const Vec2 tank(600, 100);
    ObjBase* offScreen = makeTarget({-50, 200});
    enemies() = {offScreen};
    EXPECT_EQ(BulletTrack::findTarget(tank), nullptr);

    // Both decoys are closer to the tank than the real shot: 50 away with isBlood off, and 20 away
    // but owned by the player. The valid shot is 300 away, so it wins only if they are skipped.
    BulletBase* unshootable = BulletCon::spawnBullet(tbulletBall, {600, 150}, 180, oEnemy);
    unshootable->isBlood = false;
    BulletCon::spawnBullet(tbulletBall, {600, 120}, 0, oPlayer);
    EXPECT_EQ(BulletTrack::findTarget(tank), nullptr);
    BulletBase* shot = BulletCon::spawnBullet(tbulletBall, {600, 400}, 180, oEnemy);
    EXPECT_EQ(BulletTrack::findTarget(tank), shot);

    // A boss counts wherever it is, if it is nearer.
    ObjBase* boss = makeTarget({600, -100}, tBossPingyuan);
    bosses() = {boss};
    EXPECT_EQ(BulletTrack::findTarget(tank), boss);
}

TEST_F(HomingMissile, TheCityBossIsChasedHighAboveItsPosition) {
    ObjBase* city = makeTarget({600, 100}, tBossChengShi);
    EXPECT_EQ(BulletTrack::aimPoint(city), Vec2(600, 500));
    ObjBase* plain = makeTarget({600, 100}, tBossPingyuan);
    EXPECT_EQ(BulletTrack::aimPoint(plain), Vec2(600, 100));
    // Between the boss and its aim point the missile keeps climbing instead of turning down.
    bosses() = {city};
    // The missile starts above the boss at y 100 but below the aim point at y 500. Thirty frames
    // climb only about 80 units, so straight up stays the right course throughout.
    BulletTrack* m = missile({600, 300});
    m->age = 1;
    fly(m, 30);
    EXPECT_EQ(m->getTarget(), city);
    EXPECT_NEAR(m->rotation(), 0, 1e-3);
    EXPECT_GT(m->position().y, 300);
}

TEST_F(HomingMissile, TurnsTowardItsTargetNoFasterThanTwoHundredDegreesASecond) {
    ObjBase* e = makeTarget({1300, 700});
    enemies() = {e};
    BulletTrack* m = missile({300, 100});
    m->age = 1;
    float previous = m->rotation();
    int clamped = 0;
    // At 200 degrees a second a 0.02 s step allows 4 degrees. The loop stops at the first smaller
    // turn, so the target has to be picked and steered at within the very first update.
    for (int i = 0; i < 200; ++i) {
        m->update(0.02f, 0, {600, 100});
        float turn = m->rotation() - previous;
        previous = m->rotation();
        EXPECT_LE(std::fabs(turn), 4.0f + 1e-3f) << "frame " << i;
        if (std::fabs(turn) < 4.0f - 1e-3f) break;
        EXPECT_GT(turn, 0) << "turns right";
        ++clamped;
    }
    // A full 4 degrees a frame until it faces the target, then it holds that course. The wanted
    // rotation of a target up to the right is counted past a full turn, so the missile swings round once.
    EXPECT_GT(clamped, 90);
    EXPECT_LT(clamped, 200);
    Vec2 to = e->position() - m->position();
    EXPECT_NEAR(std::fmod(m->rotation(), 360.0f), eng::radToDeg(std::atan2(to.x, to.y)), 1);
}

TEST_F(HomingMissile, ATargetUpToTheLeftIsTurnedToTheShortWay) {
    ObjBase* e = makeTarget({100, 700});
    enemies() = {e};
    BulletTrack* m = missile({900, 100});
    m->age = 1;
    float previous = m->rotation();
    int clamped = 0;
    for (int i = 0; i < 100; ++i) {
        m->update(0.02f, 0, {600, 100});
        float turn = m->rotation() - previous;
        previous = m->rotation();
        if (std::fabs(turn) < 4.0f - 1e-3f) break;
        EXPECT_FLOAT_EQ(turn, -4.0f) << "frame " << i;
        ++clamped;
    }
    // The first bearing is about -53 degrees, roughly 13 steps of 4, so the count shows there was
    // no extra swing round.
    EXPECT_GT(clamped, 5);
    EXPECT_LT(clamped, 20);
    Vec2 to = e->position() - m->position();
    EXPECT_NEAR(m->rotation(), eng::radToDeg(std::atan2(to.x, to.y)), 1);
}

TEST_F(HomingMissile, FliesOnWhenItsTargetIsErasedAndTakesANewOneNextFrame) {
    BulletBase* shot = BulletCon::spawnBullet(tbulletBall, {900, 500}, 180, oEnemy);
    BulletTrack* m = missile({300, 200});
    m->age = 1;
    fly(m, 10);
    ASSERT_EQ(m->getTarget(), shot);
    float heading = m->rotation();
    // Ten frames turn at most about 33 degrees, so the missile is still mid-turn when the shot is
    // erased. Holding this heading afterwards shows that steering stops along with the target.
    ASSERT_GT(heading, 0);
    BulletCon::erase(shot);
    EXPECT_EQ(m->getTarget(), nullptr);
    Vec2 before = m->position();
    fly(m, 5);
    EXPECT_FLOAT_EQ(m->rotation(), heading);
    Vec2 moved = m->position() - before;
    Vec2 dir = along(heading);
    EXPECT_NEAR(moved.x * dir.y - moved.y * dir.x, 0, 1e-2);
    ObjBase* e = makeTarget({200, 600});
    enemies() = {e};
    // One frame is enough, since the missile's age is already past the wait and losing a target
    // does not restart it.
    fly(m, 1);
    EXPECT_EQ(m->getTarget(), e);
    m->die();
    ASSERT_EQ(EffectCon::shared()->effects.size(), 1u);
    EXPECT_TRUE(EffectCon::shared()->effects[0]->showsFrame(
        eng::SpriteFrameCache::shared().find("misile_normal_explode1.png")));
}

TEST_F(PlayerBullets, ACannonBlastLastsItsFiveFramesThenIsParkedAndCulled) {
    auto* blast = spawn<BulletCannon>(tbulletCannon, {700, 400}, 35);
    EXPECT_FLOAT_EQ(blast->rotation(), 0);
    EXPECT_FLOAT_EQ(blast->sprite->scale(), 1.3f);
    int frames = 0;
    // Each pass pairs one world tick with one update, so the count can be read as ticks of
    // animation: 0.25 s * 60 = 15.
    while (blast->isAlive && frames < 100) {
        world.ticks(1);
        blast->update(kDt, 0, {});
        ++frames;
    }
    // 0.25 s of animation: fifteen ticks, give or take the one it ends in.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(blast->position(), Vec2(9999, 9999));
    EXPECT_TRUE(static_cast<eng::Sprite*>(blast->sprite)
                    ->showsFrame(eng::SpriteFrameCache::shared().find("canon_normal_explode5.png")));
    // Running out only clears isAlive and parks the blast far away; the list lets go of it in the
    // next updateAll.
    BulletCon::updateAll(kDt, 0, {});
    EXPECT_TRUE(BulletCon::bullets.empty());
}

TEST_F(PlayerBullets, ALightningBoltHangsFiveFlickeringSegments) {
    auto* bolt = spawn<BulletLight>(tbulletLight, {600, 300}, 12);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(bolt->segments[i], nullptr);
        EXPECT_EQ(bolt->segments[i]->parent(), bolt);
    }
    EXPECT_EQ(bolt->segments[0]->position(), Vec2(0, 0));
    // Each segment sits its own height below the one before, forming a chain downward from the
    // bolt's origin.
    for (int i = 1; i < 5; ++i)
        EXPECT_FLOAT_EQ(bolt->segments[i]->position().y,
                        bolt->segments[i - 1]->position().y - bolt->segments[i]->contentSize().height);
    for (int f = 0; f < 20; ++f) {
        bolt->update(kDt, 0, {});
        float r0 = bolt->segments[0]->rotation();
        EXPECT_GE(r0, -15);
        EXPECT_LE(r0, 15);
        // Neighbours mirror each other: if the first reads 10, the rest read -10, 10, -10, 10. All
        // five are direct children of the bolt, so these angles do not add up along the chain.
        for (int k = 1; k < 5; ++k)
            EXPECT_FLOAT_EQ(bolt->segments[k]->rotation(), -bolt->segments[k - 1]->rotation());
    }
}

TEST_F(PlayerBullets, ALightningBoltWithNothingToStrikeFliesStraightUntilItsLifeEnds) {
    auto* bolt = spawn<BulletLight>(tbulletLight, {600, 300}, 12);
    int frames = 0;
    Vec2 before;
    float speedBefore = 0;
    while (bolt->isAlive && frames < 400) {
        before = bolt->position();
        // Taken before the update because the final move uses the speed the frame started with,
        // not the one it ends with.
        speedBefore = bolt->speed;
        bolt->update(kDt, 0, {});
        EXPECT_FLOAT_EQ(bolt->rotation(), 12);
        EXPECT_EQ(bolt->getTarget(), nullptr);
        ++frames;
    }
    // Three seconds of life at sixty frames a second, with one frame of slack for rounding in the
    // summed time.
    EXPECT_NEAR(frames, 180, 1);
    // Its end sends it to (-999, -999), and that frame's move still applies.
    Vec2 expected = Vec2(-999, -999) + along(12) * (speedBefore * kDt);
    EXPECT_NEAR(bolt->position().x, expected.x, 1e-3);
    EXPECT_NEAR(bolt->position().y, expected.y, 1e-3);
    EXPECT_NE(before, bolt->position());
}

TEST_F(PlayerBullets, ALightningBoltSnapsStraightAtAShootableEnemyShot) {
    BulletBase* shot = BulletCon::spawnBullet(tbulletBall, {900, 600}, 180, oEnemy);
    auto* bolt = spawn<BulletLight>(tbulletLight, {600, 300}, 0);
    // Only the bolt is updated, so the enemy shot stays at (900, 600) while the bolt waits out its
    // first 0.2 s.
    for (int f = 0; f < 60 && !bolt->getTarget(); ++f) bolt->update(kDt, 0, {});
    ASSERT_EQ(bolt->getTarget(), shot);
    EXPECT_GT(bolt->age, 0.2f);
    bolt->update(kDt, 0, {});
    Vec2 to = shot->position() - bolt->position();
    // Heading straight at it after the move puts it a little off; compare before the move.
    EXPECT_NEAR(bolt->rotation(), eng::radToDeg(std::atan2(to.x, to.y)), 2);
    bolt->die();
    EXPECT_EQ(EffectCon::shared()->effects.size(), 1u);
}

// Lasers here get their tank, life and width after spawning. Life and width are written after
// changeTanke, so the test's values are the last ones set before the first update.
class TankLaser : public PlayerBullets {
  protected:
    BulletLaser* fire(int tank, float life, float width) {
        auto* l = spawn<BulletLaser>(tbulletLaser, {600, 100}, 0);
        l->changeTanke(tank);
        l->life = life;
        l->widthScale = width;
        return l;
    }
};

TEST_F(TankLaser, EachTankStreamsItsBeamAtItsOwnSpeed) {
    const struct {
        // Tank 7 has no speed of its own and gets the same 2000 as tank 1.
        int tank;
        float speed;
    } cases[] = {{1, 2000}, {2, 10000}, {3, 20000}, {7, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tank);
        BulletLaser* l = fire(c.tank, 2, 1);
        EXPECT_FLOAT_EQ(l->scrollSpeed, c.speed);
    }
}

TEST_F(TankLaser, TheBeamHasNoWidthUntilItsFirstUpdateAndFullWidthSoonAfter) {
    BulletLaser* l = fire(1, 2, 2.0f / 3);
    ASSERT_NE(l->beamA, nullptr);
    ASSERT_NE(l->beamB, nullptr);
    // Anchored at the middle of its bottom edge, the beam reaches forward from the tank and turns
    // about its near end.
    EXPECT_EQ(l->beamA->anchor(), Vec2(0.5f, 0));
    EXPECT_TRUE(l->beamA->isVisible());
    EXPECT_FALSE(l->beamB->isVisible());
    EXPECT_FLOAT_EQ(l->beamA->textureRect().size.height, 1365);
    EXPECT_FLOAT_EQ(l->beamA->textureRect().size.width, l->sprite->contentSize().width);
    EXPECT_FLOAT_EQ(l->hitEffect->scale(), 2);
    EXPECT_EQ(l->hitEffect->localZ(), 10);
    // Only the x scale starts at 0; y stays 1 so that widening the beam does not change its
    // length.
    EXPECT_FLOAT_EQ(l->scaleX(), 0);
    EXPECT_FLOAT_EQ(l->scaleY(), 1);
    world.ticks(2);
    EXPECT_FLOAT_EQ(l->scaleX(), 0) << "no width before the first update";
    l->update(kDt, 10, {640, 110});
    // World ticks alone left the width at 0 above. After the first update, four ticks are enough
    // to reach the full 2/3.
    for (int i = 0; i < 4; ++i) {
        world.ticks(1);
        l->update(kDt, 10, {640, 110});
    }
    EXPECT_FLOAT_EQ(l->scaleX(), 2.0f / 3);
    EXPECT_FLOAT_EQ(l->scaleY(), 1);
}

TEST_F(TankLaser, TheBeamRidesOnTheTankAndStreamsItsTexture) {
    BulletLaser* l = fire(2, 2, 1);
    l->update(0.01f, -30, {640, 110});
    EXPECT_EQ(l->position(), Vec2(640, 110));
    EXPECT_FLOAT_EQ(l->rotation(), -30);
    EXPECT_FLOAT_EQ(l->angle, -30);
    // Tank 2 streams at 10000 a second, so 0.01 s moves the texture by 100. The second update
    // brings it to 200, so the offset builds up even though the tank has moved and turned.
    EXPECT_FLOAT_EQ(l->beamA->textureRect().origin.y, 100);
    EXPECT_EQ(l->hitEffect->position(), Vec2(0, 1365));
    l->update(0.01f, 45, {300, 110});
    EXPECT_EQ(l->position(), Vec2(300, 110));
    EXPECT_FLOAT_EQ(l->rotation(), 45);
    EXPECT_FLOAT_EQ(l->beamA->textureRect().origin.y, 200);
}

TEST_F(TankLaser, ACutBeamSpringsBackAfterMoreThanATenthOfASecond) {
    BulletLaser* l = fire(1, 2, 1);
    l->update(kDt, 0, {600, 100});
    l->beamLength = 400;
    l->hitTimer = 0;
    // Six frames come to 0.1 s, which is not yet more than a tenth, so the cut holds; the seventh
    // passes the limit and restores 1365. Until then both the picture and the hit effect follow
    // the cut length.
    for (int i = 0; i < 6; ++i) l->update(kDt, 0, {600, 100});
    EXPECT_FLOAT_EQ(l->beamLength, 400);
    EXPECT_FLOAT_EQ(l->beamA->textureRect().size.height, 400);
    EXPECT_EQ(l->hitEffect->position(), Vec2(0, 400));
    l->update(kDt, 0, {600, 100});
    EXPECT_FLOAT_EQ(l->beamLength, 1365);
}

TEST_F(TankLaser, TheTwoBeamPicturesTakeTurnsEveryThreeSeconds) {
    // A life of 10 s keeps the laser from ending before the swap, which comes after about 182
    // frames.
    BulletLaser* l = fire(3, 10, 1);
    int frames = 0;
    while (l->beamA->isVisible() && frames < 400) {
        l->update(kDt, 0, {600, 100});
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 3.04f, 2 * kDt);
    EXPECT_TRUE(l->beamB->isVisible());
    EXPECT_FLOAT_EQ(l->swapTimer, 0);
}

TEST_F(TankLaser, ItsLifeEndsOffScreenAndItsDeathStopsTheBeams) {
    BulletLaser* l = fire(1, 0.5f, 1);
    int frames = 0;
    while (l->isAlive && frames < 100) {
        l->update(kDt, 0, {600, 100});
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(l->position(), Vec2(9999, 9999));
    // A five second action guarantees something is still running on the beam when die() is called;
    // otherwise a count of 0 would prove nothing.
    l->beamA->runAction(eng::Delay::create(5));
    l->die();
    EXPECT_EQ(l->beamA->runningActionCount(), 0);
    BulletCon::updateAll(kDt, 0, {});
    EXPECT_TRUE(BulletCon::bullets.empty());
}

}  // namespace
