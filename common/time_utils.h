#pragma once
#include <ctime>
#include <functional>

namespace Common {

// Calendar queries of the daily sign-in, in local time.
class Time {
  public:
    static int GetCurrentYear();
    // 0-based: 1 January is 0, 31 December is 364 (365 in a leap year).
    static int GetCurrentDaysInYear();

    // Replaces the system clock (tests, replays); an empty function restores it.
    using Clock = std::function<std::time_t()>;
    static void SetClock(Clock clock);
};

}  // namespace Common
