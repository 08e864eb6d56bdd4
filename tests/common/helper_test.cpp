/*
 * Pins the number and text conversions of CHelper with tables of inputs and exact results. Parsing
 * skips leading white space, takes the longest valid number at the front and ignores the rest;
 * text without one gives 0, and values out of range stop at the type's limits.
 */
#include "common/helper.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace {

using Common::CHelper;

TEST(CHelper, IntToText) {
    const std::pair<int, std::string> table[] = {
        {0, "0"}, {-5, "-5"}, {1234, "1234"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& [v, text] : table) EXPECT_EQ(CHelper::Int2String(v), text);
}

TEST(CHelper, FloatingToTextHasSixDecimals) {
    EXPECT_EQ(CHelper::Float2String(1.5f), "1.500000");
    EXPECT_EQ(CHelper::Double2String(0.1), "0.100000");
    EXPECT_EQ(CHelper::Double2String(-2.0), "-2.000000");
    // Large values are written out in full, never with an exponent.
    EXPECT_EQ(CHelper::Double2String(1e20), "100000000000000000000.000000");
    EXPECT_EQ(CHelper::Float2String(0.1f), "0.100000");
}

TEST(CHelper, TextToInt) {
    // A sign must touch its digits, so "- 5" gives 0, and "1.9" stops at the point and gives 1
    // without rounding.
    const std::pair<std::string, int> table[] = {
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"  -7x", -7},
        {"+5", 5},
        {"\t\n42", 42},
        {"- 5", 0},
        {"007", 7},
        {"1.9", 1},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const auto& [text, v] : table) EXPECT_EQ(CHelper::String2Int(text), v) << "'" << text << "'";
}

TEST(CHelper, TextToDouble) {
    // An exponent without digits is dropped, so "1e" is 1. Unlike strtod, hexadecimal and "inf"
    // are not recognised: "0x10" stops after its first 0.
    const std::pair<std::string, double> table[] = {
        {"3.25xyz", 3.25}, {"1e3", 1000.0}, {"1e", 1.0},   {".5", 0.5},      {"-.5e-1", -0.05},
        {"abc", 0.0},      {"  2.", 2.0},   {"0x10", 0.0}, {"inf", 0.0},     {"1.500000", 1.5},
        {"+4", 4.0},       {".", 0.0},      {"-", 0.0},    {"1e+2z", 100.0},
    };
    for (const auto& [text, v] : table)
        EXPECT_DOUBLE_EQ(CHelper::String2Double(text), v) << "'" << text << "'";
    EXPECT_EQ(CHelper::String2Double("1e400"), DBL_MAX);
    EXPECT_EQ(CHelper::String2Double("-1e400"), -DBL_MAX);
    EXPECT_EQ(CHelper::String2Double("1e-400"), 0.0);
}

TEST(CHelper, TextToFloatNarrows) {
    EXPECT_EQ(CHelper::String2Float("1.500000"), 1.5f);
    // 1e300 fits a double, so the limit applied here has to be that of float.
    EXPECT_EQ(CHelper::String2Float("1e300"), FLT_MAX);
    EXPECT_EQ(CHelper::String2Float("-1e300"), -FLT_MAX);
}

}  // namespace
