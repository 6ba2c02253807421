/*
 * Reads the steady clock for frame time and the system clock for calendar time, and asks the C
 * library for the local offset.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SteadyFrameClock::NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemCalendarClock::UtcMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemCalendarClock::UtcOffsetMinutes(std::int64_t utcMillis) {
    const std::time_t t = static_cast<std::time_t>(utcMillis / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so 19800 gives 330 minutes; it includes daylight saving
    // at that instant.
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace engine
