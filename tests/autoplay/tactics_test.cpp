#include "autoplay/tactics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using autoplay::Beam;
using autoplay::Charge;
using autoplay::ChargeView;
using autoplay::Foe;
using autoplay::Shot;
using autoplay::TankView;
using eng::Vec2;

const eng::Size kScreen{1365, 768};

TankView tankAt(float x) {
    TankView t;
    t.body = {x, 90};
    return t;
}

// A shot falling straight down onto the tank's hit centre, arriving after `seconds`.
Shot fallingOn(const TankView& t, float seconds, float speed = 300) {
    Vec2 centre = t.body + t.hitOffset;
    return {{centre.x, centre.y + speed * seconds}, {0, -speed}, 10};
}

TEST(Tactics, TankTravelStopsAtTheGoalAndTheEdges) {
    TankView t = tankAt(600);
    EXPECT_FLOAT_EQ(autoplay::tankXAfter(t, 800, 0.25f), 600 + 420 * 0.25f);
    EXPECT_FLOAT_EQ(autoplay::tankXAfter(t, 650, 1.0f), 650);
    EXPECT_FLOAT_EQ(autoplay::tankXAfter(t, 400, 0.1f), 600 - 42);
    EXPECT_FLOAT_EQ(autoplay::tankXAfter(t, 5000, 10), t.maxX);
    EXPECT_FLOAT_EQ(autoplay::tankXAfter(t, -50, 10), t.minX);
}

TEST(Tactics, AShotComingDownOnTheTankIsDangerousOnlyWhereItLands) {
    TankView t = tankAt(600);
    std::vector<Shot> shots{fallingOn(t, 0.6f)};
    EXPECT_GT(autoplay::dangerOf(600, t, shots, {}, {}), 0);
    // 0.6 s is enough to drive 250 points aside, far beyond its reach.
    EXPECT_EQ(autoplay::dangerOf(900, t, shots, {}, {}), 0);
    EXPECT_EQ(autoplay::dangerOf(300, t, shots, {}, {}), 0);
    // A shot flying away from the tank is no danger at all.
    std::vector<Shot> away{{{600, 300}, {0, 300}, 10}};
    EXPECT_EQ(autoplay::dangerOf(600, t, away, {}, {}), 0);
}

TEST(Tactics, ASoonerHitWeighsMoreThanALaterOne) {
    TankView t = tankAt(600);
    float soon = autoplay::dangerOf(600, t, {fallingOn(t, 0.2f)}, {}, {});
    float late = autoplay::dangerOf(600, t, {fallingOn(t, 1.0f)}, {}, {});
    EXPECT_GT(soon, late);
    EXPECT_GT(late, 0);
}

TEST(Tactics, WithNothingComingTheTankGoesWhereItWants) {
    TankView t = tankAt(600);
    EXPECT_FLOAT_EQ(autoplay::chooseX(900, 600, t, {}, {}, {}), 900);
    EXPECT_FLOAT_EQ(autoplay::chooseX(40, 600, t, {}, {}, {}), t.minX);
}

TEST(Tactics, TheTankLeavesTheLineOfAFallingShot) {
    TankView t = tankAt(600);
    Shot s = fallingOn(t, 0.5f);
    float x = autoplay::chooseX(600, 600, t, {s}, {}, {});
    // Clear of the shot's reach plus the margin, and no further than it needs to go.
    EXPECT_GE(std::fabs(x - 600), t.hitRadius + s.radius);
    EXPECT_LE(std::fabs(x - 600), 200);
    EXPECT_EQ(autoplay::dangerOf(x, t, {s}, {}, {}), 0);
}

TEST(Tactics, BetweenTwoShotsTheTankTakesTheGap) {
    TankView t = tankAt(600);
    Vec2 c = t.body + t.hitOffset;
    std::vector<Shot> shots{{{c.x - 90, c.y + 150}, {0, -300}, 10},
                            {{c.x + 90, c.y + 150}, {0, -300}, 10},
                            {{c.x, c.y + 240}, {0, -300}, 10}};
    float x = autoplay::chooseX(600, 600, t, shots, {}, {});
    EXPECT_LT(autoplay::dangerOf(x, t, shots, {}, {}), autoplay::dangerOf(600, t, shots, {}, {}));
    EXPECT_EQ(autoplay::dangerOf(x, t, shots, {}, {}), 0);
}

