#include "common/time_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "common/civil_date.h"
#include "tests/common/store_sandbox.h"

namespace {

using Common::CivilDate;

// The clock hands out 64-bit moments, whatever the width of time_t.
static_assert(std::is_same_v<std::invoke_result_t<Common::Time::Clock>, int64_t>);

class TimeTest : public ::testing::Test {
  protected:
    void TearDown() override { Common::Time::SetClock(nullptr); }
    void at(int y, int m, int d) {
        const int64_t t = ih_test::localNoon(y, m, d);
        Common::Time::SetClock([t] { return t; });
    }
};

TEST_F(TimeTest, DayOfYearIsZeroBased) {
    struct Case {
        int y, m, d, year, day;
    };
    const Case table[] = {
        {2025, 1, 1, 2025, 0},     {2025, 12, 31, 2025, 364}, {2024, 12, 31, 2024, 365},
        {2024, 3, 1, 2024, 60},    {2025, 3, 1, 2025, 59},    {2000, 12, 31, 2000, 365},
        {2100, 12, 31, 2100, 364}, {1988, 2, 29, 1988, 59},   {2038, 1, 19, 2038, 18},
        {2038, 1, 20, 2038, 19},   {2040, 2, 29, 2040, 59},   {2040, 12, 31, 2040, 365},
        {2106, 2, 8, 2106, 38},    {1969, 12, 31, 1969, 364}, {1970, 1, 1, 1970, 0},
    };
    for (const auto& c : table) {
        at(c.y, c.m, c.d);
        EXPECT_EQ(Common::Time::GetCurrentYear(), c.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Common::Time::GetCurrentDaysInYear(), c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Common::Time::Today(), (CivilDate{c.y, c.m, c.d}));
    }
}

TEST_F(TimeTest, ClockFollowsTheInjectedSource) {
    int64_t now = ih_test::localNoon(2030, 6, 1);
    Common::Time::SetClock([&now] { return now; });
    EXPECT_EQ(Common::Time::GetCurrentYear(), 2030);
    now = ih_test::localNoon(2031, 6, 1);
    EXPECT_EQ(Common::Time::GetCurrentYear(), 2031);
    // Past the last second a 32-bit time_t holds.
    now = ih_test::localNoon(2040, 6, 1);
    EXPECT_GT(now, int64_t(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(Common::Time::GetCurrentYear(), 2040);
}

// Day counts checked by hand (and by any calendar): the edges of the 32-bit time_t, the century and
// the leap days around them.
TEST(CivilDateTest, KnownDatesAndTheirDayCounts) {
    struct Case {
        int64_t y;
        int m, d;
        int64_t days;
    };
    const Case table[] = {
        {1970, 1, 1, 0},       {1969, 12, 31, -1},    {1968, 2, 29, -672},   {1901, 12, 13, -24856},
        {1900, 3, 1, -25508},  {1900, 2, 28, -25509}, {2000, 2, 29, 11016},  {2000, 3, 1, 11017},
        {2038, 1, 19, 24855},  {2038, 1, 20, 24856},  {2040, 2, 29, 25626},  {2040, 12, 31, 25932},
        {2100, 2, 28, 47540},  {2100, 3, 1, 47541},   {2106, 2, 7, 49710},   {2400, 2, 29, 157113},
        {1600, 3, 1, -135080}, {0, 3, 1, -719468},    {-1, 12, 31, -719529}, {10000, 1, 1, 2932897},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(Common::DaysFromCivil(c.y, c.m, c.d), c.days);
        EXPECT_EQ(Common::CivilFromDays(c.days), (CivilDate{c.y, c.m, c.d}));
    }
    // The last second of a 32-bit time_t falls on 2038-01-19.
    EXPECT_EQ(Common::FloorDiv(std::numeric_limits<int32_t>::max(), 86400), 24855);
    EXPECT_EQ(Common::FloorDiv(std::numeric_limits<int32_t>::min(), 86400), -24856);
}

TEST(CivilDateTest, EveryDayRoundTripsAndFollowsTheDayBefore) {
    // 1600 to 2500: four century years that are not leap (1700, 1800, 1900, 2100...) and two that are.
    CivilDate prev = Common::CivilFromDays(Common::DaysFromCivil(1600, 1, 1) - 1);
    int leapDays = 0;
    for (int64_t n = Common::DaysFromCivil(1600, 1, 1); n < Common::DaysFromCivil(2500, 1, 1); ++n) {
        const CivilDate c = Common::CivilFromDays(n);
        ASSERT_EQ(Common::DaysFromCivil(c), n);
        // The next day of prev, by the calendar's rules rather than by the formula.
        const int lengths[] = {
            31, Common::IsLeapYear(prev.year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        CivilDate next = prev;
        if (++next.day > lengths[next.month - 1]) {
            next.day = 1;
            if (++next.month > 12) {
                next.month = 1;
                ++next.year;
            }
        }
        ASSERT_EQ(c, next) << "day " << n;
        ASSERT_EQ(Common::DayOfYear(c), int(n - Common::DaysFromCivil(c.year, 1, 1)));
        ASSERT_EQ(Common::DaysFromYearDay(c.year, Common::DayOfYear(c)), n);
        leapDays += c.month == 2 && c.day == 29;
        prev = c;
    }
    EXPECT_EQ(leapDays, 900 / 4 - 9 + 3)
        << "1600 to 2499: every fourth year, less 9 centuries, 3 of them back";
}

TEST(CivilDateTest, AgreesWithTheLibraryWhereItsTimeTHoldsTheDate) {
    if (sizeof(std::time_t) < 8) GTEST_SKIP() << "a 32-bit time_t cannot hold the later dates";
    for (int64_t n = Common::DaysFromCivil(1901, 1, 1); n < Common::DaysFromCivil(2200, 1, 1); n += 13) {
        std::time_t t = std::time_t(n * 86400 + 3600);
        std::tm u{};
        ASSERT_NE(gmtime_r(&t, &u), nullptr);
        EXPECT_EQ(Common::CivilFromDays(n), (CivilDate{int64_t(u.tm_year) + 1900, u.tm_mon + 1, u.tm_mday}));
        EXPECT_EQ(Common::DayOfYear(Common::CivilFromDays(n)), u.tm_yday);
    }
}

// A zone with summer time, written as rules so no zone database is needed.
class LocalOffsetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        // The browser's C library takes its zone from the browser, not from TZ.
        if (Common::Time::LocalOffset(Common::DaysFromCivil(2030, 1, 15) * 86400) != 3600)
            GTEST_SKIP() << "this C library does not follow TZ";
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

// Moments a 32-bit time_t cannot hold take their offset from the same hour 28 years earlier, which
// has the same weekday and so the same summer time: hour by hour through 2040 it matches what a
// 64-bit library says, summer time switches included.
TEST_F(LocalOffsetTest, PastThe32BitTimeTTheOffsetIsThatOfTheSameHourOfAYearItHolds) {
    if (sizeof(std::time_t) < 8) GTEST_SKIP() << "needs a 64-bit library to compare with";
    const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Common::Time::LocalOffset(Common::DaysFromCivil(2040, 1, 15) * 86400), 3600);
    EXPECT_EQ(Common::Time::LocalOffset(Common::DaysFromCivil(2040, 7, 15) * 86400), 7200);
    int summer = 0;
    for (int64_t year : {2040, 2071, 2099}) {
        const int64_t from = Common::DaysFromCivil(year, 1, 1) * 86400;
        const int64_t to = Common::DaysFromCivil(year + 1, 1, 1) * 86400;
        for (int64_t t = from; t < to; t += 3600) {
            const int64_t folded = Common::Time::LocalOffset(t, lo, hi);
            ASSERT_EQ(folded, Common::Time::LocalOffset(t)) << "at " << t;
            summer += folded == 7200;
        }
    }
    EXPECT_GT(summer, 3 * 200 * 24) << "the summer offsets were checked too";
    // Inside the span the library is asked directly.
    const int64_t t = Common::DaysFromCivil(2030, 7, 1) * 86400;
    EXPECT_EQ(Common::Time::LocalOffset(t, lo, hi), 7200);
}

// East of UTC the local date after 2038 turns before the UTC one does.
TEST_F(LocalOffsetTest, TodayPast2038IsTheLocalDate) {
    int64_t lateEvening = Common::DaysFromCivil(2040, 12, 31) * 86400 + 23 * 3600 + 30 * 60;  // UTC
    Common::Time::SetClock([lateEvening] { return lateEvening; });
    EXPECT_EQ(Common::Time::Today(), (CivilDate{2041, 1, 1})) << "23:30 UTC is 00:30 in the zone";
    EXPECT_EQ(Common::Time::GetCurrentDaysInYear(), 0);
    Common::Time::SetClock(nullptr);
}

}  // namespace
