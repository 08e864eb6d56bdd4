/*
 * Checks that CSafeType<int> stores a number as its sum with a random mask and still behaves like
 * the plain number when read, copied, assigned and compared.
 */
#include "common/safe_type.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using SafeInt = Common::CSafeType<int>;

TEST(CSafeType, HoldsTheValueBehindAMaskInRange) {
    for (int i = 0; i < 200; ++i) {
        SafeInt v(100);
        EXPECT_EQ(v.GetValue(), 100);
        EXPECT_GE(v.GetMask(), 99);
        EXPECT_LE(v.GetMask(), 998);
        // The limits are the value plus the smallest and largest mask: 100 + 99 and 100 + 998.
        EXPECT_GE(v.GetMasked(), 199);
        EXPECT_LE(v.GetMasked(), 1098);
        EXPECT_EQ(v.GetMasked() - v.GetMask(), 100);
    }
}

TEST(CSafeType, CopiesKeepTheMaskAndSettingKeepsIt) {
    SafeInt a(42);
    SafeInt b = a;
    EXPECT_EQ(b.GetMask(), a.GetMask());
    EXPECT_EQ(b.GetMasked(), a.GetMasked());
    // Assigning a plain int must not go through a new SafeInt, which would bring its own mask.
    b = 7;
    EXPECT_EQ(b.GetValue(), 7);
    EXPECT_EQ(b.GetMask(), a.GetMask());
    SafeInt c(1);
    c = a;
    EXPECT_EQ(c.GetMask(), a.GetMask());
    EXPECT_EQ(c.GetValue(), 42);
    c.SetValue(a + 8);
    EXPECT_EQ(c.GetValue(), 50);
    EXPECT_EQ(c.GetMask(), a.GetMask());
}

TEST(CSafeType, FreshMasksFromNewValues) {
    Common::RandomEngine::SetSeed(7);
    SafeInt first(5);
    bool differs = false;
    // Two masks can agree by chance, so up to twenty are tried before the test fails.
    for (int i = 0; i < 20 && !differs; ++i) differs = SafeInt(5).GetMask() != first.GetMask();
    Common::RandomEngine::ClearSeed();
    EXPECT_TRUE(differs);
}

TEST(CSafeType, ExtremeValuesSurviveMasking) {
    // INT_MAX plus any mask exceeds int, and INT_MAX - 500 does so only for masks above 500; the
    // value must come back in both cases.
    for (int v : {INT_MAX, INT_MIN, INT_MAX - 500, INT_MIN + 1, 0, -1}) {
        SafeInt s(v);
        EXPECT_EQ(s.GetValue(), v);
        s.SetValue(v);
        EXPECT_EQ(static_cast<int>(s), v);
    }
}

TEST(CSafeType, ValuesCompareByHeldValue) {
    SafeInt a(9), b(9);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a + 1 > b);
}

}  // namespace
