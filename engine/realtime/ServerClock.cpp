/*
 * Reads the steady clock in nanoseconds, so wall clock changes never shift this clock's time.
 */
#include "engine/realtime/ServerClock.h"

#include <chrono>

namespace engine::realtime {

std::int64_t SteadyServerClock::NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace engine::realtime
