/*
 * Drives one enemy at a time through its own update, with a chosen time step and tank position,
 * and checks how it moves and what it fires. A test starts a level, spawns an enemy through
 * EnemyCon, often forces its shot clock, ammunition, speed or position, steps it, and reads the
 * resulting shots. Expected values come from the enemy's current speed or its data row where they
 * are not fixed. Bullets stay in the shared BulletCon list, so tests that loop over several cases
 * and count exact shots clear it before each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_bomb.h"
#include "game/bullets/bullet_delay_track.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_kinds.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

using EnemyKindsTest = ih_test::EnemyWorld;

// One frame at 60 frames a second. Frame counts below follow from it: 120 frames are two seconds.
constexpr float kDt = 1.0f / 60;

// Where a heading points.
Vec2 along(float heading) {
    // Headings run clockwise from straight up, so sine gives x and cosine gives y: 90 is right,
    // -90 is left, 180 is down, and 135 gives about (0.71, -0.71).
    return Vec2(std::sin(eng::degToRad(heading)), std::cos(eng::degToRad(heading)));
}

// A start left of 0 is paired with heading 90 and a start beyond the screen width with -90, so
// each flyer heads inward.
struct StraightCase {
    int type;
    float heading;
    float x;
};

// Off screen, so none of them fires while its step is measured.
TEST_F(EnemyKindsTest, StraightFlyersMoveAlongTheirHeadingFourTimesAsFarInPowerMode) {
    play(16);
    const float w = OrvGlobal::shared()->visibleSize.width;
    const StraightCase cases[] = {
        {tEnemyHZJ, 90, -50}, {tEnemyZDJ, -90, w + 50},  {tEnemyWZZSJ, 90, -50}, {tEnemyFT, -90, w + 60},
        {tEnemyJJJ, 90, -80}, {tEnemyPHZJ, -90, w + 50}, {tEnemyYXZDJ, 90, -50}, {tEnemyJG, -90, w + 50},
        {tEnemyZJC, 90, -50}, {tEnemyTK, -90, w + 80},   {tEnemyYSJ, 90, -50},
    };
    for (bool power : {false, true}) {
        // The flag is static and outlives the enemies, so it has to be put back to false after the
        // loop.
        Player::isPowerKill = power;
        for (const StraightCase& c : cases) {
            SCOPED_TRACE(testing::Message() << objTypeName(c.type) << (power ? " in power mode" : ""));
            EnemyBase* e = EnemyCon::spawnEnemy(c.type, c.heading, Vec2(c.x, 400));
            // The speed is read before the step, so the expected distance uses the pace the step
            // starts with. At 100 points a second, 0.1 s gives 10 points, or 40 in power mode.
            float v = e->speed;
            e->update(0.1f, 0, Vec2(700, 100));
            Vec2 expected = Vec2(c.x, 400) + along(c.heading) * (v * 0.1f * (power ? 4.0f : 1.0f));
            EXPECT_NEAR(e->position().x, expected.x, 1e-3);
            EXPECT_NEAR(e->position().y, expected.y, 1e-3);
            // Nothing clears the bullets between cases, so a shot from an earlier case would also
            // show up here.
            EXPECT_EQ(enemyShotCount(), 0);
        }
    }
    Player::isPowerKill = false;
}

struct OneShotCase {
    int type;
    // Compared with the ball's isBlood flag.
    bool shootable;
};

TEST_F(EnemyKindsTest, FightersFireOneAimedBallAndNoMore) {
    play(16);
    const Vec2 at(700, 100);
    for (OneShotCase c : {OneShotCase{tEnemyZDJ, true}, OneShotCase{tEnemyWZZSJ, false}}) {
        SCOPED_TRACE(objTypeName(c.type));
        // Without this the first fighter's ball would be counted again for the second one.
        BulletCon::clearAll();
        EnemyBase* e = EnemyCon::spawnEnemy(c.type, 90, Vec2(600, 500));
        // A zero shot clock makes the shot due on the very next update.
        e->shootTime = 0;
        e->fireTimes = 5;
        e->update(kDt, 0, at);
        std::vector<BulletBase*> balls = shots(tbulletBall);
        ASSERT_EQ(balls.size(), 1u);
        BulletBase* b = balls[0];
        EXPECT_EQ(b->owner, oEnemy);
        EXPECT_EQ(b->isBlood, c.shootable);
        EXPECT_FLOAT_EQ(b->damage, row(c.type)->getBulletDamage());
        EXPECT_FLOAT_EQ(b->HP, row(c.type)->getBulletHp());
        // The comparison is exact and is made after the update, so the ball must start where this
        // frame's move left the fighter.
        EXPECT_EQ(b->position(), e->position());
        // Pointed at the tank.
        Vec2 toTank = at - e->position();
        // Comparing unit vectors instead of angles avoids trouble with angles that differ by a
        // full turn. From near (600, 500) to (700, 100) the direction is about (0.24, -0.97).
        Vec2 dir = along(b->angle);
        EXPECT_NEAR(dir.x, toTank.x / toTank.length(), 1e-4);
        EXPECT_NEAR(dir.y, toTank.y / toTank.length(), 1e-4);
        // Four rounds remain, so the silence over the next two seconds can't come from running out
        // of ammunition.
        EXPECT_EQ(e->fireTimes, 4);
        e->shootTime = 0;
        run(e, 120, at);
        EXPECT_EQ(shots(tbulletBall).size(), 1u);
    }
}

struct BomberCase {
    int type;
    // Seconds between two bombs.
    float pause;
    bool armed;
};

TEST_F(EnemyKindsTest, LevelBombersDropStraightDownAtTheirFixedPace) {
    play(16);
    for (BomberCase c : {BomberCase{tEnemyHZJ, 0.75f, false}, BomberCase{tEnemyPHZJ, 1.25f, true}}) {
        SCOPED_TRACE(objTypeName(c.type));
        BulletCon::clearAll();
        EnemyBase* e = EnemyCon::spawnEnemy(c.type, 90, Vec2(300, 600));
        e->shootTime = 0;
        e->update(kDt, 0, Vec2(700, 100));
        std::vector<BulletBase*> bombs = shots(tbulletVerticalBomb);
        ASSERT_EQ(bombs.size(), 1u);
        auto* bomb = dynamic_cast<BulletVerticalBomb*>(bombs[0]);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->position(), e->position() + Vec2(0, -30));
        EXPECT_FLOAT_EQ(bomb->angle, 180);
        EXPECT_EQ(bomb->armed, c.armed);
        EXPECT_FLOAT_EQ(bomb->damage, row(c.type)->getBulletDamage());
        // The clock restarts at the full pause, with nothing taken off for the frame that dropped
        // the bomb.
        EXPECT_FLOAT_EQ(e->shootTime, c.pause);
        // Rounded rather than cut off, because 0.75 / kDt may land just under 45. The first run
        // stops three frames short (42 of 45, or 72 of 75) and the second goes three past, so
        // float error in the clock can't move the drop out of that window.
        int frames = int(std::lround(c.pause / kDt));
        run(e, frames - 3, Vec2(700, 100));
        EXPECT_EQ(shots(tbulletVerticalBomb).size(), 1u);
        run(e, 6, Vec2(700, 100));
        EXPECT_EQ(shots(tbulletVerticalBomb).size(), 2u);
    }
}

TEST_F(EnemyKindsTest, TheHeavyBomberDropsAVolleyOfThreeOnConsecutiveFrames) {
    play(16);
    for (float heading : {90.0f, -90.0f}) {
        SCOPED_TRACE(heading);
        BulletCon::clearAll();
        auto* e = dynamic_cast<EnemyFT*>(EnemyCon::spawnEnemy(tEnemyFT, heading, Vec2(600, 700)));
        e->shootTime = 0;
        e->update(kDt, 0, Vec2(700, 100));
        // The first due update only loads the volley; the bombs leave one per update after it.
        EXPECT_EQ(e->bombs, 3);
        EXPECT_TRUE(shots(tbulletBomb).empty());
        for (int frame = 1; frame <= 3; ++frame) {
            float y = e->position().y;
            e->update(kDt, 0, Vec2(700, 100));
            std::vector<BulletBase*> bombs = shots(tbulletBomb);
            ASSERT_EQ(bombs.size(), size_t(frame));
            auto* bomb = dynamic_cast<BulletBomb*>(bombs.back());
            // This is the time of a fall from the bomber's height to 0 at 200 points per second
            // squared: from 700 it is the square root of 7, about 2.65 s.
            EXPECT_NEAR(bomb->flyTime, std::sqrt(2 * y / 200), 1e-4);
            EXPECT_FLOAT_EQ(bomb->rotation(), heading > 0 ? 90 : -90);
            // The bomb's speed carries the direction in its sign, while the bomber's own speed
            // stays positive on either heading.
            EXPECT_FLOAT_EQ(bomb->speed, heading > 0 ? e->speed : -e->speed);
        }
        run(e, 30, Vec2(700, 100));
        EXPECT_EQ(shots(tbulletBomb).size(), 3u);
        // A whole volley of three costs one round, not three.
        EXPECT_EQ(e->fireTimes, row(tEnemyFT)->getFireTimes() - 1);
    }
}

TEST_F(EnemyKindsTest, AVolleyWaitsWhileTheCapIsReached) {
    play(3);
    // The counts below hold only for a cap of three, so a change in the level data stops the test
    // here.
    ASSERT_EQ(LevelDataCon::shared()->getLevelData(3)->maxEnemyBullets, 3);
    auto* e = dynamic_cast<EnemyFT*>(EnemyCon::spawnEnemy(tEnemyFT, 90, Vec2(600, 700)));
    e->shootTime = 0;
    // The first of the three updates loads the volley and the other two drop a bomb each, which
    // leaves one waiting.
    run(e, 3, Vec2(700, 100));
    ASSERT_EQ(shots(tbulletBomb).size(), 2u);
    // The ball counts as the third enemy shot and fills the cap.
    BulletBase* blocker = BulletCon::spawnBullet(tbulletBall, Vec2(100, 400), 0, oEnemy);
    run(e, 5, Vec2(700, 100));
    EXPECT_EQ(shots(tbulletBomb).size(), 2u);
    // The waiting bomb is kept, not lost, while the cap blocks it.
    EXPECT_EQ(e->bombs, 1);
    BulletCon::erase(blocker);
    // With the blocker gone only two shots are out, so the last bomb drops on the very next update
    // without a new pause.
    e->update(kDt, 0, Vec2(700, 100));
    EXPECT_EQ(shots(tbulletBomb).size(), 3u);
    EXPECT_EQ(e->bombs, 0);
}

TEST_F(EnemyKindsTest, TheInterceptorDropsOneMissileThenSpeedsAway) {
    play(16);
    const Vec2 at(900, 100);
    auto* e = dynamic_cast<EnemyJJJ*>(EnemyCon::spawnEnemy(tEnemyJJJ, 90, Vec2(400, 600)));
    e->shootTime = 0;
    // Ample ammunition, so that a single missile shows the one-shot rule and not an empty
    // magazine.
    e->fireTimes = 5;
    float v = e->speed;
    e->update(kDt, 0, at);
    std::vector<BulletBase*> missiles = shots(tbulletDelayTrack);
    ASSERT_EQ(missiles.size(), 1u);
    auto* m = dynamic_cast<BulletDelayTrack*>(missiles[0]);
    EXPECT_FLOAT_EQ(m->angle, 90);
    EXPECT_TRUE(m->dir);
    // The missile takes half of the speed from before the boost: at 200 it flies at 100 while the
    // interceptor goes on at 260.
    EXPECT_FLOAT_EQ(m->speed, v / 2);
    EXPECT_FLOAT_EQ(e->speed, v * 1.3f);
    EXPECT_TRUE(e->isFired);
    e->shootTime = 0;
    run(e, 60, at);
    EXPECT_EQ(shots(tbulletDelayTrack).size(), 1u);
    // The boost is applied once; a second one would give 1.69 times the first speed.
    EXPECT_FLOAT_EQ(e->speed, v * 1.3f);
}

TEST_F(EnemyKindsTest, TheMissileCarrierSlowsAfterEveryShot) {
    play(16);
    const Vec2 at(100, 100);  // on its left
    auto* e = dynamic_cast<EnemyYXZDJ*>(EnemyCon::spawnEnemy(tEnemyYXZDJ, -90, Vec2(1000, 450)));
    e->fireTimes = 3;
    float v = e->speed;
    for (int shot = 1; shot <= 4; ++shot) {
        e->shootTime = 0;
        e->update(kDt, 0, at);
        // The fourth pass has no round left, so the count stays at three and the speed stays at
        // its third value. The speeds go 0.7, 0.49, 0.343 and 0.343 times the start.
        size_t expected = size_t(std::min(shot, 3));
        ASSERT_EQ(shots(tbulletDelayTrack).size(), expected);
        auto* m = dynamic_cast<BulletDelayTrack*>(shots(tbulletDelayTrack).back());
        EXPECT_FLOAT_EQ(m->angle, -90);
        EXPECT_FALSE(m->dir);
        EXPECT_NEAR(e->speed, v * std::pow(0.7f, float(expected)), 1e-3);
    }
}

TEST_F(EnemyKindsTest, TheHelicopterHoldsFireForFourSecondsThenLaunchesTowardTheTank) {
    play(16);
    const Vec2 at(1200, 100);
    auto* e = dynamic_cast<EnemyHYZSJ*>(EnemyCon::spawnEnemy(tEnemyHYZSJ, 90, Vec2(650, 450)));
    e->shootTime = 0;
    int frames = 0;
    // Stops while one more frame would still take the age past four seconds, so every update in
    // the loop falls inside the holding time.
    while (e->starTime + kDt <= 4.0f) {
        e->update(kDt, 0, at);
        ++frames;
    }
    EXPECT_EQ(enemyShotCount(), 0);
    EXPECT_FLOAT_EQ(e->shootLastTime, 0);
    // Two frames cross the four-second mark even with float error, and still only one missile may
    // appear.
    run(e, 2, at);
    std::vector<BulletBase*> missiles = shots(tbulletEnemyTrack);
    ASSERT_EQ(missiles.size(), 1u);
    auto* m = dynamic_cast<BulletEnemyTrack*>(missiles[0]);
    // The side is judged from the missile's place, since the helicopter has drifted from its spawn
    // point by now.
    bool tankRight = at.x > m->position().x;
    EXPECT_FLOAT_EQ(m->angle, tankRight ? 45 : -45);
    // Here dir is true for a tank on the left; the ground vehicles' missiles have it true when
    // heading right.
    EXPECT_EQ(m->dir, !tankRight);
    EXPECT_EQ(m->owner, oEnemy);
    EXPECT_FLOAT_EQ(m->delayTime, 0);
    EXPECT_FLOAT_EQ(m->turnRate, 300);
    EXPECT_FLOAT_EQ(m->damage, row(tEnemyHYZSJ)->getBulletDamage());
}

TEST_F(EnemyKindsTest, TheHelicopterStaysInsideItsBoxAfterAnyExcursion) {
    play(16);
    // The starts lie left of the box, beyond its right and top edges, and below it.
    for (Vec2 start : {Vec2(-60, 350), Vec2(1420, 700), Vec2(650, 100)}) {
        SCOPED_TRACE(testing::Message() << start.x << "," << start.y);
        auto* e = dynamic_cast<EnemyHYZSJ*>(EnemyCon::spawnEnemy(tEnemyHYZSJ, start.x < 0 ? 90 : -90, start));
        e->fireTimes = 0;
        // Let it find its box, then watch it for a minute.
        run(e, 600, Vec2(700, 100));
        // The limits start inverted so that the first sample replaces them all.
        float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < 3600; ++i) {
            e->update(kDt, 0, Vec2(700, 100));
            minX = std::min(minX, e->position().x);
            maxX = std::max(maxX, e->position().x);
            minY = std::min(minY, e->position().y);
            maxY = std::max(maxY, e->position().y);
        }
        // The bounds only turn it back: it overshoots by its stopping distance at most.
        EXPECT_GT(minX, 300 - 80);
        EXPECT_LT(maxX, 1000 + 80);
        EXPECT_GT(minY, 300 - 80);
        EXPECT_LT(maxY, 600 + 80);
        // These last two checks demand that it really sweeps across the box; a helicopter hovering
        // in one spot would pass the bounds above.
        EXPECT_LT(minX, 400);
        EXPECT_GT(maxX, 900);
    }
}

struct TiltCase {
    float speed;
    // The side it is pushing toward. The same sign as speed means speeding up, the opposite sign
    // means braking.
    int xDir;
    bool flipped;
    const char* frame;
};

TEST_F(EnemyKindsTest, TheHelicopterTiltsWithItsMotionAndLevelsWhenBraking) {
    play(16);
    const TiltCase cases[] = {
        {-150, -1, false, "enemy_aircraft_zsj_3.png"},  // speeding left: tilt A
        {150, 1, false, "enemy_aircraft_zsj_2.png"},    // speeding right: tilt B
        {-150, -1, true, "enemy_aircraft_zsj_2.png"},   // mirrored body: the other tilt
        {150, 1, true, "enemy_aircraft_zsj_3.png"},
        {150, -1, false, "enemy_aircraft_zsj_1.png"},  // braking: level
        {-150, 1, true, "enemy_aircraft_zsj_1.png"},
        {-30, -1, false, "enemy_aircraft_zsj_1.png"},  // hardly moving: level
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " xDir " << c.xDir << (c.flipped ? " flipped" : ""));
        auto* e = dynamic_cast<EnemyHYZSJ*>(
            EnemyCon::spawnEnemy(tEnemyHYZSJ, c.flipped ? -90 : 90, Vec2(650, 450)));
        e->randomTime = 100;
        e->speed = c.speed;
        e->xDir = c.xDir;
        e->update(kDt, 0, Vec2(700, 100));
        auto* body = dynamic_cast<eng::Sprite*>(e->sprite);
        // A mirrored picture leans the other way, so the flipped cases swap frames 2 and 3, while
        // the level frame 1 serves both.
        EXPECT_TRUE(body->showsFrame(eng::SpriteFrameCache::shared().find(c.frame)));
        // The facing comes from the spawn heading and must not follow the motion: a flipped body
        // moving right stays flipped.
        EXPECT_EQ(e->isFlipped(), c.flipped);
    }
}

TEST_F(EnemyKindsTest, TheDiverDivesAtWhereTheTankWasWhenItPassedOver) {
    play(16);
    auto* e = dynamic_cast<EnemySFJ*>(EnemyCon::spawnEnemy(tEnemySFJ, 90, Vec2(-50, 500)));
    const Vec2 first(700, 100);
    float v = e->speed;
    // Level flight, always at four times the pace.
    e->update(0.05f, 0, first);
    // The factor of four applies here although power mode is off.
    EXPECT_NEAR(e->position().x, -50 + v * 0.05f * 4, 1e-3);
    EXPECT_FLOAT_EQ(e->position().y, 500);
    EXPECT_FALSE(e->isDive);
    EXPECT_EQ(enemyShotCount(), 0);
    // Entering the frame 91 points short of the tank is too early to dive; 88 points short, in the
    // next step, is close enough.
    e->setPosition(609, 500);
    e->update(kDt, 0, first);
    EXPECT_FALSE(e->isDive);
    e->setPosition(612, 500);
    e->update(kDt, 0, first);
    ASSERT_TRUE(e->isDive);
    EXPECT_EQ(e->targetPosition, first);
    EXPECT_FLOAT_EQ(e->accel, 500);
    // The tank drives away; the diver keeps going for the old spot and never fires.
    const Vec2 moved(1200, 100);
    // The nearest approach is tracked over the whole dive, since the last frame may already be
    // past it.
    float closest = e->position().distance(first);
    // Kept from frame to frame to limit the turn: 200 degrees a second on the fourfold clock is
    // about 13.3 degrees per frame.
    float lastRotation = e->rotation();
    int frames = 0;
    // The frame limit of ten seconds turns a diver that never comes down into a failed check
    // instead of an endless loop.
    while (e->position().y > first.y && frames < 600) {
        e->update(kDt, 0, moved);
        // It turns on the same quickened clock it flies on.
        EXPECT_LE(std::abs(e->rotation() - lastRotation), 200 * kDt * 4 + 1e-3);
        lastRotation = e->rotation();
        closest = std::min(closest, e->position().distance(first));
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(e->targetPosition, first);
    // Close to 180, which is nose down.
    EXPECT_GT(e->rotation(), 150);
    // It comes down on the old spot.
    EXPECT_LT(std::abs(e->position().x - first.x), 40);
    EXPECT_LT(closest, 40);
    EXPECT_GT(e->position().distance(moved), closest);
    EXPECT_EQ(enemyShotCount(), 0);
}

TEST_F(EnemyKindsTest, TheGunshipsBeamReachesTheTanksLevelAndFollowsIt) {
    play(16);
    Vec2 at = tankPos();
    auto* e = dynamic_cast<EnemyJG*>(EnemyCon::spawnEnemy(tEnemyJG, 90, Vec2(300, 600)));
    e->shootTime = 0;
    while (e->starTime <= 2.0f - kDt / 2) e->update(kDt, 0, at);
    EXPECT_TRUE(shots(tbulletEnemyLaser).empty());
    // Two frames carry its age over the two-second mark. The shot clock was zero all along, so the
    // age alone held the beam back.
    run(e, 2, at);
    std::vector<BulletBase*> beams = shots(tbulletEnemyLaser);
    ASSERT_EQ(beams.size(), 1u);
    auto* beam = dynamic_cast<BulletEnemyLaser*>(beams[0]);
    EXPECT_FLOAT_EQ(beam->angle, 135);
    // The links run both ways: the beam follows the gunship as its target, and the gunship keeps
    // the beam so it can end it.
    EXPECT_EQ(beam->getTarget(), e);
    EXPECT_EQ(e->laser.get(), beam);
    EXPECT_FALSE(e->isLaserDie);
    EXPECT_FLOAT_EQ(beam->fullLength, beam->beamLength);
    EXPECT_GT(beam->life, 0.9f);
    // The slanted beam ends at the bottom edge of the tank body.
    float bottom = at.y - tank()->body()->contentSize().height / 2;
    // At 135 degrees the beam drops about 0.71 of its length, so a length of 600 reaches 424
    // points below the muzzle.
    float endY = beam->position().y + along(135).y * beam->fullLength;
    EXPECT_NEAR(endY, bottom, 1.5f);
    EXPECT_FLOAT_EQ(beam->damage, row(tEnemyJG)->getBulletDamage());
    // The gunship carries it along at its muzzle.
    e->update(kDt, 0, at);
    // The beam is placed before the gunship moves, so it trails by one frame; taking off speed *
    // kDt gives the earlier position.
    EXPECT_EQ(beam->position(), Vec2(e->position().x - e->speed * kDt, e->position().y) + Vec2(-10, -40));
    // Destroyed with the beam out: the beam goes at once.
    EXPECT_TRUE(e->hurt(100000));
    EXPECT_FALSE(beam->isAlive);
    // The dead beam is also moved far out of the field, and the gunship drops its link to it.
    EXPECT_EQ(beam->position(), Vec2(9999, 9999));
    EXPECT_EQ(e->laser.get(), nullptr);
}

TEST_F(EnemyKindsTest, AGunshipWhoseBeamWasErasedLeavesItAlone) {
    play(16);
    auto* e = dynamic_cast<EnemyJG*>(EnemyCon::spawnEnemy(tEnemyJG, -90, Vec2(900, 600)));
    e->shootTime = 0;
    // Setting the age directly skips the two-second wait.
    e->starTime = 3;
    e->update(kDt, 0, tankPos());
    auto* beam = dynamic_cast<BulletEnemyLaser*>(shots(tbulletEnemyLaser).at(0));
    EXPECT_FLOAT_EQ(beam->angle, -135);
    EXPECT_EQ(beam->position(), Vec2(900, 600) + Vec2(10, -40));
    // Holds the beam past its erasure, so that it can still be read below.
    eng::RefPtr<BulletEnemyLaser> keep(beam);
    BulletCon::erase(beam);
    // Erasing the beam has to reach the gunship through this flag; otherwise its destruction would
    // end and move a beam it no longer owns.
    EXPECT_TRUE(e->isLaserDie);
    Vec2 parked = beam->position();
    EXPECT_TRUE(e->hurt(100000));
    EXPECT_TRUE(beam->isAlive);
    EXPECT_EQ(beam->position(), parked);
}

struct GroundShotCase {
    int type;
    float heading;
    float x;
    // Offset from the vehicle for the given heading.
    Vec2 muzzle;
    Vec2 des;
    float turnRate;
};

TEST_F(EnemyKindsTest, GroundVehiclesLobMissilesAtAFixedPoint) {
    play(16);
    const GroundShotCase cases[] = {
        {tEnemyZJC, -90, 1200, Vec2(-40, 40), Vec2(400, 0), 300},
        {tEnemyZJC, 90, 100, Vec2(40, -40), Vec2(400, 0), 300},
        {tEnemyTK, -90, 1000, Vec2(-40, 30), Vec2(250, 0), 100},
        {tEnemyTK, 90, 350, Vec2(40, -30), Vec2(250, 0), 100},
    };
    for (const GroundShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << objTypeName(c.type) << " heading " << c.heading);
        BulletCon::clearAll();
        auto* e = dynamic_cast<EnemyGround*>(EnemyCon::spawnEnemy(c.type, c.heading, Vec2(c.x, 110)));
        // The offset returned is the one for a left heading, whichever way the vehicle faces. The
        // right-heading cases expect both of its components negated.
        EXPECT_EQ(e->getFireOffset(), c.type == tEnemyZJC ? Vec2(-40, 40) : Vec2(-40, 30));
        e->shootTime = 0;
        e->update(kDt, 0, Vec2(700, 100));
        std::vector<BulletBase*> missiles = shots(tbulletEnemyTrack);
        ASSERT_EQ(missiles.size(), 1u);
        auto* m = dynamic_cast<BulletEnemyTrack*>(missiles[0]);
        EXPECT_NEAR(m->position().x, e->position().x + c.muzzle.x, 1e-3);
        EXPECT_NEAR(m->position().y, e->position().y + c.muzzle.y, 1e-3);
        EXPECT_FLOAT_EQ(m->angle, c.heading < 0 ? -45 : 45);
        EXPECT_FLOAT_EQ(m->delayTime, 0.25f);
        // The point depends on the kind alone: the tank stands at x 700 here, and neither 400 nor
        // 250 follows from that.
        EXPECT_EQ(m->des, c.des);
        EXPECT_EQ(m->dir, c.heading >= 0);
        EXPECT_FLOAT_EQ(m->speed, 300);
        EXPECT_FLOAT_EQ(m->turnRate, c.turnRate);
        EXPECT_EQ(m->owner, oEnemy);
    }
}

TEST_F(EnemyKindsTest, GroundVehiclesOffTheScreenHoldFire) {
    play(16);
    const float w = OrvGlobal::shared()->visibleSize.width;
    for (int type : {int(tEnemyZJC), int(tEnemyTK)}) {
        // Thirty points beyond the right edge with a shot due; the same kinds fire at once when
        // they stand on the screen.
        EnemyBase* e = EnemyCon::spawnEnemy(type, -90, Vec2(w + 30, 110));
        e->shootTime = 0;
        e->update(kDt, 0, Vec2(700, 100));
        EXPECT_EQ(enemyShotCount(), 0) << objTypeName(type);
    }
}

TEST_F(EnemyKindsTest, TheEnemyTankParksThreeHundredPointsInsideItsEntryEdge) {
    play(16);
    const float w = OrvGlobal::shared()->visibleSize.width;
    struct Case {
        float heading, x, stop;
    };
    for (Case c : {Case{-90, w + 60, w - 300}, Case{90, -60, 300}}) {
        SCOPED_TRACE(c.heading);
        EnemyBase* e = EnemyCon::spawnEnemy(tEnemyTK, c.heading, Vec2(c.x, 110));
        e->fireTimes = 0;
        // Taken before the run, because the speed is zero once it has parked.
        float step = e->speed * kDt;
        run(e, 900, Vec2(700, 100));
        EXPECT_FLOAT_EQ(e->speed, 0);
        // It stops on a frame boundary, so it may miss the line by up to one frame's travel: at 60
        // points a second, by one point.
        EXPECT_NEAR(e->position().x, c.stop, step + 1e-3);
        Vec2 parked = e->position();
        // One more second shows that it stays put and does not creep on.
        run(e, 60, Vec2(700, 100));
        EXPECT_EQ(e->position(), parked);
    }
}

TEST_F(EnemyKindsTest, TheTransportNeverFires) {
    play(16);
    EnemyBase* e = EnemyCon::spawnEnemy(tEnemyYSJ, 90, Vec2(100, 500));
    e->shootTime = 0;
    run(e, 300, Vec2(700, 100));
    EXPECT_EQ(enemyShotCount(), 0);
    // Shows that the transport did fly, so the missing shots are not those of an enemy that stood
    // idle.
    EXPECT_GT(e->position().x, 100);
}

// Level 1 tunes one fighter so that it never fires; the others fire within their drawn pause.
TEST_F(EnemyKindsTest, LevelOnesGunshipHelicopterNeverFires) {
    play(1);
    EnemyBase* e = EnemyCon::spawnEnemy(tEnemyWZZSJ, 90, Vec2(100, 500));
    // The first pause is at least 99 seconds, far beyond the four seconds run here.
    EXPECT_GE(e->shootTime, 99);
    run(e, 240, Vec2(700, 100));
    EXPECT_EQ(enemyShotCount(), 0);
    EnemyBase* f = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(100, 500));
    EXPECT_GE(f->shootTime, 1);
    EXPECT_LT(f->shootTime, 4);
    // 245 frames are about 4.08 s, just past the longest pause of under four seconds, so the
    // fighter's one shot must have come by then.
    run(f, 245, Vec2(700, 100));
    EXPECT_EQ(enemyShotCount(), 1);
}

}  // namespace