TEST(Tactics, ABeamDownOnTheTankIsLeft) {
    TankView t = tankAt(600);
    std::vector<Beam> beams{{{600, 700}, {0, -1}, 900}};
    EXPECT_GT(autoplay::dangerOf(600, t, {}, beams, {}), 0);
    float x = autoplay::chooseX(600, 600, t, {}, beams, {});
    EXPECT_GE(std::fabs(x - 600), t.hitRadius + 20);
    // A beam that ends above the tank does not reach it.
    std::vector<Beam> short_{{{600, 700}, {0, -1}, 300}};
    EXPECT_EQ(autoplay::dangerOf(600, t, {}, short_, {}), 0);
}

// The hit centre of a tank standing at x.
Vec2 centreAt(float x) {
    TankView t = tankAt(x);
    return t.body + t.hitOffset;
}

Beam movingBeam(Vec2 start, float heading, float length, Vec2 vel = {}, float from = 0, float until = 1e9f) {
    Beam b = autoplay::beamToFloor(start, heading, 0);
    b.length = length;
    b.vel = vel;
    b.from = from;
    b.until = until;
    return b;
}

struct BeamCase {
    const char* name;
    Beam beam;
    float tankX;
    bool unsafe;  // for a tank standing still over the next 1.2 s
};

TEST(BeamForecast, ATankStandingStillIsJudgedByWhereTheBeamIsAndWillBe) {
    // The V's arm from (600, 414) at 150 degrees meets the tank's line 354 * tan 30 = 204 to the right.
    const BeamCase cases[] = {
        {"straight down on it", movingBeam({600, 700}, 180, 700), 600, true},
        {"straight down 200 aside", movingBeam({800, 700}, 180, 700), 600, false},
        {"ending above it", movingBeam({600, 700}, 180, 300), 600, false},
        {"a V arm where it lands", movingBeam({600, 414}, 150, 420), 804, true},
        {"inside the V, under its emitter", movingBeam({600, 414}, 150, 420), 600, false},
        {"slanted from far aside onto it",
         movingBeam({200, 700}, autoplay::headingTo({200, 700}, {600, 60}), 800), 600, true},
        {"swept onto it by its emitter", movingBeam({800, 700}, 180, 700, {-250, 0}), 600, true},
        {"swept away from it", movingBeam({650, 700}, 180, 700, {400, 0}), 600, true},
        {"sweeping toward it but spent first", movingBeam({800, 700}, 180, 700, {-250, 0}, 0, 0.5f), 600,
         false},
        {"still charging, firing in a second", movingBeam({600, 700}, 180, 700, {}, 1.0f, 2.0f), 600, true},
        {"charging beyond the look ahead", movingBeam({600, 700}, 180, 700, {}, 2.0f, 3.0f), 600, false},
    };
    for (const BeamCase& c : cases) {
        TankView t = tankAt(c.tankX);
        float danger = autoplay::dangerOf(c.tankX, t, {}, {c.beam}, {});
        bool touches = autoplay::beamThreatens(c.beam, 0, 1.2f, centreAt(c.tankX), t.hitRadius);
        if (c.unsafe) {
            EXPECT_GT(danger, 0) << c.name;
        } else {
            EXPECT_EQ(danger, 0) << c.name;
            EXPECT_FALSE(touches) << c.name;
        }
    }
    // The sure hits of the table are real crossings of the hit circle, not only of the margin.
    EXPECT_TRUE(autoplay::beamThreatens(cases[0].beam, 0, 0, centreAt(600), 25));
    EXPECT_TRUE(autoplay::beamThreatens(cases[3].beam, 0, 0, centreAt(804), 25));
    EXPECT_FALSE(autoplay::beamThreatens(cases[6].beam, 0, 0.5f, centreAt(600), 25));
    EXPECT_TRUE(autoplay::beamThreatens(cases[6].beam, 0.5f, 1.0f, centreAt(600), 25));
}

