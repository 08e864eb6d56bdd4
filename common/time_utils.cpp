#include "common/time_utils.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace Common {
namespace {

constexpr int64_t kDay = 86400;
// 28 years of the Julian pattern: the weekdays and the leap years repeat.
constexpr int64_t kCycleYears = 28;

Time::Clock& clockSlot() {
    static Time::Clock clock;
    return clock;
}

int64_t now() {
    return clockSlot() ? clockSlot()() : Time::SystemNow();
}

// The C library's offset at a moment its time_t holds.
int64_t libraryOffset(int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm parts{};
    if (!localtime_r(&t, &parts)) return 0;
    const int64_t local =
        DaysFromCivil(int64_t(parts.tm_year) + 1900, parts.tm_mon + 1, parts.tm_mday) * kDay +
        parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    return local - utc;
}

}  // namespace

int64_t Time::SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Time::LocalOffset(int64_t utcSeconds) {
    return LocalOffset(utcSeconds, int64_t(std::numeric_limits<std::time_t>::min()),
                       int64_t(std::numeric_limits<std::time_t>::max()));
}

int64_t Time::LocalOffset(int64_t utc, int64_t earliest, int64_t latest) {
    if (utc >= earliest && utc <= latest) return libraryOffset(utc);
    const int64_t days = FloorDiv(utc, kDay);
    const int64_t second = utc - days * kDay;
    const CivilDate date = CivilFromDays(days);
    const int64_t first = CivilFromDays(FloorDiv(earliest, kDay) + 1).year + 1;
    const int64_t last = CivilFromDays(FloorDiv(latest, kDay) - 1).year - 1;
    if (first > last) return 0;  // a span too short to hold a year: assume UTC
    int64_t year = date.year;
    if (year > last)
        year -= (year - last + kCycleYears - 1) / kCycleYears * kCycleYears;
    else if (year < first)
        year += (first - year + kCycleYears - 1) / kCycleYears * kCycleYears;
    if (year < first || year > last) return 0;  // the span holds no year of the same pattern
    return libraryOffset(DaysFromCivil(year, date.month, date.day) * kDay + second);
}

CivilDate Time::Today() {
    const int64_t t = now();
    return CivilFromDays(FloorDiv(t + LocalOffset(t), kDay));
}

int Time::GetCurrentYear() {
    return int(Today().year);
}

int Time::GetCurrentDaysInYear() {
    return DayOfYear(Today());
}

void Time::SetClock(Clock clock) {
    clockSlot() = std::move(clock);
}

}  // namespace Common
