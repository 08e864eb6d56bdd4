/*
 * Checks two pure helpers: the test of a moving point against a moving ellipse, and the lookup of
 * a type code's name. The hit test works on the motion of the point relative to the ellipse and
 * reports the fraction of the step at which they first touch. Both tests run on plain values and
 * need no scene or fixture.
 */
#include <gtest/gtest.h>

#include "game/core/object_types.h"
#include "game/core/orv_global.h"

namespace {

TEST(MovingPointHitMovingEllipse, TableOfCases) {
    struct Case {
        const char* what;
        Vec2 start, move, centre;
        float a, b, angle;
        Vec2 ellipseMove;
        bool hit;
        // Fraction of the step from 0 to 1, compared only when a hit is expected.
        float t;
    };
    // The half axes are 10 and 4. A point going from x -20 to 0 meets the edge at -10, half its
    // way, so t is 0.5. In the tangent case y equals the short half axis, so the path touches at x
    // 0, again half way. For the still point, the ellipse has 20 of its 40 units to go before its
    // edge arrives.
    const Case cases[] = {
        {"no relative motion, inside", {3, 1}, {5, 5}, {0, 0}, 10, 4, 0, {5, 5}, true, 0},
        {"no relative motion, outside", {0, 5}, {2, 0}, {0, 0}, 10, 4, 0, {2, 0}, false, 0},
        {"starts inside", {1, 1}, {50, 0}, {0, 0}, 10, 4, 0, {0, 0}, true, 0},
        {"enters half way", {-20, 0}, {20, 0}, {0, 0}, 10, 4, 0, {0, 0}, true, 0.5f},
        {"ends exactly on the ellipse", {-20, 0}, {10, 0}, {0, 0}, 10, 4, 0, {0, 0}, true, 1},
        {"stops short", {-20, 0}, {9, 0}, {0, 0}, 10, 4, 0, {0, 0}, false, 0},
        {"passes beside", {-20, 5}, {40, 0}, {0, 0}, 10, 4, 0, {0, 0}, false, 0},
        {"tangent", {-20, 4}, {40, 0}, {0, 0}, 10, 4, 0, {0, 0}, true, 0.5f},
        {"rotated a quarter turn: the long axis stands up",
         {0, -20},
         {0, 20},
         {0, 0},
         10,
         4,
         90,
         {0, 0},
         true,
         0.5f},
        {"rotated ellipse missed where the unrotated one is hit",
         {-20, 0},
         {13, 0},
         {0, 0},
         10,
         4,
         90,
         {0, 0},
         false,
         0},
        {"the ellipse runs into a still point", {0, 0}, {0, 0}, {30, 0}, 10, 4, 0, {-40, 0}, true, 0.5f},
        {"behind the start", {20, 0}, {20, 0}, {0, 0}, 10, 4, 0, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call gets local copies because the table is const.
        Vec2 start = c.start, move = c.move, centre = c.centre, em = c.ellipseMove;
        float t = -1;
        EXPECT_EQ(OrvGlobal::movingPointHitMovingEllipse(start, move, centre, c.a, c.b, c.angle, em, t),
                  c.hit);
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-4f);
        }
    }
}

TEST(ObjectTypes, NamesFollowCodes) {
    EXPECT_STREQ(objTypeName(oPlayer), "oPlayer");
    EXPECT_STREQ(objTypeName(tbulletLaser), "tbulletLaser");
    EXPECT_STREQ(objTypeName(tEnemySFJ), "tEnemySFJ");
    EXPECT_STREQ(objTypeName(tBossHuoShan), "tBossHuoShan");
    // Codes with no name, negative ones included, give a fixed text and not a null pointer.
    EXPECT_STREQ(objTypeName(42), "unknown");
    EXPECT_STREQ(objTypeName(-1), "unknown");
}

}  // namespace
