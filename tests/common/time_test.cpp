#include "common/time_utils.h"

#include <gtest/gtest.h>

#include "tests/common/store_sandbox.h"

namespace {

class TimeTest : public ::testing::Test {
  protected:
    void TearDown() override { Common::Time::SetClock(nullptr); }
    void at(int y, int m, int d) {
        std::time_t t = ih_test::localNoon(y, m, d);
        Common::Time::SetClock([t] { return t; });
    }
};

TEST_F(TimeTest, DayOfYearIsZeroBased) {
    struct Case {
        int y, m, d, year, day;
    };
    const Case table[] = {
        {2025, 1, 1, 2025, 0},  {2025, 12, 31, 2025, 364}, {2024, 12, 31, 2024, 365}, {2024, 3, 1, 2024, 60},
        {2025, 3, 1, 2025, 59}, {2000, 12, 31, 2000, 365}, {2100, 12, 31, 2100, 364}, {1988, 2, 29, 1988, 59},
    };
    for (const auto& c : table) {
        at(c.y, c.m, c.d);
        EXPECT_EQ(Common::Time::GetCurrentYear(), c.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Common::Time::GetCurrentDaysInYear(), c.day) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(TimeTest, ClockFollowsTheInjectedSource) {
    std::time_t now = ih_test::localNoon(2030, 6, 1);
    Common::Time::SetClock([&now] { return now; });
    EXPECT_EQ(Common::Time::GetCurrentYear(), 2030);
    now = ih_test::localNoon(2031, 6, 1);
    EXPECT_EQ(Common::Time::GetCurrentYear(), 2031);
}

}  // namespace
