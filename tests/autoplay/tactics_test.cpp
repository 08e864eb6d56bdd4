#include "autoplay/tactics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using autoplay::Beam;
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
