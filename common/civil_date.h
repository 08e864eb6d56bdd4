#pragma once
#include <cstdint>

// Proleptic Gregorian dates as day counts from 1970-01-01, in 64-bit arithmetic of our own, so no date
// depends on the width of the platform's time_t. After Howard Hinnant's days_from_civil /
// civil_from_days (public domain).
namespace Common {

struct CivilDate {
    int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

constexpr bool IsLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int DaysInYear(int64_t y) {
    return IsLeapYear(y) ? 366 : 365;
}

// Rounds towards minus infinity, for moments before 1970.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 to the date (negative before it).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;                          // 0..399
    const int64_t mp = m > 2 ? m - 3 : m + 9;                   // March is 0
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;             // 0..365
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // 0..146096
    return era * 146097 + doe - 719468;
}

constexpr int64_t DaysFromCivil(const CivilDate& c) {
    return DaysFromCivil(c.year, c.month, c.day);
}

// The date `days` after 1970-01-01.
constexpr CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;                                    // 0..146096
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365
    const int64_t mp = (5 * doy + 2) / 153;                                     // 0..11
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// 0-based day of its year: 1 January is 0, 31 December 364 or 365.
constexpr int DayOfYear(const CivilDate& c) {
    return int(DaysFromCivil(c) - DaysFromCivil(c.year, 1, 1));
}

// The day count of day `dayOfYear` (0-based) of a year.
constexpr int64_t DaysFromYearDay(int64_t year, int dayOfYear) {
    return DaysFromCivil(year, 1, 1) + dayOfYear;
}

}  // namespace Common
