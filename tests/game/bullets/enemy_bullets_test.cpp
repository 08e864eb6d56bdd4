/*
 * Checks the enemy projectile classes: their starting numbers, their flight, and how bombs and
 * clusters break up. Shots are spawned through BulletCon, after the fixture has registered the
 * enemy factories, and are then driven by direct calls to update, die or chufa. No manager pass
 * runs, so nothing is culled or moved behind a test's back. Flight tests repeat the motion in
 * local variables, in the same order of steps as the class, and compare. Cluster balls belong to
 * their cluster and also stand in the manager's list, so the cluster tests check both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_bomb.h"
#include "game/bullets/bullet_combine_ball.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_delay_track.h"
#include "game/bullets/bullet_enemy_bomb.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/bullets/bullet_flower_bomb.h"
#include "game/bullets/bullet_free_ball.h"
#include "game/bullets/bullet_ogri_ball.h"
#include "game/bullets/bullet_rebound_ball.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "game/bullets/enemy_bullets.h"
#include "tests/game/bullets/bullet_test_support.h"

namespace {

// The step handed to update; sixty of them make one second.
constexpr float kDt = 1.0f / 60;

class EnemyBullets : public ih_test::BulletWorld {
  protected:
    void SetUp() override {
        BulletWorld::SetUp();
        // Repeated for each test because the factory table is static and the manager's own tests
        // set some of its entries to null.
        RegisterEnemyBullets();
    }
    // Null when the spawn failed or when the object built is not a T.
    template <class T>
    T* spawn(int type, Vec2 at, float heading = 0, int owner = oEnemy) {
        return dynamic_cast<T*>(BulletCon::spawnBullet(type, at, heading, owner));
    }
    // Counts over the manager's whole list, so balls carried by a cluster and balls parked off the
    // field are included.
    static int countOf(int type) {
        int n = 0;
        for (auto& b : BulletCon::bullets)
            if (b->type == type) ++n;
        return n;
    }
};

// Headings are degrees clockwise from straight up, hence sine for x and cosine for y: 0 gives (0,
// 1), 90 gives (1, 0) and 180 gives (0, -1).
Vec2 along(float headingDeg) {
    return {std::sin(eng::degToRad(headingDeg)), std::cos(eng::degToRad(headingDeg))};
}

// The tolerance applies to each axis by itself, not to the distance.
void expectNear(Vec2 a, Vec2 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

struct StartCase {
    int type;
    float damage, hp, speed, accel;
    const char* frame;  // radius source, null for a fixed radius
    float divisor;      // or the radius itself
    bool isBlood;
    // True when even a hit of zero damage uses the shot up; false when hits are taken off its HP.
    bool anyHitEndsIt;
    // Depth on the layer. It is not checked for the cluster ball, which has no parent when it is
    // spawned alone.
    int depth;
};

TEST_F(EnemyBullets, EachClassStartsWithItsOwnNumbers) {
    const StartCase cases[] = {
        {tbulletFlowerBomb, 6, 0, 900, 0, "enemy_weapon_bomb1.png", 4, true, true, 10},
        {tbulletBomb, 2, 5, 0, 260, "enemy_weapon_bomb1.png", 5, true, true, -1},
        {tbulletBombStren, 2, 5, 0, 260, "enemy_weapon_bomb1.png", 5, true, true, -1},
        {tbulletVerticalBomb, 2, 5, 0, 260, "enemy_weapon_bomb1.png", 5, true, true, 10},
        {tbulletEnemyBomb, 2, 10, 0, 260, "enemy_weapon_bomb1.png", 5, true, false, 10},
        {tbulletBossChengShiBomb, 40, 30, 0, 260, "enemy_weapon_bomb1.png", 5, true, false, 10},
        {tbulletFreeBall, 10, 0, 300, 200, "enemy_weapon_bomb.png", 4, true, true, 10},
        {tbulletEnemyTrack, 2, 5, 100, 500, "enemy_weapon_track.png", 5, true, true, 10},
        {tbulletDelayTrack, 2, 5, 0, 100, "enemy_weapon_track.png", 5, true, true, -1},
        {tbulletEnemyLaser, 50, 0, 0, 0, nullptr, 0, true, true, 6},
        {tbulletCombineBall, 0, 0, 100, 0, nullptr, 0, false, true, 10},
        {tbulletReboundBall, 0, 0, 150, 0, nullptr, 35, false, true, 10},
        {tbulletOrgiBall, 0, 0, 0, 0, "enemy_weapon_bean.png", 4, false, true, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(objTypeName(c.type));
        BulletBase* b = BulletCon::spawnBullet(c.type, {300, 300}, 0, oEnemy);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->type, c.type);
        EXPECT_FLOAT_EQ(b->damage, c.damage);
        EXPECT_FLOAT_EQ(b->HP, c.hp);
        EXPECT_FLOAT_EQ(b->speed, c.speed);
        EXPECT_FLOAT_EQ(b->accel, c.accel);
        // With a frame, the radius is the frame's width plus height over the divisor; without one,
        // the divisor column is the radius, such as 35 for the bouncing cluster.
        float radius = c.frame ? frameRadius(c.frame, c.divisor) : c.divisor;
        // frameRadius answers -1 for a missing frame, which would otherwise show up only as a
        // puzzling radius mismatch.
        EXPECT_GT(radius, -1) << "frame missing from the sheet";
        EXPECT_NEAR(b->radius, radius, 1e-3);
        EXPECT_EQ(b->isBlood, c.isBlood);
        if (c.type == tbulletOrgiBall) {
            EXPECT_EQ(b->parent(), nullptr);
        } else {
            EXPECT_EQ(b->parent(), layer);
            EXPECT_EQ(b->localZ(), c.depth);
        }
        // One hit uses it up, or it takes its HP worth of hits.
        if (c.anyHitEndsIt) {
            EXPECT_TRUE(b->hurt(0));
        } else {
            // For 10 HP, a hit of 9 leaves the bomb flying and the next hit of 1 finishes it.
            EXPECT_FALSE(b->hurt(int(c.hp) - 1));
            EXPECT_TRUE(b->hurt(1));
            EXPECT_FALSE(b->isAlive);
        }
    }
}

TEST_F(EnemyBullets, EachFallingBombDrawsItsBodyAtItsOwnDepth) {
    struct Case {
        // This is the depth of the sprite inside the bomb's node, apart from the bomb's own depth
        // on the layer: tbulletBomb sits at -1 there but draws its body at 10.
        int type, bodyDepth;
    };
    for (Case c : {Case{tbulletBomb, 10}, Case{tbulletVerticalBomb, 10}, Case{tbulletBombStren, 0},
                   Case{tbulletEnemyBomb, 0}, Case{tbulletBossChengShiBomb, 0}}) {
        SCOPED_TRACE(objTypeName(c.type));
        BulletBase* b = BulletCon::spawnBullet(c.type, {300, 300}, 0, oEnemy);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->sprite, nullptr);
        EXPECT_EQ(b->sprite->parent(), b);
        EXPECT_EQ(b->sprite->localZ(), c.bodyDepth);
    }
}

TEST_F(EnemyBullets, ABombReleasedLevelNosesStraightDownAfterItsFlyTime) {
    for (float drift : {190.0f, -190.0f}) {
        SCOPED_TRACE(drift);
        auto* bomb = spawn<BulletBomb>(tbulletBomb, {600, 700});
        // The quarter turn is spread over this time: 90 degrees in 2 seconds is 45 a second, so
        // from 90 the nose stands at 135 after 60 frames and at 180 after 120.
        bomb->setFlyTime(2);
        // For this bomb, speed is the sideways drift and its sign gives the side; the fall is kept
        // apart in the velocity.
        bomb->speed = drift;
        bomb->setRotation(drift > 0 ? 90 : -90);
        float sign = drift > 0 ? 1.0f : -1.0f;
        float velocity = 0;
        Vec2 expected = bomb->position();
        for (int frame = 1; frame <= 120; ++frame) {
            bomb->update(kDt, 0, {});
            // The fall speed grows before the move. The other order would put the expected place
            // off by one frame's gain, more than the tolerance allows by the end.
            velocity += 260 * kDt;
            expected = expected + Vec2(drift, -velocity) * kDt;
            if (frame == 60) {
                EXPECT_NEAR(bomb->rotation(), sign * 135, 0.05f);
            }
        }
        EXPECT_NEAR(bomb->rotation(), sign * 180, 0.05f);
        EXPECT_NEAR(bomb->age, 2, 1e-3);
        EXPECT_NEAR(bomb->getVelocity(), 520, 0.05f);
        expectNear(bomb->position(), expected, 0.05f);
    }
}

TEST_F(EnemyBullets, OtherBombsFallWithoutTurning) {
    for (int type : {int(tbulletVerticalBomb), int(tbulletEnemyBomb), int(tbulletBossChengShiBomb)}) {
        SCOPED_TRACE(objTypeName(type));
        auto* bomb = spawn<BulletFalling>(type, {600, 700}, 180);
        for (int i = 0; i < 60; ++i) bomb->update(kDt, 0, {});
        EXPECT_FLOAT_EQ(bomb->rotation(), 180);
        EXPECT_NEAR(bomb->position().x, 600, 1e-3);
        // Half of 260 m/s^2 over one second, summed frame by frame.
        EXPECT_NEAR(bomb->position().y, 700 - 260 * kDt * kDt * (60 * 61 / 2), 0.01f);
    }
}

TEST_F(EnemyBullets, AnArmedVerticalBombSplitsIntoTwoThrownBalls) {
    auto* plain = spawn<BulletVerticalBomb>(tbulletVerticalBomb, {500, 90}, 180);
    // A bomb that was not armed throws nothing.
    plain->chufa();
    EXPECT_EQ(countOf(tbulletFreeBall), 0);
    bool sawLeft = false, sawRight = false;
    // Side and speed are drawn at random, so one bomb cannot show both ranges; twelve bombs give
    // 24 balls to look at.
    for (int i = 0; i < 12; ++i) {
        auto* bomb = spawn<BulletVerticalBomb>(tbulletVerticalBomb, {500, 90}, 180);
        bomb->armed = true;
        // Earlier bombs and balls stay in the list, so the new pair is found by its index from
        // here on.
        size_t before = BulletCon::bullets.size();
        bomb->chufa();
        ASSERT_EQ(BulletCon::bullets.size(), before + 2);
        for (size_t k = before; k < before + 2; ++k) {
            auto* ball = dynamic_cast<BulletFreeBall*>(BulletCon::bullets[k].get());
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->owner, oEnemy);
            // The balls start 50 above the bomb, so one that bursts at 90 throws them from 140.
            EXPECT_EQ(ball->position(), Vec2(500, 140));
            EXPECT_FLOAT_EQ(ball->angle, 0);
            // Velocity counts downward, so zero to -300 means a ball that starts level or rising.
            EXPECT_LE(ball->getVelocity(), 0);
            EXPECT_GE(ball->getVelocity(), -300);
            // The two sides have different ranges: 150 to 250 to the right, 100 to 200 to the
            // left.
            if (ball->speed > 0) {
                sawRight = true;
                EXPECT_GE(ball->speed, 150);
                EXPECT_LE(ball->speed, 250);
            } else {
                sawLeft = true;
                EXPECT_LE(ball->speed, -100);
                EXPECT_GE(ball->speed, -200);
            }
        }
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

TEST_F(EnemyBullets, AThrownFreeBallRisesThenFalls) {
    auto* ball = spawn<BulletFreeBall>(tbulletFreeBall, {500, 140});
    ball->speed = 200;
    ball->setVelocity(-300);
    float top = ball->position().y;
    // Three seconds: the throw lifts the ball 900 and the frame-by-frame fall takes 200 * 16290 /
    // 3600 = 905 off, so it ends near 135, just below its start.
    for (int i = 0; i < 180; ++i) {
        ball->update(kDt, 0, {});
        top = std::max(top, ball->position().y);
    }
    EXPECT_NEAR(ball->position().x, 500 + 200 * 3, 0.1f);
    EXPECT_GT(top, 140 + 200);  // about 300^2 / (2 * 200) = 225 up
    EXPECT_LT(ball->position().y, 140);
    ball->setNoBlood();
    EXPECT_FALSE(ball->isBlood);
    // Read after setNoBlood, which changes the picture. The single child checked below shows that
    // the old body does not remain underneath.
    auto* body = dynamic_cast<eng::Sprite*>(ball->sprite);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->showsFrame(eng::SpriteFrameCache::shared().find("enemy_weapon_bean.png")));
    EXPECT_EQ(ball->childCount(), 1u);
}

struct FlowerCase {
    // Height at which the bomb bursts; it decides which of the two patterns is used.
    float y;
    float first, step;
};

TEST_F(EnemyBullets, AFlowerBombBurstsIntoSevenSpokesOfThreeBalls) {
    // 120 still gives the full circle and 119 the low pattern. The circle steps by 52 from 180 up
    // to 492, which is 132. The low fan runs from 85 down to 85 - 6 * 28 = -83, so every spoke
    // points above the horizontal.
    for (FlowerCase c : {FlowerCase{500, 180, 52}, FlowerCase{120, 180, 52}, FlowerCase{119, 85, -28}}) {
        SCOPED_TRACE(c.y);
        // Takes out the balls of the round before, which would spoil the count of 21.
        BulletCon::clearAll();
        auto* bomb = spawn<BulletFlowerBomb>(tbulletFlowerBomb, {600, c.y}, 180);
        bomb->die();
        std::vector<BulletBase*> balls;
        for (auto& b : BulletCon::bullets)
            if (b->type == tbulletBall) balls.push_back(b.get());
        ASSERT_EQ(balls.size(), 21u);
        for (int spoke = 0; spoke < 7; ++spoke) {
            float heading = c.first + c.step * float(spoke);
            for (int k = 0; k < 3; ++k) {
                // Balls are listed spoke by spoke with the outermost first: 150, 100 and then 50
                // points from the bomb.
                BulletBase* ball = balls[size_t(spoke * 3 + k)];
                EXPECT_FLOAT_EQ(ball->angle, heading);
                expectNear(ball->position(), Vec2(600, c.y) + along(heading) * (50.0f * float(3 - k)), 1e-3f);
                EXPECT_FALSE(ball->isBlood);
                EXPECT_EQ(ball->owner, oEnemy);
                EXPECT_FLOAT_EQ(ball->damage, 40);  // the seaside boss's "Flower"
                EXPECT_FLOAT_EQ(ball->speed, 400);
            }
        }
    }
}

TEST_F(EnemyBullets, AHomingMissileWithAnAimPointIgnoresTheTank) {
    auto* m = spawn<BulletEnemyTrack>(tbulletEnemyTrack, {600, 400}, 0);
    m->owner = oEnemy;
    // With an aim point set, the tank's place is still passed to each update but must not steer
    // the missile.
    m->setDes({400, 0});
    const Vec2 tank(1100, 100);
    float nearDes = 1e9, nearTank = 1e9;
    for (int i = 0; i < 240; ++i) {
        float before = m->rotation();
        m->update(kDt, 0, tank);
        // The turn is limited to 300 degrees a second, 5 a frame; the small extra allows for
        // rounding.
        EXPECT_LE(std::abs(m->rotation() - before), 300 * kDt + 1e-3);
        // The closest approach is kept because the missile does not stop at its aim point, so
        // where it ends says little.
        nearDes = std::min(nearDes, m->position().distance({400, 0}));
        nearTank = std::min(nearTank, m->position().distance(tank));
    }
    EXPECT_LT(nearDes, 30);
    EXPECT_GT(nearTank, 300);
}

struct HomingCase {
    Vec2 start;
    float heading;
    // Picks the missile's turning rule. In these cases it is false for a start left of the tank
    // and true for a start right of it.
    bool dir;
};

TEST_F(EnemyBullets, AHomingMissileReachesTheTankFromEitherSide) {
    const Vec2 tank(700, 100);
    const HomingCase cases[] = {{{300, 600}, 45, false}, {{1100, 600}, -45, true}, {{200, 300}, 45, false}};
    for (const HomingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
        auto* m = spawn<BulletEnemyTrack>(tbulletEnemyTrack, c.start, c.heading);
        m->setDir(c.dir);
        float nearest = 1e9;
        // Stops at the first close pass, or after five seconds if there is none.
        for (int i = 0; i < 300 && nearest > 20; ++i) {
            m->update(kDt, 0, tank);
            nearest = std::min(nearest, m->position().distance(tank));
        }
        EXPECT_LT(nearest, 20);
    }
}

TEST_F(EnemyBullets, AHomingMissileFliesStraightThroughItsDelayAndSpeedsUp) {
    auto* m = spawn<BulletEnemyTrack>(tbulletEnemyTrack, {400, 150}, 45);
    m->setDelayTime(0.25f);
    // Straight below the start while the missile heads up and to the right, so any steering during
    // the delay would show at once.
    m->setDes({400, 0});
    float speed = m->speed;
    Vec2 p = m->position();
    // The delay of 0.25 s is 15 frames; 14 stay clear of the boundary, and the three frames run
    // later carry the missile past it.
    for (int i = 0; i < 14; ++i) {
        m->update(kDt, 0, {700, 100});
        // Here the move comes before the gain in speed, unlike the fall of the bombs. After 14
        // frames the speed has gone from 100 to about 217.
        p = p + along(45) * (speed * kDt);
        speed += 500 * kDt;
    }
    EXPECT_FLOAT_EQ(m->rotation(), 45);
    expectNear(m->position(), p, 1e-2f);
    EXPECT_NEAR(m->speed, speed, 1e-2);
    for (int i = 0; i < 3; ++i) m->update(kDt, 0, {700, 100});
    EXPECT_NE(m->rotation(), 45);
}

TEST_F(EnemyBullets, AHomingMissileTurnsByItsOwnRuleEachFrame) {
    for (bool dir : {false, true}) {
        SCOPED_TRACE(dir);
        auto* m = spawn<BulletEnemyTrack>(tbulletEnemyTrack, {500, 500}, 30);
        m->setDir(dir);
        // Allows 1000 degrees a frame, so the usual limit never cuts the turn.
        m->turnRate = 60000;  // wide enough to show the unclamped target
        const Vec2 tank(800, 200);
        Vec2 v = m->position() - tank;
        // The offset from the tank is (-300, 300), whose angle is 135, so h is -135.
        float h = -eng::radToDeg(std::atan2(v.y, v.x));
        m->update(kDt, 0, tank);
        float r = 30;
        // With r = 30 the true rule gives 30 + 105 = 135 and the false rule 30 - 255 = -225. Both
        // are the same direction, down and right to the tank, reached by turning opposite ways.
        // The raw value is compared, so a result wrapped into another range would fail.
        float expected = dir ? r - ((r - 270) - h) : r + ((h - 90) - r);
        EXPECT_NEAR(m->rotation(), expected, 1e-3);
    }
}

TEST_F(EnemyBullets, ADroppedMissileFallsForASecondThenHomes) {
    auto* m = spawn<BulletDelayTrack>(tbulletDelayTrack, {400, 600}, 90);
    m->setDir(true);
    m->speed = 160;
    const Vec2 tank(900, 100);
    float velocity = 0;
    Vec2 p = m->position();
    int frames = 0;
    // Runs the frames that end before the first second is up. The small margin keeps rounding in
    // the summed time from letting the switching frame in.
    while (m->starTime + kDt < 1.0f - 1e-4f) {
        m->update(kDt, 0, tank);
        // As with the bombs, the fall speed grows before the move; the sideways drift stays at
        // 160.
        velocity += 100 * kDt;
        p = p + Vec2(160, -velocity) * kDt;
        ++frames;
        EXPECT_FLOAT_EQ(m->rotation(), 90);
        EXPECT_FALSE(m->isTrack);
    }
    // Shows that the loop really covered nearly the whole second and did not end early with little
    // checked.
    EXPECT_GE(frames, 58);
    expectNear(m->position(), p, 0.05f);
    float nearest = 1e9;
    for (int i = 0; i < 240; ++i) {
        m->update(kDt, 0, tank);
        nearest = std::min(nearest, m->position().distance(tank));
    }
    EXPECT_TRUE(m->isTrack);
    // The acceleration doubles from 100 when homing begins.
    EXPECT_FLOAT_EQ(m->accel, 200);
    EXPECT_LT(nearest, 30);
}

TEST_F(EnemyBullets, TheEnemyBeamKeepsItsLengthAndSpringsBackAfterACut) {
    auto* beam = spawn<BulletEnemyLaser>(tbulletEnemyLaser, {600, 600}, 135);
    // beamLength is what is drawn now, and fullLength is what the beam returns to after a cut.
    beam->beamLength = beam->fullLength = 480;
    beam->setDieTime(1);
    EXPECT_FLOAT_EQ(beam->scaleX(), 0);
    beam->update(kDt, 0, {});
    EXPECT_FLOAT_EQ(beam->beamLength, 480);
    EXPECT_EQ(beam->runningActionCount(), 1);  // widening from nothing
    // Just one of the two sprites is visible at a time, and which one depends on the flicker.
    eng::Sprite* shown = beam->beamA->isVisible() ? beam->beamA : beam->beamB;
    EXPECT_FLOAT_EQ(shown->textureRect().size.height, 480);
    // The hit effect sits at the far end of the beam, in the beam's own coordinates, so it follows
    // the length.
    EXPECT_EQ(beam->hitEffect->position(), Vec2(0, 480));
    // The collision pass cut it where it crossed the tank.
    beam->beamLength = 210;
    // Starts the hold that keeps the beam short. Five frames, about 0.083 s, still show the cut;
    // after seven, about 0.117 s, the full length is back.
    beam->hitTimer = 0;
    for (int i = 0; i < 5; ++i) beam->update(kDt, 0, {});
    EXPECT_FLOAT_EQ(beam->beamLength, 210);
    EXPECT_EQ(beam->hitEffect->position(), Vec2(0, 210));
    for (int i = 0; i < 2; ++i) beam->update(kDt, 0, {});
    EXPECT_FLOAT_EQ(beam->beamLength, 480);
    // The widening is an action, which the director's ticks advance and the direct update calls do
    // not.
    world.ticks(20);
    EXPECT_FLOAT_EQ(beam->scaleX(), 1);
    EXPECT_TRUE(beam->isAlive);
    // Eight updates have already aged the beam, so its one second runs out within these sixty.
    for (int i = 0; i < 60 && beam->isAlive; ++i) beam->update(kDt, 0, {});
    EXPECT_FALSE(beam->isAlive);
    // A spent beam parks itself outside the wide rectangle; a spent beam that stayed near would be
    // kept by the manager.
    EXPECT_EQ(beam->position(), Vec2(9999, 9999));
}

TEST_F(EnemyBullets, TheEnemyBeamFlickersBetweenItsTwoSprites) {
    auto* beam = spawn<BulletEnemyLaser>(tbulletEnemyLaser, {600, 600}, 135);
    beam->beamLength = beam->fullLength = 300;
    int swaps = 0;
    bool aShown = beam->beamA->isVisible();
    EXPECT_NE(aShown, beam->beamB->isVisible());
    for (int i = 0; i < 30; ++i) {
        beam->update(kDt, 0, {});
        EXPECT_NE(beam->beamA->isVisible(), beam->beamB->isVisible());
        // Each change of the visible sprite counts as one swap.
        if (beam->beamA->isVisible() != aShown) {
            ++swaps;
            aShown = !aShown;
        }
    }
    // A swap whenever 0.04 s would be passed: every third frame.
    EXPECT_EQ(swaps, 10);
}

TEST_F(EnemyBullets, TheSpinningFlowerCarriesTwentyOneBallsThatUnfoldBelowItsHeight) {
    auto* flower = spawn<BulletCombineBall>(tbulletCombineBall, {600, 470}, 180);
    ASSERT_EQ(flower->balls.size(), 21u);
    // Offsets are stored in whole hundredths so that rounding noise cannot break the lookups
    // below; the set's size then proves that no two balls share a place.
    std::set<std::pair<int, int>> offsets;
    for (auto& ball : flower->balls) {
        EXPECT_EQ(ball->parent(), flower);
        EXPECT_EQ(ball->localZ(), 9);
        EXPECT_EQ(ball->number, 11);
        EXPECT_TRUE(ball->isGrounbExplode);
        EXPECT_FLOAT_EQ(ball->damage, 20);  // the volcano boss's "Spin"
        // All balls start folded at the centre; offset holds the place each one moves to when the
        // flower opens.
        EXPECT_EQ(ball->position(), Vec2(0, 0));
        offsets.insert({int(std::lround(ball->offset.x * 100)), int(std::lround(ball->offset.y * 100))});
    }
    EXPECT_EQ(offsets.size(), 21u);
    // The children are entries of the manager's list as well, not just nodes under the flower.
    EXPECT_EQ(countOf(tbulletOrgiBall), 21);
    // Arm 0 (up, pointing down): the ray tips and the two fans.
    for (Vec2 o : {Vec2(0, -25), Vec2(37.5f, -14.9519f), Vec2(51.9615f, 20), Vec2(77.9423f, 5), Vec2(45, 50),
                   Vec2(75, 50), Vec2(105, 50)}) {
        EXPECT_TRUE(offsets.count({int(std::lround(o.x * 100)), int(std::lround(o.y * 100))}))
            << o.x << "," << o.y;
    }
    // Above its height it only spins and sinks.
    flower->update(0.1f, 0, {});
    EXPECT_FALSE(flower->opened);
    EXPECT_NEAR(flower->rotation(), 180 + 15, 1e-3);
    EXPECT_NEAR(flower->position().y, 460, 1e-3);
    // This step goes to 450 and crosses the opening height.
    flower->update(0.1f, 0, {});
    EXPECT_TRUE(flower->opened);
    // The unfolding runs as actions on the balls, so ticks finish it while the flower itself gets
    // no further update.
    world.ticks(130);
    for (auto& ball : flower->balls) expectNear(ball->position(), ball->offset, 1e-3f);
}

TEST_F(EnemyBullets, AFlowerSpawnedLowUnfoldsAtOnce) {
    auto* flower = spawn<BulletCombineBall>(tbulletCombineBall, {600, 300}, 180);
    flower->update(kDt, 0, {});
    EXPECT_TRUE(flower->opened);
    // One action per ball means that the unfolding was started, and started only once.
    for (auto& ball : flower->balls) EXPECT_EQ(ball->runningActionCount(), 1);
}

TEST_F(EnemyBullets, TheBouncingClusterHasThreeRingsOfThree) {
    auto* cluster = spawn<BulletReboundBall>(tbulletReboundBall, {600, 400}, 45);
    ASSERT_EQ(cluster->balls.size(), 9u);
    EXPECT_EQ(cluster->reBoundTimes, 3);
    struct Ball {
        // The tens digit is the arm, at 0, 120 or 240 degrees; the units digit is the place on it:
        // 1 at 25 points, 2 at 50, 3 at 25 on the opposite side. Number 22 is 50 points along 120
        // degrees, (43.3, -25).
        int number;
        Vec2 offset;
    };
    const Ball expected[] = {{11, {0, 25}},
                             {12, {0, 50}},
                             {13, {0, -25}},
                             {21, {21.6506f, -12.5f}},
                             {22, {43.3013f, -25}},
                             {23, {-21.6506f, 12.5f}},
                             {31, {-21.6506f, -12.5f}},
                             {32, {-43.3013f, -25}},
                             {33, {21.6506f, 12.5f}}};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(expected[i].number);
        BulletOgriBall* ball = cluster->balls[i].get();
        EXPECT_EQ(ball->number, expected[i].number);
        expectNear(ball->offset, expected[i].offset, 1e-3f);
        // Unlike the flower's balls, these are in place from the start.
        expectNear(ball->position(), expected[i].offset, 1e-3f);
        EXPECT_FLOAT_EQ(ball->damage, 50);  // the volcano boss's "Rebound"
        EXPECT_FALSE(ball->isGrounbExplode);
        EXPECT_EQ(ball->parent(), cluster);
    }
}

// Numbers of the balls still in the cluster. A dropped ball disappears from here even while the
// manager still lists it.
std::set<int> numbers(BulletReboundBall* c) {
    std::set<int> out;
    for (auto& b : c->balls) out.insert(b->number);
    return out;
}

TEST_F(EnemyBullets, TheBouncingClusterDropsARingAtEachBounceAndEndsOnTheGround) {
    eng::Size win = eng::Director::get().winSize();
    // The cluster bounces 35 points from an edge, its radius. From 36 one frame's 2.5 points
    // carries it over that line.
    auto* cluster = spawn<BulletReboundBall>(tbulletReboundBall, {600, win.height - 36}, 0);
    cluster->update(kDt, 0, {});
    EXPECT_EQ(cluster->yDir, -1);
    EXPECT_EQ(cluster->reBoundTimes, 2);
    // With two bounces left, the balls whose number ends in 2 drop out.
    EXPECT_EQ(numbers(cluster), (std::set<int>{11, 13, 21, 23, 31, 33}));
    int parked = 0;
    // Dropped balls are parked far away and stay in the manager's list, which is how they are
    // counted here.
    for (auto& b : BulletCon::bullets)
        if (b->type == tbulletOrgiBall && b->position() == Vec2(999999, 999999)) ++parked;
    EXPECT_EQ(parked, 3);
    // Moving back down it does not bounce again at once.
    cluster->update(kDt, 0, {});
    EXPECT_EQ(cluster->reBoundTimes, 2);

    // A corner takes two bounces in one frame: from 2 to 0, so only the ring for none left drops.
    cluster->setPosition(win.width - 36, win.height - 36);
    cluster->setRotation(0);
    // At 45 degrees a frame moves about 1.77 points on each axis, enough to cross both lines from
    // one point away.
    cluster->angle = 45;
    // Both directions are set outward again, since the first bounce left yDir at -1.
    cluster->xDir = cluster->yDir = 1;
    cluster->update(kDt, 0, {});
    EXPECT_EQ(cluster->xDir, -1);
    EXPECT_EQ(cluster->yDir, -1);
    EXPECT_EQ(cluster->reBoundTimes, 0);
    EXPECT_EQ(numbers(cluster), (std::set<int>{13, 23, 33}));
    // The frame of the last bounce does not arm the balls yet; the next update, which starts with
    // no bounces left, lets them explode on the ground.
    EXPECT_FALSE(cluster->balls[0]->isGrounbExplode);
    cluster->update(kDt, 0, {});
    for (auto& b : cluster->balls) EXPECT_TRUE(b->isGrounbExplode);
}

TEST_F(EnemyBullets, AClusterWithOneBounceLeftStopsBouncingAtACorner) {
    eng::Size win = eng::Director::get().winSize();
    auto* cluster = spawn<BulletReboundBall>(tbulletReboundBall, {win.width - 36, 36}, 135);
    // Set by hand, so no ring has dropped before and the balls ending in 2 are still there at the
    // end.
    cluster->reBoundTimes = 1;
    cluster->update(kDt, 0, {});
    // The corner offers two bounces but the count stops at zero, and only the ring ending in 1
    // drops.
    EXPECT_EQ(cluster->reBoundTimes, 0);
    EXPECT_EQ(numbers(cluster), (std::set<int>{12, 13, 22, 23, 32, 33}));
}

TEST_F(EnemyBullets, AClusterStartingBeyondAnEdgeOnItsWayInKeepsItsBounces) {
    eng::Size win = eng::Director::get().winSize();
    // Already past the bouncing line but heading down, away from the edge, so it must not count as
    // a bounce. Twenty frames take it 50 points down, to 60 below the top.
    auto* cluster = spawn<BulletReboundBall>(tbulletReboundBall, {600, win.height - 10}, 180);
    for (int i = 0; i < 20; ++i) cluster->update(kDt, 0, {});
    EXPECT_EQ(cluster->reBoundTimes, 3);
    EXPECT_EQ(cluster->balls.size(), 9u);
    EXPECT_LT(cluster->position().y, win.height - 35);
}

TEST_F(EnemyBullets, AChildBallLeavesItsRingWhenItBursts) {
    auto* cluster = spawn<BulletReboundBall>(tbulletReboundBall, {600, 400}, 45);
    size_t effects = EffectCon::shared()->effects.size();
    BulletOgriBall* ball = cluster->balls[4].get();  // number 22
    // Taken before die, which removes the ball from its place in the cluster; the burst has to
    // appear where the ball was seen.
    Vec2 shownAt = cluster->convertToWorldSpace(ball->position());
    ball->die();
    EXPECT_EQ(numbers(cluster).count(22), 0u);
    EXPECT_EQ(cluster->balls.size(), 8u);
    ASSERT_EQ(EffectCon::shared()->effects.size(), effects + 1);
    EXPECT_EQ(EffectCon::shared()->effects.back()->position(), shownAt);
    // A ball with no cluster bursts silently.
    auto* loose = spawn<BulletOgriBall>(tbulletOrgiBall, {100, 100});
    loose->die();
    EXPECT_EQ(EffectCon::shared()->effects.size(), effects + 1);
}

TEST_F(EnemyBullets, ErasingAClusterTakesItsBallsOffTheList) {
    auto* flower = spawn<BulletCombineBall>(tbulletCombineBall, {600, 700}, 180);
    auto* bouncer = spawn<BulletReboundBall>(tbulletReboundBall, {600, 400}, 45);
    BulletCon::spawnBullet(tbulletBall, {300, 300}, 0, oEnemy);
    // 21 from the flower and 9 from the bouncer; the plain ball is of another type.
    EXPECT_EQ(countOf(tbulletOrgiBall), 30);
    BulletCon::erase(flower);
    EXPECT_EQ(countOf(tbulletOrgiBall), 9);
    // Balls parked after a bounce go with their cluster too.
    bouncer->balls.front()->die();
    BulletCon::erase(bouncer);
    EXPECT_EQ(countOf(tbulletOrgiBall), 0);
    EXPECT_EQ(BulletCon::bullets.size(), 1u);
}

TEST_F(EnemyBullets, ClearAllEmptiesClustersAndTheirBalls) {
    spawn<BulletCombineBall>(tbulletCombineBall, {600, 700}, 180);
    spawn<BulletReboundBall>(tbulletReboundBall, {600, 400}, 45);
    // Erasing a cluster takes its balls out of the same list that clearAll is emptying, so the
    // list shrinks by more than one entry at a time.
    BulletCon::clearAll();
    EXPECT_TRUE(BulletCon::bullets.empty());
}

}  // namespace
