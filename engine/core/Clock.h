#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Monotonic time that drives frames. Replaceable: tests advance it by hand.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual std::int64_t NowNanos() = 0;
};

/// The calendar: UTC milliseconds since 1970 and the local time zone. Replaceable: tests pin both.
class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    virtual std::int64_t UtcMillis() = 0;
    /// Minutes east of UTC at the given instant.
    virtual int UtcOffsetMinutes(std::int64_t utcMillis) = 0;
    std::int64_t LocalMillis() {
        const std::int64_t utc = UtcMillis();
        return utc + std::int64_t(UtcOffsetMinutes(utc)) * 60000;
    }
};

class SteadyFrameClock final : public FrameClock {
public:
    std::int64_t NowNanos() override;
};

/// The system calendar with the process's time zone.
class SystemCalendarClock final : public CalendarClock {
public:
    std::int64_t UtcMillis() override;
    int UtcOffsetMinutes(std::int64_t utcMillis) override;
};

/// Hand-driven frame clock for tests and fixed-rate runs.
class ManualFrameClock final : public FrameClock {
public:
    std::int64_t NowNanos() override { return now; }
    void Advance(std::int64_t nanos) { now += nanos; }

private:
    std::int64_t now = 0;
};

/// A pinned calendar: fixed offset, time moves only when told (or with the frame clock).
class ManualCalendarClock final : public CalendarClock {
public:
    ManualCalendarClock(std::int64_t utcMillis, int offsetMinutes) : utc(utcMillis), offset(offsetMinutes) {}
    std::int64_t UtcMillis() override { return utc; }
    int UtcOffsetMinutes(std::int64_t) override { return offset; }
    void SetUtcMillis(std::int64_t value) { utc = value; }
    void AdvanceMillis(std::int64_t delta) { utc += delta; }
    void SetOffsetMinutes(int value) { offset = value; }

private:
    std::int64_t utc;
    int offset;
};

} // namespace engine