TEST(BeamForecast, ChargesBecomeTheBeamsTheyWillFire) {
    const float floorY = 20;
    ChargeView c;
    c.muzzle = {600, 414};
    c.vel = {250, 0};
    c.firesIn = 0.4f;
    c.lasts = 1;

    c.kind = Charge::V;
    std::vector<Beam> v = autoplay::forecast(c, floorY);
    ASSERT_EQ(v.size(), 2u);
    for (const Beam& b : v) {
        EXPECT_NEAR(b.start.y + b.dir.y * b.length, floorY, 0.5f);
        EXPECT_NEAR(std::fabs(b.start.x + b.dir.x * b.length - 600), 394 * std::tan(0.5236f), 0.5f);
        EXPECT_FLOAT_EQ(b.from, 0.4f);
        EXPECT_FLOAT_EQ(b.until, 1.4f);
        EXPECT_FLOAT_EQ(b.vel.x, 250);
    }
    EXPECT_LT(v[0].dir.x * v[1].dir.x, 0);

    c.kind = Charge::Fan;
    std::vector<Beam> fan = autoplay::forecast(c, floorY);
    ASSERT_EQ(fan.size(), 5u);
    float sumX = 0;
    for (const Beam& b : fan) sumX += b.dir.x;
    EXPECT_NEAR(sumX, 0, 1e-4f);
    EXPECT_NEAR(fan[2].dir.x, 0, 1e-4f);

    c.kind = Charge::Aimed;
    c.aim = {900, 60};
    std::vector<Beam> aimed = autoplay::forecast(c, floorY);
    ASSERT_EQ(aimed.size(), 1u);
    // It burns from 0.4 s on, carried along by its emitter from now.
    EXPECT_TRUE(autoplay::beamThreatens(aimed[0], 0.4f, 0.4f, c.aim + c.vel * 0.4f, 1));
    EXPECT_FALSE(autoplay::beamThreatens(aimed[0], 0, 0.35f, c.aim + c.vel * 0.4f, 1000));

    // The prism's three unknown headings: spread over its cone from the stub's tip, weighing three beams.
    c.kind = Charge::Prism;
    std::vector<Beam> prism = autoplay::forecast(c, floorY);
    ASSERT_GE(prism.size(), 3u);
    float weight = 0;
    for (const Beam& b : prism) {
        weight += b.weight;
        EXPECT_FLOAT_EQ(b.start.y, 214);
        EXPECT_LE(std::fabs(b.dir.x), std::sin(0.7854f) + 1e-4f);
    }
    EXPECT_NEAR(weight, 3, 1e-4f);

    // A charge that has already fired and burnt out gives nothing that burns.
    c.kind = Charge::Down;
    c.firesIn = -2;
    for (const Beam& b : autoplay::forecast(c, floorY))
        EXPECT_FALSE(autoplay::beamThreatens(b, 0, 2, {600, 60}, 1000));
}

TEST(BeamForecast, TheTankStepsOutOfAVAboutToFireAndStaysInsideOne) {
    ChargeView c;
    c.kind = Charge::V;
    c.muzzle = {600, 414};
    c.firesIn = 0.5f;
    std::vector<Beam> v = autoplay::forecast(c, 50);
    // Under the right arm: out before it fires, and not into the other arm.
    TankView under = tankAt(804);
    EXPECT_GT(autoplay::dangerOf(804, under, {}, v, {}), 0);
    float x = autoplay::chooseX(804, 804, under, {}, v, {});
    EXPECT_EQ(autoplay::dangerOf(x, under, {}, v, {}), 0);
    EXPECT_GT(std::fabs(x - 804), 45);
    // Between the arms nothing comes: it keeps its place.
    TankView inside = tankAt(620);
    EXPECT_FLOAT_EQ(autoplay::chooseX(620, 620, inside, {}, v, {}), 620);
}

TEST(BeamForecast, ASweepingBeamIsLeftAheadOfItsSweep) {
    // A beam 150 to the left sweeping right at 250 a second reaches the tank in 0.6 s.
    TankView t = tankAt(600);
    Beam b = movingBeam({450, 700}, 180, 700, {250, 0}, 0, 3);
    float x = autoplay::chooseX(600, 600, t, {}, {b}, {});
    EXPECT_EQ(autoplay::dangerOf(x, t, {}, {b}, {}), 0);
    EXPECT_GT(autoplay::dangerOf(600, t, {}, {b}, {}), 0);
    // 250 aside of a beam standing still would do; of this one it does not.
    EXPECT_GT(autoplay::dangerOf(700, tankAt(700), {}, {b}, {}), 0);
    Beam still = b;
    still.vel = {};
    EXPECT_EQ(autoplay::dangerOf(700, tankAt(700), {}, {still}, {}), 0);
}

