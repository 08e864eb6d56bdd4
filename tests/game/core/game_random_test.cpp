/*
 * Pins down two separate random streams, one for gameplay and one for effects. The gameplay stream
 * must give the same numbers as lrand48 and must not move when effects draw, because a seeded run
 * can only be replayed if its gameplay numbers come in the same order. The fixture's tests first
 * fix a seed, then draw from one or both streams and compare the lists. The seed is shared by the
 * whole process, so it is cleared after each test.
 */
#include "game/core/game_random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/scene/node.h"
#include "game/core/obj_base.h"
#include "game/fx/shake.h"
#include "tests/engine/scene/test_support.h"

namespace {

std::vector<long> gameplayDraws(int n) {
    std::vector<long> v;
    for (int i = 0; i < n; ++i) v.push_back(GameRandom::draw());
    return v;
}
std::vector<long> visualDraws(int n) {
    std::vector<long> v;
    for (int i = 0; i < n; ++i) v.push_back(VisualRandom::draw());
    return v;
}

class GameRandomStreams : public ::testing::Test {
  protected:
    // An empty seed lifts the fixed one, so suites that run later do not inherit it.
    void TearDown() override { SetGameSeed(std::nullopt); }
};

TEST_F(GameRandomStreams, GameplayDrawsAreTheLrand48StreamInItsOrder) {
    // Tests and recordings seed it with srand48; every gameplay draw must come from there.
    srand48(3);
    // Entries 0 to 3 are compared directly, RandomFloat uses up entry 4, and so the next draw has
    // to be entry 5. A RandomFloat that drew twice or not at all would land on another entry.
    std::vector<long> want;
    for (int i = 0; i < 8; ++i) want.push_back(lrand48());
    srand48(3);
    EXPECT_EQ(gameplayDraws(4), std::vector<long>(want.begin(), want.begin() + 4));
    Base::RandomFloat(0, 1);  // one draw
    EXPECT_EQ(GameRandom::draw(), want[5]);
}

TEST_F(GameRandomStreams, VisualDrawsAndAShakeLeaveTheGameplayStreamWhereItWas) {
    // SetGameSeed only names the seed; the streams restart at SeedRandom48FromClock, which is why
    // that call is repeated before the second run.
    SetGameSeed(11);
    SeedRandom48FromClock();
    std::vector<long> plain = gameplayDraws(50);

    SeedRandom48FromClock();
    std::vector<long> mixed;
    eng::test::World world;
    eng::Node* n = eng::Node::create();
    world.scene->addChild(n);
    n->runAction(Shake::create(0.5f, 8));
    bool shook = false;
    for (int i = 0; i < 50; ++i) {
        // The number of effect draws changes from 0 to 3 between rounds, so a leak into the
        // gameplay stream could not hide behind a constant offset.
        visualDraws(i % 4);
        VisualRandom::range(-70, 70);
        world.ticks(1);  // the shake draws its jitter
        shook |= n->position() != eng::Vec2(0, 0);
        mixed.push_back(GameRandom::draw());
    }
    // Without a visible shake the equality below would prove nothing about the jitter draws.
    EXPECT_TRUE(shook);
    EXPECT_EQ(mixed, plain);
}

TEST_F(GameRandomStreams, ASeedRepeatsBothStreamsAndTheyDoNotRunInStep) {
    auto both = [](long seed) {
        SetGameSeed(seed);
        SeedRandom48FromClock();
        std::vector<long> g = gameplayDraws(20);
        std::vector<long> v = visualDraws(20);
        return std::make_pair(g, v);
    };
    auto a = both(9), b = both(9), c = both(10);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, c.first);
    EXPECT_NE(a.second, c.second);
    EXPECT_NE(a.first, a.second);
}

TEST_F(GameRandomStreams, VisualValuesStayInTheirRanges) {
    SetGameSeed(5);
    SeedRandom48FromClock();
    EXPECT_FLOAT_EQ(VisualRandom::range(5, 5), 5);
    bool sawLo = false, sawHi = false;
    // Both ends are closed and rare to hit exactly, so the loop runs until each has been seen and
    // gives up after 400000 tries.
    for (int i = 0; i < 400000 && !(sawLo && sawHi); ++i) {
        float r = VisualRandom::range(-2, 2);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 2);
        sawLo |= r == -2.0f;
        sawHi |= r == 2.0f;
        float u = VisualRandom::unit();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
        long long d = VisualRandom::draw();  // long is 32 bits in the browser build
        ASSERT_GE(d, 0);
        ASSERT_LT(d, 1LL << 31);
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
}

}  // namespace
