#pragma once
#include <cstdint>
#include <functional>

#include "common/civil_date.h"

namespace Common {

// Calendar queries of the daily sign-in, in local time. Moments are 64-bit seconds since 1970-01-01
// UTC and dates are worked out by our own arithmetic: only the local offset comes from the C library.
class Time {
  public:
    static int GetCurrentYear();
    // 0-based: 1 January is 0, 31 December is 364 (365 in a leap year).
    static int GetCurrentDaysInYear();
    // Today's local date.
    static CivilDate Today();

    // Replaces the system clock (tests, replays); an empty function restores it.
    using Clock = std::function<int64_t()>;
    static void SetClock(Clock clock);
    // The system clock, in seconds since 1970-01-01 UTC.
    static int64_t SystemNow();

    // Seconds local time is ahead of UTC at a moment.
    static int64_t LocalOffset(int64_t utcSeconds);
    // The same, asking the C library only about moments in [earliest, latest] (what its time_t holds):
    // another moment takes the offset of the same date and hour in a year of that span with the same
    // weekdays and leap day, 28 years apart (exact from 1901 to 2099).
    static int64_t LocalOffset(int64_t utcSeconds, int64_t earliest, int64_t latest);
};

}  // namespace Common
