#include "engine/base/det_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/base/math.h"

namespace {

uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The C library's double functions are the reference: they are within an ulp of the true values.
// The float versions must be within one float ulp of it (they are meant to round correctly), the
// double versions within a few double ulps.
constexpr double kFloatTol = 1.2e-7;
constexpr double kDoubleTol = 1e-15;

struct Range {
    double lo, hi;
};

// Points spread over [lo, hi]: evenly spaced, each nudged by a fixed pseudo-random fraction of the step
// so that they do not fall on a lattice.
std::vector<double> points(Range r, int n) {
    std::vector<double> out;
    uint64_t state = 0x9E3779B97F4A7C15ull;
    double step = (r.hi - r.lo) / n;
    for (int i = 0; i < n; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        double jitter = double(state >> 11) * 0x1p-53;
        out.push_back(r.lo + step * (double(i) + jitter));
    }
    return out;
}

const Range kRanges[] = {
    {-1e-6, 1e-6}, {-0.8, 0.8}, {-7, 7},      {-200, 200},    {-1e4, 1e4},    {5e5, 6e5},      {-1.1e6, -9e5},
    {1e7, 1.1e7},  {1e9, 2e9},  {1e15, 2e15}, {-3e20, -1e20}, {1e30, 1.5e30}, {3e38, FLT_MAX},
};

// Errors relative to the reference; next to a zero of the function an absolute floor of the type's
// smallest normal keeps the ratio finite.
double relError(double got, double want, double floor) {
    return std::fabs(got - want) / std::max(std::fabs(want), floor);
}

TEST(DetMath, SinCosFloatMatchTheReferenceOverRanges) {
    for (const Range& r : kRanges) {
        double worstSin = 0, worstCos = 0;
        for (double p : points(r, 4000)) {
            float x = float(p);
            worstSin = std::max(worstSin, relError(eng::detSin(x), std::sin(double(x)), FLT_MIN));
            worstCos = std::max(worstCos, relError(eng::detCos(x), std::cos(double(x)), FLT_MIN));
        }
        EXPECT_LE(worstSin, kFloatTol) << "sin over [" << r.lo << ", " << r.hi << "]";
        EXPECT_LE(worstCos, kFloatTol) << "cos over [" << r.lo << ", " << r.hi << "]";
    }
}

TEST(DetMath, SinCosDoubleMatchTheReferenceOverRanges) {
    std::vector<Range> ranges(std::begin(kRanges), std::end(kRanges));
    ranges.push_back({1e100, 1.01e100});
    ranges.push_back({-1e300, -0.99e300});
    ranges.push_back({1.7e308, DBL_MAX});
    for (const Range& r : ranges) {
        double worstSin = 0, worstCos = 0;
        for (double x : points(r, 4000)) {
            worstSin = std::max(worstSin, relError(eng::detSin(x), std::sin(x), DBL_MIN));
            worstCos = std::max(worstCos, relError(eng::detCos(x), std::cos(x), DBL_MIN));
        }
        EXPECT_LE(worstSin, kDoubleTol) << "sin over [" << r.lo << ", " << r.hi << "]";
        EXPECT_LE(worstCos, kDoubleTol) << "cos over [" << r.lo << ", " << r.hi << "]";
    }
}

// Next to a multiple of pi/2 the reduction cancels almost every bit: the floats nearest to k pi/2 and
// doubles known to lie very close to one are where a sloppy reduction shows.
TEST(DetMath, ArgumentsNextToMultiplesOfHalfPiKeepTheirRelativeAccuracy) {
    for (double k : {1.0, 2.0, 3.0, 4.0, 7.0, 100.0, 1001.0, 65536.0, 333333.0, 1e6, 1e9, 1e20}) {
        float x = float(k * 1.5707963267948966);
        for (float y : {std::nextafter(x, 0.0f), x, std::nextafter(x, FLT_MAX)}) {
            EXPECT_LE(relError(eng::detSin(y), std::sin(double(y)), FLT_MIN), kFloatTol) << y;
            EXPECT_LE(relError(eng::detCos(y), std::cos(double(y)), FLT_MIN), kFloatTol) << y;
        }
    }
    // Doubles right next to a multiple of pi/2, with their sines and cosines worked out in exact
    // arithmetic: the C library misses some of these by several ulps, so it cannot be the judge here.
    struct Exact {
        double x, sin, cos;
    };
    const Exact exact[] = {
        {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
        {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
        {0x1.2d97c7f3321d2p+2, -0x1.0000000000000p+0, -0x1.a79394c9e8a0ap-53},
        {0x1.6ac5b262ca1ffp+851, 0x1.14ae72e6ba22fp-59, 0x1.0000000000000p+0},
        {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61},
        {0x1.8a2a5fbc6a1c8p+510, -0x1.7db3e6952a9dcp-1, -0x1.553e4bda0d0d0p-1},
        {0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
    };
    for (const Exact& e : exact) {
        EXPECT_LE(relError(eng::detSin(e.x), e.sin, DBL_MIN), kDoubleTol) << e.x;
        EXPECT_LE(relError(eng::detCos(e.x), e.cos, DBL_MIN), kDoubleTol) << e.x;
    }
}

TEST(DetMath, SinCosSignsZerosAndNonFiniteArguments) {
    for (float x : {0.3f, 1.0f, 2.5f, 4.0f, 100.0f, 12345.6f, 3e7f, 1e30f}) {
        EXPECT_EQ(eng::detSin(-x), -eng::detSin(x)) << x;
        EXPECT_EQ(eng::detCos(-x), eng::detCos(x)) << x;
    }
    EXPECT_TRUE(std::signbit(eng::detSin(-0.0f)));
    EXPECT_FALSE(std::signbit(eng::detSin(0.0f)));
    EXPECT_EQ(eng::detCos(0.0f), 1.0f);
    EXPECT_EQ(eng::detCos(-0.0), 1.0);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(eng::detSin(x))) << x;
        EXPECT_TRUE(std::isnan(eng::detCos(x))) << x;
        EXPECT_TRUE(std::isnan(eng::detSin(double(x)))) << x;
    }
}

struct Atan2Case {
    double y, x;
};

// IEEE 754 fixes these exactly, so every one must equal the reference bit for bit, sign included.
TEST(DetMath, Atan2ZerosAxesAndInfinitiesAreExact) {
    const double inf = std::numeric_limits<double>::infinity();
    const Atan2Case cases[] = {
        {0.0, 0.0},  {-0.0, 0.0},  {0.0, -0.0}, {-0.0, -0.0}, {0.0, 3.0},  {-0.0, 3.0},
        {0.0, -3.0}, {-0.0, -3.0}, {2.0, 0.0},  {2.0, -0.0},  {-2.0, 0.0}, {-2.0, -0.0},
        {inf, 1.0},  {-inf, -1.0}, {1.0, inf},  {-1.0, inf},  {1.0, -inf}, {-1.0, -inf},
        {inf, inf},  {inf, -inf},  {-inf, inf}, {-inf, -inf},
    };
    for (const Atan2Case& c : cases) {
        double want = std::atan2(c.y, c.x);
        double got = eng::detAtan2(c.y, c.x);
        EXPECT_EQ(got, want) << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << c.y << ", " << c.x << ")";
        float gotF = eng::detAtan2(float(c.y), float(c.x));
        EXPECT_EQ(gotF, float(want)) << "float atan2(" << c.y << ", " << c.x << ")";
        EXPECT_EQ(std::signbit(gotF), std::signbit(want)) << "float atan2(" << c.y << ", " << c.x << ")";
    }
    EXPECT_TRUE(std::isnan(eng::detAtan2(std::nan(""), 1.0)));
    EXPECT_TRUE(std::isnan(eng::detAtan2(1.0f, std::numeric_limits<float>::quiet_NaN())));
}

// Every quadrant and octant, at radii from tiny to huge and with very unequal sides.
TEST(DetMath, Atan2MatchesTheReferenceInEveryQuadrant) {
    const double radii[] = {1e-30, 1e-3, 1.0, 640.0, 1e6, 1e30};
    for (double radius : radii) {
        double worstF = 0, worstD = 0;
        for (double a : points({-3.14159, 3.14159}, 3000)) {
            double x = radius * std::cos(a), y = radius * std::sin(a);
            worstD = std::max(worstD, relError(eng::detAtan2(y, x), std::atan2(y, x), DBL_MIN));
            float xf = float(x), yf = float(y);
            worstF = std::max(worstF,
                              relError(eng::detAtan2(yf, xf), std::atan2(double(yf), double(xf)), FLT_MIN));
        }
        EXPECT_LE(worstF, kFloatTol) << "radius " << radius;
        EXPECT_LE(worstD, kDoubleTol) << "radius " << radius;
    }
    for (const Atan2Case& c : std::vector<Atan2Case>{{1e-20, 1.0},
                                                     {1.0, 1e-20},
                                                     {-1e-20, -1.0},
                                                     {-1.0, 1e-20},
                                                     {1.0, 1.0},
                                                     {-1.0, -1.0},
                                                     {0.41421356, 1.0},
                                                     {1.0, 0.41421356},
                                                     {3e38, 1e-38},
                                                     {1e-38, -3e38}}) {
        EXPECT_LE(relError(eng::detAtan2(c.y, c.x), std::atan2(c.y, c.x), DBL_MIN), kDoubleTol)
            << c.y << " " << c.x;
        float yf = float(c.y), xf = float(c.x);
        EXPECT_LE(relError(eng::detAtan2(yf, xf), std::atan2(double(yf), double(xf)), FLT_MIN), kFloatTol)
            << c.y << " " << c.x;
    }
}

// At the angles the game turns through, the float results are the double reference rounded to float:
// correctly rounded, which the C libraries' own float functions are not everywhere.
TEST(DetMath, FloatResultsAreCorrectlyRoundedAtSampleAngles) {
    for (float deg = -720.0f; deg <= 720.0f; deg += 7.5f) {
        float r = deg * 0.017453292f;
        EXPECT_EQ(eng::detSin(r), float(std::sin(double(r)))) << deg;
        EXPECT_EQ(eng::detCos(r), float(std::cos(double(r)))) << deg;
        const float y = eng::detSin(r), x = eng::detCos(r) * 0.75f;
        EXPECT_EQ(eng::detAtan2(y, x), float(std::atan2(double(y), double(x)))) << deg;
    }
}

// The combined call feeds transforms that replays depend on: it must give detSin's and detCos's bits.
TEST(DetMath, SinCosTogetherGiveTheSameBitsAsApart) {
    std::vector<float> xs = {0.0f,
                             -0.0f,
                             1e-30f,
                             -1e-9f,
                             0x1p-27f,
                             -0x1p-27f,
                             0.785398f,
                             1.5707964f,
                             3.1415927f,
                             -4.712389f,
                             6.2831855f,
                             1e6f,
                             -3e9f,
                             FLT_MAX,
                             -FLT_MAX,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (const Range& r : kRanges)
        for (double x : points(r, 400)) xs.push_back(float(x));
    // Node rotations: degrees to radians as the scene does it.
    for (int deg = -1440; deg <= 1440; ++deg) xs.push_back(float(deg) * 0.017453292f);
    for (float x : xs) {
        float s = 1, c = 1;
        eng::detSinCos(x, s, c);
        EXPECT_EQ(bits(s), bits(eng::detSin(x))) << x;
        EXPECT_EQ(bits(c), bits(eng::detCos(x))) << x;
    }
}

// The run over many angles at once must give each the bits of the one-angle call: specials, every range,
// the neighbours of multiples of pi/4 (where the reduction's rounding decides the quadrant), node
// rotations in quarter degrees, and arbitrary bit patterns; mixed in one run, and in short runs.
TEST(DetMath, SinCosOfManyAnglesGiveTheBitsOfOneAtATime) {
    std::vector<float> xs = {0.0f,
                             -0.0f,
                             1e-30f,
                             -0x1p-27f,
                             0x1p-28f,
                             524287.97f,
                             524288.0f,
                             -524288.0f,
                             FLT_MAX,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (const Range& r : kRanges)
        for (double x : points(r, 2000)) xs.push_back(float(x));
    for (int m = -64; m <= 64; ++m) {
        float at = float(double(m) * 0.78539816339744830962);
        for (int k = 0; k < 4; ++k) {
            xs.push_back(at);
            at = std::nextafter(at, 1e9f);
        }
    }
    for (int q = -4 * 1440; q <= 4 * 1440; ++q) xs.push_back(eng::degToRad(float(q) * 0.25f));
    uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &state, 4);
        xs.push_back(f);
    }
    std::vector<float> s(xs.size(), 7), c(xs.size(), 7);
    for (size_t run : {xs.size(), size_t(3), size_t(6)}) {
        for (size_t from = 0; from < xs.size(); from += run)
            eng::detSinCos(xs.data() + from, s.data() + from, c.data() + from,
                           std::min(run, xs.size() - from));
        int wrong = 0;
        for (size_t i = 0; i < xs.size() && wrong < 5; ++i) {
            float s1 = 1, c1 = 1;
            eng::detSinCos(xs[i], s1, c1);
            if (bits(s1) == bits(s[i]) && bits(c1) == bits(c[i])) continue;
            ++wrong;
            ADD_FAILURE() << "run " << run << ": " << xs[i] << " gives " << s[i] << ", " << c[i] << " not "
                          << s1 << ", " << c1;
        }
    }
}

}  // namespace
