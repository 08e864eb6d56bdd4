#include "common/time_utils.h"

namespace Common {
namespace {
Time::Clock& clockSlot() {
    static Time::Clock clock;
    return clock;
}

std::tm localNow() {
    std::time_t now = clockSlot() ? clockSlot()() : std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}
}  // namespace

int Time::GetCurrentYear() {
    return localNow().tm_year + 1900;
}
int Time::GetCurrentDaysInYear() {
    return localNow().tm_yday;
}
void Time::SetClock(Clock clock) {
    clockSlot() = std::move(clock);
}

}  // namespace Common
