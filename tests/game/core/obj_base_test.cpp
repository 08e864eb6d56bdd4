/*
 * Checks the base helpers that game objects share: the random float, the damage and red flash of a
 * plane, and the shake action. The plane tests hang a bare PlaneBase with one sprite in a small
 * test world, hurt it, and step the world by ticks to watch the flash run. Damage depends on the
 * mode and difficulty held in the OrvGlobal singleton, so the fixture puts both back after each
 * test. The shake test uses the same ticking to compare a node's place during and after the
 * action.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/core/obj_base.h"
#include "game/core/orv_global.h"
#include "game/fx/shake.h"
#include "tests/engine/scene/test_support.h"

namespace {

TEST(BaseRandomFloat, StaysWithinBothReachableBounds) {
    srand48(7);
    EXPECT_FLOAT_EQ(Base::RandomFloat(5, 5), 5);
    bool sawLo = false, sawHi = false;
    // The fixed seed makes the search repeatable; it stops as soon as both exact bounds have
    // turned up.
    for (int i = 0; i < 400000 && !(sawLo && sawHi); ++i) {
        float v = Base::RandomFloat(0, 1);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1);
        sawLo |= v == 0.0f;
        sawHi |= v == 1.0f;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
}

class PlaneHurt : public testing::Test {
  protected:
    eng::test::World world;
    PlaneBase* plane = nullptr;
    eng::Sprite* body = nullptr;
    void SetUp() override {
        plane = eng::createWith<PlaneBase>();
        body = eng::Sprite::create();
        plane->addChild(body);
        // The sprite is both a child and the plane's named body; the flash is later looked for on
        // this node.
        plane->sprite = body;
        world.scene->addChild(plane);
        plane->HP = plane->maxHP = 100;
    }
    void TearDown() override {
        OrvGlobal::shared()->isUnlimited = false;
        OrvGlobal::shared()->difficulty = 1;
    }
};

TEST_F(PlaneHurt, LosesHpScaledByDifficultyAndModeThenDies) {
    struct Case {
        bool unlimited;
        float difficulty, amount, hpAfter;
    };
    const Case cases[] = {
        {false, 1, 30, 70},
        {false, 2, 30, 85},
        {true, 1, 30, 85},   // loses half
        {true, 2, 30, 115},  // the two terms leave a gain of half the amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlimited " << c.unlimited << " difficulty " << c.difficulty);
        OrvGlobal::shared()->isUnlimited = c.unlimited;
        OrvGlobal::shared()->difficulty = c.difficulty;
        // Each case starts from full health and alive, so the expected values do not build on one
        // another. At difficulty 2 in the normal mode, 30 costs 15 and leaves 85.
        plane->HP = 100;
        plane->isAlive = true;
        EXPECT_FALSE(plane->hurt(c.amount));
        EXPECT_FLOAT_EQ(plane->HP, c.hpAfter);
        EXPECT_TRUE(plane->isAlive);
    }
    OrvGlobal::shared()->isUnlimited = false;
    OrvGlobal::shared()->difficulty = 1;
    // The amount equals what is left, so this pins the boundary: reaching exactly zero already
    // kills, and hurt reports it by returning true.
    plane->HP = 10;
    EXPECT_TRUE(plane->hurt(10.0f));
    EXPECT_FALSE(plane->isAlive);
    EXPECT_TRUE(plane->isBlood);
}

TEST_F(PlaneHurt, FlashesRedOnceWhileTheFlashRuns) {
    OrvGlobal::shared()->difficulty = 1;
    plane->hurt(1.0f);
    EXPECT_EQ(body->runningActionCount(), 1);
    world.ticks(3);  // 0.05 s: red now
    EXPECT_EQ(body->color(), (eng::Color3B{188, 0, 0}));
    // A second hit inside the flash still costs its point, 100 to 98 over both, but must not stack
    // another action on the body.
    plane->hurt(1.0f);
    EXPECT_EQ(body->runningActionCount(), 1);
    EXPECT_FLOAT_EQ(plane->HP, 98);
    // Seven ticks after the first hit the flash is over and the body has its plain white tint
    // again.
    world.ticks(4);
    EXPECT_EQ(body->runningActionCount(), 0);
    EXPECT_EQ(body->color(), (eng::Color3B{255, 255, 255}));
}

TEST(ShakeAction, JittersWithinStrengthAndRestoresTheStartPosition) {
    eng::test::World world;
    eng::Node* n = eng::Node::create();
    n->setPosition(100, 200);
    world.scene->addChild(n);
    srand48(3);
    n->runAction(Shake::createWithStrength(0.5f, 10, 4));
    bool moved = false;
    // At 60 ticks a second, 25 ticks are about 0.42 s, so the 0.5 s shake is still running at each
    // check; the 10 ticks after the loop carry it past its end.
    for (int i = 0; i < 25; ++i) {
        world.ticks(1);
        EXPECT_LE(std::abs(n->position().x - 100), 10.0f);
        EXPECT_LE(std::abs(n->position().y - 200), 4.0f);
        moved |= n->position() != eng::Vec2(100, 200);
    }
    EXPECT_TRUE(moved);
    world.ticks(10);
    EXPECT_EQ(n->position(), eng::Vec2(100, 200));
    EXPECT_EQ(n->runningActionCount(), 0);

    // Stopped early, it still puts the node back.
    n->runAction(Shake::create(1.0f, 20));
    // Ten ticks are well inside the one second, so the stop below interrupts a running shake.
    world.ticks(10);
    n->stopAllActions();
    EXPECT_EQ(n->position(), eng::Vec2(100, 200));
}

}  // namespace
