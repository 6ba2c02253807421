#pragma once
#include <cstdint>

namespace engine {

/// Calendar instants as 100-nanosecond ticks counted from 0001-01-01 00:00, the unit that stored
/// dates and cache-busting query values use. UTC and local ticks differ by the time-zone offset of
/// the engine's calendar clock; neither is read from the wall clock.
struct Ticks {
    static constexpr std::int64_t PER_MILLISECOND = 10'000;
    static constexpr std::int64_t PER_SECOND = 10'000'000;
    static constexpr std::int64_t PER_DAY = 864'000'000'000;
    /// 1970-01-01 00:00 in ticks.
    static constexpr std::int64_t UNIX_EPOCH = 621'355'968'000'000'000;

    /// Milliseconds since 1970-01-01 as ticks (UTC stays UTC, local stays local).
    static constexpr std::int64_t FromUnixMillis(std::int64_t millis) { return UNIX_EPOCH + millis * PER_MILLISECOND; }
    /// Ticks as milliseconds since 1970-01-01, rounded down.
    static constexpr std::int64_t ToUnixMillis(std::int64_t ticks) {
        const std::int64_t since = ticks - UNIX_EPOCH;
        const std::int64_t millis = since / PER_MILLISECOND;
        return since % PER_MILLISECOND < 0 ? millis - 1 : millis;
    }

    /// Now in UTC, from the running engine's calendar clock (0001-01-01 plus the Unix epoch
    /// without an engine).
    static std::int64_t UtcNow();
    /// Now in the calendar clock's local time.
    static std::int64_t LocalNow();
};

} // namespace engine