TEST(Tactics, AMissileSentAtAPointIsFollowedOnItsTurningPath) {
    autoplay::Missile m;
    m.pos = {600, 500};
    m.heading = -150;  // launched down and to the left, away from its point
    m.turnsRight = false;
    m.speed = 100;
    m.accel = 500;
    m.turnRate = 300;
    m.delay = 0.25f;
    m.aim = {650, 80};
    std::vector<Vec2> path = autoplay::missilePath(m, 1.3f);
    ASSERT_GT(path.size(), 60u);
    // Straight while the delay lasts.
    Vec2 early = path[15] - path[0];
    EXPECT_NEAR(std::atan2(early.x, early.y), -150 * 0.0174533f, 0.01f);
    float nearest = 1e9f;
    for (Vec2 p : path) nearest = std::min(nearest, (p - m.aim).length());
    EXPECT_LT(nearest, 40);
    // A tank waiting at the point is in danger; one 300 aside is not.
    autoplay::Shot s;
    s.pos = m.pos;
    s.radius = 10;
    s.path = path;
    TankView t = tankAt(650);
    t.body = {650, 110};
    EXPECT_GT(autoplay::dangerOf(650, t, {s}, {}, {}), 0);
    EXPECT_EQ(autoplay::dangerOf(1000, t, {s}, {}, {}), 0);
    EXPECT_FLOAT_EQ(autoplay::shotAt(s, 0.5f / 60).x, (path[0].x + path[1].x) / 2);
}

TEST(Tactics, ADivingPlaneIsDodgedLikeAShot) {
    TankView t = tankAt(600);
    Foe diver;
    diver.pos = {600, 400};
    diver.vel = {0, -500};
    diver.radius = 40;
    diver.diver = true;
    EXPECT_GT(autoplay::dangerOf(600, t, {}, {}, {diver}), 0);
    float x = autoplay::chooseX(600, 600, t, {}, {}, {diver});
    EXPECT_EQ(autoplay::dangerOf(x, t, {}, {}, {diver}), 0);
    // An ordinary flyer in the same place is a target, not something to run from.
    diver.diver = false;
    EXPECT_EQ(autoplay::dangerOf(600, t, {}, {}, {diver}), 0);
}

struct ThreatCase {
    const char* name;
    Foe a, b;
    int expected;  // index of the more threatening one
};

Foe foe(Vec2 pos, bool ground = false, bool diver = false, float hp = 100) {
    Foe f;
    f.pos = pos;
    f.ground = ground;
    f.diver = diver;
    f.hp = hp;
    f.radius = 30;
    return f;
}

TEST(Tactics, TheMostThreateningFoeIsTargeted) {
    const ThreatCase cases[] = {
        {"ground vehicle over a high flyer", foe({1000, 600}), foe({1100, 110}, true), 1},
        {"diver over a flyer", foe({500, 500}), foe({900, 500}, false, true), 1},
        {"near over far", foe({650, 300}), foe({1300, 700}), 0},
        {"damaged over healthy at equal range", foe({600, 500}, false, false, 400),
         foe({600, 500}, false, false, 5), 1},
        {"on screen over off screen", foe({-80, 300}, true, true), foe({1300, 700}), 1},
    };
    TankView t = tankAt(600);
    for (const ThreatCase& c : cases) {
        EXPECT_EQ(autoplay::pickTarget({c.a, c.b}, -1, t, kScreen), c.expected) << c.name;
    }
    EXPECT_EQ(autoplay::pickTarget({}, -1, t, kScreen), -1);
    EXPECT_EQ(autoplay::pickTarget({foe({-200, 300})}, -1, t, kScreen), -1);
}

TEST(Tactics, TheTargetIsKeptUntilAClearlyWorseThreatComes) {
    TankView t = tankAt(600);
    std::vector<Foe> foes{foe({700, 500}), foe({650, 480})};
    int first = autoplay::pickTarget(foes, -1, t, kScreen);
    int other = 1 - first;
    // The slightly worse one does not pull the guns away...
    EXPECT_EQ(autoplay::pickTarget(foes, other, t, kScreen), other);
    // ...a ground vehicle does.
    foes.push_back(foe({900, 110}, true));
    EXPECT_EQ(autoplay::pickTarget(foes, other, t, kScreen), 2);
}

TEST(Tactics, AimLeadsAMovingFoeByTheShotsFlightTime) {
    Foe f = foe({600, 690});
    f.vel = {200, 0};
    Vec2 aim = autoplay::leadPoint(f, {600, 90}, 1200);
    EXPECT_FLOAT_EQ(aim.x, 600 + 200 * 0.5f);
    EXPECT_FLOAT_EQ(aim.y, 690);
    EXPECT_FLOAT_EQ(autoplay::leadPoint(f, {600, 90}, 0).x, 600);
}

}  // namespace
