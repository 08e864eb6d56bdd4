/*
 * Checks the ranges and the repeatability of RandomEngine's draws. Integer draws include the lower
 * bound and exclude the upper one, and floats move in steps of a ten-thousandth. With a seed set,
 * the draws form a fixed sequence, which several tests compare with a second run or with a model
 * built from std::mt19937.
 */
#include "common/random_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "common/safe_type.h"

namespace {

using Common::RandomEngine;

class RandomEngineTest : public ::testing::Test {
  protected:
    // The seed is static and would outlive the test; UnseededDrawsStayInRange relies on finding
    // none set.
    void TearDown() override { RandomEngine::ClearSeed(); }
};

TEST_F(RandomEngineTest, EqualBoundsReturnTheBoundWithoutADraw) {
    RandomEngine::SetSeed(11);
    EXPECT_EQ(RandomEngine::RandSmallInt(5, 5), 5);
    // If the equal-bounds call had used a draw, this would be the second number of seed 11 and
    // would differ from the first one, taken below.
    int afterSkip = RandomEngine::RandSmallInt(0, 1000000);
    RandomEngine::SetSeed(11);
    EXPECT_EQ(RandomEngine::RandSmallInt(0, 1000000), afterSkip) << "the equal-bounds call consumed a draw";
}

TEST_F(RandomEngineTest, EachDrawSeedsAFreshTwisterWithOneDeviceWord) {
    RandomEngine::SetSeed(12345);
    std::mt19937 words(12345);
    for (int i = 0; i < 20; ++i) {
        // Models one draw: the next word seeds a new generator, whose first output is reduced by
        // the span, 950 - (-50) = 1000. An output of 4294967295 leaves 295 and gives 245. The
        // arithmetic is unsigned, so the remainder is never negative.
        std::mt19937 fresh(static_cast<uint32_t>(words()));
        uint32_t c = static_cast<uint32_t>(fresh());
        EXPECT_EQ(RandomEngine::RandSmallInt(-50, 950), -50 + static_cast<int>(c % 1000u)) << i;
    }
}

TEST_F(RandomEngineTest, UpperBoundIsNeverReturned) {
    RandomEngine::SetSeed(99);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(RandomEngine::RandSmallInt(0, 1), 0);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = RandomEngine::RandSmallInt(99, 999);
        ASSERT_GE(v, 99);
        ASSERT_LE(v, 998);
        seen.insert(v);
    }
    // 99 to 998 is 900 values, and 20000 draws give each about 22 chances. The fixed seed makes
    // the outcome repeatable.
    EXPECT_EQ(seen.size(), 900u) << "every value of the range should come up";
}

TEST_F(RandomEngineTest, UnseededDrawsStayInRange) {
    ASSERT_FALSE(RandomEngine::IsSeeded());
    for (int i = 0; i < 300; ++i) {
        int v = RandomEngine::RandSmallInt(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
}

TEST_F(RandomEngineTest, SameSeedSameSequence) {
    auto run = [] {
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(RandomEngine::RandSmallInt(0, 1 << 30));
        return out;
    };
    RandomEngine::SetSeed(4242);
    auto a = run();
    RandomEngine::SetSeed(4242);
    auto b = run();
    RandomEngine::SetSeed(4243);
    auto c = run();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    RandomEngine::ClearSeed();
    EXPECT_FALSE(RandomEngine::IsSeeded());
}

// Masked integers built between two draws (the HUD does so during a game) leave a seeded sequence as
// it was; their masks still vary and stay in range.
TEST_F(RandomEngineTest, MasksNeverComeFromTheSeededSequence) {
    RandomEngine::SetSeed(77);
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(RandomEngine::RandSmallInt(0, 1 << 30));
    RandomEngine::SetSeed(77);
    std::vector<int> mixed;
    std::set<int> masks;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Each temporary takes a new mask. Were it drawn from the seeded sequence, three
            // numbers would go missing before every draw below, and mixed would differ from plain.
            int m = Common::CSafeType<int>(i).GetMask();
            ASSERT_GE(m, 99);
            ASSERT_LE(m, 998);
            masks.insert(m);
        }
        mixed.push_back(RandomEngine::RandSmallInt(0, 1 << 30));
    }
    EXPECT_EQ(mixed, plain);
    EXPECT_GT(masks.size(), 1u);
}

TEST_F(RandomEngineTest, FloatSpanTooSmallGivesTheLowerBound) {
    // The span of about 0.00005 is half a step of 0.0001, so no step above the lower bound fits.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomEngine::RandSmallFloat(1.0f, 1.00005f), 1.0f);
}

TEST_F(RandomEngineTest, FloatsLieOnATenThousandthGridBelowTheTop) {
    RandomEngine::SetSeed(3);
    for (int i = 0; i < 2000; ++i) {
        float v = RandomEngine::RandSmallFloat(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LT(v, 3.0f);
        // Turns the value into a count of steps. Floats between 2 and 4 lie about 0.00000024
        // apart, so rounding shifts the count by a few thousandths at most, within the tolerance.
        float steps = (v - 2.0f) * 10000.0f;
        EXPECT_NEAR(steps, std::round(steps), 0.01f) << v;
    }
}

}  // namespace
